#include "explorer/pictures/PictureLabels.h"

#include "explorer/render/PhasePalette.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/Superposition.h"
#include "hydrogen/StateNumbers.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace explorer {

namespace {

const QColor kText(232, 232, 232);

QColor toColor(const Rgb& c)
{
    return QColor(int(std::lround(std::clamp(c.r, 0.0f, 255.0f))), int(std::lround(std::clamp(c.g, 0.0f, 255.0f))),
                  int(std::lround(std::clamp(c.b, 0.0f, 255.0f))));
}

// The phase wheel of the key: arg psi from 0 at the right, counterclockwise;
// the last one drawn is kept (pictures are drawn on one thread).
const QImage& phaseWheel(int radius)
{
    static QImage wheel;
    if (wheel.width() == 2 * radius)
        return wheel;
    wheel = QImage(2 * radius, 2 * radius, QImage::Format_ARGB32_Premultiplied);
    wheel.fill(Qt::transparent);
    for (int y = 0; y < 2 * radius; ++y)
        for (int x = 0; x < 2 * radius; ++x) {
            const double u = x + 0.5 - radius, v = radius - (y + 0.5);
            const double r = std::hypot(u, v);
            if (r <= radius)
                wheel.setPixel(x, y, explorer::pixel(phaseColour(float(u / r), float(v / r)), 1.0f));
        }
    return wheel;
}

} // namespace

QString axisName(int axis)
{
    return QString(QChar(u'x' + axis));
}

QString number(double value, int digits)
{
    return QString::number(value, 'g', digits).replace(QLatin1Char('-'), QChar(0x2212));
}

Labels::Labels(QPainter& painter, int size, const PictureOptions& options)
    : painter(painter)
    , font(QGuiApplication::font())
    , size(size)
{
    font.setPointSizeF(font.pointSizeF() * options.textScale * options.pixelRatio
                       * std::max(1.0, size / 600.0 / options.pixelRatio));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    ascent = metrics.ascent();
    descent = metrics.descent();
    line = metrics.height();
    margin = line * 0.6;
    painter.setRenderHint(QPainter::Antialiasing);
}

double Labels::width(const QString& text) const
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// Text with a dark halo all round, so that it reads over bright lobes too.
void Labels::draw(const QPointF& at, const QString& text) const
{
    const double d = std::max(1.0, font.pointSizeF() / 10);
    painter.setPen(QColor(0, 0, 0, 210));
    for (const QPointF& offset : { QPointF(d, d), QPointF(-d, d), QPointF(d, -d), QPointF(-d, -d), QPointF(d, 0), QPointF(-d, 0),
                                   QPointF(0, d), QPointF(0, -d) })
        painter.drawText(at + offset, text);
    painter.setPen(kText);
    painter.drawText(at, text);
}

void Labels::caption(const QStringList& lines) const
{
    for (int k = 0; k < lines.size(); ++k)
        draw(QPointF(margin, margin + k * line + ascent), lines[k]);
}

QString scaleBarText(double lengthBohr)
{
    // Its SI length in the unit that keeps it under four digits: below a
    // picometre, as muonic hydrogen's orbitals are, in femtometres; a
    // Rydberg atom's in nanometres.
    const double pm = lengthBohr * hydrogen::kBohrInPm;
    const QString si = pm < 1       ? Labels::tr("%1 fm").arg(number(pm * 1000))
                       : pm < 1e4   ? Labels::tr("%1 pm").arg(number(pm))
                       : pm < 1e7   ? Labels::tr("%1 nm").arg(number(pm / 1000))
                                    : Labels::tr("%1 \u00b5m").arg(number(pm / 1e6));
    return Labels::tr("%1 a\u2080 (%2)").arg(number(lengthBohr), si);
}

void Labels::scaleBar(double extent, double lengthUnit) const
{
    const double length = scaleBarLength(extent * lengthUnit);
    const double pixels = length / lengthUnit / (2 * extent) * size;
    const double y = size - margin - line * 1.2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRect(QRectF(margin - 1, y - 1, pixels + 2, line * 0.3 + 2));
    painter.setBrush(kText);
    painter.drawRect(QRectF(margin, y, pixels, line * 0.3));
    draw(QPointF(margin, y + line * 0.3 + ascent), scaleBarText(length));
}

QString subjectName(const hydrogen::State& state, const Moment& moment)
{
    return moment ? momentName(moment) : QString::fromStdString(hydrogen::displayNameOf(state));
}

QString describedName(const hydrogen::State& state, const Moment& moment)
{
    return moment ? Labels::tr("%1 at t = %2").arg(momentName(moment), timeText(moment.timeFs))
                  : QString::fromStdString(hydrogen::nameOf(state));
}

QString momentName(const Moment& moment)
{
    // Four names still read as a sum at a glance; more are counted.
    constexpr std::size_t kNamed = 4;
    const auto& terms = moment.superposition->terms();
    QStringList names;
    for (const hydrogen::Term& term : terms)
        names << QString::fromStdString(hydrogen::termStateName(term.state));
    const QString sum = terms.size() <= kNamed ? names.join(QStringLiteral(" + "))
                                               : Labels::tr("%1 states from %2 to %3").arg(terms.size()).arg(names.front(), names.back());
    return sum;
}

QStringList captionOf(const hydrogen::State& state, const Moment& moment, const QString& view)
{
    QStringList lines { subjectName(state, moment) };
    if (moment)
        lines << Labels::tr("t = %1").arg(timeText(moment.timeFs));
    return lines << view;
}

bool isRealValued(const hydrogen::State& state, const Moment& moment)
{
    return !moment && hydrogen::isRealValued(state);
}

QString timeText(double timeFs)
{
    const double size = std::abs(timeFs);
    const auto in = [](double value, const char* unit) { return number(value) + QLatin1Char(' ') + QLatin1String(unit); };
    if (size == 0)
        return in(0, "fs");
    if (size < 1)
        return in(timeFs * 1000, "as");
    if (size < 1000)
        return in(timeFs, "fs");
    if (size < 1e6)
        return in(timeFs / 1000, "ps");
    return in(timeFs / 1e6, "ns");
}

QString scaleName(BrightnessScale scale, const Exposure& exposure)
{
    return scale == BrightnessScale::Logarithmic ? Labels::tr("log, %1 decades").arg(number(std::round(exposure.decades * 10) / 10))
                                                 : Labels::tr("linear");
}

void Labels::colourKey(bool realValued, bool densityOnly, const QString& scaleName) const
{
    const double swatch = line * 0.8;
    double x = size - margin;
    const auto key = [&](const QColor& colour, const QString& text) {
        x -= width(text);
        draw(QPointF(x, size - margin - descent), text);
        x -= swatch + 4;
        painter.setPen(QPen(kText, 1));
        painter.setBrush(colour);
        painter.drawRect(QRectF(x, size - margin - swatch, swatch, swatch));
        x -= line * 0.8;
    };
    // What the brightness shows, above the colours' key.
    double top = size - margin - line;
    const auto brightness = [&] {
        if (scaleName.isEmpty())
            return;
        const QString text = Labels::tr("brightness: |\u03c8|\u00b2, %1").arg(scaleName);
        draw(QPointF(size - margin - width(text), top - descent), text);
    };
    if (densityOnly) {
        key(Qt::white, Labels::tr("|\u03c8|\u00b2, %1").arg(scaleName));
    } else if (realValued) {
        key(toColor(kNegative), Labels::tr("\u03c8 < 0"));
        key(toColor(kPositive), Labels::tr("\u03c8 > 0"));
        brightness();
    } else {
        // A wheel to read from the back of a room: the phase's four points
        // named, and an arrow the way the phase grows.
        const double radius = line * 2.6;
        const double room = width(QStringLiteral("\u2212i")) + 2;
        const QPointF centre(size - margin - room - radius, size - margin - line - radius);
        painter.drawImage(QPointF(centre.x() - radius, centre.y() - radius), phaseWheel(int(std::lround(radius))));
        const double gap = 3;
        const QString one = QStringLiteral("1"), i = QStringLiteral("i"), minusOne = QStringLiteral("\u22121"),
                      minusI = QStringLiteral("\u2212i");
        draw(QPointF(centre.x() + radius + gap, centre.y() + ascent / 2 - descent / 2), one);
        draw(QPointF(centre.x() - radius - gap - width(minusOne), centre.y() + ascent / 2 - descent / 2), minusOne);
        draw(QPointF(centre.x() - width(i) / 2, centre.y() - radius - gap - descent), i);
        draw(QPointF(centre.x() - width(minusI) / 2, centre.y() + radius + gap + ascent), minusI);
        // The arrow: a quarter arc inside the wheel's rim, counterclockwise.
        const double arc = radius * 0.55;
        painter.setPen(QPen(QColor(0, 0, 0), std::max(2.0, line / 8), Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(centre.x() - arc, centre.y() - arc, 2 * arc, 2 * arc), 20 * 16, 70 * 16);
        const QPointF tip(centre.x() + arc * std::cos(1.5708 + 0.05), centre.y() - arc * std::sin(1.5708 + 0.05));
        const double h = std::max(4.0, line / 3);
        painter.setBrush(QColor(0, 0, 0));
        painter.drawPolygon(QPolygonF({ tip + QPointF(-h, 0), tip + QPointF(0.2 * h, -0.7 * h), tip + QPointF(0.2 * h, 0.7 * h) }));
        const QString text = Labels::tr("arg \u03c8");
        draw(QPointF(centre.x() - radius - gap - width(minusOne) - 8 - width(text), size - margin - line - descent), text);
        top = centre.y() - radius - gap - line - 2;
        brightness();
    }
}

double scaleBarLength(double extent)
{
    const double target = 0.4 * extent;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (double step : { 5.0, 2.0, 1.0 })
        if (step * power <= target)
            return step * power;
    return power;
}

} // namespace explorer
