#pragma once

namespace explorer {

struct Vector3 {
    double x = 0, y = 0, z = 0;
};
inline Vector3 operator+(const Vector3& a, const Vector3& b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
inline Vector3 operator-(const Vector3& a, const Vector3& b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
inline Vector3 operator*(double s, const Vector3& a) { return { s * a.x, s * a.y, s * a.z }; }
inline double dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 cross(const Vector3& a, const Vector3& b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
Vector3 normalized(const Vector3& a);

// A rotation as a unit quaternion (w, x, y, z).
struct Rotation {
    double w = 1, x = 0, y = 0, z = 0;
    static Rotation about(const Vector3& axis, double degrees);
    Vector3 apply(const Vector3& v) const;
};
Rotation operator*(const Rotation& a, const Rotation& b); // a after b

// Where the 3D views look from. The camera's frame has x to the right, y
// up and z towards the viewer; turned 0 and tilted 0, it has the world's x
// to the right and z up, and looks along +y (the side view). Turning and
// tilting it by hand composes rotations, so no angle ever locks.
//
// The standard view is oblique, as textbooks draw orbitals: turned 30
// degrees about z, so that the lobes along x and y and those between them
// (d_xy, d_x2-y2, the cubic f) all stand apart instead of one behind
// another, and raised 20 degrees, so that the xy plane opens into an
// ellipse while z stays upright.
inline constexpr double kStandardTurn = 30, kStandardTilt = 20;
class OrbitCamera {
public:
    // The camera turned about z by turn degrees and raised by tilt degrees.
    static OrbitCamera standard(double turn = kStandardTurn, double tilt = kStandardTilt);

    // A trackball drag from (x0, y0) to (x1, y1), in picture coordinates
    // (-1 .. 1, y up): the point under the pointer follows it.
    void drag(double x0, double y0, double x1, double y1);
    // The orbital turned by degrees about the camera's up or right axis.
    void rotateAboutUp(double degrees);
    void rotateAboutRight(double degrees);
    // The camera turned about the world's z axis (the orbital spins).
    void spinAboutZ(double degrees);
    // This camera turned the other way about z, as a turntable's frames are.
    OrbitCamera turnedAboutZ(double degrees) const;

    // The camera's axes in the world, with components below 1e-12 made zero,
    // so that the standard view's rays mirror exactly.
    Vector3 right() const;
    Vector3 up() const;
    Vector3 back() const; // towards the viewer
    friend bool operator==(const OrbitCamera& a, const OrbitCamera& b)
    {
        return a.orientation_.w == b.orientation_.w && a.orientation_.x == b.orientation_.x
            && a.orientation_.y == b.orientation_.y && a.orientation_.z == b.orientation_.z;
    }

private:
    Rotation orientation_; // camera frame to world
};

} // namespace explorer
