#pragma once

#include "canvas/Graphics.h"

#include <memory>

namespace orbital {

// Map colour of a level: red and green the level, blue 64.
constexpr TColor mapColor(int c) { return TColor(c + 256 * c + 64 * 65536); }

// The 300 x 300 brightness map of the current density grid.
std::unique_ptr<TBitmap> plot();

} // namespace orbital
