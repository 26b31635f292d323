#pragma once

#include "explorer/model/OrbitCamera.h"
#include "explorer/model/SliceSettings.h"
#include "hydrogen/DensityShape.h"
#include "hydrogen/State.h"

namespace explorer {

// The explorer's 3D views: a glowing cloud of |psi|^2, the surface that
// encloses a fraction of the probability, or random positions drawn as dots.
enum class OrbitStyle { Cloud, Surface, Dots };
const char* styleName(OrbitStyle style); // "cloud", "surface", "dots"

// The 3D views' choices as they start, and their ranges.
inline constexpr double kDefaultAbsorption = 6; // of the cloud across its radius
inline constexpr double kDefaultFraction = 0.9, kMinFraction = 0.5, kMaxFraction = 0.99;
inline constexpr int kDefaultDots = 100000, kMinDots = 20000, kMaxDots = 500000;
// Perspective gives the depth that a still picture otherwise lacks.
inline constexpr bool kDefaultPerspective = true;

struct OrbitSettings {
    hydrogen::State state { 1, 0, 0, hydrogen::Form::Complex };
    OrbitStyle style = OrbitStyle::Cloud;
    OrbitCamera camera = OrbitCamera::standard();
    double lengthUnit = 1; // bohr in the atom's own unit of length, which the other lengths take
    double extent = 0; // half the picture's width at the nucleus; 0: the 99 % radius
    double zoom = 1;   // the extent divided by this
    bool perspective = kDefaultPerspective;
    BrightnessScale scale = BrightnessScale::Linear;
    double absorption = kDefaultAbsorption; // how much the cloud absorbs across its radius
    double fraction = kDefaultFraction;     // of the probability inside the surface
    // A second surface, opaque, inside the first, which then lets it show
    // through: the fraction it encloses (0: none).
    double innerFraction = 0;
    int dots = kDefaultDots;
    // The cut-away removes the half nearer the viewer, beyond the plane.
    bool cutaway = false;
    // Red-cyan stereo: the two eyes' pictures in one.
    bool anaglyph = false;
    Plane cutPlane = Plane::XZ;
    double cutOffset = 0;
    Moment moment; // shown in place of the state when set
    friend bool operator==(const OrbitSettings&, const OrbitSettings&) = default;
};

// The inner surface drawn inside the surface, at 50 % as chemists draw an
// orbital's core inside its 90 % shape.
inline constexpr double kDefaultInnerFraction = 0.5;
// How much of the outer surface covers the inner one where it shows.
inline constexpr double kOuterOpacity = 0.4;
// Whether the picture shows an inner surface: a surface, with an inner
// fraction well inside its own.
bool showsInnerSurface(const OrbitSettings& settings);

// The fraction of the probability that a 3D picture shows whole: the
// surface's own, or 99 % of the cloud and the dots.
double shownFraction(const OrbitSettings& settings);
// The half-width of a 3D picture at the nucleus: the one chosen, or for 0
// ("Auto") the farthest reach of the surface that encloses the shown
// fraction (|psi|^2 = shownIsovalue), with room round it, so that no lobe
// is cut at the picture's edge, in perspective either; divided by the zoom.
double extentOf(const OrbitSettings& settings, const hydrogen::DensityShape& shape, double shownIsovalue);
// For a superposition, whose surfaces move, "Auto" is the largest of its
// terms' 99 % radii, with the same room.
double momentExtent(const OrbitSettings& settings);

} // namespace explorer
