#pragma once

#include "canvas/Graphics.h"

#include <memory>

namespace radial {

// The R and P pictures (330 x 200 and 330 x 220) from the current tables.
std::unique_ptr<TBitmap> plotR();
std::unique_ptr<TBitmap> plotP();

} // namespace radial
