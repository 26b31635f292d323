#include "explorer/pictures/OrbitPicture.h"

#include "explorer/pictures/DipoleArrow.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"

#include <QLocale>
#include <QPolygonF>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace explorer {

namespace {

QPointF toPicture(const Projection& projection, const Vector3& point, int size)
{
    const Projection::Projected p = projection.project(point);
    return { (p.u + 1) * 0.5 * size, (1 - p.v) * 0.5 * size };
}

Vector3 unitAxis(int axis)
{
    return { axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0 };
}

void drawSquare(QPainter& painter, const Projection& projection, const SliceSquare& square, int size)
{
    const PlaneAxes axes = axesOf(square.plane);
    const double e = projection.extent;
    QPolygonF corners;
    for (const auto& [a, b] : { std::pair { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } })
        corners << toPicture(projection,
                             (a * e) * unitAxis(axes.right) + (b * e) * unitAxis(axes.up) + square.offset * unitAxis(axes.normal),
                             size);
    painter.setPen(QPen(QColor(255, 255, 255, 150), std::max(1.0, size / 400.0)));
    painter.setBrush(QColor(255, 255, 255, 24));
    painter.drawPolygon(corners);
}

// The triad's arms' length and their common origin in the top right corner,
// with room for a name beyond every tip, inside the picture.
double triadLength(const Labels& labels)
{
    return labels.line * 2.2;
}

QPointF triadOrigin(const Labels& labels)
{
    const double reach = triadLength(labels) + labels.line * 1.5;
    return QPointF(labels.size - labels.margin - reach, labels.margin + reach);
}

// x, y and z from a common origin, the nearer ones drawn last, each named
// where its name is clear of the others'.
void drawTriad(const Labels& labels, const OrbitCamera& camera)
{
    QPainter& painter = labels.painter;
    const double length = triadLength(labels);
    const QPointF origin = triadOrigin(labels);
    const QColor colours[3] = { QColor(235, 90, 80), QColor(120, 210, 110), QColor(110, 160, 255) };
    int order[3] = { 0, 1, 2 };
    const Vector3 back = camera.back();
    std::sort(order, order + 3, [&](int a, int b) { return dot(unitAxis(a), back) < dot(unitAxis(b), back); });
    for (int axis : order) {
        const Vector3 u = unitAxis(axis);
        const QPointF tip = origin + QPointF(dot(u, camera.right()) * length, -dot(u, camera.up()) * length);
        painter.setPen(QPen(QColor(0, 0, 0, 200), std::max(3.0, labels.line / 6)));
        painter.drawLine(origin, tip);
        painter.setPen(QPen(colours[axis], std::max(1.5, labels.line / 10)));
        painter.drawLine(origin, tip);
    }
    const double nameWidth = std::max({ labels.width(axisName(0)), labels.width(axisName(1)), labels.width(axisName(2)) });
    const auto places = triadNamePlaces(camera, origin, length, QSizeF(nameWidth, labels.ascent + labels.descent), labels.line * 0.45);
    for (int axis = 0; axis < 3; ++axis) {
        const QString name = axisName(axis);
        const QPointF centre = places[std::size_t(axis)].center();
        labels.draw(QPointF(centre.x() - labels.width(name) / 2, centre.y() + labels.ascent / 2 - labels.descent / 2), name);
    }
}

QString viewLine(const OrbitFrame& frame)
{
    const OrbitSettings& s = frame.settings;
    QString line;
    switch (s.style) {
    case OrbitStyle::Surface:
        line = showsInnerSurface(s) ? Labels::tr("surfaces enclosing %1 % and %2 %")
                                          .arg(std::lround(s.fraction * 100))
                                          .arg(std::lround(s.innerFraction * 100))
                                    : Labels::tr("surface enclosing %1 %").arg(std::lround(s.fraction * 100));
        break;
    case OrbitStyle::Dots:
        line = Labels::tr("%1 dots drawn from |\u03c8|\u00b2").arg(QLocale(QLocale::English).toString(s.dots));
        break;
    default:
        line = Labels::tr("cloud of |\u03c8|\u00b2");
        break;
    }
    if (s.cutaway)
        line += Labels::tr(", cut at the %1 plane").arg(QLatin1String(planeName(s.cutPlane)));
    return line;
}

} // namespace

std::array<QRectF, 3> triadNamePlaces(const OrbitCamera& camera, const QPointF& origin, double length, const QSizeF& name,
                                      double gap)
{
    struct Arm {
        int axis;
        QPointF along; // from the origin to the tip
        double reach;
    };
    std::array<Arm, 3> arms;
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 u = unitAxis(axis);
        const QPointF along(dot(u, camera.right()) * length, -dot(u, camera.up()) * length);
        arms[std::size_t(axis)] = { axis, along, std::hypot(along.x(), along.y()) };
    }
    // The longest arms have the first choice: their names just beyond
    // their tips, where a reader looks for them.
    std::array<Arm, 3> byReach = arms;
    std::sort(byReach.begin(), byReach.end(), [](const Arm& a, const Arm& b) { return a.reach > b.reach; });
    const auto box = [&](const QPointF& centre) { return QRectF(centre - QPointF(name.width() / 2, name.height() / 2), name); };
    const double clear = name.height() * 0.15;
    std::array<QRectF, 3> placed;
    std::vector<QRectF> taken;
    for (const Arm& arm : byReach) {
        const QPointF tip = origin + arm.along;
        const QPointF out = arm.reach > 1e-9 ? arm.along / arm.reach : QPointF(-0.6, 0.8);
        const QPointF side(-out.y(), out.x());
        const double away = gap + std::hypot(name.width(), name.height()) / 2;
        std::vector<QPointF> candidates { tip + out * away, tip + out * (away * 1.9), tip + side * away, tip - side * away };
        // Round the origin, for an arm along the line of sight.
        for (int k = 0; k < 8; ++k) {
            const double angle = (135 + 45 * k) * std::numbers::pi / 180;
            candidates.push_back(origin + QPointF(std::cos(angle), std::sin(angle)) * (away * 1.2));
        }
        if (arm.reach < 0.3 * length)
            std::rotate(candidates.begin(), candidates.begin() + 4, candidates.end());
        QRectF chosen = box(candidates.front());
        for (const QPointF& centre : candidates) {
            const QRectF here = box(centre);
            const bool free = std::none_of(taken.begin(), taken.end(), [&](const QRectF& other) {
                return here.adjusted(-clear, -clear, clear, clear).intersects(other);
            });
            if (free) {
                chosen = here;
                break;
            }
        }
        taken.push_back(chosen);
        placed[std::size_t(arm.axis)] = chosen;
    }
    return placed;
}

std::vector<QRectF> orbitLabelAreas(const Labels& labels, const OrbitFrame& frame)
{
    const double size = labels.size, m = labels.margin, line = labels.line;
    const QStringList caption = captionOf(frame.settings.state, frame.settings.moment, viewLine(frame));
    double captionWidth = 0;
    for (const QString& text : caption)
        captionWidth = std::max(captionWidth, labels.width(text));
    // The triad's arms and names round its origin.
    const double reach = triadLength(labels) + line * 1.5 + m;
    const QPointF origin = triadOrigin(labels);
    // The key: two lines of swatches and words, or the phase wheel with its
    // names and the brightness line above it.
    const bool wheel = !isRealValued(frame.settings.state, frame.settings.moment);
    const double keyHeight = wheel ? line * 7.6 + m : line * 2.4 + m;
    const double keyWidth = wheel ? line * 12 : size * 0.5;
    return {
        QRectF(0, 0, captionWidth + 2 * m, m * 1.5 + caption.size() * line),
        QRectF(origin.x() - reach, origin.y() - reach, 2 * reach, 2 * reach),
        QRectF(0, size - m * 2 - line * 1.6, size * 0.45, m * 2 + line * 1.6), // the scale bar
        QRectF(size - keyWidth - m, size - keyHeight - m, keyWidth + m, keyHeight + m),
    };
}

void drawOrbitPicture(const OrbitFrame& frame, const PictureOptions& options, const std::optional<SliceSquare>& square,
                      QImage& picture)
{
    const int size = frame.size;
    if (picture.size() != QSize(size, size) || picture.format() != QImage::Format_RGB32)
        picture = QImage(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        std::copy_n(frame.pixels.data() + std::size_t(y) * std::size_t(size), size,
                    reinterpret_cast<std::uint32_t*>(picture.scanLine(y)));
    if (options.plain)
        return;
    QPainter painter(&picture);
    const Projection projection { frame.settings.camera, frame.extent, frame.settings.perspective };
    painter.setRenderHint(QPainter::Antialiasing);
    const Labels labels(painter, size, options);
    if (square) {
        // The plane's outline stops short of the labels, so that no line runs
        // through their words.
        QRegion open(0, 0, size, size);
        for (const QRectF& area : orbitLabelAreas(labels, frame))
            open -= QRegion(area.toAlignedRect());
        painter.setClipRegion(open);
        drawSquare(painter, projection, *square, size);
        painter.setClipping(false);
    }
    drawDipole(painter, frame.settings.moment, frame.settings.lengthUnit,
               [&](const Vector3& point) { return toPicture(projection, point, size); }, size);
    labels.caption(captionOf(frame.settings.state, frame.settings.moment, viewLine(frame)));
    drawTriad(labels, frame.settings.camera);
    labels.scaleBar(frame.extent, frame.settings.lengthUnit);
    labels.colourKey(isRealValued(frame.settings.state, frame.settings.moment), false,
                     frame.settings.style == OrbitStyle::Cloud ? scaleName(frame.settings.scale, frame.exposure) : QString());
}

QImage orbitPicture(const OrbitFrame& frame, const PictureOptions& options, const std::optional<SliceSquare>& square)
{
    QImage picture;
    drawOrbitPicture(frame, options, square, picture);
    return picture;
}

QString orbitDescription(const OrbitSettings& settings)
{
    const QString name = describedName(settings.state, settings.moment);
    switch (settings.style) {
    case OrbitStyle::Surface:
        return Labels::tr("Surface of %1 enclosing %2 % of the probability").arg(name).arg(std::lround(settings.fraction * 100));
    case OrbitStyle::Dots:
        return Labels::tr("%1 random positions of %2").arg(settings.dots).arg(name);
    default:
        return Labels::tr("Cloud of %1, %2 scale").arg(name, settings.scale == BrightnessScale::Linear ? Labels::tr("linear") : Labels::tr("logarithmic"));
    }
}

} // namespace explorer
