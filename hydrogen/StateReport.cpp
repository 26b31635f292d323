#include "hydrogen/StateReport.h"

#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"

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

} // namespace

std::string reportText(const State& s, const StateNumbers& v)
{
    std::string text = nameOf(s) + " (n = " + std::to_string(s.n) + ", l = " + std::to_string(s.l) + ", m = "
        + std::to_string(s.m) + ", " + (s.form == Form::Real ? "real" : "complex") + " form)\n";
    text += "energy: " + fixedText(v.energyEV, 6) + " eV (" + generalText(v.energyHartree, 9) + " hartree)\n";
    text += "mean radius <r>: " + generalText(v.meanRadius, 6) + " bohr (" + fixedText(v.meanRadius * kBohrInPm, 1)
        + " pm)\n";
    text += "most probable radius: " + generalText(v.mostProbableRadius, 6) + " bohr\n";
    text += "radial nodes: " + textList(v.radialNodes, " bohr") + "\n";
    text += "nodal planes (azimuth phi): " + textList(v.nodalPlanes, " deg") + "\n";
    text += "nodal cones (polar angle theta): " + textList(v.nodalCones, " deg") + "\n";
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
