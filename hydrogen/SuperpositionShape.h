#pragma once

#include "hydrogen/DensityHistogram.h"
#include "hydrogen/Superposition.h"

namespace hydrogen {

// What the pictures of a superposition need to know of it whatever the
// time, lengths in bohr: the sphere that holds its probability, and its
// density averaged over time, sum over levels of |sum of its terms|^2,
// which the pictures' brightness is set from so that it stays the same
// while the atom moves.
struct SuperpositionShape {
    double radius = 0; // all but 1e-3 of every term's probability inside
    double peak = 0;   // the largest mean |Psi|^2
    DensityHistogram meanDensity;
    // The mean |Psi|^2 whose surface encloses fraction of the probability.
    double isovalue(double fraction) const { return meanDensity.isovalue(fraction); }
};
SuperpositionShape superpositionShapeOf(const Superposition& superposition);

} // namespace hydrogen
