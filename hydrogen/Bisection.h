#pragma once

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

} // namespace hydrogen
