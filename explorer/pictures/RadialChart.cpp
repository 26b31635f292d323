#include "explorer/pictures/RadialChart.h"

#include "explorer/pictures/PictureLabels.h"
#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/WaveFunction.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace explorer {

namespace {

const QColor kCurve(20, 20, 20);
const QColor kShade(230, 159, 0, 90);
const QColor kMean(0, 114, 178);
const QColor kMostProbable(213, 94, 0);
const QColor kNode(0, 0, 0);

// About a fifth of the range, 1, 2 or 5 times a power of ten; 0 for a range
// that is not a positive number.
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

} // namespace

QImage radialChart(const hydrogen::State& state, const hydrogen::StateNumbers& numbers, QSize size, double pixelRatio,
                   double textScale)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = QGuiApplication::font();
    font.setPointSizeF(font.pointSizeF() * 0.9 * textScale);
    painter.setFont(font);
    const QFontMetricsF metrics(font);

    const double end = numbers.radius999;
    // A sample to a pixel of the plot's width.
    const int samples = size.width();
    std::vector<double> r(std::size_t(samples) + 1), p(std::size_t(samples) + 1);
    for (int k = 0; k <= samples; ++k)
        r[std::size_t(k)] = end * k / samples;
    const hydrogen::WaveFunction psi(state);
    hydrogen::CallEvaluateRadial(psi, r.data(), r.size(), p.data());
    double peak = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        p[k] = r[k] * r[k] * p[k] * p[k];
        peak = std::max(peak, p[k]);
    }
    const QRectF plot(metrics.horizontalAdvance(QStringLiteral("0")) + 8, metrics.height() * 1.4,
                      size.width() - metrics.horizontalAdvance(QStringLiteral("0")) - 16,
                      size.height() - metrics.height() * 3.9);
    const auto at = [&](double r, double value) {
        return QPointF(plot.left() + r / end * plot.width(), plot.bottom() - value / (peak * 1.08) * plot.height());
    };

    // The 90 % area, then the curve, as polygons (painter paths of this many
    // points cost several times more).
    QPolygonF shade;
    shade << at(0, 0);
    for (int k = 0; k <= samples && end * k / samples <= numbers.radius90; ++k)
        shade << at(end * k / samples, p[std::size_t(k)]);
    const double r90 = numbers.radius90, R90 = psi.radial(r90);
    shade << at(r90, r90 * r90 * R90 * R90) << at(r90, 0);
    // The curve's stroke covers the area's edge: no smoothing needed there.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShade);
    painter.drawPolygon(shade);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF curve;
    for (int k = 0; k <= samples; ++k)
        curve << at(end * k / samples, p[std::size_t(k)]);
    painter.setPen(QPen(kCurve, 1.0)); // one pixel wide takes the fast line drawing
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(curve);

    // Axis with ticks in a0.
    painter.setPen(QPen(kCurve, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const double step = niceStep(end);
    for (int k = 0; step > 0 && k * step <= end * 1.0001; ++k) {
        const double r = k * step;
        const QPointF tick = at(r, 0);
        painter.drawLine(tick, tick + QPointF(0, 4));
        const QString label = QString::number(r, 'g', 4);
        painter.drawText(QPointF(tick.x() - metrics.horizontalAdvance(label) / 2, tick.y() + 4 + metrics.ascent()), label);
    }
    const QString unit = Labels::tr("r / a\u2080");
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(unit), plot.bottom() + 4 + metrics.height() + metrics.ascent()), unit);
    painter.drawText(QPointF(plot.left() + 4, metrics.ascent()), Labels::tr("r\u00b2R\u00b2"));

    // <r> and the most probable radius, labelled at the top.
    const auto marker = [&](double r, const QColor& colour, const QString& label, int row) {
        if (r > end)
            return;
        painter.setPen(QPen(colour, 1.4, Qt::DashLine));
        painter.drawLine(at(r, 0), QPointF(at(r, 0).x(), plot.top()));
        painter.setPen(colour);
        const double x = std::clamp(at(r, 0).x() + 3, plot.left(), plot.right() - metrics.horizontalAdvance(label));
        painter.drawText(QPointF(x, plot.top() + metrics.ascent() + row * metrics.height()), label);
    };
    marker(numbers.mostProbableRadius, kMostProbable, Labels::tr("r\u2098\u209a"), 0);
    marker(numbers.meanRadius, kMean, Labels::tr("\u27e8r\u27e9"), 1);
    // The radial nodes: open circles on the axis.
    painter.setPen(QPen(kNode, 1.4));
    painter.setBrush(Qt::white);
    for (double r : numbers.radialNodes)
        painter.drawEllipse(at(r, 0), 3.5, 3.5);
    return image;
}

} // namespace explorer
