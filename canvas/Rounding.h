#pragma once

#include <cmath>

// Pixel coordinates and brightness levels round to the nearest integer with
// halves going to the even neighbour (2.5 -> 2, 3.5 -> 4), which is what
// nearbyint does under the default floating-point rounding mode.
// Values beyond the int range (and NaN) are capped first, since casting them
// is undefined; no plot comes near those limits.
inline int roundHalfEven(double v)
{
    const double r = std::nearbyint(v);
    if (!(r > -2147483648.0))
        return v > 0 ? 2147483647 : -2147483647 - 1;
    if (r > 2147483647.0)
        return 2147483647;
    return static_cast<int>(r);
}
