#pragma once

#include <cmath>

namespace hydrogen {

// The zero of f between a and b, where f changes sign, to the last bit.
template <class F>
double bisect(F f, double a, double b)
{
    double fa = f(a);
    for (int k = 0; k < 200 && a != b; ++k) {
        const double mid = 0.5 * (a + b);
        if (mid == a || mid == b)
            break;
        const double fm = f(mid);
        if ((fm < 0) == (fa < 0)) {
            a = mid;
            fa = fm;
        } else {
            b = mid;
        }
    }
    return 0.5 * (a + b);
}

// Newton's method on a rising f from x, held inside [lo, hi], where f
// changes sign, by bisection: at most steps steps, until a step or the
// bracket is no wider than tolerance.
template <class F, class Slope>
double newtonInBracket(F f, Slope slope, double lo, double hi, double x, int steps, double tolerance)
{
    for (int k = 0; k < steps; ++k) {
        const double value = f(x);
        if (value > 0)
            hi = x;
        else
            lo = x;
        const double g = slope(x);
        double next = g > 0 ? x - value / g : 0.5 * (lo + hi);
        if (!(next >= lo && next <= hi))
            next = 0.5 * (lo + hi);
        if (std::abs(next - x) <= tolerance || hi - lo <= tolerance)
            return next;
        x = next;
    }
    return x;
}

} // namespace hydrogen
