#include "explorer/render/PhasePalette.h"

#include <algorithm>
#include <cmath>

namespace explorer {

Rgb phaseColour(float c, float s)
{
    return { kMiddle.r + kAcross.r * c + kAlong.r * s, kMiddle.g + kAcross.g * c + kAlong.g * s,
             kMiddle.b + kAcross.b * c + kAlong.b * s };
}

std::uint32_t pixel(const Rgb& colour, float brightness)
{
    const auto channel = [&](float v) {
        return std::uint32_t(std::clamp(v * brightness + 0.5f, 0.0f, 255.0f));
    };
    return 0xff000000u | channel(colour.r) << 16 | channel(colour.g) << 8 | channel(colour.b);
}

} // namespace explorer
