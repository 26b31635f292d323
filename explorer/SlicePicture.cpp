#include "SlicePicture.h"

#include "OrbitalNames.h"
#include "PhasePalette.h"
#include "StateNumbers.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace explorer {

namespace {

const QColor kText(232, 232, 232);

QColor toColor(const Rgb& c)
{
    return QColor(int(std::lround(std::clamp(c.r, 0.0f, 255.0f))), int(std::lround(std::clamp(c.g, 0.0f, 255.0f))),
                  int(std::lround(std::clamp(c.b, 0.0f, 255.0f))));
}

QString axisName(int axis)
{
    return QString(QChar(u'x' + axis));
}

QString number(double value)
{
    return QString::number(value, 'g', 4).replace(QLatin1Char('-'), QChar(0x2212));
}

// Text with a dark shadow, so that it reads over bright lobes too.
void drawLabel(QPainter& painter, const QPointF& at, const QString& text)
{
    const double d = std::max(1.0, painter.font().pointSizeF() / 10);
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(at + QPointF(d, d), text);
    painter.setPen(kText);
    painter.drawText(at, text);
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

void drawDecorations(QPainter& painter, const SliceSettings& settings, double extent, float peak, int size,
                     const PictureOptions& options)
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(font.pointSizeF() * options.textScale * options.pixelRatio * std::max(1.0, size / 600.0 / options.pixelRatio));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double margin = metrics.height() * 0.6;
    const double line = metrics.height();
    painter.setRenderHint(QPainter::Antialiasing);

    // Caption, top left.
    const hydrogen::State& s = settings.state;
    const PlaneAxes axes = axesOf(settings.plane);
    drawLabel(painter, QPointF(margin, margin + metrics.ascent()), QString::fromStdString(hydrogen::displayNameOf(s)));
    drawLabel(painter, QPointF(margin, margin + line + metrics.ascent()),
              QStringLiteral("%1 plane, %2 = %3 a\u2080").arg(QLatin1String(planeName(settings.plane)), axisName(axes.normal), number(settings.offset)));

    // The axes' names at the edges they point to.
    const QString right = axisName(axes.right) + QStringLiteral(" \u2192");
    drawLabel(painter, QPointF(size - margin - metrics.horizontalAdvance(right), size / 2.0 - metrics.descent() - 2), right);
    const QString up = axisName(axes.up) + QStringLiteral(" \u2191");
    drawLabel(painter, QPointF(size / 2.0 + 4, margin + metrics.ascent()), up);

    // Scale bar, bottom left.
    const double length = scaleBarLength(extent);
    const double pixels = length / (2 * extent) * size;
    const double y = size - margin - line * 1.2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 200));
    painter.drawRect(QRectF(margin - 1, y - 1, pixels + 2, line * 0.3 + 2));
    painter.setBrush(kText);
    painter.drawRect(QRectF(margin, y, pixels, line * 0.3));
    drawLabel(painter, QPointF(margin, y + line * 0.3 + metrics.ascent()),
              QStringLiteral("%1 a\u2080 (%2 pm)").arg(number(length), number(length * hydrogen::kBohrInPm)));

    if (!(peak > 0)) {
        const QString text = QStringLiteral("\u03c8 = 0 everywhere in this plane: a nodal plane");
        drawLabel(painter, QPointF((size - metrics.horizontalAdvance(text)) / 2, size / 2.0 + line * 1.5), text);
    }

    // Colour key, bottom right.
    const double swatch = line * 0.8;
    double x = size - margin;
    const auto key = [&](const QColor& colour, const QString& text) {
        x -= metrics.horizontalAdvance(text);
        drawLabel(painter, QPointF(x, size - margin - metrics.descent()), text);
        x -= swatch + 4;
        painter.setPen(QPen(kText, 1));
        painter.setBrush(colour);
        painter.drawRect(QRectF(x, size - margin - swatch, swatch, swatch));
        x -= line * 0.8;
    };
    const QString scale = settings.scale == BrightnessScale::Logarithmic
        ? QStringLiteral("log, %1 decades").arg(int(kLogDecades))
        : QStringLiteral("linear");
    if (settings.quantity == Quantity::Density) {
        key(Qt::white, QStringLiteral("|\u03c8|\u00b2, %1").arg(scale));
    } else if (s.form == hydrogen::Form::Real || s.m == 0) {
        key(toColor(kNegative), QStringLiteral("\u03c8 < 0"));
        key(toColor(kPositive), QStringLiteral("\u03c8 > 0, %1").arg(scale));
    } else {
        const double radius = line * 0.9;
        const QPointF centre(size - margin - radius, size - margin - radius);
        painter.drawImage(QPointF(centre.x() - radius, centre.y() - radius), phaseWheel(int(std::lround(radius))));
        const QString text = QStringLiteral("arg \u03c8, %1").arg(scale);
        drawLabel(painter, QPointF(centre.x() - radius - 6 - metrics.horizontalAdvance(text), size - margin - metrics.descent()), text);
    }
}

} // namespace

double scaleBarLength(double extent)
{
    const double target = 0.4 * extent;
    const double power = std::pow(10.0, std::floor(std::log10(target)));
    for (double step : { 5.0, 2.0, 1.0 })
        if (step * power <= target)
            return step * power;
    return power;
}

void drawSlicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options,
                      QImage& picture)
{
    if (picture.size() != QSize(size, size) || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, size, QImage::Format_RGB32);
    renderer.render(settings, size, reinterpret_cast<std::uint32_t*>(picture.bits()), std::size_t(picture.bytesPerLine() / 4));
    if (!options.plain) {
        QPainter painter(&picture);
        drawDecorations(painter, settings, renderer.extent(), renderer.peak(), size, options);
    }
}

QImage slicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options)
{
    QImage picture;
    drawSlicePicture(renderer, settings, size, options, picture);
    return picture;
}

QString sliceDescription(const SliceSettings& settings)
{
    const QString name = QString::fromStdString(hydrogen::nameOf(settings.state));
    const QString what = settings.quantity == Quantity::Density
        ? QStringLiteral("probability density")
        : QStringLiteral("phase coloured");
    return QStringLiteral("Slice of %1 in the %2 plane at %3 = %4 bohr, %5, %6 scale")
        .arg(name, QLatin1String(planeName(settings.plane)), axisName(axesOf(settings.plane).normal),
             QString::number(settings.offset, 'g', 4), what,
             settings.scale == BrightnessScale::Linear ? QStringLiteral("linear") : QStringLiteral("logarithmic"));
}

QString sliceFileName(const SliceSettings& settings)
{
    const hydrogen::State& s = settings.state;
    return QStringLiteral("n%1-l%2-m%3%4-slice-%5.png")
        .arg(s.n)
        .arg(s.l)
        .arg(s.m)
        .arg(s.form == hydrogen::Form::Complex ? QStringLiteral("-complex") : QString(), QLatin1String(planeName(settings.plane)));
}

} // namespace explorer
