#pragma once

#include "explorer/model/OrbitCamera.h"

namespace explorer {

// How a picture maps the world: the camera, the half-width in bohr of the
// picture at the nucleus and the projection.
struct Projection {
    Projection(const OrbitCamera& camera, double extent, bool perspective);
    OrbitCamera camera;
    double extent = 1;
    bool perspective = false;
    Vector3 right, up, back; // the camera's axes, worked out once
    // The eye's distance from the nucleus in perspective, in extents.
    static constexpr double kEyeDistance = 4;

    // Where a world point lands: picture coordinates and its distance in
    // front of the plane through the nucleus (positive nearer the viewer).
    struct Projected {
        double u, v, nearness;
    };
    Projected project(const Vector3& point) const;
};

} // namespace explorer
