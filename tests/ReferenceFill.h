#pragma once

#include "orbital/Orbital.h"

// The orbital grids computed the plain way: every cell on its own, each
// with its own divisions, square root and exponential. The program's fill
// must give these grids to the last bit.
namespace reference {

bool fill(int key, DensityGrid& grid);

} // namespace reference
