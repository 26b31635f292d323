#include "explorer/model/SliceSettings.h"

#include "hydrogen/StateNumbers.h"

#include <cmath>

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

namespace {

bool contains(const std::vector<double>& angles, double angle)
{
    for (double a : angles)
        if (std::abs(a - angle) < 1e-9)
            return true;
    return false;
}

} // namespace

bool isNodalPlane(Plane plane, const std::vector<double>& nodalPlanes, const std::vector<double>& nodalCones)
{
    switch (plane) {
    case Plane::XY:
        return contains(nodalCones, 90);
    case Plane::XZ:
        return contains(nodalPlanes, 0);
    default:
        return contains(nodalPlanes, 90);
    }
}

Plane planeShowing(Plane plane, const std::vector<double>& nodalPlanes, const std::vector<double>& nodalCones)
{
    if (!isNodalPlane(plane, nodalPlanes, nodalCones))
        return plane;
    for (Plane other : { Plane::XZ, Plane::YZ, Plane::XY })
        if (!isNodalPlane(other, nodalPlanes, nodalCones))
            return other;
    return plane;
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
