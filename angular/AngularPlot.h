#pragma once

#include "canvas/Graphics.h"

#include <memory>

namespace angular {

// The 300 x 200 polar plot of the current angular table.
std::unique_ptr<TBitmap> plot();

} // namespace angular
