#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/State.h"
#include "hydrogen/Superposition.h"
#include "hydrogen/WaveFunction.h"

#include <functional>
#include <string_view>

namespace hydrogen {

struct CubeGrid {
    int points = 80;      // on each axis, from -extent to +extent inclusive
    double extent = 0;    // bohr
    bool density = false; // |psi|^2 of a real form; the complex form always writes it
};

// The 99 % radius in the atom, rounded up to a whole bohr.
double defaultCubeExtent(const State& state, const Atom& atom);

// The coordinate of the i-th point on each axis, from -extent to +extent,
// exactly symmetric about the nucleus.
double cubeCoordinate(const CubeGrid& grid, int i);

// The values of one slab x = -extent + ix step, y outer and z inner: psi,
// or |psi|^2 where the grid asks for it or the form is complex.
void cubeSlab(const WaveFunction& psi, const CubeGrid& grid, int ix, double* values);

// All points^3 values, x outermost; x, like y and z, is mirrored.
void cubeValues(const WaveFunction& psi, const CubeGrid& grid, double* values);

// Writes the state of the atom as a Gaussian cube file (bohr, the nucleus at
// the origin, x outermost and z innermost, six values to a line), handing the
// text to sink a piece at a time. Stops and returns false as soon as sink
// does.
bool writeCube(const State& state, const CubeGrid& grid, const Atom& atom, const std::function<bool(std::string_view)>& sink);

// The largest 99 % radius of the terms, in bohr, rounded up.
double defaultCubeExtent(const Superposition& superposition);
// |Psi|^2 of a superposition at time t (fs), in the same form.
bool writeCube(const Superposition& superposition, double timeFs, const CubeGrid& grid,
               const std::function<bool(std::string_view)>& sink);

} // namespace hydrogen
