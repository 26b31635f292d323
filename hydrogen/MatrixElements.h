#pragma once

#include "hydrogen/State.h"

#include <array>
#include <complex>
#include <vector>

namespace hydrogen {

// A state as a sum of complex states |n l m>, which are orthonormal: a real
// orbital is two of them (cos m phi from m and -m, and sin m phi), a complex
// state itself.
struct BasisPart {
    State state; // always of the complex form
    std::complex<double> amplitude;
};
std::vector<BasisPart> complexParts(const State& state);

// <l1 m1| r_hat |l2 m2> of the complex harmonics with the engine's phases:
// the x, y and z components. Zero unless l1 = l2 +- 1 and |m1 - m2| <= 1.
std::array<std::complex<double>, 3> angularDipole(int l1, int m1, int l2, int m2);

// <a| r_hat |b> over the angles alone, for any two states in either form:
// times the radial integral (RadialIntegrals.h), <a| r |b>.
std::array<std::complex<double>, 3> angularElement(const State& a, const State& b);

} // namespace hydrogen
