#pragma once

#include "State.h"

#include <functional>
#include <string_view>

namespace hydrogen {

struct CubeGrid {
    int points = 80;      // on each axis, from -extent to +extent inclusive
    double extent = 0;    // bohr
    bool density = false; // |psi|^2 of a real form; the complex form always writes it
};

// The 99 % radius, rounded up to a whole bohr.
double defaultCubeExtent(const State& state);

// Writes the state as a Gaussian cube file (bohr, one hydrogen atom at the
// origin, x outermost and z innermost, six values to a line), handing the
// text to sink a piece at a time. Stops and returns false as soon as sink
// does.
bool writeCube(const State& state, const CubeGrid& grid, const std::function<bool(std::string_view)>& sink);

} // namespace hydrogen
