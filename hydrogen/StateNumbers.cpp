#include "hydrogen/StateNumbers.h"

#include "hydrogen/Quadrature.h"
#include "hydrogen/RadialProfile.h"
#include "hydrogen/RootFinding.h"
#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace hydrogen {

double energyHartree(int n)
{
    return -0.5 / (double(n) * n);
}

double energyEV(int n)
{
    return energyHartree(n) * kHartreeInEV;
}

double radius99(int n, int l)
{
    return profileOf(n, l)->radiusEnclosing(0.99);
}

double meanRadius(int n, int l)
{
    return (3.0 * n * n - double(l) * (l + 1)) / 2;
}

std::vector<double> nodalCones(int l, int m)
{
    const WaveFunction psi(State { l + 1, l, m, Form::Complex });
    std::vector<double> angles;
    const int degree = psi.legendreDegree();
    // Q(cos theta) has its l - |m| zeros strictly between the poles, about
    // pi / (l + 1/2) apart; a grid of 128 (l + 1) steps in theta puts each in
    // a step of its own.
    const int kSteps = 128 * (l + 1);
    const auto q = [&](double theta) {
        const double s = std::sin(theta);
        const double p = psi.polar(std::cos(theta));
        return s > 0 ? p / std::pow(s, psi.absM()) : p;
    };
    double previous = q(0);
    for (int k = 1; k <= kSteps && int(angles.size()) < degree; ++k) {
        const double a = std::numbers::pi * (k - 1) / kSteps, b = std::numbers::pi * k / kSteps;
        const double value = q(b);
        if (value == 0 && k < kSteps) {
            angles.push_back(b * 180 / std::numbers::pi);
            ++k; // the next step starts past this zero
            previous = q(std::numbers::pi * k / kSteps);
            continue;
        }
        if ((value < 0) != (previous < 0))
            angles.push_back(bisect(q, a, b) * 180 / std::numbers::pi);
        previous = value;
    }
    return angles;
}

std::vector<double> nodalPlanes(const State& state)
{
    std::vector<double> planes;
    if (state.form != Form::Real || state.m == 0)
        return planes;
    // cos(m phi) vanishes at phi = (90 + 180 k) / m, sin(|m| phi) at 180 k / |m|.
    const int m = std::abs(state.m);
    for (int k = 0; k < m; ++k)
        planes.push_back(state.m > 0 ? (90.0 + 180.0 * k) / m : 180.0 * k / m);
    return planes;
}

double isovalue(const State& state, double fraction)
{
    // |psi|^2 = A(r) G(theta, phi), and the probability is the product of a
    // radial and an angular measure. With X = ln A and Y = ln G under those
    // measures, the probability where |psi|^2 > c is P(X + Y > ln c)
    //   = sum over angular samples k of q_k S(ln c - Y_k),
    // with S(x) the radial mass where ln A > x. S comes from a fine grid in
    // r, sorted, and runs straight between
    // neighbouring samples so that it is continuous; the sum falls as c grows
    // and bisection on ln c finds the fraction.
    const WaveFunction psi(state);
    const RadialProfile& profile = *profileOf(state.n, state.l);
    const double outer = profile.radiusEnclosing(1 - 1e-15);
    struct Sample {
        double log, mass;
    };
    // Midpoints, equally spaced, so that straight lines between sorted
    // neighbours are as good as the midpoint rule.
    std::vector<Sample> radial;
    const int count = 16384;
    const double h = outer / count;
    radial.reserve(count);
    for (int k = 0; k < count; ++k) {
        const double r = (k + 0.5) * h;
        const double R = psi.radial(r);
        if (R != 0)
            radial.push_back({ std::log(R * R), h * r * r * R * R });
    }
    // ln R^2 rises and falls between the nodes and the maxima, so the
    // samples come in a few runs that each rise or fall: the falling runs
    // merged, two by two, give them all from the largest down.
    const auto larger = [](const Sample& a, const Sample& b) { return a.log > b.log; };
    std::vector<std::size_t> runs { 0 };
    for (std::size_t k = 1; k < radial.size();) {
        const bool falling = !(radial[k].log > radial[k - 1].log);
        std::size_t end = k + 1;
        while (end < radial.size() && falling == !(radial[end].log > radial[end - 1].log))
            ++end;
        if (!falling)
            std::reverse(radial.begin() + std::ptrdiff_t(runs.back()), radial.begin() + std::ptrdiff_t(end));
        runs.push_back(end);
        k = end + 1;
    }
    if (runs.back() != radial.size())
        runs.push_back(radial.size());
    while (runs.size() > 2) {
        std::vector<std::size_t> merged { 0 };
        for (std::size_t r = 2; r < runs.size(); r += 2) {
            std::inplace_merge(radial.begin() + std::ptrdiff_t(runs[r - 2]), radial.begin() + std::ptrdiff_t(runs[r - 1]),
                               radial.begin() + std::ptrdiff_t(runs[r]), larger);
            merged.push_back(runs[r]);
        }
        if (merged.back() != runs.back())
            merged.push_back(runs.back());
        runs = std::move(merged);
    }
    std::vector<double> above(radial.size() + 1, 0.0); // mass of the first k samples
    for (std::size_t k = 0; k < radial.size(); ++k)
        above[k + 1] = above[k] + radial[k].mass;
    // Each sample counts half at its own value, and S runs straight between
    // neighbours.
    // The mass where ln A > x, with k the first sample at or below x.
    const auto massAbove = [&](double x, std::size_t k) {
        if (k == 0 || k == radial.size())
            return above[k];
        const double hi = radial[k - 1].log, lo = radial[k].log;
        const double share = hi > lo ? (x - lo) / (hi - lo) : 0.0;
        const double atLo = above[k] + 0.5 * radial[k].mass, atHi = above[k - 1] + 0.5 * radial[k - 1].mass;
        return atLo + share * (atHi - atLo);
    };

    const int thetaCount = 768;
    static const QuadratureRule t = gaussLegendre(thetaCount);
    const bool azimuthal = state.form == Form::Real && state.m != 0;
    const int phiCount = azimuthal ? 512 : 1;
    // The angular measure is a product of a polar and an azimuthal one, so
    // ln G is a sum: the logarithms are taken once for each factor.
    std::vector<Sample> polar, azimuth;
    for (int j = 0; j < thetaCount; ++j) {
        const double y = psi.polar(t.nodes[std::size_t(j)]);
        if (y != 0)
            polar.push_back({ std::log(y * y), y * y * t.weights[std::size_t(j)] });
    }
    for (int k = 0; k < phiCount; ++k) {
        // cos^2 (or sin^2) of |m| phi takes the same values, equally
        // often, over every quarter of its period: sample one.
        const double u = (k + 0.5) * (std::numbers::pi / 2) / phiCount;
        const double c = azimuthal ? std::cos(u) * std::cos(u) : 1.0;
        azimuth.push_back({ std::log(c), c * 2 * std::numbers::pi / phiCount });
    }
    std::vector<Sample> angular;
    double angularTotal = 0;
    if (polar.size() * azimuth.size() <= 4096) {
        for (const Sample& a : polar)
            for (const Sample& b : azimuth) {
                angular.push_back({ a.log + b.log, a.mass * b.mass });
                angularTotal += a.mass * b.mass;
            }
    } else {
        // Many samples into 4096 bins of ln G, each at its mass-weighted mean.
        const auto byLog = [](const Sample& a, const Sample& b) { return a.log < b.log; };
        const double from = std::min_element(polar.begin(), polar.end(), byLog)->log
            + std::min_element(azimuth.begin(), azimuth.end(), byLog)->log;
        const double to = std::max_element(polar.begin(), polar.end(), byLog)->log
            + std::max_element(azimuth.begin(), azimuth.end(), byLog)->log;
        const double perBin = 4096 / ((to - from) * (1 + 1e-12) + 1e-300);
        std::vector<Sample> bins(4096, Sample { 0, 0 });
        for (const Sample& a : polar)
            for (const Sample& b : azimuth) {
                const double log = a.log + b.log, mass = a.mass * b.mass;
                Sample& bin = bins[std::min(std::size_t((log - from) * perBin), std::size_t(4095))];
                bin.log += log * mass;
                bin.mass += mass;
                angularTotal += mass;
            }
        for (const Sample& bin : bins)
            if (bin.mass > 0)
                angular.push_back({ bin.log / bin.mass, bin.mass });
    }
    const double total = above.back() * angularTotal;
    // The angular samples from the smallest ln G up, for which ln c - ln G
    // falls: each one's place among the radial samples lies after the last.
    std::vector<std::size_t> upwards(angular.size());
    for (std::size_t k = 0; k < upwards.size(); ++k)
        upwards[k] = k;
    std::sort(upwards.begin(), upwards.end(), [&](std::size_t a, std::size_t b) { return angular[a].log < angular[b].log; });
    std::vector<double> masses(angular.size());
    const auto enclosed = [&](double logC) {
        std::size_t at = 0;
        for (const std::size_t k : upwards) {
            const double x = logC - angular[k].log;
            while (at < radial.size() && radial[at].log > x)
                ++at;
            masses[k] = massAbove(x, at);
        }
        double sum = 0;
        for (std::size_t k = 0; k < angular.size(); ++k)
            sum += angular[k].mass * masses[k];
        return sum / total;
    };
    double maxAngular = -1e300;
    for (const Sample& s : angular)
        maxAngular = std::max(maxAngular, s.log);
    // enclosed falls steadily from 1 to 0 as ln c grows: false position
    // (Illinois) in a bracket, halved when it stalls.
    double hi = radial.front().log + maxAngular, lo = hi - 800;
    double fLo = enclosed(lo) - fraction, fHi = enclosed(hi) - fraction;
    int side = 0;
    for (int k = 0; k < 200 && hi - lo > 1e-13 * std::max(1.0, std::abs(hi)); ++k) {
        double mid = fLo != fHi ? lo + (hi - lo) * fLo / (fLo - fHi) : 0.5 * (lo + hi);
        if (!(mid > lo && mid < hi) || k % 8 == 7)
            mid = 0.5 * (lo + hi);
        const double f = enclosed(mid) - fraction;
        if (f == 0)
            return std::exp(mid);
        if (f > 0) {
            lo = mid, fLo = f;
            if (side == 1)
                fHi *= 0.5;
            side = 1;
        } else {
            hi = mid, fHi = f;
            if (side == -1)
                fLo *= 0.5;
            side = -1;
        }
    }
    return std::exp(0.5 * (lo + hi));
}

StateNumbers numbersOf(const State& state, bool withIsovalue)
{
    const RadialProfile& profile = *profileOf(state.n, state.l);
    StateNumbers numbers;
    numbers.energyHartree = energyHartree(state.n);
    numbers.energyEV = energyEV(state.n);
    numbers.meanRadius = meanRadius(state.n, state.l);
    numbers.mostProbableRadius = profile.mostProbableRadius();
    numbers.radialNodes = profile.nodes();
    numbers.nodalPlanes = nodalPlanes(state);
    numbers.nodalCones = nodalCones(state.l, state.m);
    numbers.radius50 = profile.radiusEnclosing(0.5);
    numbers.radius90 = profile.radiusEnclosing(0.9);
    numbers.radius99 = radius99(state.n, state.l);
    numbers.radius999 = profile.radiusEnclosing(0.999);
    numbers.isovalue90 = withIsovalue ? isovalue(state, 0.9) : 0.0;
    return numbers;
}

StateNumbers scaledTo(StateNumbers numbers, const Atom& atom)
{
    const double length = atom.lengthUnit(), energy = atom.energyUnit();
    numbers.energyHartree *= energy;
    numbers.energyEV *= energy;
    for (double* r : { &numbers.meanRadius, &numbers.mostProbableRadius, &numbers.radius50, &numbers.radius90,
                       &numbers.radius99, &numbers.radius999 })
        *r *= length;
    for (double& r : numbers.radialNodes)
        r *= length;
    numbers.isovalue90 /= length * length * length;
    return numbers;
}

} // namespace hydrogen
