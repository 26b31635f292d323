#include "Orbital.h"

#include "KeyTable.h"
#include "Rounding.h"

DensityGrid psi2;

namespace orbital {

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

bool fill(int key)
{
    const Row* row = findRow(key);
    if (!row)
        return false;
    for (int i = 1; i <= DensityGrid::kSize; ++i) {
        // Divided first by s, then by n (a division by 1 for n = 1 is exact).
        const double x = (i - 151) / row->s / row->n;
        for (int j = 1; j <= DensityGrid::kSize; ++j) {
            const double z = (151 - j) / row->s / row->n;
            const double rho = std::sqrt(x * x + z * z);
            const double psi = row->psi(x, z, rho);
            psi2(i, j) = psi * psi * (rho > 2.4 ? row->outerFactor : row->factor);
        }
    }
    return true;
}

int level(double v)
{
    const int c = roundHalfEven(v);
    return c > 255 ? 255 : c;
}

} // namespace orbital
