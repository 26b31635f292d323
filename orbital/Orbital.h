#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// The orbital's probability density on a 301 x 301 grid, indexed [i, j] from
// 1 to 301 with i the column (x) and j the row (z); cell (151, 151) is the
// nucleus. Rows are stored one after another, as the map's pixels are.
class DensityGrid {
public:
    static constexpr int kSize = 301;
    double& operator()(int i, int j) { return cells_[std::size_t(j - 1) * kSize + std::size_t(i - 1)]; }
    double operator()(int i, int j) const { return cells_[std::size_t(j - 1) * kSize + std::size_t(i - 1)]; }
    double* row(int j) { return &cells_[std::size_t(j - 1) * kSize]; }
    const double* row(int j) const { return &cells_[std::size_t(j - 1) * kSize]; }
    friend bool operator==(const DensityGrid&, const DensityGrid&) = default;

private:
    std::array<double, std::size_t(kSize) * kSize> cells_ {};
};

extern DensityGrid& psi2;

namespace orbital {

struct Row {
    int key; // n, l and m as digits
    int n;
    double s; // grid steps per Bohr radius
    // The wave function at (x, z), given rho = |(x, z)| and e = exp(-rho).
    double (*psi)(double e, double x, double z, double rho);
    double factor;      // brightness factor
    double outerFactor; // factor where rho > 2.4 (the outer ring of key 300)
};

// Powers are written as products so that x -> -x and z -> -z change a value's
// sign exactly and every grid stays mirror-symmetric to the last bit.
inline constexpr std::array<Row, 20> kRows { {
    { 100, 1, 100, [](double e, double, double, double) { return e; }, 265, 265 },
    { 200, 2, 15, [](double e, double, double, double r) { return e * (1 - r); }, 5000, 5000 },
    { 210, 2, 12, [](double e, double, double z, double) { return e * z; }, 1750, 1750 },
    { 211, 2, 12, [](double e, double x, double, double) { return e * x; }, 1750, 1750 },
    { 300, 3, 6, [](double e, double, double, double r) { return e * (1 - 2 * r + 0.667 * r * r); }, 10000, 20000 },
    { 310, 3, 6, [](double e, double, double z, double r) { return e * (2 - r) * z; }, 5000, 5000 },
    { 311, 3, 6, [](double e, double x, double, double r) { return e * (2 - r) * x; }, 5000, 5000 },
    { 320, 3, 6, [](double e, double, double z, double r) { return e * (3 * z * z - r * r); }, 254, 254 },
    { 321, 3, 7, [](double e, double x, double z, double) { return e * z * x; }, 3500, 3500 },
    { 322, 3, 7, [](double e, double x, double, double) { return e * x * x; }, 1000, 1000 },
    { 400, 4, 4, [](double e, double, double, double r) { return e * (1 - 3 * r + 2 * r * r - 0.333 * r * r * r); }, 50000, 50000 },
    { 410, 4, 4, [](double e, double, double z, double r) { return e * (1 - r + 0.2 * r * r) * z; }, 70000, 70000 },
    { 411, 4, 4, [](double e, double x, double, double r) { return e * (1 - r + 0.2 * r * r) * x; }, 70000, 70000 },
    { 420, 4, 3.5, [](double e, double, double z, double r) { return e * (1 - 0.333 * r) * (3 * z * z - r * r); }, 5000, 5000 },
    { 421, 4, 4, [](double e, double x, double z, double r) { return e * (1 - 0.333 * r) * z * x; }, 50000, 50000 },
    { 422, 4, 4, [](double e, double x, double, double r) { return e * (1 - 0.333 * r) * x * x; }, 10000, 10000 },
    { 430, 4, 4, [](double e, double, double z, double r) { return e * (5 * z * z * z - 3 * z * r * r); }, 64, 64 },
    { 431, 4, 4, [](double e, double x, double z, double r) { return e * (5 * x * z * z - x * r * r); }, 80, 80 },
    { 432, 4, 4, [](double e, double x, double z, double) { return e * x * x * z; }, 1000, 1000 },
    { 433, 4, 4, [](double e, double x, double, double) { return e * x * x * x; }, 156, 156 },
} };

const Row* findRow(int key);

// Fills psi2 for the orbital named by key; false when no orbital has it.
bool fill(int key);

// Brightness level of a grid value: rounded half to even, capped at 255.
// It is roundHalfEven's twin for the map's loop alone: an add and a subtract
// vectorize on baseline x86-64, which has no rounding instruction.
// Adding and taking away 1.5 * 2^52 rounds a double below 2^51 to an
// integer the way the default rounding mode does, half to even.
inline int level(double v)
{
    const double capped = v < 255 ? v : 255;
    constexpr double kRound = 6755399441055744.0;
    return static_cast<int>((capped + kRound) - kRound);
}

} // namespace orbital
