#pragma once

#include "explorer/model/Moment.h"
#include "hydrogen/State.h"

#include <cmath>
#include <numbers>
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
    // Lengths are in the atom's own unit, m_e / (Z mu) bohr, in which the
    // state is the infinitely heavy hydrogen's; the labels show bohr.
    double lengthUnit = 1; // bohr
    double offset = 0;    // along the normal
    double extent = 0;    // half the picture's width; 0: the 99 % radius
    Quantity quantity = Quantity::Phase;
    BrightnessScale scale = BrightnessScale::Linear;
    std::vector<double> contours; // fractions of the largest |psi|^2, empty for none
    Moment moment; // shown in place of the state when set
    friend bool operator==(const SliceSettings&, const SliceSettings&) = default;
};

// What brightness |psi|^2 gets, set from where the probability is rather
// than from the peak of |psi|^2, which for n >= 5 sits in a speck at the
// nucleus far from most of the electron:
// - linear: full brightness at kLinearFull times |psi|^2 on the surface
//   that encloses 90 % of the probability, so that everything inside that
//   surface has at least a quarter of it (and the peak of a small orbital
//   keeps its gradient, as the full level is never above the peak); the
//   cloud, which adds |psi|^2 up along each ray, at kCloudFull times it, so
//   that its inner lobes show through the outer ones;
// - log: from |psi|^2 on the 99 % surface, which the pictures show whole
//   and so never cut at their edge, up kLogDecades decades or to the peak.
inline constexpr double kLinearFull = 4;
inline constexpr double kCloudFull = 6;
inline constexpr double kLogDecades = 5;
struct Exposure {
    double full = 1;      // |psi|^2 at full brightness on the linear scale
    double cloudFull = 1; // and in the cloud
    double top = 1;       // and on the log scale
    double decades = kLogDecades; // the log scale's depth below top
    double bottom() const { return top * std::pow(10.0, -decades); } // the log scale's black
    // What ln(|psi|^2 / top) is multiplied by for the log scale's brightness.
    double logFactor() const { return 1 / (decades * std::numbers::ln10); }
    friend bool operator==(const Exposure&, const Exposure&) = default;
};
// From the largest |psi|^2 and its values on the 90 % and 99 % surfaces.
Exposure exposureOf(double peak, double isovalue90, double isovalue99);
// The log scale shortened to start above lowest (where the picture's edge
// would cut it), keeping at least one decade.
Exposure raisedAbove(Exposure exposure, double lowest);
// The brightness, 0 .. 1, of density on the scale; the vector kernels work
// the same out.
double brightnessOf(double density, const Exposure& exposure, BrightnessScale scale);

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
// radius that holds 99 % of the state's probability (of every term's, for
// a superposition).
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
