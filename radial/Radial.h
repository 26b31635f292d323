#pragma once

#include <array>
#include <cmath>

// Radial tables shared by the radial methods and the radial plots. After a
// fill, rnl and pnl hold pixel heights: rnl spans 160 pixels, pnl runs 0..160.
extern int r_scale;  // pixels (and samples) per unit of r
extern int r_step;   // r between grid lines
extern int zero_row; // 200 x the share of the R range above 0
extern std::array<double, 301> rnl;
extern std::array<double, 301> pnl;

namespace radial {

struct Row {
    int key; // n and l as digits
    int n;
    int rScale;
    int rStep;
    double (*R)(double rho);
};

// R without its normalisation, in rho = r / n; the decimal 0.667, 0.333 and
// 0.2 are the program's own coefficients, not 2/3 and 1/3.
inline constexpr std::array<Row, 10> kRows { {
    { 10, 1, 60, 1, [](double p) { return std::exp(-p); } },
    { 20, 2, 15, 4, [](double p) { return (1 - p) * std::exp(-p); } },
    { 21, 2, 15, 4, [](double p) { return p * std::exp(-p); } },
    { 30, 3, 10, 5, [](double p) { return ((1 - 2 * p) + 0.667 * p * p) * std::exp(-p); } },
    { 31, 3, 10, 5, [](double p) { return ((2 - p) * p) * std::exp(-p); } },
    { 32, 3, 10, 5, [](double p) { return (p * p) * std::exp(-p); } },
    { 40, 4, 6, 10, [](double p) { return (((1 - 3 * p) + 2 * p * p) - 0.333 * p * p * p) * std::exp(-p); } },
    { 41, 4, 6, 10, [](double p) { return (((1 - p) + 0.2 * p * p) * p) * std::exp(-p); } },
    { 42, 4, 6, 10, [](double p) { return ((1 - 0.333 * p) * (p * p)) * std::exp(-p); } },
    { 43, 4, 6, 10, [](double p) { return ((p * p) * p) * std::exp(-p); } },
} };

const Row* findRow(int key);

// Samples R and P for the pair (n, l) named by key and scales them; false
// when no pair has that key.
bool fill(int key);

} // namespace radial
