#pragma once

#include "hydrogen/State.h"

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
    // quantile(k / (count - 1)) for k = 0 .. count - 1, found in one walk
    // up the cells.
    std::vector<float> quantiles(int count) const;

private:
    double from_ = 0, width_ = 1;
    // Within cell k the cumulative is the cubic that matches it and the
    // density at both ends; Newton's method on it, held inside the cell.
    double inCell(std::size_t k, double u, double tolerance) const;
    std::vector<double> cumulative_, density_;
};

// Random positions distributed as |psi|^2. The radius comes from the radial
// distribution, cos theta from the polar one and phi from the azimuthal one,
// each by inverting its cumulative distribution, so no draw is ever
// rejected. The k-th position depends only on the seed and k.
class PositionSampler {
public:
    explicit PositionSampler(const State& state);

    const State& state() const { return state_; }

    std::vector<Position> draw(std::uint64_t seed, std::size_t count) const;
    Position at(std::uint64_t seed, std::size_t index) const;

    // Positions first .. first + count - 1 of the seed's sequence, many times
    // faster, from tables of each quantile function with straight lines
    // between 16,385 quantiles: for pictures of many dots. Only within a
    // table step at the nucleus and at the nodes does the density differ.
    // With cosPhase and sinPhase, also psi's phase at each position, from
    // the numbers it was drawn from rather than from psi.
    void drawQuickly(std::uint64_t seed, std::size_t first, std::size_t count, float* x, float* y, float* z,
                     float* cosPhase = nullptr, float* sinPhase = nullptr) const;

private:
    State state_;
    Distribution radius_, cosTheta_;
    std::optional<Distribution> phase_;
    std::vector<float> radiusTable_, cosThetaTable_, phaseTable_; // phi's in turns
    std::vector<float> radialNodes_, coneCosines_;
    float sign_ = 1; // of psi inside every node, towards theta = 180 degrees, where the phi factor is 1
    bool realForm_ = false;
    int turnsPerTurn_ = 0; // of psi's phase as phi goes round
};

} // namespace hydrogen
