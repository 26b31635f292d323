#pragma once

#include <array>
#include <cmath>
#include <cstddef>

// The orbital's probability density on a 301 x 301 grid, indexed [i, j] from
// 1 to 301 with i the column and j the row (the fast index); cell (151, 151)
// is the nucleus.
class DensityGrid {
public:
    static constexpr int kSize = 301;
    double& operator()(int i, int j) { return cells_[std::size_t(i - 1) * kSize + std::size_t(j - 1)]; }
    double operator()(int i, int j) const { return cells_[std::size_t(i - 1) * kSize + std::size_t(j - 1)]; }
    double* column(int i) { return &cells_[std::size_t(i - 1) * kSize]; }
    const double* column(int i) const { return &cells_[std::size_t(i - 1) * kSize]; }
    friend bool operator==(const DensityGrid&, const DensityGrid&) = default;

private:
    std::array<double, std::size_t(kSize) * kSize> cells_ {};
};

extern DensityGrid psi2;

namespace orbital {

struct Row {
    int key; // n, l and m as digits
    int n;
    double s; // grid steps per Bohr radius
    double (*psi)(double x, double z, double rho);
    double factor;      // brightness factor
    double outerFactor; // factor where rho > 2.4 (the outer ring of key 300)
};

namespace detail {
using std::exp;
}

// Powers are written as products so that x -> -x and z -> -z change a value's
// sign exactly and every grid stays mirror-symmetric to the last bit.
inline constexpr std::array<Row, 20> kRows { {
    { 100, 1, 100, [](double, double, double r) { return detail::exp(-r); }, 265, 265 },
    { 200, 2, 15, [](double, double, double r) { return detail::exp(-r) * (1 - r); }, 5000, 5000 },
    { 210, 2, 12, [](double, double z, double r) { return detail::exp(-r) * z; }, 1750, 1750 },
    { 211, 2, 12, [](double x, double, double r) { return detail::exp(-r) * x; }, 1750, 1750 },
    { 300, 3, 6, [](double, double, double r) { return detail::exp(-r) * (1 - 2 * r + 0.667 * r * r); }, 10000, 20000 },
    { 310, 3, 6, [](double, double z, double r) { return detail::exp(-r) * (2 - r) * z; }, 5000, 5000 },
    { 311, 3, 6, [](double x, double, double r) { return detail::exp(-r) * (2 - r) * x; }, 5000, 5000 },
    { 320, 3, 6, [](double, double z, double r) { return detail::exp(-r) * (3 * z * z - r * r); }, 254, 254 },
    { 321, 3, 7, [](double x, double z, double r) { return detail::exp(-r) * z * x; }, 3500, 3500 },
    { 322, 3, 7, [](double x, double, double r) { return detail::exp(-r) * x * x; }, 1000, 1000 },
    { 400, 4, 4, [](double, double, double r) { return detail::exp(-r) * (1 - 3 * r + 2 * r * r - 0.333 * r * r * r); }, 50000, 50000 },
    { 410, 4, 4, [](double, double z, double r) { return detail::exp(-r) * (1 - r + 0.2 * r * r) * z; }, 70000, 70000 },
    { 411, 4, 4, [](double x, double, double r) { return detail::exp(-r) * (1 - r + 0.2 * r * r) * x; }, 70000, 70000 },
    { 420, 4, 3.5, [](double, double z, double r) { return detail::exp(-r) * (1 - 0.333 * r) * (3 * z * z - r * r); }, 5000, 5000 },
    { 421, 4, 4, [](double x, double z, double r) { return detail::exp(-r) * (1 - 0.333 * r) * z * x; }, 50000, 50000 },
    { 422, 4, 4, [](double x, double, double r) { return detail::exp(-r) * (1 - 0.333 * r) * x * x; }, 10000, 10000 },
    { 430, 4, 4, [](double, double z, double r) { return detail::exp(-r) * (5 * z * z * z - 3 * z * r * r); }, 64, 64 },
    { 431, 4, 4, [](double x, double z, double r) { return detail::exp(-r) * (5 * x * z * z - x * r * r); }, 80, 80 },
    { 432, 4, 4, [](double x, double z, double r) { return detail::exp(-r) * x * x * z; }, 1000, 1000 },
    { 433, 4, 4, [](double x, double, double r) { return detail::exp(-r) * x * x * x; }, 156, 156 },
} };

const Row* findRow(int key);

// Fills psi2 for the orbital named by key; false when no orbital has it.
bool fill(int key);

// Brightness level of a grid value: rounded half to even, capped at 255.
int level(double v);

} // namespace orbital
