#pragma once

#include "hydrogen/PositionSampler.h"
#include "hydrogen/Superposition.h"
#include "hydrogen/WaveFunction.h"

#include <complex>
#include <cstdint>
#include <vector>

namespace hydrogen {

// Random positions (bohr) distributed exactly as |Psi(x, t)|^2. Since
// |sum c_k psi_k|^2 <= K sum |c_k|^2 |psi_k|^2 for K terms, a position drawn
// from the mixture of the terms' densities is kept with the ratio of the
// two, and at least one in K is kept. The k-th position depends only on the
// seed, k and t; after 64 K tries (a chance below e^-64) the last is kept.
// It refers to the superposition, which must outlive it.
class SuperpositionSampler {
public:
    explicit SuperpositionSampler(const Superposition& superposition);

    Position at(std::uint64_t seed, std::size_t index, double timeFs) const;
    std::vector<Position> draw(std::uint64_t seed, std::size_t count, double timeFs) const;

    // The same rejection with its proposals fixed, for many pictures at
    // many times: proposal k is a position (bohr) from the mixture and the
    // threshold u K sum |c_j|^2 |psi_j|^2 there (bohr^-3, u uniform in
    // [0, 1)). At time t it is kept where |Psi(t)|^2 reaches its threshold;
    // those kept are distributed exactly as |Psi(t)|^2, one in K of them on
    // average, and each comes or goes alone as the atom moves.
    struct Proposal {
        Position position;
        double threshold;
    };
    Proposal proposal(std::uint64_t seed, std::size_t index) const;

private:
    struct Try {
        Position position; // in the atom's own unit
        double mixture;    // sum |c_j|^2 |psi_j|^2 there, in that unit
        double uniform;
    };
    // The draw-th try for index: a position from the mixture, psi_j there
    // into values.
    Try tryAt(std::uint64_t seed, std::size_t index, std::uint64_t draw, std::vector<std::complex<double>>& values) const;
    const Superposition* superposition_;
    std::vector<PositionSampler> samplers_; // one per term
    std::vector<WaveFunction> psis_;
    std::vector<double> cumulative_;        // of |c_k|^2, to 1
    double weightSum_ = 0;                  // sum |c_k|^2
};

} // namespace hydrogen
