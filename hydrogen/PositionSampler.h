#pragma once

#include "State.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace hydrogen {

struct Position {
    double x, y, z;
};

// A distribution on [a, b] from its density, drawn by inverting its
// cumulative distribution.
class Distribution {
public:
    Distribution() = default;
    template <class Density>
    Distribution(Density density, double a, double b, int cells);
    // The x with cumulative(x) = u, for u in [0, 1).
    double quantile(double u) const;

private:
    double from_ = 0, width_ = 1;
    std::vector<double> cumulative_, density_;
};

// Random positions distributed as |psi|^2. The radius comes from the radial
// distribution, cos theta from the polar one and phi from the azimuthal one,
// each by inverting its cumulative distribution, so no draw is ever
// rejected. The k-th position depends only on the seed and k.
class PositionSampler {
public:
    explicit PositionSampler(const State& state);

    std::vector<Position> draw(std::uint64_t seed, std::size_t count) const;
    Position at(std::uint64_t seed, std::size_t index) const;

private:
    State state_;
    Distribution radius_, cosTheta_;
    std::optional<Distribution> phase_;
};

} // namespace hydrogen
