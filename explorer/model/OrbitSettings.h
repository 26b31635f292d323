#pragma once

#include "explorer/model/OrbitCamera.h"
#include "explorer/model/SliceSettings.h"
#include "hydrogen/State.h"

namespace explorer {

// The explorer's 3D views: a glowing cloud of |psi|^2, the surface that
// encloses a fraction of the probability, or random positions drawn as dots.
enum class OrbitStyle { Cloud, Surface, Dots };
const char* styleName(OrbitStyle style); // "cloud", "surface", "dots"

struct OrbitSettings {
    hydrogen::State state { 1, 0, 0, hydrogen::Form::Complex };
    OrbitStyle style = OrbitStyle::Cloud;
    OrbitCamera camera = OrbitCamera::standard();
    double extent = 0; // half the picture's width at the nucleus in bohr; 0: the 99 % radius
    double zoom = 1;   // the extent divided by this
    bool perspective = false;
    BrightnessScale scale = BrightnessScale::Linear;
    double absorption = 6;  // how much the cloud absorbs across its radius
    double fraction = 0.9;  // of the probability inside the surface
    int dots = 100000;
    // The cut-away removes the half nearer the viewer, beyond the plane.
    bool cutaway = false;
    Plane cutPlane = Plane::XZ;
    double cutOffset = 0;
    friend bool operator==(const OrbitSettings&, const OrbitSettings&) = default;
};

inline constexpr double kMinFraction = 0.5, kMaxFraction = 0.99;
inline constexpr int kMinDots = 20000, kMaxDots = 500000;

// How finely a picture is sampled. Final pictures evaluate every pixel's
// corners and supersample 2 x 2 where the corners disagree; a drag frame
// evaluates every other corner with half the steps and stretches it.
struct Sampling {
    int stepsAcross = 40; // ray steps across the bounding sphere's diameter
    int spacing = 1;      // pixels between evaluated corners
    int subSamples = 2;   // per side (1, 2, 4 or 8), in pixels whose corners disagree
    bool everywhere = false; // supersample every pixel (reference pictures)
    // The surface's steps need only bracket its first crossing, which false
    // position then finds exactly: fewer do than for the cloud's glow.
    int surfaceStepsAcross = 20;
    friend bool operator==(const Sampling&, const Sampling&) = default;
};
inline constexpr Sampling kFinalSampling {};
inline constexpr Sampling kDragSampling { 14, 2, 1, false, 10 };

} // namespace explorer
