#include "explorer/pictures/MotionCharts.h"

#include "explorer/pictures/ChartAxes.h"
#include "explorer/pictures/PictureLabels.h"
#include "hydrogen/StateNumbers.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

const QColor kCurve(20, 20, 20);
const QColor kMeanCurve(150, 150, 150);
const QColor kFill(230, 159, 0, 90);
const QColor kNow(90, 90, 90);
// The triad's colours, darkened for a white ground.
const QColor kAxisColours[3] = { QColor(200, 60, 50), QColor(40, 150, 40), QColor(40, 90, 210) };

// The plot under a line for the title and over one for the ticks.
QRectF plotArea(const QFontMetricsF& metrics, QSize size)
{
    const double left = metrics.horizontalAdvance(QStringLiteral("\u22120.0")) + 8;
    return QRectF(left, metrics.height() * 1.4, size.width() - left - 10, size.height() - metrics.height() * 3.6);
}

QImage whiteImage(QSize size, double pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    return image;
}

// A painter on the chart's image in the charts' font, and the plot's place.
struct Chart {
    Chart(QImage& image, QSize size, double textScale)
        : painter(&image)
        , metrics(chartFont(textScale))
        , plot(plotArea(metrics, size))
    {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(chartFont(textScale));
    }
    QPainter painter;
    QFontMetricsF metrics;
    QRectF plot;
};

// The time where the moment is within the chart's span.
double timeInSpan(const MotionCurves& curves, double timeFs)
{
    if (!(curves.spanFs > 0))
        return 0;
    const double t = std::fmod(timeFs, curves.spanFs);
    return t < 0 ? t + curves.spanFs : t;
}

} // namespace

MotionCurves motionCurves(const hydrogen::Superposition& superposition, int samples)
{
    MotionCurves c;
    const double unit = superposition.atom().lengthUnit();
    for (const hydrogen::Term& term : superposition.terms())
        c.radiusEnd = std::max(c.radiusEnd, hydrogen::numbersOf(term.state, false).radius999 * unit);
    samples = std::max(samples, 2);
    c.radii.resize(std::size_t(samples));
    c.meanP.assign(std::size_t(samples), 0.0);
    for (int k = 0; k < samples; ++k)
        c.radii[std::size_t(k)] = c.radiusEnd * k / (samples - 1);
    // One period of the slowest beat, or 1 fs for terms that do not beat.
    const double slowest = superposition.slowestPeriodFs();
    c.spanFs = slowest > 0 ? slowest : 1.0;
    // The time average and the peak from times spread over the span: the
    // populations' part is the average, the beats average out.
    constexpr int kTimes = 24;
    for (int j = 0; j < kTimes; ++j) {
        const double t = c.spanFs * j / kTimes;
        for (int k = 0; k < samples; ++k) {
            const double p = superposition.radialProbability(c.radii[std::size_t(k)], t);
            c.meanP[std::size_t(k)] += p / kTimes;
            c.peakP = std::max(c.peakP, p);
        }
    }
    c.dipole.resize(std::size_t(samples));
    for (int k = 0; k < samples; ++k) {
        c.dipole[std::size_t(k)] = superposition.observablesAt(c.spanFs * k / (samples - 1)).dipole;
        for (double d : c.dipole[std::size_t(k)])
            c.dipoleMax = std::max(c.dipoleMax, std::abs(d));
    }
    return c;
}

namespace {

// What stays while the clock runs, drawn once for a size: the time
// average, the axes and the words.
QImage radialBackground(const MotionCurves& curves, QSize size, double pixelRatio, double textScale)
{
    QImage image = whiteImage(size, pixelRatio);
    Chart chart(image, size, textScale);
    QPainter& painter = chart.painter;
    const QFontMetricsF& metrics = chart.metrics;
    const QRectF plot = chart.plot;
    const double end = curves.radiusEnd;
    QPolygonF mean;
    for (std::size_t k = 0; k < curves.radii.size(); ++k)
        mean << radialMotionChartPoint(curves, size, textScale, curves.radii[k], curves.meanP[k]);
    // Dashes along a smoothed polyline of this many points take tens of
    // milliseconds; unsmoothed they take well under one.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(kMeanCurve, 1, Qt::DashLine));
    painter.drawPolyline(mean);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kCurve, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    drawTicks(painter, metrics, plot, end, size.width(), [](double r) { return QString::number(r, 'g', 4); });
    const QString unit = Labels::tr("r / a\u2080");
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(unit), plot.bottom() + 4 + metrics.height() + metrics.ascent()), unit);
    painter.drawText(QPointF(plot.left() + 4, metrics.ascent()), Labels::tr("P(r, t)"));
    const QString key = Labels::tr("dashed: averaged over time");
    painter.setPen(kMeanCurve);
    painter.drawText(QPointF(plot.right() - metrics.horizontalAdvance(key), metrics.ascent()), key);
    return image;
}

QImage dipoleBackground(const MotionCurves& curves, QSize size, double pixelRatio, double textScale)
{
    QImage image = whiteImage(size, pixelRatio);
    Chart chart(image, size, textScale);
    QPainter& painter = chart.painter;
    const QFontMetricsF& metrics = chart.metrics;
    const QRectF plot = chart.plot;
    const auto at = [&](double t, double d) { return dipoleChartPoint(curves, size, textScale, t, d); };
    // The zero line and the frame, then the three curves.
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawLine(at(0, 0), at(curves.spanFs, 0));
    painter.setPen(QPen(kCurve, 1));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const std::size_t samples = curves.dipole.size();
    for (int c = 0; c < 3; ++c) {
        QPolygonF line;
        for (std::size_t k = 0; k < samples; ++k)
            line << at(curves.spanFs * double(k) / double(samples - 1), curves.dipole[k][std::size_t(c)]);
        painter.setPen(QPen(kAxisColours[c], 1.5));
        painter.drawPolyline(line);
    }
    // The time axis in as, fs or ps, the dipole's reach in a0, the key.
    painter.setPen(kCurve);
    drawTicks(painter, metrics, plot, curves.spanFs, size.width(), [](double value) { return timeText(value); });
    const QString reach = number(curves.dipoleMax > 0 ? curves.dipoleMax * 1.1 : 1.0, 2);
    painter.drawText(QPointF(2, plot.top() + metrics.ascent()), reach);
    painter.drawText(QPointF(2, plot.bottom()), QStringLiteral("\u2212") + reach);
    double x = plot.left() + 4;
    painter.drawText(QPointF(x, metrics.ascent()), Labels::tr("dipole / a\u2080:"));
    x += metrics.horizontalAdvance(Labels::tr("dipole / a\u2080:")) + 6;
    const QString names[3] = { Labels::tr("\u27e8x\u27e9"), Labels::tr("\u27e8y\u27e9"), Labels::tr("\u27e8z\u27e9") };
    for (int c = 0; c < 3; ++c) {
        painter.setPen(kAxisColours[c]);
        painter.drawText(QPointF(x, metrics.ascent()), names[c]);
        x += metrics.horizontalAdvance(names[c]) + 6;
    }
    if (!(curves.dipoleMax > 1e-9)) {
        painter.setPen(kNow);
        const QString none = Labels::tr("no dipole: no one-photon light");
        painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(none) / 2, plot.center().y() - 4), none);
    }
    return image;
}

// The background made for this size, or made now and kept.
const QImage& backgroundOf(const MotionCurves& curves, bool radial, QSize size, double pixelRatio, double textScale)
{
    MotionCurves::Background& kept = curves.backgrounds[radial ? 0 : 1];
    if (kept.image.isNull() || kept.size != size || kept.pixelRatio != pixelRatio || kept.textScale != textScale) {
        kept = { size, pixelRatio, textScale,
                 radial ? radialBackground(curves, size, pixelRatio, textScale) : dipoleBackground(curves, size, pixelRatio, textScale) };
    }
    return kept.image;
}

} // namespace

QImage radialMotionChart(const MotionCurves& curves, const Moment& moment, QSize size, double pixelRatio, double textScale)
{
    if (!moment || curves.radii.empty() || !(curves.peakP > 0))
        return whiteImage(size, pixelRatio);
    QImage image = backgroundOf(curves, true, size, pixelRatio, textScale).copy();
    Chart chart(image, size, textScale);
    QPainter& painter = chart.painter;
    const auto at = [&](double r, double p) { return radialMotionChartPoint(curves, size, textScale, r, p); };
    QPolygonF now;
    now << at(0, 0);
    for (double r : curves.radii)
        now << at(r, moment.superposition->radialProbability(r, moment.timeFs));
    now << at(curves.radiusEnd, 0);
    // The area unsmoothed (the curve's stroke covers its edge), the curve
    // one pixel wide: the fast ways to draw them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kFill);
    painter.drawPolygon(now);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    now.removeFirst(), now.removeLast();
    painter.setPen(QPen(kCurve, 1.0));
    painter.drawPolyline(now);
    return image;
}

QPointF radialMotionChartPoint(const MotionCurves& curves, QSize size, double textScale, double radius, double probability)
{
    const QRectF plot = plotArea(QFontMetricsF(chartFont(textScale)), size);
    return { plot.left() + radius / curves.radiusEnd * plot.width(), plot.bottom() - probability / (curves.peakP * 1.05) * plot.height() };
}

QColor dipoleAxisColour(int axis)
{
    return kAxisColours[axis];
}

QPointF dipoleChartPoint(const MotionCurves& curves, QSize size, double textScale, double timeFs, double dipoleBohr)
{
    const QRectF plot = plotArea(QFontMetricsF(chartFont(textScale)), size);
    const double reach = curves.dipoleMax > 0 ? curves.dipoleMax * 1.1 : 1.0;
    return { plot.left() + timeFs / curves.spanFs * plot.width(), plot.center().y() - dipoleBohr / reach * plot.height() / 2 };
}

QImage dipoleChart(const MotionCurves& curves, const Moment& moment, QSize size, double pixelRatio, double textScale)
{
    if (!moment || curves.dipole.empty())
        return whiteImage(size, pixelRatio);
    QImage image = backgroundOf(curves, false, size, pixelRatio, textScale).copy();
    Chart chart(image, size, textScale);
    QPainter& painter = chart.painter;
    const QRectF plot = chart.plot;
    const auto at = [&](double t, double d) { return dipoleChartPoint(curves, size, textScale, t, d); };
    // Now: a line across, and a dot on each curve at the engine's values.
    const double t = timeInSpan(curves, moment.timeFs);
    painter.setPen(QPen(kNow, 1, Qt::DashLine));
    painter.drawLine(QPointF(at(t, 0).x(), plot.top()), QPointF(at(t, 0).x(), plot.bottom()));
    const std::array<double, 3> d = moment.superposition->observablesAt(moment.timeFs).dipole;
    painter.setPen(Qt::NoPen);
    for (int c = 0; c < 3; ++c) {
        painter.setBrush(kAxisColours[c]);
        painter.drawEllipse(at(t, d[std::size_t(c)]), 3.5, 3.5);
    }
    return image;
}

} // namespace explorer
