#include "explorer/model/OrbitCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace explorer {

Vector3 normalized(const Vector3& a)
{
    const double length = std::sqrt(dot(a, a));
    return length > 0 ? (1 / length) * a : a;
}

Rotation Rotation::about(const Vector3& axis, double degrees)
{
    const Vector3 unit = normalized(axis);
    const double half = degrees * std::numbers::pi / 360;
    const double s = std::sin(half);
    return { std::cos(half), s * unit.x, s * unit.y, s * unit.z };
}

Rotation operator*(const Rotation& a, const Rotation& b)
{
    return { a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z, a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
             a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x, a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w };
}

Vector3 Rotation::apply(const Vector3& v) const
{
    // v + 2 q x (q x v + w v), q the vector part
    const Vector3 q { x, y, z };
    const Vector3 t = 2 * cross(q, v);
    return v + w * t + cross(q, t);
}

namespace {

// Keeps the quaternion of unit length after many small turns.
Rotation renormalized(const Rotation& r)
{
    const double length = std::sqrt(r.w * r.w + r.x * r.x + r.y * r.y + r.z * r.z);
    return { r.w / length, r.x / length, r.y / length, r.z / length };
}

Vector3 snapped(Vector3 v)
{
    for (double* c : { &v.x, &v.y, &v.z }) {
        if (std::abs(*c) < 1e-12)
            *c = 0;
        else if (std::abs(std::abs(*c) - 1) < 1e-12)
            *c = std::copysign(1.0, *c);
    }
    return v;
}

// The trackball: the unit sphere in the middle of the picture, a hyperbolic
// sheet outside it, so that a drag off the ball still turns smoothly.
Vector3 onBall(double x, double y)
{
    const double d2 = x * x + y * y;
    const double z = d2 < 0.5 ? std::sqrt(1 - d2) : 0.5 / std::sqrt(d2);
    return normalized({ x, y, z });
}

} // namespace

OrbitCamera OrbitCamera::standard(double turn, double tilt)
{
    OrbitCamera camera;
    camera.orientation_ = Rotation::about({ 0, 0, 1 }, turn) * Rotation::about({ 1, 0, 0 }, 90 - tilt);
    return camera;
}

void OrbitCamera::drag(double x0, double y0, double x1, double y1)
{
    const Vector3 from = onBall(x0, y0), to = onBall(x1, y1);
    const Vector3 axis = cross(from, to);
    const double angle = std::atan2(std::sqrt(dot(axis, axis)), dot(from, to)) * 180 / std::numbers::pi;
    if (!(angle > 1e-9))
        return;
    // The orbital turns by the drag in the camera's frame, so the camera
    // turns the other way.
    orientation_ = renormalized(orientation_ * Rotation::about(axis, -angle));
}

void OrbitCamera::rotateAboutUp(double degrees)
{
    orientation_ = renormalized(orientation_ * Rotation::about({ 0, 1, 0 }, -degrees));
}

void OrbitCamera::rotateAboutRight(double degrees)
{
    orientation_ = renormalized(orientation_ * Rotation::about({ 1, 0, 0 }, -degrees));
}

void OrbitCamera::spinAboutZ(double degrees)
{
    orientation_ = renormalized(Rotation::about({ 0, 0, 1 }, -degrees) * orientation_);
}

OrbitCamera OrbitCamera::turnedAboutZ(double degrees) const
{
    OrbitCamera camera;
    camera.orientation_ = Rotation::about({ 0, 0, 1 }, degrees) * orientation_;
    return camera;
}

Vector3 OrbitCamera::right() const { return snapped(orientation_.apply({ 1, 0, 0 })); }
Vector3 OrbitCamera::up() const { return snapped(orientation_.apply({ 0, 1, 0 })); }
Vector3 OrbitCamera::back() const { return snapped(orientation_.apply({ 0, 0, 1 })); }

} // namespace explorer
