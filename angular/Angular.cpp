/*
 * Tabulates one angular density at a time in the global ylm2 and turns its entries into pixel
 * positions. fill has to succeed before curvePoint gives the curve of a new key. Both take sines
 * and cosines from one shared table, built on first use.
 */
#include "angular/Angular.h"

#include "canvas/KeyTable.h"
#include "canvas/Rounding.h"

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

namespace {

// sin and cos of theta(k) for every whole degree, worked out once.
struct Circle {
    std::array<double, 361> sin, cos;
};

const Circle& circle()
{
    static const Circle table = [] {
        Circle c;
        for (int k = 0; k <= 360; ++k) {
            c.sin[k] = std::sin(theta(k));
            c.cos[k] = std::cos(theta(k));
        }
        return c;
    }();
    return table;
}

} // namespace

bool fill(int key)
{
    const Row* row = findRow(key);
    if (!row)
        return false;
    if (!row->u) {
        // A constant density is a circle, so each angle gets the full radius.
        ylm2.fill(70);
        return true;
    }
    const Circle& c = circle();
    double ylm_max = 0;
    for (int k = 0; k <= 360; ++k) {
        const double u = row->u(c.sin[k], c.cos[k]);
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
    const Circle& c = circle();
    // For key 11 at k = 90 the sine is about 1 and ylm2 is 70, which gives (240, 110).
    return { 170 + roundHalfEven(c.sin[k] * ylm2[k]), 110 - roundHalfEven(c.cos[k] * ylm2[k]) };
}

} // namespace angular
