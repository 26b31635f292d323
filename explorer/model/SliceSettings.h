#pragma once

#include "hydrogen/State.h"

#include <vector>

namespace explorer {

// The plane of a slice; its first axis runs to the right, its second up and
// the third is its normal, along which the slice is offset.
enum class Plane { XY, XZ, YZ };
// psi with its phase as colour, or |psi|^2 as brightness alone.
enum class Quantity { Phase, Density };
enum class BrightnessScale { Linear, Logarithmic };

struct SliceSettings {
    hydrogen::State state { 1, 0, 0, hydrogen::Form::Complex };
    Plane plane = Plane::XZ;
    double offset = 0;    // bohr along the normal
    double extent = 0;    // half the picture's width in bohr; 0: the 99 % radius
    Quantity quantity = Quantity::Phase;
    BrightnessScale scale = BrightnessScale::Linear;
    std::vector<double> contours; // fractions of the largest |psi|^2, empty for none
    friend bool operator==(const SliceSettings&, const SliceSettings&) = default;
};

// The decades of |psi|^2 below its largest value that the log scale shows.
inline constexpr double kLogDecades = 5;

// The axis index (0 x, 1 y, 2 z) of the plane's right, up and normal axes.
struct PlaneAxes {
    int right, up, normal;
};
constexpr PlaneAxes axesOf(Plane plane)
{
    switch (plane) {
    case Plane::XY:
        return { 0, 1, 2 };
    case Plane::YZ:
        return { 1, 2, 0 };
    default:
        return { 0, 2, 1 };
    }
}
const char* planeName(Plane plane); // "xy", "xz", "yz"

// Whether the plane through the nucleus is a nodal plane of the state, where
// its slice shows nothing: the xy plane for a zero of the polar factor at 90
// degrees, the xz and yz planes for the real forms' azimuths 0 and 90.
bool isNodalPlane(Plane plane, const std::vector<double>& nodalPlanes, const std::vector<double>& nodalCones);
// The first plane of xz, yz and xy that is not one, or plane itself when
// all are.
Plane planeShowing(Plane plane, const std::vector<double>& nodalPlanes, const std::vector<double>& nodalCones);

// The half-width of a picture: the one chosen, or for 0 ("Auto") the
// radius that holds 99 % of the state's probability.
double viewExtent(double chosen, const hydrogen::State& state);
double extentOf(const SliceSettings& settings);

// The point at the centre of pixel (column, row) of a size x size picture,
// row 0 at the top. Columns and rows mirror exactly about the centre.
struct Point {
    double x, y, z;
};
double pixelCoordinate(int index, int size, double extent);
Point pointAt(const SliceSettings& settings, double extent, int size, int column, int row);

} // namespace explorer
