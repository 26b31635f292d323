#pragma once

#include "hydrogen/PositionSampler.h"
#include "hydrogen/Superposition.h"
#include "hydrogen/WaveFunction.h"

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

private:
    const Superposition* superposition_;
    std::vector<PositionSampler> samplers_; // one per term
    std::vector<WaveFunction> psis_;
    std::vector<double> cumulative_;        // of |c_k|^2, to 1
    double weightSum_ = 0;                  // sum |c_k|^2
};

} // namespace hydrogen
