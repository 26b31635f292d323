/*
 * Looks a key up in kRows, samples that row's R at 301 points into the global tables and rescales
 * them to pixel heights.
 */
#include "radial/Radial.h"

#include "canvas/KeyTable.h"
#include "canvas/Rounding.h"

int r_scale = 0;
int r_step = 0;
int zero_row = 0;
std::array<double, 301> rnl {};
std::array<double, 301> pnl {};

namespace radial {

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

bool fill(int key)
{
    // An unknown key leaves the previous tables untouched.
    const Row* row = findRow(key);
    if (!row)
        return false;
    r_scale = row->rScale;
    r_step = row->rStep;
    // Starting from 0 keeps the zero line in range even when R never goes negative.
    double r_max = 0, r_min = 0, p_max = 0, p_min = 0;
    for (int j = 0; j <= 300; ++j) {
        const double rho = double(j) / r_scale / row->n;
        const double R = row->R(rho);
        rnl[j] = R;
        const double P = rho * rho * R * R;
        pnl[j] = P;
        if (R > r_max)
            r_max = R;
        if (R < r_min)
            r_min = R;
        if (P > p_max)
            p_max = P;
        if (P < p_min)
            p_min = P;
    }
    const double rFactor = 160 / (r_max - r_min);
    const double pFactor = 160 / (p_max - p_min);
    // Key 20 has r_max 1 and r_min about -0.135, so 200 / 1.135 rounds to row 176.
    zero_row = roundHalfEven(r_max * 200 / (r_max - r_min));
    for (int j = 0; j <= 300; ++j) {
        rnl[j] *= rFactor;
        pnl[j] *= pFactor;
    }
    return true;
}

} // namespace radial
