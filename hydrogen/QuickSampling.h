#pragma once

#include <cstddef>
#include <cstdint>

namespace hydrogen {

// The quantile tables of a sampler, each a straight line between size
// entries over u in [0, 1].
struct QuantileTables {
    const float* radius;
    const float* cosTheta;
    const float* phase; // in turns; null: phi is uniform
    int size;
    int m;         // |m| of the real form whose phi follows cos^2 (m phi)
    float shift;   // in turns: a quarter for the sine forms
};

// Where psi changes sign and how its phase turns with phi: enough to give
// psi's phase at a drawn position from the numbers it was drawn from.
struct PhaseOfPsi {
    const float* radialNodes;
    int radialNodeCount;
    const float* coneCosines; // cos theta of the nodal cones
    int coneCount;
    float sign;       // of psi where r, cos theta lie below every node and phi is 0
    int turnsPerTurn; // m of e^(i m phi) for the complex form
    bool real;
};

// The counter hash behind the sampler's uniforms (a 32-bit finaliser of
// the counter 4 index + stream, xored with the seed's mix), shared by the
// exact draws and the quick ones.
inline constexpr std::uint32_t kHashFirst = 0x7feb352du, kHashSecond = 0x846ca68bu;
constexpr std::uint32_t seedMix(std::uint64_t seed)
{
    std::uint32_t z = std::uint32_t(seed ^ (seed >> 32)) * 0x9E3779B9u;
    return z ^ (z >> 16);
}
constexpr std::uint32_t counterHash(std::uint64_t seed, std::uint64_t index, std::uint64_t stream)
{
    std::uint32_t z = (std::uint32_t(index) * 4u + std::uint32_t(stream)) ^ seedMix(seed);
    z ^= z >> 16;
    z *= kHashFirst;
    z ^= z >> 15;
    z *= kHashSecond;
    return z ^ (z >> 16);
}

// Positions first .. first + count - 1 of the seed's sequence from the
// tables, a whole vector at a time; with phase, psi's phase there as
// (cos, sin) too.
void CallDrawFromTables(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x,
                    float* y, float* z, const PhaseOfPsi* phase = nullptr, float* cosPhase = nullptr,
                    float* sinPhase = nullptr);

} // namespace hydrogen
