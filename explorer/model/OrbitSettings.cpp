#include "explorer/model/OrbitSettings.h"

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

double extentOf(const OrbitSettings& settings)
{
    return viewExtent(settings.extent, settings.state) / std::max(settings.zoom, 1e-6);
}

} // namespace explorer
