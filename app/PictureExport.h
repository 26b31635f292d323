#pragma once

#include "PaneLayout.h"

#include <QColor>
#include <QImage>
#include <QString>

// Taking the pictures away: names, enlargement, the four panes as one
// picture, and writing PNG files whole or not at all.
namespace pictures {

// "n3-l2-m1-radial" and so on: the selection's part and the pane's word.
QString fileStem(int n, int l, int m, Pane pane);

// Enlarged by whole pixels (nearest neighbour), so lines stay crisp.
QImage enlarged(const QImage& picture, int scale);

// The client area's picture of all four, each pane where kPanes puts it, on
// the window's background; the pictures in the order of kPanes.
QImage allFour(const std::array<QImage, 4>& panes, const QColor& background);

// Makes the folder and any missing above it; false, with one line on
// standard error, when it cannot.
bool makeFolder(const QString& folder);

// Writes a PNG atomically; false with the reason when it cannot.
bool savePng(const QImage& picture, const QString& path, QString* reason);

} // namespace pictures
