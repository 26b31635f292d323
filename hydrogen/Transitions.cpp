#include "hydrogen/Transitions.h"

#include "hydrogen/Constants.h"
#include "hydrogen/MatrixElements.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/RadialIntegrals.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace hydrogen {

namespace {

constexpr double kAtomicTimeInS = kAtomicTimeInFs * 1e-15;

// A = 4/3 alpha^3 dE^3 |d|^2 in atomic units, dE in hartree and |d|^2 in
// e^2 a0^2, to 1/s.
double einsteinA(double energyHartree, double dipoleSquared)
{
    return 4.0 / 3.0 * std::pow(kFineStructure, 3) * std::pow(energyHartree, 3) * dipoleSquared / kAtomicTimeInS;
}

double transitionHartree(const Atom& atom, int upper, int lower)
{
    return levelEnergyHartree(atom, upper) - levelEnergyHartree(atom, lower);
}

const char* const kGreek[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta",
                               "iota", "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi",
                               "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi", "omega" };
const char* const kGreekLetters[] = { "\u03b1", "\u03b2", "\u03b3", "\u03b4", "\u03b5", "\u03b6", "\u03b7", "\u03b8",
                                      "\u03b9", "\u03ba", "\u03bb", "\u03bc", "\u03bd", "\u03be", "\u03bf", "\u03c0",
                                      "\u03c1", "\u03c3", "\u03c4", "\u03c5", "\u03c6", "\u03c7", "\u03c8", "\u03c9" };
const char* const kSeries[] = { "Lyman", "Balmer", "Paschen", "Brackett", "Pfund", "Humphreys" };
const char* const kSeriesPrefix[] = { "Ly", "H", "Pa", "Br", "Pf", "Hu" };

} // namespace

double levelEnergyHartree(const Atom& atom, int n)
{
    return -0.5 * atom.energyUnit() / (double(n) * n);
}

double levelEnergyEV(const Atom& atom, int n)
{
    return levelEnergyHartree(atom, n) * kHartreeInEV;
}

std::optional<double> airWavelength(double vacuumNm)
{
    if (!(vacuumNm >= 200 && vacuumNm <= 2000))
        return std::nullopt;
    const double s2 = std::pow(1000 / vacuumNm, 2); // the wavenumber in 1/um, squared
    const double index = 1 + 1e-8 * (8060.51 + 2480990 / (132.274 - s2) + 17455.7 / (39.32957 - s2));
    return vacuumNm / index;
}

Light lightOf(double energyEV)
{
    Light light;
    light.energyEV = energyEV;
    light.frequencyHz = energyEV * kHertzPerEV;
    light.wavenumberPerCm = energyEV * kPerCmPerEV;
    light.vacuumNm = kPlanckTimesLightInEVNm / energyEV;
    light.airNm = airWavelength(light.vacuumNm);
    return light;
}

std::string levelName(int n, int l)
{
    const std::string_view letter = letterOf(l);
    return std::to_string(n) + (letter.empty() ? "(l=" + std::to_string(l) + ")" : std::string(letter));
}

namespace {

Component componentFrom(const Atom& atom, int upperN, int upperL, int lowerN, int lowerL, double radialIntegral)
{
    Component c { upperN, upperL, lowerN, lowerL, {}, 0, 0, 0 };
    const double energy = transitionHartree(atom, upperN, lowerN);
    c.light = lightOf(energy * kHartreeInEV);
    const double radial = radialIntegral * atom.lengthUnit();
    // The sum over both levels' m and spins of |<l'| r |l>|^2.
    c.S = 2.0 * std::max(upperL, lowerL) * radial * radial;
    const double gUpper = 2.0 * (2 * upperL + 1), gLower = 2.0 * (2 * lowerL + 1);
    c.f = 2.0 / 3.0 * energy * c.S / gLower;
    c.A = einsteinA(energy, c.S / gUpper);
    return c;
}

} // namespace

Component componentOf(const Atom& atom, int upperN, int upperL, int lowerN, int lowerL)
{
    return componentFrom(atom, upperN, upperL, lowerN, lowerL, radialIntegral(upperN, upperL, lowerN, lowerL, 1));
}

std::string seriesName(int lower)
{
    return lower >= 1 && lower <= int(std::size(kSeries)) ? kSeries[lower - 1] : "n'=" + std::to_string(lower);
}

std::string lineLabel(int upper, int lower, bool unicode)
{
    const int step = upper - lower;
    const std::string prefix = lower >= 1 && lower <= int(std::size(kSeriesPrefix)) ? kSeriesPrefix[lower - 1]
                                                                                   : std::to_string(lower);
    if (step >= 1 && step <= int(std::size(kGreek)))
        return prefix + (unicode ? kGreekLetters[step - 1] : std::string("-") + kGreek[step - 1]);
    return prefix + "-" + std::to_string(upper);
}

Multiplet multipletOf(const Atom& atom, int upper, int lower)
{
    Multiplet m { upper, lower, seriesName(lower), lineLabel(upper, lower), {}, 0, 0, 0, {} };
    m.light = lightOf(transitionHartree(atom, upper, lower) * kHartreeInEV);
    double gf = 0, gA = 0;
    const RadialIntegrals radial(upper, lower);
    for (int l = 0; l < upper; ++l)
        for (int lowerL : { l - 1, l + 1 }) {
            if (lowerL < 0 || lowerL >= lower)
                continue;
            Component c = componentFrom(atom, upper, l, lower, lowerL, radial(l, lowerL));
            m.S += c.S;
            gf += 2.0 * (2 * lowerL + 1) * c.f;
            gA += 2.0 * (2 * l + 1) * c.A;
            m.components.push_back(std::move(c));
        }
    m.f = gf / (2.0 * lower * lower);
    m.A = gA / (2.0 * upper * upper);
    return m;
}

std::vector<Multiplet> multipletsUpTo(const Atom& atom, int upperMax)
{
    std::vector<Multiplet> all;
    for (int lower = 1; lower < upperMax; ++lower)
        for (int upper = lower + 1; upper <= upperMax; ++upper)
            all.push_back(multipletOf(atom, upper, lower));
    return all;
}

LevelDecays decaysOfLevel(const Atom& atom, int n, int l)
{
    LevelDecays out;
    double total = 0;
    for (int lower = 1; lower < n; ++lower)
        for (int lowerL : { l - 1, l + 1 }) {
            if (lowerL < 0 || lowerL >= lower)
                continue;
            const Component c = componentOf(atom, n, l, lower, lowerL);
            out.decays.push_back({ lower, lowerL, c.A, 0, c.light });
            total += c.A;
        }
    for (LevelDecay& d : out.decays)
        d.branching = d.A / total;
    if (total > 0)
        out.lifetimeS = 1 / total;
    return out;
}

const char* polarisationName(Polarisation p)
{
    switch (p) {
    case Polarisation::Pi:
        return "pi";
    case Polarisation::SigmaPlus:
        return "sigma+";
    case Polarisation::SigmaMinus:
        return "sigma-";
    case Polarisation::LinearX:
        return "linear-x";
    case Polarisation::LinearY:
        return "linear-y";
    case Polarisation::LinearZ:
        return "linear-z";
    case Polarisation::Mixed:
        break;
    }
    return "mixed";
}

std::vector<StateDecay> decaysOfState(const Atom& atom, const State& state)
{
    std::vector<StateDecay> out;
    const double lengthSquared = atom.lengthUnit() * atom.lengthUnit();
    double total = 0;
    for (int lower = 1; lower < state.n; ++lower)
        for (int lowerL : { state.l - 1, state.l + 1 }) {
            if (lowerL < 0 || lowerL >= lower)
                continue;
            const double energy = transitionHartree(atom, state.n, lower);
            const double radial = radialIntegral(lower, lowerL, state.n, state.l, 1);
            for (int m = -lowerL; m <= lowerL; ++m) {
                const State to { lower, lowerL, m, state.form };
                const auto d = angularElement(to, state);
                double parts[3], sum = 0;
                for (int k = 0; k < 3; ++k)
                    sum += parts[k] = std::norm(d[std::size_t(k)]);
                if (sum <= 1e-24)
                    continue; // forbidden by Delta m
                StateDecay decay { to, einsteinA(energy, sum * radial * radial * lengthSquared), 0, state.m - m, Polarisation::Mixed,
                                   lightOf(energy * kHartreeInEV) };
                if (state.form == Form::Complex) {
                    decay.polarisation = decay.deltaM == 0 ? Polarisation::Pi
                        : decay.deltaM > 0                 ? Polarisation::SigmaPlus
                                                           : Polarisation::SigmaMinus;
                } else {
                    for (int k = 0; k < 3; ++k)
                        if (parts[k] > 0.999999 * sum)
                            decay.polarisation = Polarisation(int(Polarisation::LinearX) + k);
                }
                total += decay.A;
                out.push_back(decay);
            }
        }
    for (StateDecay& d : out)
        d.branching = d.A / total;
    return out;
}

} // namespace hydrogen
