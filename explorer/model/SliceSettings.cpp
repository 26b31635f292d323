#include "explorer/model/SliceSettings.h"

#include "hydrogen/StateNumbers.h"

#include <algorithm>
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

Exposure exposureOf(double peak, double isovalue90, double isovalue99)
{
    Exposure e;
    e.full = peak > 0 ? std::min(peak, kLinearFull * isovalue90) : 1;
    if (!(e.full > 0))
        e.full = peak > 0 ? peak : 1;
    e.cloudFull = peak > 0 && isovalue90 > 0 ? std::min(peak, kCloudFull * isovalue90) : e.full;
    const double bottom = isovalue99 > 0 ? isovalue99 : e.full * std::pow(10.0, -kLogDecades);
    e.top = peak > 0 ? std::min(peak, bottom * std::pow(10.0, kLogDecades)) : 1;
    e.decades = std::clamp(std::log10(e.top / bottom), 1.0, kLogDecades);
    return e;
}

Exposure raisedAbove(Exposure exposure, double lowest)
{
    if (lowest > exposure.bottom())
        exposure.decades = std::clamp(std::log10(exposure.top / lowest), 1.0, kLogDecades);
    return exposure;
}

double brightnessOf(double density, const Exposure& exposure, BrightnessScale scale)
{
    if (!(density > 0))
        return 0;
    if (scale == BrightnessScale::Linear)
        return std::min(density / exposure.full, 1.0);
    return std::clamp(1 + std::log10(density / exposure.top) / exposure.decades, 0.0, 1.0);
}

double viewExtent(double chosen, const hydrogen::State& state)
{
    return chosen > 0 ? chosen : hydrogen::radius99(state.n, state.l);
}

double extentOf(const SliceSettings& settings)
{
    return largestOverStates(settings.moment, settings.state,
                             [&](const hydrogen::State& state) { return viewExtent(settings.extent, state); });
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
