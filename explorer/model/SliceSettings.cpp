#include "explorer/model/SliceSettings.h"

#include "hydrogen/RadialProfile.h"

namespace explorer {

const char* planeName(Plane plane)
{
    switch (plane) {
    case Plane::XY:
        return "xy";
    case Plane::YZ:
        return "yz";
    default:
        return "xz";
    }
}

double extentOf(const SliceSettings& settings)
{
    if (settings.extent > 0)
        return settings.extent;
    return hydrogen::RadialProfile(settings.state.n, settings.state.l).radiusEnclosing(0.99);
}

double pixelCoordinate(int index, int size, double extent)
{
    return (2 * index + 1 - size) * (extent / size);
}

Point pointAt(const SliceSettings& settings, double extent, int size, int column, int row)
{
    const PlaneAxes axes = axesOf(settings.plane);
    double p[3];
    p[axes.right] = pixelCoordinate(column, size, extent);
    p[axes.up] = -pixelCoordinate(row, size, extent);
    p[axes.normal] = settings.offset;
    return { p[0], p[1], p[2] };
}

} // namespace explorer
