#include "explorer/pictures/SlicePicture.h"

#include "explorer/pictures/DipoleArrow.h"
#include "explorer/pictures/PictureLabels.h"
#include "explorer/render/PhasePalette.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"

#include <QPainter>

#include <cmath>

namespace explorer {

namespace {

void drawDecorations(QPainter& painter, const SliceSettings& settings, double extent, float peak, const Exposure& exposure, int size,
                     const PictureOptions& options)
{
    const Labels labels(painter, size, options);
    const hydrogen::State& s = settings.state;
    const PlaneAxes axes = axesOf(settings.plane);
    // The dipole seen along the plane's normal, under the labels.
    drawDipole(painter, settings.moment, settings.lengthUnit,
               [&](const Vector3& point) {
                   const double p[3] = { point.x, point.y, point.z };
                   return QPointF((p[axes.right] / extent + 1) * 0.5 * size, (1 - p[axes.up] / extent) * 0.5 * size);
               },
               size);
    labels.caption(captionOf(s, settings.moment,
                             Labels::tr("%1 plane, %2 = %3 a\u2080")
                                 .arg(QLatin1String(planeName(settings.plane)), axisName(axes.normal), number(settings.offset * settings.lengthUnit))));

    // The axes' names at the edges they point to.
    const QString right = axisName(axes.right) + QStringLiteral(" \u2192");
    labels.draw(QPointF(size - labels.margin - labels.width(right), size / 2.0 - labels.descent - 2), right);
    const QString up = axisName(axes.up) + QStringLiteral(" \u2191");
    labels.draw(QPointF(size / 2.0 + 4, labels.margin + labels.ascent), up);

    labels.scaleBar(extent, settings.lengthUnit);
    if (!(peak > 0)) {
        const QString text = Labels::tr("\u03c8 = 0 everywhere in this plane: a nodal plane");
        labels.draw(QPointF((size - labels.width(text)) / 2, size / 2.0 + labels.line * 1.5), text);
    }
    labels.colourKey(isRealValued(s, settings.moment), settings.quantity == Quantity::Density, scaleName(settings.scale, exposure));
}

} // namespace

void drawSlicePicture(SliceRenderer& renderer, const SliceSettings& settings, int size, const PictureOptions& options,
                      QImage& picture)
{
    if (picture.size() != QSize(size, size) || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, size, QImage::Format_RGB32);
    renderer.render(settings, size, reinterpret_cast<std::uint32_t*>(picture.bits()), std::size_t(picture.bytesPerLine() / 4));
    if (!options.plain) {
        QPainter painter(&picture);
        drawDecorations(painter, settings, renderer.extent(), renderer.peak(), renderer.exposure(), size, options);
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
    const QString name = describedName(settings.state, settings.moment);
    const QString what = settings.quantity == Quantity::Density
        ? Labels::tr("probability density")
        : Labels::tr("phase coloured");
    return Labels::tr("Slice of %1 in the %2 plane at %3 = %4 bohr, %5, %6 scale")
        .arg(name, QLatin1String(planeName(settings.plane)), axisName(axesOf(settings.plane).normal),
             QString::number(settings.offset * settings.lengthUnit, 'g', 4), what,
             settings.scale == BrightnessScale::Linear ? Labels::tr("linear") : Labels::tr("logarithmic"));
}

} // namespace explorer
