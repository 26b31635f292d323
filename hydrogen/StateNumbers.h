#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/Constants.h"
#include "hydrogen/State.h"

#include <vector>

namespace hydrogen {

// What describes one state of the infinitely heavy hydrogen atom (scaledTo
// gives any other atom's). Lengths in bohr, angles in degrees, |psi|^2 in
// bohr^-3.
struct StateNumbers {
    double energyHartree;
    double energyEV;
    double meanRadius;         // <r> = (3n^2 - l(l+1)) / 2
    double mostProbableRadius; // the maximum of r^2 R^2
    std::vector<double> radialNodes;
    std::vector<double> nodalPlanes; // azimuths phi in [0, 180) of the planes through z
    std::vector<double> nodalCones;  // polar angles theta; 90 is the xy plane
    double radius50, radius90, radius99;
    double radius999; // where pictures of the radial probability end
    double isovalue90;
};

// All of them; without the isovalue (the slowest to find, left at 0) where
// only the shape of the state is wanted.
StateNumbers numbersOf(const State& state, bool withIsovalue = true);
// Numbers of the infinitely heavy hydrogen atom, numbersOf's, as they are
// for the atom: energies times Z^2 mu / m_e, lengths times m_e / (Z mu).
StateNumbers scaledTo(StateNumbers numbers, const Atom& atom);

double energyHartree(int n);
double energyEV(int n);
// The nodes of psi: n - l - 1 spheres, and l planes and cones.
constexpr int radialNodeCount(int n, int l) { return n - l - 1; }
constexpr int angularNodeCount(int l) { return l; }
// The radius holding 99 % of the probability of (n, l): where the pictures
// and grids of a state end unless told otherwise.
double radius99(int n, int l);
double meanRadius(int n, int l);
// The polar angles of the zeros of the angular factor in (0, 180).
std::vector<double> nodalCones(int l, int m);
// The azimuths of the real form's nodal planes (none for the complex form).
std::vector<double> nodalPlanes(const State& state);

// The value of |psi|^2 whose surface encloses the given fraction of the
// probability: the region where |psi|^2 exceeds it holds that fraction.
double isovalue(const State& state, double fraction);

} // namespace hydrogen
