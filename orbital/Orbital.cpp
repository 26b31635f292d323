#include "orbital/Orbital.h"

#include "canvas/BulkMemory.h"
#include "canvas/KeyTable.h"
#include "canvas/VectorState.h"

#include <cstring>

#include <utility>

DensityGrid& psi2 = bulkObject<DensityGrid>();

namespace orbital {

namespace {

// Each grid is mirror-symmetric about the nucleus in x and in z, to the last
// bit (see the rows), so one quadrant of 151 x 151 cells is computed and
// copied to the other three. rho, and so exp(-rho), is also the same for
// (a, b) and (b, a) steps from the nucleus, so both run for half of them.
constexpr int kHalf = 151;
constexpr std::size_t kCells = std::size_t(kHalf) * kHalf;

struct Quadrant {
    double step[kHalf]; // k / s / n, the coordinate k steps from the nucleus
    double rho[kCells]; // [b * kHalf + a], rho of a steps in x and b in z
    double e[kCells];   // exp(-rho), likewise
};

Quadrant& quadrant = bulkObject<Quadrant>();

template <std::size_t I>
[[gnu::always_inline]] inline void fillRow(Quadrant& q, DensityGrid& grid)
{
    static constexpr Row row = kRows[I];
    // Divided first by s, then by n, as the coordinates always were.
    for (int k = 0; k < kHalf; ++k)
        q.step[k] = k / row.s / row.n;
    const auto cell = [](double e, double x, double z, double r) {
        const double psi = row.psi(e, x, z, r);
        return psi * psi * (r > 2.4 ? row.outerFactor : row.factor);
    };
    // Row j = 151 - b holds z = b steps above the nucleus, x = a steps to the
    // right of it at i = 151 + a and to the left at i = 151 - a; row 151 + b
    // is its mirror image. The rows run from the edge in, so that (a, b) with
    // a > b is at hand from row a.
    for (int b = kHalf - 1; b >= 0; --b) {
        const double z = q.step[b];
        const double z2 = z * z;
        double* rho = q.rho + std::size_t(b) * kHalf;
        double* e = q.e + std::size_t(b) * kHalf;
        for (int a = 0; a <= b; ++a)
            rho[a] = std::sqrt(q.step[a] * q.step[a] + z2);
        // Each new pair also goes where row a (< b, still to come) reads it.
        for (int a = 0; a <= b; ++a) {
            e[a] = std::exp(-rho[a]);
            q.rho[std::size_t(a) * kHalf + std::size_t(b)] = rho[a];
            q.e[std::size_t(a) * kHalf + std::size_t(b)] = e[a];
        }
        double* above = grid.row(kHalf - b);
        for (int a = 0; a < kHalf; ++a)
            above[kHalf - 1 - a] = above[kHalf - 1 + a] = cell(e[a], q.step[a], z, rho[a]);
        if (b > 0)
            std::memcpy(grid.row(kHalf + b), above, sizeof(double) * DensityGrid::kSize);
    }
}

template <std::size_t... I>
[[gnu::always_inline]] inline bool fillKey(int key, std::index_sequence<I...>)
{
    return ((kRows[I].key == key && (fillRow<I>(quadrant, psi2), true)) || ...);
}

HWF_WITH_AVX2_CLONE
bool fillGrid(int key)
{
    return fillKey(key, std::make_index_sequence<kRows.size()>());
}

} // namespace

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

bool fill(int key)
{
    settleVectorUnit();
    return fillGrid(key);
}

} // namespace orbital
