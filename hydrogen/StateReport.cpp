#include "hydrogen/StateReport.h"

#include "hydrogen/JsonText.h"
#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/Transitions.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace hydrogen {

namespace {

std::string textList(const std::vector<double>& values, const char* unit)
{
    if (values.empty())
        return "none";
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? ", " : "") + generalText(values[k], 6) + unit;
    return text;
}

const char* const kCounts[] = { "none", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven" };

std::string counted(std::size_t count)
{
    return count < std::size(kCounts) ? kCounts[count] : std::to_string(count);
}

// "a", "a and b", "a, b and c".
std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (std::size_t k = 0; k < parts.size(); ++k)
        text += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return text;
}

} // namespace

AngularNodeText angularNodeText(const State& s, const StateNumbers& v, int digits, bool unicode)
{
    const std::string deg = unicode ? "\u00b0" : " deg", phi = unicode ? "\u03c6" : "phi", psi = unicode ? "\u03c8" : "psi";
    const std::string minus = unicode ? "\u2212" : "-";
    const auto angle = [&](double a) { return generalText(a, digits) + deg; };
    // The planes: through z at the azimuths given, and the xy plane where a
    // "cone" opens to 90 degrees.
    std::vector<std::string> named, other;
    bool xy = false;
    std::vector<double> cones;
    for (double theta : v.nodalCones) {
        if (std::abs(theta - 90) < 1e-9)
            xy = true;
        else
            cones.push_back(theta);
    }
    if (xy)
        named.push_back("xy");
    for (double a : v.nodalPlanes) {
        if (std::abs(a) < 1e-9)
            named.push_back("xz");
        else if (std::abs(a - 90) < 1e-9)
            named.push_back("yz");
        else
            other.push_back(angle(a));
    }
    const std::size_t planes = named.size() + other.size();
    AngularNodeText text;
    std::vector<std::string> parts;
    if (!named.empty())
        parts.push_back("the " + joined(named) + (named.size() == 1 ? " plane" : " planes"));
    if (!other.empty())
        parts.push_back((other.size() == 1 ? "the plane at " + phi + " = " : "the planes at " + phi + " = ") + joined(other));
    text.planes = planes == 0 ? "none" : counted(planes) + ", " + joined(parts);
    // The cones, each named by its half-angle about the half of z it opens
    // to; a pair of the same half-angle, one each way, together.
    std::vector<std::string> coneParts;
    for (std::size_t k = 0; k < cones.size(); ++k) {
        const double theta = cones[k];
        if (theta > 90 && std::any_of(cones.begin(), cones.end(), [&](double other) { return std::abs(other + theta - 180) < 1e-6; }))
            continue; // told with its partner
        const bool paired = theta < 90
            && std::any_of(cones.begin(), cones.end(), [&](double other) { return std::abs(other + theta - 180) < 1e-6; });
        coneParts.push_back("half-angle " + angle(theta < 90 ? theta : 180 - theta) + " about "
                            + (paired ? "+z and about " + minus + "z" : theta < 90 ? "+z" : minus + "z"));
    }
    text.cones = cones.empty() ? "none" : counted(cones.size()) + ", " + joined(coneParts);
    if (s.form == Form::Complex && s.m != 0) {
        // |e^(i m phi)| = 1: no plane through z, but psi closes up on the
        // z axis. Its real orbitals, cos and sin (m phi), have the l nodes
        // that the main window counts.
        text.planes = (xy ? "one, the xy plane; " : "") + psi + " vanishes on the z axis; its real orbitals have "
            + counted(std::size_t(s.l)) + " angular node" + (s.l == 1 ? "" : "s");
    }
    return text;
}

std::string decaysText(const Atom& atom, const State& s)
{
    const LevelDecays level = decaysOfLevel(atom, s.n, s.l);
    if (!level.lifetimeS)
        return std::string("lifetime: no one-photon decay (") + (s.n == 1 ? "the ground state" : "no lower level differs in l by one; it decays by two photons") + ")\n";
    std::string text = "lifetime: " + durationText(*level.lifetimeS, 4) + " (" + generalText(*level.lifetimeS, 6) + " s)\n";
    for (const LevelDecay& d : level.decays)
        text += "decay to " + levelName(d.n, d.l) + ": A = " + generalText(d.A, 5) + " /s, " + fixedText(100 * d.branching, 2)
            + " %, " + fixedText(d.light.vacuumNm, 3) + " nm in vacuum\n";
    return text;
}

std::string reportText(const State& s, const StateNumbers& v, const Atom* atom)
{
    std::string text = nameOf(s) + " (n = " + std::to_string(s.n) + ", l = " + std::to_string(s.l) + ", m = "
        + std::to_string(s.m) + ", " + (s.form == Form::Real ? "real" : "complex") + " form)\n";
    text += "energy: " + fixedText(v.energyEV, 6) + " eV (" + generalText(v.energyHartree, 9) + " hartree)\n";
    text += "mean radius <r>: " + generalText(v.meanRadius, 6) + " bohr (" + fixedText(v.meanRadius * kBohrInPm, 1)
        + " pm)\n";
    text += "most probable radius: " + generalText(v.mostProbableRadius, 6) + " bohr\n";
    text += "radial nodes: " + textList(v.radialNodes, " bohr") + "\n";
    const AngularNodeText nodes = angularNodeText(s, v, 6);
    text += "nodal planes: " + nodes.planes + "\n";
    text += "nodal cones: " + nodes.cones + "\n";
    text += "radius enclosing 50 %: " + generalText(v.radius50, 6) + " bohr, 90 %: " + generalText(v.radius90, 6)
        + " bohr, 99 %: " + generalText(v.radius99, 6) + " bohr\n";
    text += "|psi|^2 on the surface enclosing 90 %: " + generalText(v.isovalue90, 6) + " bohr^-3\n";
    if (atom)
        text = "atom: " + atom->name + " (Z = " + std::to_string(atom->charge) + ", reduced mass " + generalText(atom->reducedMass, 9)
            + " m_e)\n" + text + decaysText(*atom, s);
    return text;
}

std::string reportJson(const State& s, const StateNumbers& v, const Atom* atom)
{
    std::string text = "{";
    if (atom)
        text += "\"atom\": " + jsonString(atom->name) + ", ";
    text += "\"name\": " + jsonString(nameOf(s));
    text += ", \"n\": " + std::to_string(s.n) + ", \"l\": " + std::to_string(s.l) + ", \"m\": " + std::to_string(s.m);
    text += std::string(", \"form\": \"") + (s.form == Form::Real ? "real" : "complex") + "\"";
    text += ", \"energy_eV\": " + jsonNumber(v.energyEV);
    text += ", \"energy_hartree\": " + jsonNumber(v.energyHartree);
    text += ", \"mean_radius\": " + jsonNumber(v.meanRadius);
    text += ", \"most_probable_radius\": " + jsonNumber(v.mostProbableRadius);
    text += ", \"radial_nodes\": " + jsonList(v.radialNodes);
    text += ", \"nodal_planes\": " + jsonList(v.nodalPlanes);
    text += ", \"nodal_cones\": " + jsonList(v.nodalCones);
    text += ", \"radius_50\": " + jsonNumber(v.radius50);
    text += ", \"radius_90\": " + jsonNumber(v.radius90);
    text += ", \"radius_99\": " + jsonNumber(v.radius99);
    text += ", \"isovalue_90\": " + jsonNumber(v.isovalue90);
    if (atom) {
        const LevelDecays level = decaysOfLevel(*atom, s.n, s.l);
        text += ", \"lifetime_s\": " + jsonNumber(level.lifetimeS) + ", \"decays\": [";
        for (std::size_t k = 0; k < level.decays.size(); ++k) {
            const LevelDecay& d = level.decays[k];
            text += std::string(k ? ", " : "") + "{\"to\": " + jsonString(levelName(d.n, d.l)) + ", \"A_per_s\": " + jsonNumber(d.A)
                + ", \"branching\": " + jsonNumber(d.branching) + ", \"wavelength_vacuum_nm\": " + jsonNumber(d.light.vacuumNm) + "}";
        }
        text += "]";
    }
    return text + "}\n";
}

} // namespace hydrogen
