#include "explorer/model/OrbitSettings.h"

#include "hydrogen/StateNumbers.h"

#include <algorithm>

namespace explorer {

const char* styleName(OrbitStyle style)
{
    switch (style) {
    case OrbitStyle::Surface:
        return "surface";
    case OrbitStyle::Dots:
        return "dots";
    default:
        return "cloud";
    }
}

bool showsInnerSurface(const OrbitSettings& settings)
{
    return settings.style == OrbitStyle::Surface && settings.innerFraction > 0
        && settings.innerFraction <= settings.fraction - 0.05;
}

double shownFraction(const OrbitSettings& settings)
{
    return settings.style == OrbitStyle::Surface ? settings.fraction : 0.99;
}

namespace {

// The extent chosen, or for "Auto" a tenth more than the reach: in
// perspective the eye, four half-widths away, magnifies the near side by up
// to that; divided by the zoom.
double extentWithRoom(const OrbitSettings& settings, double reach)
{
    constexpr double kRoom = 1.1;
    const double extent = settings.extent > 0 ? settings.extent : kRoom * reach;
    return extent / std::max(settings.zoom, 1e-6);
}

} // namespace

double momentExtent(const OrbitSettings& settings)
{
    return extentWithRoom(settings, largestOverStates(settings.moment, settings.state,
                                                      [](const hydrogen::State& s) { return hydrogen::radius99(s.n, s.l); }));
}

double extentOf(const OrbitSettings& settings, const hydrogen::DensityShape& shape, double shownIsovalue)
{
    return extentWithRoom(settings, shape.reach(shownIsovalue));
}

} // namespace explorer
