#include "explorer/model/SliceSettings.h"

#include "hydrogen/StateNumbers.h"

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

double viewExtent(double chosen, const hydrogen::State& state)
{
    return chosen > 0 ? chosen : hydrogen::radius99(state.n, state.l);
}

double extentOf(const SliceSettings& settings)
{
    return viewExtent(settings.extent, settings.state);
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
