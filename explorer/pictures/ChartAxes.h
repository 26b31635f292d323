#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <functional>

// What the explorer's small charts share: their font, round steps and the
// ticks under a plot.
namespace explorer {

// About a fifth of the range, 1, 2 or 5 times a power of ten; 0 for a range
// that is not a positive number.
double niceStep(double range);
// The charts' text, a little smaller than the window's.
QFont chartFont(double textScale);
// Ticks at every round step from 0 to end under the plot, each labelled by
// label(value); a label that would be cut by the edge keeps its tick only.
void drawTicks(QPainter& painter, const QFontMetricsF& metrics, const QRectF& plot, double end, double width,
               const std::function<QString(double value)>& label);

} // namespace explorer
