#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/State.h"
#include "hydrogen/StateNumbers.h"

#include <string>

namespace hydrogen {

// The angular nodes as a teacher says them, one line for the planes and one
// for the cones: "two, the xz and yz planes"; "two, half-angle 54.7 deg
// about +z and about -z"; for a complex state with m other than 0, that psi
// vanishes on the z axis, and how many angular nodes its real orbitals
// have. Angles to the digits given; with unicode, as a window shows them.
struct AngularNodeText {
    std::string planes, cones;
};
AngularNodeText angularNodeText(const State& state, const StateNumbers& numbers, int digits = 4, bool unicode = false);

// The state's name and numbers as lines for a person to read; with an atom,
// also the atom, the level's lifetime and its decays.
std::string reportText(const State& state, const StateNumbers& numbers, const Atom* atom = nullptr);
// The same as one JSON object (lengths in bohr, angles in degrees).
std::string reportJson(const State& state, const StateNumbers& numbers, const Atom* atom = nullptr);
// The level's lifetime and decays, a line each.
std::string decaysText(const Atom& atom, const State& state);

} // namespace hydrogen
