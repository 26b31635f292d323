#pragma once

#include "explorer/model/OrbitCamera.h"

#include <cstdint>
#include <vector>

namespace explorer {

// Red-cyan stereo for the cheap glasses of classrooms: the left eye's
// picture, as grey, in the red channel, the right eye's green and blue as
// they are (a half-colour anaglyph, which keeps the lobes' two colours apart
// without the rivalry of a full-colour one).
enum class Eye { Left, Right };
// The eyes look at the nucleus from kEyeAngle apart: the nucleus lies in the
// screen's plane, the near lobes come out of it.
inline constexpr double kEyeAngle = 3.0; // degrees
OrbitCamera eyeCamera(const OrbitCamera& camera, Eye eye);
// Pixels 0xffRRGGBB of the two eyes' pictures, of the same size, into one.
void combineAnaglyph(const std::vector<std::uint32_t>& left, const std::vector<std::uint32_t>& right,
                     std::vector<std::uint32_t>& out);
// The red channel of a left-eye pixel: its luminance (Rec. 601 weights).
std::uint32_t anaglyphRed(std::uint32_t left);

} // namespace explorer
