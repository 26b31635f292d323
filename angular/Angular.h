#pragma once

#include <array>

// The angular density per whole degree, scaled so that its largest entry is
// 70: the curve's distance from the centre in pixels.
extern std::array<double, 361> ylm2;

namespace angular {

struct Row {
    int key; // l and m as digits; l = m = 0 gives 0
    double (*u)(double sinT, double cosT); // density is u * u; null: constant
};

// The constant factors of the spherical harmonics are left out: the scaling
// to a largest entry of 70 makes them irrelevant.
inline constexpr std::array<Row, 10> kRows { {
    { 0, nullptr },
    { 10, [](double, double c) { return c; } },
    { 11, [](double s, double) { return s; } },
    { 20, [](double, double c) { return 3 * c * c - 1; } },
    { 21, [](double s, double c) { return s * c; } },
    { 22, [](double s, double) { return s * s; } },
    { 30, [](double, double c) { return 5 * c * c * c - 3 * c; } },
    { 31, [](double s, double c) { return s * (5 * c * c - 1); } },
    { 32, [](double s, double c) { return s * s * c; } },
    { 33, [](double s, double) { return s * s * s; } },
} };

const Row* findRow(int key);

// theta(k) in radians, with pi taken as 3.1415.
double theta(int k);

// Fills ylm2 for the pair (l, m) named by key; false when no pair has it.
bool fill(int key);

struct Point {
    int x;
    int y;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the curve passes for angle k: up from the centre (170, 110) at 0,
// to the right at 90 degrees.
Point curvePoint(int k);

} // namespace angular
