#include "hydrogen/Superposition.h"

#include "hydrogen/Constants.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/RadialIntegrals.h"
#include "hydrogen/Transitions.h"
#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace hydrogen {

namespace {

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

std::array<double, 3> cross(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return { a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0] };
}

} // namespace

const char* beatPolarisationName(BeatPolarisation p)
{
    switch (p) {
    case BeatPolarisation::None:
        return "none";
    case BeatPolarisation::LinearX:
        return "linear-x";
    case BeatPolarisation::LinearY:
        return "linear-y";
    case BeatPolarisation::LinearZ:
        return "linear-z";
    case BeatPolarisation::CircularPlus:
        return "circular+";
    case BeatPolarisation::CircularMinus:
        return "circular-";
    case BeatPolarisation::Other:
        break;
    }
    return "other";
}

std::optional<Superposition> Superposition::of(std::vector<Term> terms, const Atom& atom)
{
    Superposition s;
    s.atom_ = atom;
    // The complex states each once, in the order they first appear.
    std::map<std::array<int, 3>, std::size_t> index;
    for (const Term& term : terms)
        for (const BasisPart& part : complexParts(term.state)) {
            const std::array<int, 3> key { part.state.n, part.state.l, part.state.m };
            auto found = index.find(key);
            if (found == index.end()) {
                found = index.emplace(key, s.basis_.size()).first;
                s.basis_.push_back({ part.state, 0.0 });
            }
            s.basis_[found->second].amplitude += term.amplitude * part.amplitude;
        }
    double norm = 0;
    for (const BasisPart& part : s.basis_)
        norm += std::norm(part.amplitude);
    norm = std::sqrt(norm);
    if (!(norm > 1e-12) || !std::isfinite(norm))
        return std::nullopt;
    s.normBefore_ = norm;
    for (BasisPart& part : s.basis_) {
        part.amplitude /= norm;
        s.waves_.emplace_back(part.state);
    }
    for (Term& term : terms)
        term.amplitude /= norm;
    s.terms_ = std::move(terms);

    const double length = atom.lengthUnit();
    for (std::size_t i = 0; i < s.basis_.size(); ++i)
        for (std::size_t j = 0; j < s.basis_.size(); ++j) {
            const State& a = s.basis_[i].state;
            const State& b = s.basis_[j].state;
            if (std::abs(a.l - b.l) == 1 && std::abs(a.m - b.m) <= 1) {
                auto d = angularDipole(a.l, a.m, b.l, b.m);
                const double radial = radialIntegral(a.n, a.l, b.n, b.l, 1) * length;
                for (auto& c : d)
                    c *= radial;
                s.dipolePairs_.push_back({ i, j, d });
            }
            if (a.l == b.l && a.m == b.m)
                s.radiusPairs_.push_back({ i, j, radialIntegral(a.n, a.l, b.n, b.l, 1) * length });
        }
    return s;
}

double Superposition::energyEV(const State& state) const
{
    return levelEnergyEV(atom_, state.n);
}

double Superposition::lowestEnergyEV() const
{
    int n = 1000;
    for (const BasisPart& part : basis_)
        n = std::min(n, part.state.n);
    return levelEnergyEV(atom_, n);
}

std::complex<double> Superposition::turnOf(int n, double timeFs, bool globalPhase) const
{
    const double reference = globalPhase ? 0.0 : lowestEnergyEV() / kHartreeInEV;
    return std::polar(1.0, -(levelEnergyHartree(atom_, n) - reference) * (timeFs / kAtomicTimeInFs));
}

std::vector<std::complex<double>> Superposition::basisAt(double timeFs, bool globalPhase) const
{
    std::vector<std::complex<double>> out;
    out.reserve(basis_.size());
    for (const BasisPart& part : basis_)
        out.push_back(part.amplitude * turnOf(part.state.n, timeFs, globalPhase));
    return out;
}

std::vector<std::complex<double>> Superposition::termsAt(double timeFs, bool globalPhase) const
{
    std::vector<std::complex<double>> out;
    out.reserve(terms_.size());
    for (const Term& term : terms_)
        out.push_back(term.amplitude * turnOf(term.state.n, timeFs, globalPhase));
    return out;
}

std::complex<double> Superposition::operator()(double x, double y, double z, double timeFs, bool globalPhase) const
{
    const double a = atom_.lengthUnit();
    const auto amplitudes = basisAt(timeFs, globalPhase);
    std::complex<double> sum = 0;
    for (std::size_t k = 0; k < basis_.size(); ++k)
        sum += amplitudes[k] * waves_[k](x / a, y / a, z / a);
    return sum / std::pow(a, 1.5);
}

Observables Superposition::observablesAt(double timeFs) const
{
    const auto b = basisAt(timeFs);
    Observables o {};
    for (std::size_t k = 0; k < basis_.size(); ++k) {
        o.energyEV += std::norm(b[k]) * levelEnergyEV(atom_, basis_[k].state.n);
        o.angularMomentumZ += std::norm(b[k]) * basis_[k].state.m;
    }
    for (const Pair& p : dipolePairs_)
        for (int c = 0; c < 3; ++c)
            o.dipole[std::size_t(c)] += (std::conj(b[p.i]) * b[p.j] * p.dipole[std::size_t(c)]).real();
    for (const RadiusPair& p : radiusPairs_)
        o.meanRadius += (std::conj(b[p.i]) * b[p.j]).real() * p.radius;
    // |<psi_k|Psi>|^2: each term lies in one level, so this does not change.
    for (const Term& term : terms_) {
        std::complex<double> projection = 0;
        for (const BasisPart& part : complexParts(term.state))
            for (std::size_t k = 0; k < basis_.size(); ++k)
                if (basis_[k].state == part.state)
                    projection += std::conj(part.amplitude) * b[k];
        o.populations.push_back(std::norm(projection));
    }
    return o;
}

double Superposition::radialProbability(double r, double timeFs) const
{
    const double a = atom_.lengthUnit();
    const auto b = basisAt(timeFs);
    std::vector<double> radial(basis_.size());
    for (std::size_t k = 0; k < basis_.size(); ++k)
        radial[k] = waves_[k].radial(r / a);
    double sum = 0;
    for (const RadiusPair& p : radiusPairs_)
        sum += (std::conj(b[p.i]) * b[p.j]).real() * radial[p.i] * radial[p.j];
    return sum * (r / a) * (r / a) / a;
}

double Superposition::slowestPeriodFs() const
{
    double slowest = 0;
    for (const Beat& beat : beats())
        slowest = std::max(slowest, beat.periodFs);
    return slowest;
}

std::optional<double> Superposition::loopPeriodFs() const
{
    // Up to twelve of the slowest beat's periods: beyond that a "loop" is
    // no longer one beat that a student sees repeat.
    constexpr int kMostPeriods = 12;
    const double slowest = slowestPeriodFs();
    if (!(slowest > 0))
        return std::nullopt;
    const double lowest = lowestEnergyEV();
    for (int q = 1; q <= kMostPeriods; ++q) {
        const double period = q * slowest;
        bool loops = true;
        for (const BasisPart& part : basis_) {
            // The level's turns in that time, (E_n - E_0) t / h.
            const double turns = (energyEV(part.state) - lowest) * period * 1e-15 * kHertzPerEV;
            loops = loops && std::abs(turns - std::round(turns)) < 1e-6 * std::max(1.0, turns);
        }
        if (loops)
            return period;
    }
    return std::nullopt;
}

std::vector<Beat> Superposition::beats() const
{
    std::vector<int> levels;
    for (const BasisPart& part : basis_)
        if (std::find(levels.begin(), levels.end(), part.state.n) == levels.end())
            levels.push_back(part.state.n);
    std::sort(levels.begin(), levels.end());
    const auto termsIn = [&](int n) {
        std::string names;
        for (const Term& term : terms_)
            if (term.state.n == n)
                names += (names.empty() ? "" : "+") + termStateName(term.state);
        return names;
    };
    std::vector<Beat> out;
    for (std::size_t lower = 0; lower < levels.size(); ++lower)
        for (std::size_t upper = lower + 1; upper < levels.size(); ++upper) {
            const int nb = levels[lower], na = levels[upper];
            const double energyEV = levelEnergyEV(atom_, na) - levelEnergyEV(atom_, nb);
            // <r>(t) holds 2 Re(V exp(-i w t)) from this pair of levels, V the
            // sum over i in the lower and j in the upper of conj(c_i) c_j <i|r|j>.
            std::array<std::complex<double>, 3> v {};
            for (const Pair& p : dipolePairs_)
                if (basis_[p.i].state.n == nb && basis_[p.j].state.n == na)
                    for (int c = 0; c < 3; ++c)
                        v[std::size_t(c)] += std::conj(basis_[p.i].amplitude) * basis_[p.j].amplitude * p.dipole[std::size_t(c)];
            const std::array<double, 3> u { 2 * v[0].real(), 2 * v[1].real(), 2 * v[2].real() };
            const std::array<double, 3> w { 2 * v[0].imag(), 2 * v[1].imag(), 2 * v[2].imag() };
            // <r> = u cos wt + w sin wt: an ellipse, whose half major axis is
            // the root of the larger eigenvalue of the Gram matrix.
            const double uu = dot(u, u), ww = dot(w, w), uw = dot(u, w);
            const double mean = (uu + ww) / 2, spread = std::sqrt((uu - ww) * (uu - ww) / 4 + uw * uw);
            Beat beat { na, nb, termsIn(na), termsIn(nb), kPlanckTimesLightInEVNm / energyEV / 299.792458,
                        std::sqrt(mean + spread), BeatPolarisation::None, { 0, 0, 0 }, kPlanckTimesLightInEVNm / energyEV };
            const double scale = uu + ww;
            if (beat.dipoleAmplitudeBohr > 1e-9 * atom_.lengthUnit()) {
                const std::array<double, 3> normal = cross(u, w);
                const double area = std::sqrt(dot(normal, normal));
                if (area <= 1e-9 * scale) {
                    // Linear, along the longer of u and w.
                    std::array<double, 3> axis = uu >= ww ? u : w;
                    const double length = std::sqrt(dot(axis, axis));
                    for (double& c : axis)
                        c /= length;
                    beat.axis = axis;
                    beat.polarisation = BeatPolarisation::Other;
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(axis[std::size_t(c)]) > 1 - 1e-9)
                            beat.polarisation = BeatPolarisation(int(BeatPolarisation::LinearX) + c);
                } else {
                    for (int c = 0; c < 3; ++c)
                        beat.axis[std::size_t(c)] = normal[std::size_t(c)] / area;
                    const bool round = std::abs(uu - ww) <= 1e-9 * scale && std::abs(uw) <= 1e-9 * scale;
                    beat.polarisation = !round || std::abs(beat.axis[2]) < 1 - 1e-9 ? BeatPolarisation::Other
                        : beat.axis[2] > 0                                          ? BeatPolarisation::CircularPlus
                                                                                    : BeatPolarisation::CircularMinus;
                }
            }
            out.push_back(beat);
        }
    return out;
}

std::string termStateName(const State& s)
{
    if (s.form == Form::Complex && s.m != 0)
        return "(" + std::to_string(s.n) + "," + std::to_string(s.l) + "," + std::to_string(s.m) + ")";
    return nameOf(State { s.n, s.l, s.m, Form::Real });
}

} // namespace hydrogen
