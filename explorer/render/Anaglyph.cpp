#include "explorer/render/Anaglyph.h"

#include <cstddef>

namespace explorer {

OrbitCamera eyeCamera(const OrbitCamera& camera, Eye eye)
{
    OrbitCamera c = camera;
    // The left eye stands to the viewer's left: the camera turns about its
    // up axis so that the near side shifts to the right.
    c.rotateAboutUp(eye == Eye::Left ? kEyeAngle / 2 : -kEyeAngle / 2);
    return c;
}

std::uint32_t anaglyphRed(std::uint32_t left)
{
    const std::uint32_t r = left >> 16 & 0xff, g = left >> 8 & 0xff, b = left & 0xff;
    // Integer weights summing to 1000, rounded half up.
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

void combineAnaglyph(const std::vector<std::uint32_t>& left, const std::vector<std::uint32_t>& right,
                     std::vector<std::uint32_t>& out)
{
    out.resize(left.size());
    for (std::size_t k = 0; k < left.size(); ++k)
        out[k] = 0xff000000u | anaglyphRed(left[k]) << 16 | (right[k] & 0xffff);
}

} // namespace explorer
