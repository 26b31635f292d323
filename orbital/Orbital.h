#pragma once

#include "Graphics.h"

#include <array>
#include <memory>

// The orbital's probability density on a 301 x 301 grid, indexed [i, j] from
// 1 to 301 with i the column and j the row (the fast index); cell (151, 151)
// is the nucleus.
class DensityGrid {
public:
    static constexpr int kSize = 301;
    double& operator()(int i, int j) { return cells_[std::size_t(i - 1) * kSize + std::size_t(j - 1)]; }
    double operator()(int i, int j) const { return cells_[std::size_t(i - 1) * kSize + std::size_t(j - 1)]; }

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

const Row* findRow(int key);

// Fills psi2 for the orbital named by key; false when no orbital has it.
bool fill(int key);

// Brightness level of a grid value: rounded half to even, capped at 255.
int level(double v);

// Map colour of a level: red and green the level, blue 64.
constexpr TColor mapColor(int c) { return TColor(c + 256 * c + 64 * 65536); }

std::unique_ptr<TBitmap> plot();
void rys_ff2(TPicture& rys4);

} // namespace orbital
