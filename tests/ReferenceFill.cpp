/*
 * Fills a density grid for one of twenty orbital keys straight from a table of formulas. fill()
 * looks up the key's row, turns each cell's indices into coordinates about the centre cell (151,
 * 151), and stores the squared psi times a factor. Nothing is shared between cells or calls.
 * Regrouping the arithmetic can change the last bit of a cell, and the header asks for equality to
 * that bit.
 */
#include "tests/ReferenceFill.h"

#include <array>
#include <cmath>

namespace reference {

namespace {

using std::exp;

// psi is not normalised; factor scales its square up to rho 2.4 and outerFactor beyond. Just key
// 300 has two different values.
struct Row {
    int key;
    int n;
    double s;
    double (*psi)(double x, double z, double rho);
    double factor;
    double outerFactor;
};

const std::array<Row, 20> kRows { {
    { 100, 1, 100, [](double, double, double r) { return exp(-r); }, 265, 265 },
    { 200, 2, 15, [](double, double, double r) { return exp(-r) * (1 - r); }, 5000, 5000 },
    { 210, 2, 12, [](double, double z, double r) { return exp(-r) * z; }, 1750, 1750 },
    { 211, 2, 12, [](double x, double, double r) { return exp(-r) * x; }, 1750, 1750 },
    { 300, 3, 6, [](double, double, double r) { return exp(-r) * (1 - 2 * r + 0.667 * r * r); }, 10000, 20000 },
    { 310, 3, 6, [](double, double z, double r) { return exp(-r) * (2 - r) * z; }, 5000, 5000 },
    { 311, 3, 6, [](double x, double, double r) { return exp(-r) * (2 - r) * x; }, 5000, 5000 },
    { 320, 3, 6, [](double, double z, double r) { return exp(-r) * (3 * z * z - r * r); }, 254, 254 },
    { 321, 3, 7, [](double x, double z, double r) { return exp(-r) * z * x; }, 3500, 3500 },
    { 322, 3, 7, [](double x, double, double r) { return exp(-r) * x * x; }, 1000, 1000 },
    { 400, 4, 4, [](double, double, double r) { return exp(-r) * (1 - 3 * r + 2 * r * r - 0.333 * r * r * r); }, 50000, 50000 },
    { 410, 4, 4, [](double, double z, double r) { return exp(-r) * (1 - r + 0.2 * r * r) * z; }, 70000, 70000 },
    { 411, 4, 4, [](double x, double, double r) { return exp(-r) * (1 - r + 0.2 * r * r) * x; }, 70000, 70000 },
    { 420, 4, 3.5, [](double, double z, double r) { return exp(-r) * (1 - 0.333 * r) * (3 * z * z - r * r); }, 5000, 5000 },
    { 421, 4, 4, [](double x, double z, double r) { return exp(-r) * (1 - 0.333 * r) * z * x; }, 50000, 50000 },
    { 422, 4, 4, [](double x, double, double r) { return exp(-r) * (1 - 0.333 * r) * x * x; }, 10000, 10000 },
    { 430, 4, 4, [](double, double z, double r) { return exp(-r) * (5 * z * z * z - 3 * z * r * r); }, 64, 64 },
    { 431, 4, 4, [](double x, double z, double r) { return exp(-r) * (5 * x * z * z - x * r * r); }, 80, 80 },
    { 432, 4, 4, [](double x, double z, double r) { return exp(-r) * x * x * z; }, 1000, 1000 },
    { 433, 4, 4, [](double x, double, double r) { return exp(-r) * x * x * x; }, 156, 156 },
} };

} // namespace

bool fill(int key, DensityGrid& grid)
{
    for (const Row& row : kRows) {
        if (row.key != key)
            continue;
        for (int i = 1; i <= DensityGrid::kSize; ++i) {
            // Pixels from the centre over s and n: for key 200, i = 181 gives 30 / 15 / 2 = 1. z
            // below runs the other way, so it grows upwards.
            const double x = (i - 151) / row.s / row.n;
            for (int j = 1; j <= DensityGrid::kSize; ++j) {
                const double z = (151 - j) / row.s / row.n;
                const double rho = std::sqrt(x * x + z * z);
                const double psi = row.psi(x, z, rho);
                // Exactly 2.4 still takes factor. For key 300 along the row j = 151, i = 194 gives
                // 43 / 18 = 2.39 and 10000, i = 195 gives 2.44 and 20000.
                grid(i, j) = psi * psi * (rho > 2.4 ? row.outerFactor : row.factor);
            }
        }
        return true;
    }
    // An unknown key leaves the grid untouched.
    return false;
}

} // namespace reference
