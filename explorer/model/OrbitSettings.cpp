#include "explorer/model/OrbitSettings.h"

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

} // namespace explorer
