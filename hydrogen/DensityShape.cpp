#include "hydrogen/DensityShape.h"

#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/RadialProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hydrogen {

double DensityShape::reach(double density) const
{
    for (std::size_t k = shellPeak.size(); k-- > 0;)
        if (shellPeak[k] >= density)
            return std::min(double(k + 1), double(shellPeak.size() - 1)) * reachStep;
    return reachStep;
}

DensityShape densityShapeOf(const State& state)
{
    const WaveFunction psi(state);
    const RadialProfile& profile = *profileOf(state.n, state.l);
    // |psi|^2 = R^2 times an angular factor: the largest over directions at
    // the radius where |R| is largest gives the angular factor's peak, and
    // with it the peak of every shell.
    constexpr int kShells = 4096;
    const double far = profile.radiusEnclosing(1 - 1e-12);
    std::vector<double> radial(kShells + 1);
    double best = 0, bestRadius = 0;
    for (int k = 0; k <= kShells; ++k) {
        const double r = far * k / kShells;
        radial[std::size_t(k)] = psi.radial(r);
        if (std::abs(radial[std::size_t(k)]) > best)
            best = std::abs(radial[std::size_t(k)]), bestRadius = r;
    }
    constexpr int kPolar = 181, kAzimuth = 96;
    const std::size_t points = std::size_t(kPolar * kAzimuth);
    std::vector<double> x(points), y(points), z(points), density(points), cosines(kAzimuth), sines(kAzimuth);
    for (int b = 0; b < kAzimuth; ++b) {
        const double phi = 2 * std::numbers::pi * b / kAzimuth;
        cosines[std::size_t(b)] = std::cos(phi), sines[std::size_t(b)] = std::sin(phi);
    }
    for (int a = 0; a < kPolar; ++a) {
        const double theta = std::numbers::pi * a / (kPolar - 1);
        const double across = bestRadius * std::sin(theta), height = bestRadius * std::cos(theta);
        for (int b = 0; b < kAzimuth; ++b) {
            const std::size_t k = std::size_t(a * kAzimuth + b);
            x[k] = across * cosines[std::size_t(b)], y[k] = across * sines[std::size_t(b)], z[k] = height;
        }
    }
    CallEvaluateDensity(psi, x.data(), y.data(), z.data(), x.size(), density.data());
    const double peak = *std::max_element(density.begin(), density.end());
    // Each shell's peak, taking the larger end of its step so that no
    // crossing is missed between grid radii.
    std::vector<double> shellPeak(kShells + 1);
    const double angular = best > 0 ? peak / (best * best) : 0;
    for (int k = 0; k <= kShells; ++k) {
        const double here = radial[std::size_t(k)] * radial[std::size_t(k)];
        const double after = k < kShells ? radial[std::size_t(k) + 1] * radial[std::size_t(k) + 1] : 0;
        shellPeak[std::size_t(k)] = 1.5 * std::max(here, after) * angular;
    }
    return { state, psi, profile.radiusEnclosing(0.999), float(peak), std::move(shellPeak), far / kShells };
}

} // namespace hydrogen
