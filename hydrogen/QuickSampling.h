#pragma once

#include <cstddef>
#include <cstdint>

namespace hydrogen {

// The quantile tables of a sampler, each a straight line between size
// entries over u in [0, 1].
struct QuantileTables {
    const float* radius;
    const float* cosTheta;
    const float* phase; // null: phi is uniform
    int size;
    int m;         // |m| of the real form whose phi follows cos^2 (m phi)
    double shift;  // pi / 2 for the sine forms
};

// Positions first .. first + count - 1 of the seed's sequence from the
// tables, a whole vector at a time.
void drawFromTables(const QuantileTables& tables, std::uint64_t seed, std::size_t first, std::size_t count, float* x,
                    float* y, float* z);

} // namespace hydrogen
