#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/MatrixElements.h"
#include "hydrogen/State.h"
#include "hydrogen/WaveFunction.h"

#include <array>
#include <complex>
#include <optional>
#include <string>
#include <vector>

namespace hydrogen {

// One term c psi of a superposition.
struct Term {
    State state;
    std::complex<double> amplitude = 1.0;
};

// What the state of the atom is at a time: lengths in bohr, energies in eV.
struct Observables {
    double energyEV;                   // <E>
    std::vector<double> populations;   // of each term, |<psi_k|Psi>|^2
    std::array<double, 3> dipole;      // <r>, from the exact matrix elements
    double meanRadius;                 // <|r|>
    double angularMomentumZ;           // <L_z> in units of hbar
};

// How the dipole oscillates between two levels of different energy.
enum class BeatPolarisation { None, LinearX, LinearY, LinearZ, CircularPlus, CircularMinus, Other };
struct Beat {
    int upperN, lowerN;
    std::string upperTerms, lowerTerms; // the terms' names in each level, joined by "+"
    double periodFs;
    double dipoleAmplitudeBohr; // the largest |<r>| of the oscillating part
    BeatPolarisation polarisation;
    // The direction for Other: the oscillation's axis when it is linear,
    // otherwise the normal of its plane, turned as the dipole goes round.
    std::array<double, 3> axis;
    double vacuumNm;
};
const char* beatPolarisationName(BeatPolarisation polarisation);

// A normalised sum of states, each turning at its own energy:
//   Psi(x, t) = sum c_k psi_k(x) exp(-i E_k t / hbar),
// t in femtoseconds. Unless the global phase is asked for, the phase of the
// lowest energy is held still, so that one state alone does not turn.
class Superposition {
public:
    // Empty when the terms add up to nothing.
    static std::optional<Superposition> of(std::vector<Term> terms, const Atom& atom = protium());

    const Atom& atom() const { return atom_; }
    const std::vector<Term>& terms() const { return terms_; } // with the amplitudes normalised
    double normBefore() const { return normBefore_; }          // of the sum as given
    // The same in the orthonormal complex states, each once.
    const std::vector<BasisPart>& basis() const { return basis_; }
    double energyEV(const State& state) const;
    double lowestEnergyEV() const;

    // The amplitudes of basis() at time t.
    std::vector<std::complex<double>> basisAt(double timeFs, bool globalPhase = false) const;
    // The terms' amplitudes at time t.
    std::vector<std::complex<double>> termsAt(double timeFs, bool globalPhase = false) const;
    // exp(-i E_n t / hbar), E_n from the lowest energy unless globalPhase.
    std::complex<double> turnOf(int n, double timeFs, bool globalPhase = false) const;
    std::complex<double> operator()(double x, double y, double z, double timeFs, bool globalPhase = false) const;
    Observables observablesAt(double timeFs) const;
    // The angle-integrated r^2 |Psi|^2 at radius r (bohr), per bohr.
    double radialProbability(double r, double timeFs) const;
    // Every pair of distinct energies among the terms, the lower level first.
    std::vector<Beat> beats() const;
    // The longest beat's period, 0 when the terms share one energy.
    double slowestPeriodFs() const;
    // The shortest time after which every level's phase, from the lowest
    // one's, is back where it was, when it is a few of the slowest beat's
    // periods: the picture then repeats. None for one level alone.
    std::optional<double> loopPeriodFs() const;

private:
    Superposition() = default;
    Atom atom_;
    std::vector<Term> terms_;
    std::vector<BasisPart> basis_;
    std::vector<WaveFunction> waves_; // of basis_, made once
    double normBefore_ = 0;
    struct Pair {
        std::size_t i, j;
        std::array<std::complex<double>, 3> dipole; // <i| r |j>, bohr
    };
    std::vector<Pair> dipolePairs_;
    struct RadiusPair {
        std::size_t i, j;
        double radius; // <i| |r| |j>, bohr
    };
    std::vector<RadiusPair> radiusPairs_;
};

// Reads terms such as "1s + 2p_z" or "0.8*2s - 0.6@90*(3,1,-1)": terms
// joined by + or -, each an optional amplitude (a real number, then
// optionally @ and a phase in degrees) and *, then a real orbital's name or
// a complex state (n,l,m). Empty, with why in error, when it does not parse
// or names a state beyond n = 30.
std::optional<std::vector<Term>> parseTerms(std::string_view text, std::string* error = nullptr);
// The terms as parseTerms reads them, amplitudes to six digits:
// "0.8*2s - 0.6@-90*(3,1,-1) + 2p_z".
std::string termsText(const std::vector<Term>& terms);
// A term's state as the command line writes it: "2p_z", "(3,1,-1)".
std::string termStateName(const State& state);

} // namespace hydrogen
