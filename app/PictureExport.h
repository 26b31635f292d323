#pragma once

#include "canvas/PaneLayout.h"

#include <QColor>
#include <QImage>
#include <QString>

// Taking the main window's pictures away: names, enlargement and the four
// panes as one picture.
namespace pictures {

// "n3-l2-m1-radial" and so on: the selection's part and the pane's word.
QString fileStem(int n, int l, int m, Pane pane);

// Enlarged by whole pixels (nearest neighbour), so lines stay crisp.
QImage enlarged(const QImage& picture, int scale);

// The client area's picture of all four, each pane where kPanes puts it, on
// the window's background; the pictures in the order of kPanes.
QImage allFour(const std::array<QImage, 4>& panes, const QColor& background);


} // namespace pictures
