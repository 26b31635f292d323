#pragma once

#include "Graphics.h"

#include <array>
#include <memory>

#include <QPoint>

// The angular density per whole degree, scaled so that its largest entry is
// 70: the curve's distance from the centre in pixels.
extern std::array<double, 361> ylm2;

namespace angular {

struct Row {
    int key; // l and m as digits; l = m = 0 gives 0
    double (*u)(double sinT, double cosT); // density is u * u; null: constant
};

const Row* findRow(int key);

// theta(k) in radians, with pi taken as 3.1415.
double theta(int k);

// Fills ylm2 for the pair (l, m) named by key; false when no pair has it.
bool fill(int key);

// Where the curve passes for angle k: up from the centre (170, 110) at 0,
// to the right at 90 degrees.
QPoint curvePoint(int k);

std::unique_ptr<TBitmap> plot();
void rys_ylm(TPicture& rys3);

} // namespace angular
