#pragma once

#include "Graphics.h"

#include <array>
#include <memory>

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

const Row* findRow(int key);

// Samples R and P for the pair (n, l) named by key and scales them; false
// when no pair has that key.
bool fill(int key);

// The two pictures from the current tables.
std::unique_ptr<TBitmap> plotR();
std::unique_ptr<TBitmap> plotP();

// Draws R into rys1 and P into rys2.
void rys_rnl(TPicture& rys1, TPicture& rys2);

} // namespace radial
