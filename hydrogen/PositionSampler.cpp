#include "hydrogen/PositionSampler.h"

#include "hydrogen/Quadrature.h"
#include "hydrogen/QuickSampling.h"
#include "hydrogen/RadialProfile.h"
#include "hydrogen/RootFinding.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hydrogen {

// The cumulative at every cell's end, integrated exactly (16-point
// Gauss-Legendre), and the density there.
template <class Density>
Distribution::Distribution(Density density, double a, double b, int cells)
    : from_(a)
    , width_((b - a) / cells)
    , cumulative_(std::size_t(cells) + 1, 0.0)
    , density_(std::size_t(cells) + 1, 0.0)
{
    static const QuadratureRule rule = gaussLegendre(16);
    for (int k = 0; k < cells; ++k) {
        const double lo = a + k * width_, half = 0.5 * width_;
        double sum = 0;
        for (std::size_t j = 0; j < rule.nodes.size(); ++j)
            sum += rule.weights[j] * density(lo + half * (1 + rule.nodes[j]));
        cumulative_[std::size_t(k) + 1] = cumulative_[std::size_t(k)] + sum * half;
    }
    const double total = cumulative_.back();
    for (int k = 0; k <= cells; ++k) {
        cumulative_[std::size_t(k)] /= total;
        density_[std::size_t(k)] = density(a + k * width_) / total;
    }
}

// Within a cell the cumulative is the cubic that matches it and the density
// at both ends; Newton's method on that cubic, held inside the cell by
// bisection, inverts it in a bounded number of steps.
double Distribution::quantile(double u) const
{
    const auto after = std::upper_bound(cumulative_.begin(), cumulative_.end(), u);
    const std::size_t k = std::min(std::size_t(std::max<std::ptrdiff_t>(after - cumulative_.begin(), 1)), cumulative_.size() - 1) - 1;
    return inCell(k, u, 1e-13);
}

double Distribution::inCell(std::size_t k, double u, double tolerance) const
{
    const double c0 = cumulative_[k], c1 = cumulative_[k + 1];
    const double d0 = density_[k] * width_, d1 = density_[k + 1] * width_;
    const auto cubic = [&](double s) {
        const double s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * c0 + (s3 - 2 * s2 + s) * d0 + (-2 * s3 + 3 * s2) * c1 + (s3 - s2) * d1 - u;
    };
    const auto slope = [&](double s) {
        const double s2 = s * s;
        return (6 * s2 - 6 * s) * c0 + (3 * s2 - 4 * s + 1) * d0 + (-6 * s2 + 6 * s) * c1 + (3 * s2 - 2 * s) * d1;
    };
    const double start = c1 > c0 ? std::clamp((u - c0) / (c1 - c0), 0.0, 1.0) : 0.5;
    return from_ + (double(k) + newtonInBracket(cubic, slope, 0, 1, start, 12, tolerance)) * width_;
}

std::vector<float> Distribution::quantiles(int count) const
{
    std::vector<float> table(static_cast<std::size_t>(count));
    std::size_t k = 0;
    for (int i = 0; i < count; ++i) {
        const double u = std::min(double(i) / (count - 1), 1 - 1e-15);
        while (k + 2 < cumulative_.size() && cumulative_[k + 1] <= u)
            ++k;
        table[std::size_t(i)] = float(inCell(k, u, 1e-9));
    }
    return table;
}

namespace {

constexpr int kTableSize = 16385;

// A uniform double in [0, 1) from the hash of (seed, index, stream).
double uniform(std::uint64_t seed, std::uint64_t index, std::uint64_t stream)
{
    return double(counterHash(seed, index, stream)) * 0x1.0p-32;
}

} // namespace

PositionSampler::PositionSampler(const State& state)
    : state_(state)
{
    const RadialProfile& profile = *profileOf(state.n, state.l);
    radius_ = Distribution([&](double r) { return profile.probability(r); }, 0.0, profile.radiusEnclosing(1 - 1e-13),
                           8192);
    const WaveFunction psi(state);
    cosTheta_ = Distribution([&](double t) { const double y = psi.polar(t); return y * y; }, -1.0, 1.0, 2048);
    if (state.form == Form::Real && state.m != 0)
        phase_ = Distribution([](double v) { return std::cos(v) * std::cos(v); }, 0.0, std::numbers::pi, 512);
    radiusTable_ = radius_.quantiles(kTableSize);
    cosThetaTable_ = cosTheta_.quantiles(kTableSize);
    if (phase_) {
        phaseTable_ = phase_->quantiles(kTableSize);
        for (float& v : phaseTable_)
            v = float(v / (2 * std::numbers::pi));
    }
    // psi changes sign at each radial node and nodal cone; its sign below
    // them all, where the phi factor is 1.
    for (double r : profile.nodes())
        radialNodes_.push_back(float(r));
    const std::vector<double> cones = nodalCones(state.l, state.m);
    for (auto c = cones.rbegin(); c != cones.rend(); ++c)
        coneCosines_.push_back(float(std::cos(*c * std::numbers::pi / 180)));
    const double r = radialNodes_.empty() ? 1.0 : 0.5 * radialNodes_.front();
    const double t = coneCosines_.empty() ? 0.0 : 0.5 * (-1.0 + coneCosines_.front());
    const double phi = psi.azimuth() == WaveFunction::Azimuth::ImaginaryPart ? std::numbers::pi / (2 * std::abs(state.m)) : 0.0;
    const double s = r * std::sqrt(1 - t * t);
    sign_ = psi(s * std::cos(phi), s * std::sin(phi), r * t).real() < 0 ? -1.0f : 1.0f;
    realForm_ = psi.azimuth() == WaveFunction::Azimuth::RealPart || psi.azimuth() == WaveFunction::Azimuth::ImaginaryPart;
    turnsPerTurn_ = psi.azimuth() == WaveFunction::Azimuth::Conjugate ? -std::abs(state.m) : std::abs(state.m);
}

void PositionSampler::drawQuickly(std::uint64_t seed, std::size_t first, std::size_t count, float* x, float* y, float* z,
                                  float* cosPhase, float* sinPhase) const
{
    const QuantileTables tables { radiusTable_.data(), cosThetaTable_.data(), phase_ ? phaseTable_.data() : nullptr,
                                  kTableSize, std::abs(state_.m), state_.m < 0 ? 0.25f : 0.0f };
    if (!cosPhase || !sinPhase)
        return CallDrawFromTables(tables, seed, first, count, x, y, z);
    const PhaseOfPsi phase { radialNodes_.data(), int(radialNodes_.size()), coneCosines_.data(), int(coneCosines_.size()),
                             sign_, turnsPerTurn_, realForm_ };
    CallDrawFromTables(tables, seed, first, count, x, y, z, &phase, cosPhase, sinPhase);
}

Position PositionSampler::at(std::uint64_t seed, std::size_t index) const
{
    const double r = radius_.quantile(uniform(seed, index, 0));
    const double t = cosTheta_.quantile(uniform(seed, index, 1));
    double phi = 2 * std::numbers::pi * uniform(seed, index, 2);
    if (phase_) {
        // m phi = v + pi j with v distributed as cos^2; sin^2 is cos^2 a
        // quarter period on.
        const int m = std::abs(state_.m);
        const double j = std::floor(uniform(seed, index, 3) * 2 * m);
        const double v = phase_->quantile(uniform(seed, index, 2)) + (state_.m < 0 ? std::numbers::pi / 2 : 0.0);
        phi = (v + std::numbers::pi * j) / m;
    }
    const double s = std::sqrt(std::max(0.0, 1 - t * t));
    return { r * s * std::cos(phi), r * s * std::sin(phi), r * t };
}

std::vector<Position> PositionSampler::draw(std::uint64_t seed, std::size_t count) const
{
    std::vector<Position> positions(count);
    for (std::size_t k = 0; k < count; ++k)
        positions[k] = at(seed, k);
    return positions;
}

} // namespace hydrogen
