#pragma once

#include "hydrogen/State.h"
#include "hydrogen/WaveFunction.h"

#include <vector>

namespace hydrogen {

// How far |psi|^2 of one state reaches and how bright it gets, worked out
// once for the pictures of the state: rays need go no further than where
// the density they show stays below a given value.
struct DensityShape {
    State state;
    WaveFunction psi;
    double radius; // of the sphere that holds all but 1e-3 of the probability
    float peak;    // the largest |psi|^2
    // At least the largest |psi|^2 over each sphere r = k * reachStep, from
    // the nucleus out to where nothing is left.
    std::vector<double> shellPeak;
    double reachStep;

    // The radius beyond which |psi|^2 stays below density.
    double reach(double density) const;
};

DensityShape densityShapeOf(const State& state);

} // namespace hydrogen
