#include "explorer/render/Projection.h"

#include <algorithm>

namespace explorer {

Projection::Projection(const OrbitCamera& camera, double extent, bool perspective)
    : camera(camera)
    , extent(extent)
    , perspective(perspective)
    , right(camera.right())
    , up(camera.up())
    , back(camera.back())
{
}

Projection::Projected Projection::project(const Vector3& point) const
{
    const double x = dot(point, right), y = dot(point, up), z = dot(point, back);
    double factor = 1 / extent;
    if (perspective)
        factor *= kEyeDistance * extent / std::max(kEyeDistance * extent - z, 1e-9 * extent);
    return { x * factor, y * factor, z };
}

} // namespace explorer
