#pragma once

#include <algorithm>
#include <cstdint>

namespace explorer {

// The explorer's pictures are 0xffRRGGBB words, row 0 at the top. A
// channel worked out in floating point (0 .. 255) is clamped and rounded,
// here and in the vector kernels (PixelKernels-inl.h) alike: half up in the
// 3D views, their dots and the labels, and to the even neighbour in the
// slices, as each has always been drawn (a few of their channels lie
// exactly on a half).
enum class Rounding { HalfUp, HalfEven };

inline std::uint32_t packChannel(float v)
{
    return std::uint32_t(std::clamp(v, 0.0f, 255.0f) + 0.5f);
}

inline std::uint32_t packPixel(float r, float g, float b)
{
    return 0xff000000u | packChannel(r) << 16 | packChannel(g) << 8 | packChannel(b);
}

} // namespace explorer
