#include "explorer/pictures/DipoleArrow.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace explorer {

namespace {

// The path's points over a beat: enough for a smooth ellipse.
constexpr int kTracePoints = 96;
// A dipole below this (bohr) is none: the engine's zero, not a motion.
constexpr double kNoDipole = 1e-9;

Vector3 dipoleAt(const hydrogen::Superposition& s, double timeFs, double lengthUnit)
{
    const auto d = s.observablesAt(timeFs).dipole;
    return { d[0] / lengthUnit, d[1] / lengthUnit, d[2] / lengthUnit };
}

} // namespace

void drawDipole(QPainter& painter, const Moment& moment, double lengthUnit, const ToPixel& toPixel, int size)
{
    if (!moment)
        return;
    const hydrogen::Superposition& s = *moment.superposition;
    const double period = s.slowestPeriodFs();
    const Vector3 now = dipoleAt(s, moment.timeFs, lengthUnit);
    double largest = std::sqrt(dot(now, now));
    QPolygonF trace;
    for (int k = 0; period > 0 && k <= kTracePoints; ++k) {
        const Vector3 d = dipoleAt(s, moment.timeFs + period * k / kTracePoints, lengthUnit);
        largest = std::max(largest, std::sqrt(dot(d, d)));
        trace << toPixel(d);
    }
    if (largest * lengthUnit < kNoDipole)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::max(1.5, size / 300.0);
    const QColor colour = QColor::fromRgba(kDipoleColour);
    if (trace.size() > 1) {
        QColor faint = colour;
        faint.setAlphaF(0.45);
        painter.setPen(QPen(faint, width * 0.7, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(trace);
    }
    // The arrow, its head a filled triangle whose point is <r>.
    const QPointF from = toPixel({ 0, 0, 0 }), to = toPixel(now);
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    if (length < 1) {
        // Seen end on: a dot.
        painter.setBrush(colour);
        painter.drawEllipse(to, width * 2, width * 2);
        painter.restore();
        return;
    }
    const QPointF unit = along / length, across(-unit.y(), unit.x());
    const double head = std::min(length * 0.6, width * 6);
    const QPointF base = to - unit * head;
    painter.drawLine(from, base);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(QPolygonF { to, base + across * head * 0.45, base - across * head * 0.45 });
    painter.restore();
}

} // namespace explorer
