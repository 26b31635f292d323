#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Taking the pictures away: names, enlargement, the four panes as one
// picture, and writing PNG files whole or not at all.
namespace pictures {

enum class Pane { Radial, Probability, Angular, Density, All };

// "n3-l2-m1-radial" and so on: the selection's part and the pane's word.
QString fileStem(int n, int l, int m, Pane pane);

// Enlarged by whole pixels (nearest neighbour), so lines stay crisp.
QImage enlarged(const QImage& picture, int scale);

// The client area from (20, 30) to (680, 531): R at (0, 0), P at (0, 201),
// the angular plot at (360, 0) and the map at (360, 201) on the window's
// background.
QImage allFour(const QImage& r, const QImage& p, const QImage& angular, const QImage& density, const QColor& background);

// Writes a PNG atomically; false with the reason when it cannot.
bool savePng(const QImage& picture, const QString& path, QString* reason);

} // namespace pictures
