#include "explorer/render/PhasePalette.h"

#include "explorer/render/Pixels.h"


namespace explorer {

Rgb phaseColour(float c, float s)
{
    return { kMiddle.r + kAcross.r * c + kAlong.r * s, kMiddle.g + kAcross.g * c + kAlong.g * s,
             kMiddle.b + kAcross.b * c + kAlong.b * s };
}

std::uint32_t pixel(const Rgb& colour, float brightness)
{
    return packPixel(colour.r * brightness, colour.g * brightness, colour.b * brightness);
}

} // namespace explorer
