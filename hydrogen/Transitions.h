#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/State.h"

#include <optional>
#include <string>
#include <vector>

namespace hydrogen {

// The energy of level n in hartree, with the atom's charge and reduced mass.
double levelEnergyHartree(const Atom& atom, int n);
double levelEnergyEV(const Atom& atom, int n);

// The light of a transition of this energy.
struct Light {
    double energyEV;
    double frequencyHz;
    double wavenumberPerCm;
    double vacuumNm;
    std::optional<double> airNm; // between 200 nm and 2 um only
};
Light lightOf(double energyEV);

// The wavelength in standard air of a vacuum wavelength, by the dispersion
// formula of Peck and Reeder (J. Opt. Soc. Am. 62, 958, 1972), which the
// atomic spectra tables use between 200 nm and 2 um; nothing outside it.
std::optional<double> airWavelength(double vacuumNm);

// "3d"; past the letters in use "25(l=21)".
std::string levelName(int n, int l);

// One electric-dipole component n l -> n' l' (l' = l +- 1, n' < n), with
// the electron's spin in the statistical weights 2 (2l + 1), as the
// published tables count them: f is the absorption oscillator strength of
// the lower level, A the Einstein coefficient of the upper (1/s) and S the
// line strength (e^2 a0^2).
struct Component {
    int upperN, upperL, lowerN, lowerL;
    Light light;
    double f, A, S;
};
Component componentOf(const Atom& atom, int upperN, int upperL, int lowerN, int lowerL);

// Every component n -> n' summed with the weights, as the tables list a
// multiplet: S summed, f = sum g_l f / g_n', A = sum g_u A / g_n, with
// g_n = 2 n^2.
struct Multiplet {
    int upper, lower;
    std::string series; // "Lyman" ... "Humphreys", then "n'=7" and so on
    std::string label;  // "Ly-alpha", "H-beta", "Pa-gamma"; "7-alpha" beyond the named series
    Light light;
    double f, A, S;
    std::vector<Component> components; // by upper l
};
Multiplet multipletOf(const Atom& atom, int upper, int lower);
// Every multiplet with its upper n up to upperMax, by lower then upper n.
std::vector<Multiplet> multipletsUpTo(const Atom& atom, int upperMax);
std::string seriesName(int lower);
// "Ly-alpha", "H-beta", ...; with unicode "Lyα", "Hβ".
std::string lineLabel(int upper, int lower, bool unicode = false);

// The decays of level n l by one photon, each to a lower n' l', and its
// lifetime: infinite (no value) where there is none, as for 1s and 2s.
struct LevelDecay {
    int n, l;
    double A, branching;
    Light light;
};
struct LevelDecays {
    std::optional<double> lifetimeS;
    std::vector<LevelDecay> decays; // by n', then l'
};
LevelDecays decaysOfLevel(const Atom& atom, int n, int l);

// The polarisation of a state's decay: pi for Delta m = 0, sigma+ and
// sigma- for m_upper - m_lower = +1 and -1, the light carrying away the
// angular momentum; a real orbital's decays to the real orbitals below are
// linear along an axis.
enum class Polarisation { Pi, SigmaPlus, SigmaMinus, LinearX, LinearY, LinearZ, Mixed };
const char* polarisationName(Polarisation polarisation);

// The decays of one state to each state below it in the same form.
struct StateDecay {
    State to;
    double A, branching;
    int deltaM; // m - m' for the complex form
    Polarisation polarisation;
    Light light;
};
std::vector<StateDecay> decaysOfState(const Atom& atom, const State& state);

} // namespace hydrogen
