#include "hydrogen/WaveFunction.h"

#include <cmath>
#include <numbers>

namespace hydrogen {

WaveFunction::WaveFunction(const State& state)
    : state_(state)
    , absM_(state.m < 0 ? -state.m : state.m)
{
    const int n = state.n, l = state.l, m = absM_;
    if (state.form == Form::Real)
        azimuth_ = state.m >= 0 ? Azimuth::RealPart : Azimuth::ImaginaryPart;
    else
        azimuth_ = state.m >= 0 ? Azimuth::Power : Azimuth::Conjugate;

    // N_nl^2 = (2/n)^3 (n-l-1)! / (2n (n+l)!), one factor at a time so that
    // nothing overflows on the way.
    double radial = std::sqrt(8.0 / (double(n) * n * n) / (2.0 * n));
    for (int j = n - l; j <= n + l; ++j)
        radial /= std::sqrt(double(j));
    radialConstant_ = radial;
    logRadialConstant_ = std::log(radial);

    // The solid harmonic's leading constant: sqrt((2m+1)/4pi (2m-1)!!/(2m)!!).
    double harmonic = std::sqrt((2.0 * m + 1) / (4 * std::numbers::pi));
    for (int k = 1; k <= m; ++k)
        harmonic *= std::sqrt((2.0 * k - 1) / (2.0 * k));
    if (state.form == Form::Real && m != 0)
        harmonic *= std::numbers::sqrt2;
    polarConstant_ = harmonic;
    // The Condon-Shortley phase (-1)^m of Y_lm, m > 0, in the complex form;
    // Y_l,-m = (-1)^m conj(Y_lm) cancels it, and the real forms take
    // (-1)^m Re or Im of Y_lm so that their polynomials come out positive.
    const double sign = (state.form == Form::Complex && state.m > 0 && m % 2 == 1) ? -1.0 : 1.0;
    double c = radial * harmonic * sign;
    logScaledConstant_ = std::log(radial) + std::log(harmonic);
    scaledSign_ = sign;
    for (int k = 0; k < l; ++k)
        c *= 2.0 / n; // rho^l = (2/n)^l r^l; the r^l goes to the harmonic
    constant_ = c;

    const int alpha = 2 * l + 1;
    laguerre1_ = 1.0 + alpha;
    for (int k = 1; k < n - l - 1; ++k)
        laguerreSteps_.push_back({ (2.0 * k + 1 + alpha) / (k + 1), 1.0 / (k + 1), double(k + alpha) / (k + 1) });

    legendre1_ = std::sqrt(2.0 * m + 3);
    for (int j = m + 2; j <= l; ++j) {
        const double d = double(j) * j - double(m) * m;
        legendreSteps_.push_back({ std::sqrt((4.0 * j * j - 1) / d),
                                   std::sqrt(((j - 1.0) * (j - 1.0) - double(m) * m) * (2.0 * j + 1) / ((2.0 * j - 3) * d)) });
    }
}

double WaveFunction::laguerre(double rho) const
{
    const int degree = laguerreDegree();
    if (degree == 0)
        return 1.0;
    double previous = 1.0, current = laguerre1_ - rho;
    for (const LaguerreStep& step : laguerreSteps_) {
        const double next = (step.p - step.q * rho) * current - step.s * previous;
        previous = current;
        current = next;
    }
    return current;
}

double WaveFunction::legendrePart(double z, double r2) const
{
    if (legendreDegree() == 0)
        return 1.0;
    double previous = 1.0, current = legendre1_ * z;
    for (const LegendreStep& step : legendreSteps_) {
        const double next = step.a * z * current - step.b * r2 * previous;
        previous = current;
        current = next;
    }
    return current;
}

double WaveFunction::radial(double r) const
{
    const double rho = 2.0 * r / state_.n;
    double power = 1.0;
    for (int k = 0; k < state_.l; ++k)
        power *= rho;
    return radialConstant_ * power * laguerre(rho) * std::exp(-0.5 * rho);
}

double WaveFunction::polar(double t) const
{
    const double s2 = 1.0 - t * t;
    double s = 1.0;
    for (int k = 0; k < absM_; ++k)
        s *= std::sqrt(s2 > 0 ? s2 : 0.0);
    return polarConstant_ * legendrePart(t, 1.0) * s;
}

std::complex<double> WaveFunction::operator()(double x, double y, double z) const
{
    const double r2 = x * x + y * y + z * z;
    const double r = std::sqrt(r2);
    const double rho = 2.0 * r / state_.n;
    const double radialPart = constant_ * laguerre(rho) * std::exp(-r / state_.n) * legendrePart(z, r2);
    std::complex<double> w(1.0, 0.0);
    const std::complex<double> step(x, azimuth_ == Azimuth::Conjugate ? -y : y);
    for (int k = 0; k < absM_; ++k)
        w *= step;
    switch (azimuth_) {
    case Azimuth::RealPart:
        return { radialPart * w.real(), 0.0 };
    case Azimuth::ImaginaryPart:
        return { radialPart * w.imag(), 0.0 };
    default:
        return radialPart * w;
    }
}

} // namespace hydrogen
