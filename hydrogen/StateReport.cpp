#include "hydrogen/StateReport.h"

#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace hydrogen {

namespace {

// In full, for a program to read back.
std::string number(double value)
{
    return generalText(value, 15);
}

std::string jsonList(const std::vector<double>& values)
{
    std::string text = "[";
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? ", " : "") + number(values[k]);
    return text + "]";
}

std::string textList(const std::vector<double>& values, const char* unit)
{
    if (values.empty())
        return "none";
    std::string text;
    for (std::size_t k = 0; k < values.size(); ++k)
        text += (k ? ", " : "") + generalText(values[k], 6) + unit;
    return text;
}

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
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

std::string reportText(const State& s, const StateNumbers& v)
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
    return text;
}

std::string reportJson(const State& s, const StateNumbers& v)
{
    std::string text = "{";
    text += "\"name\": " + jsonString(nameOf(s));
    text += ", \"n\": " + std::to_string(s.n) + ", \"l\": " + std::to_string(s.l) + ", \"m\": " + std::to_string(s.m);
    text += std::string(", \"form\": \"") + (s.form == Form::Real ? "real" : "complex") + "\"";
    text += ", \"energy_eV\": " + number(v.energyEV);
    text += ", \"energy_hartree\": " + number(v.energyHartree);
    text += ", \"mean_radius\": " + number(v.meanRadius);
    text += ", \"most_probable_radius\": " + number(v.mostProbableRadius);
    text += ", \"radial_nodes\": " + jsonList(v.radialNodes);
    text += ", \"nodal_planes\": " + jsonList(v.nodalPlanes);
    text += ", \"nodal_cones\": " + jsonList(v.nodalCones);
    text += ", \"radius_50\": " + number(v.radius50);
    text += ", \"radius_90\": " + number(v.radius90);
    text += ", \"radius_99\": " + number(v.radius99);
    text += ", \"isovalue_90\": " + number(v.isovalue90);
    return text + "}\n";
}

} // namespace hydrogen
