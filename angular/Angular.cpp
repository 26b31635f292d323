#include "Angular.h"

#include "KeyTable.h"
#include "Rounding.h"

#include <cmath>

std::array<double, 361> ylm2 {};

namespace angular {

const Row* findRow(int key)
{
    return findByKey(kRows, key);
}

double theta(int k)
{
    return k * 3.1415 / 180;
}

bool fill(int key)
{
    const Row* row = findRow(key);
    if (!row)
        return false;
    if (!row->u) {
        ylm2.fill(70);
        return true;
    }
    double ylm_max = 0;
    for (int k = 0; k <= 360; ++k) {
        const double t = theta(k);
        const double u = row->u(std::sin(t), std::cos(t));
        ylm2[k] = u * u;
        if (ylm2[k] > ylm_max)
            ylm_max = ylm2[k];
    }
    for (double& d : ylm2)
        d = d * 70 / ylm_max;
    return true;
}

Point curvePoint(int k)
{
    const double t = theta(k);
    return { 170 + roundHalfEven(std::sin(t) * ylm2[k]), 110 - roundHalfEven(std::cos(t) * ylm2[k]) };
}

} // namespace angular
