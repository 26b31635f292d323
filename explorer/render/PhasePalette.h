#pragma once

#include <cstdint>

namespace explorer {

struct Rgb {
    float r, g, b;
};

// Positive psi orange, negative psi sky blue: the pair stays apart under the
// common colour-vision deficiencies (the tests simulate them). The complex
// phase runs round a wheel through both, with a purple at +90 degrees and a
// green at -90: colour = middle + across cos(arg) + along sin(arg), so that
// a real psi gets exactly the two colours of the real form.
inline constexpr Rgb kPositive { 230, 159, 0 };
inline constexpr Rgb kNegative { 86, 180, 233 };
inline constexpr Rgb kMiddle { (kPositive.r + kNegative.r) / 2, (kPositive.g + kNegative.g) / 2,
                               (kPositive.b + kNegative.b) / 2 };
inline constexpr Rgb kAcross { (kPositive.r - kNegative.r) / 2, (kPositive.g - kNegative.g) / 2,
                               (kPositive.b - kNegative.b) / 2 };
inline constexpr Rgb kAlong { 62, -62, 40 };
inline constexpr Rgb kDensity { 255, 255, 255 };
inline constexpr Rgb kContour { 255, 255, 255 };

// The colour of phase angle (cos, sin) at full brightness, each channel in 0 .. 255.
Rgb phaseColour(float cosine, float sine);

// An opaque 0xffRRGGBB pixel of a colour times a brightness in 0 .. 1.
std::uint32_t pixel(const Rgb& colour, float brightness);

} // namespace explorer
