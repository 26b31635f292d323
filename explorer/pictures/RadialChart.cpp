#include "explorer/pictures/RadialChart.h"

#include "explorer/pictures/ChartAxes.h"
#include "explorer/pictures/PictureLabels.h"
#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/WaveFunction.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <utility>
#include <cmath>
#include <vector>

namespace explorer {

namespace {

const QColor kCurve(20, 20, 20);
const QColor kShade(230, 159, 0, 90);
const QColor kMean(0, 114, 178);
const QColor kMostProbable(213, 94, 0);
const QColor kNode(0, 0, 0);

// The plot below two lines of labels (its title, and the markers' names).
QRectF plotArea(const QFontMetricsF& metrics, QSize size)
{
    const double left = metrics.horizontalAdvance(QStringLiteral("0")) + 8;
    return QRectF(left, metrics.height() * 2.2, size.width() - left - 8, size.height() - metrics.height() * 4.7);
}

} // namespace

RadialChartLabels radialChartLabels(const hydrogen::StateNumbers& numbers, QSize size, double textScale)
{
    const QFontMetricsF metrics(chartFont(textScale));
    const QRectF plot = plotArea(metrics, size);
    const double end = numbers.radius999, line = metrics.height();
    RadialChartLabels out;
    out.title = QRectF(plot.left() + 4, 0, metrics.horizontalAdvance(Labels::tr("r\u00b2R\u00b2")), line);
    const double radii[2] = { numbers.mostProbableRadius, numbers.meanRadius };
    const QString names[2] = { Labels::tr("r\u2098\u209a"), Labels::tr("\u27e8r\u27e9") };
    // The lower radius's name to the left of its line, the higher's to the
    // right of its own, in the row just above the plot: the lines part
    // them. A name with no room on its side goes to the right of its line
    // in the row above, clear of the title.
    const int lower = radii[0] <= radii[1] ? 0 : 1;
    for (int k = 0; k < 2; ++k) {
        if (!(radii[k] <= end))
            continue;
        out.names[k] = names[k];
        out.lines[k] = plot.left() + radii[k] / end * plot.width();
        const double width = metrics.horizontalAdvance(names[k]);
        const double top = plot.top() - line - 1;
        QRectF box(k == lower ? out.lines[k] - 3 - width : out.lines[k] + 3, top, width, line);
        if (box.left() < plot.left() + 1)
            box.moveLeft(out.lines[k] + 3), box.moveTop(0);
        if (box.top() == 0 && box.intersects(out.title.adjusted(-4, 0, 4, 0)))
            box.moveLeft(out.title.right() + 6);
        if (box.right() > size.width() - 1)
            box.moveRight(size.width() - 1);
        out.boxes[k] = box;
    }
    // Both flipped into the upper row: the higher goes beyond the lower.
    if (!out.names[0].isEmpty() && !out.names[1].isEmpty() && out.boxes[0].intersects(out.boxes[1])) {
        const int higher = 1 - lower;
        out.boxes[higher].moveLeft(out.boxes[lower].right() + 6);
    }
    return out;
}

QImage radialChart(const hydrogen::State& state, const hydrogen::StateNumbers& numbers, QSize size, double pixelRatio,
                   double textScale, double lengthUnit)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = chartFont(textScale);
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
    const QRectF plot = plotArea(metrics, size);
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
    drawTicks(painter, metrics, plot, end * lengthUnit, size.width(), [](double r) { return QString::number(r, 'g', 4); });
    const QString unit = Labels::tr("r / a\u2080");
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(unit), plot.bottom() + 4 + metrics.height() + metrics.ascent()), unit);
    const RadialChartLabels labels = radialChartLabels(numbers, size, textScale);
    painter.drawText(QPointF(labels.title.left(), labels.title.top() + metrics.ascent()), Labels::tr("r\u00b2R\u00b2"));

    // <r> and the most probable radius, labelled above the plot.
    const std::pair<double, QColor> markers[] = { { numbers.mostProbableRadius, kMostProbable }, { numbers.meanRadius, kMean } };
    for (int k = 0; k < 2; ++k) {
        const auto& [r, colour] = markers[k];
        if (labels.names[k].isEmpty())
            continue;
        painter.setPen(QPen(colour, 1.4, Qt::DashLine));
        painter.drawLine(at(r, 0), QPointF(at(r, 0).x(), plot.top()));
        painter.setPen(colour);
        painter.drawText(QPointF(labels.boxes[k].left(), labels.boxes[k].top() + metrics.ascent()), labels.names[k]);
    }
    // The radial nodes: open circles on the axis.
    painter.setPen(QPen(kNode, 1.4));
    painter.setBrush(Qt::white);
    for (double r : numbers.radialNodes)
        painter.drawEllipse(at(r, 0), 3.5, 3.5);
    return image;
}

} // namespace explorer
