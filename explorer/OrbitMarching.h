#pragma once

#include "WaveFunction.h"

#include <cstddef>

namespace explorer {

// Rays for the vector unit, one array per component. Each ray keeps the
// part [from, to] of its line (none when from > to); its steps lie at
// middle + j step for whole j, so that rays through mirror-image pixels
// take mirror-image steps.
struct RayBundle {
    std::size_t count = 0;
    const float *ox, *oy, *oz, *dx, *dy, *dz;
    const float *from, *to, *middle;
    const float* cut; // 1 where from lies on the cut-away plane
    float *r, *g, *b; // 0 .. 255
    float* hit;       // 1 where the ray met the surface
};

// The cloud, front to back: every step absorbs in proportion to its
// brightness b (from |psi|^2 on the linear or log scale) and glows with
// min(1, g b) times that (g 2.5 on the linear scale, 1 on the log one),
// coloured by psi's phase.
struct CloudMarch {
    const hydrogen::WaveFunction* psi;
    float step;
    float inversePeak;  // 1 / the largest |psi|^2
    bool logScale;
    float absorption;   // per bohr at full brightness
};
void marchCloud(const CloudMarch& march, const RayBundle& rays);

// The surface |psi| = root: the first crossing along each ray found by
// stepping, refined by false position, and lit by a key and a fill light
// (unit vectors towards them, in the world).
struct SurfaceMarch {
    const hydrogen::WaveFunction* psi;
    float step;
    float root;            // sqrt of the isovalue
    float key[3], fill[3];
    float cutNormal[3];    // the cut face's normal, towards the viewer
};
void marchSurface(const SurfaceMarch& march, const RayBundle& rays);

} // namespace explorer
