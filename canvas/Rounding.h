#pragma once

#include <cmath>

// Pixel coordinates and brightness levels round to the nearest integer with
// halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), which is what
// nearbyint does under the default floating-point rounding mode.
inline int roundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v));
}
