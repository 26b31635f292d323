#include "explorer/pictures/ChartAxes.h"

#include <QGuiApplication>

#include <cmath>

namespace explorer {

double niceStep(double range)
{
    if (!(range > 0) || !std::isfinite(range))
        return 0;
    const double raw = range / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double step : { 1.0, 2.0, 5.0, 10.0 })
        if (step * power >= raw)
            return step * power;
    return 10 * power;
}

QFont chartFont(double textScale)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(font.pointSizeF() * 0.9 * textScale);
    return font;
}

void drawTicks(QPainter& painter, const QFontMetricsF& metrics, const QRectF& plot, double end, double width,
               const std::function<QString(double value)>& label)
{
    const double step = niceStep(end);
    for (int k = 0; step > 0 && k * step <= end * 1.0001; ++k) {
        const QPointF tick(plot.left() + k * step / end * plot.width(), plot.bottom());
        painter.drawLine(tick, tick + QPointF(0, 4));
        const QString text = label(k * step);
        const double half = metrics.horizontalAdvance(text) / 2;
        if (tick.x() + half > width)
            continue;
        painter.drawText(QPointF(tick.x() - half, tick.y() + 4 + metrics.ascent()), text);
    }
}

} // namespace explorer
