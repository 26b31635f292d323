#include "hydrogen/CubeFile.h"

#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/SuperpositionEvaluation.h"
#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace hydrogen {

double defaultCubeExtent(const State& state, const Atom& atom)
{
    return std::ceil(radius99(state.n, state.l) * atom.lengthUnit());
}

double cubeCoordinate(const CubeGrid& grid, int i)
{
    return (2 * i - (grid.points - 1)) * (grid.extent / (grid.points - 1));
}

// Every state's psi is even or odd in y and in z (and |psi|^2 even), and the
// grid's coordinates are exactly symmetric, so one quarter of each slab is
// computed and mirrored: the products and sums of the evaluation change
// sign exactly with y or z.
void cubeSlab(const WaveFunction& psi, const CubeGrid& grid, int ix, double* values)
{
    const State& s = psi.state();
    const std::size_t count = std::size_t(grid.points), half = (count + 1) / 2;
    const bool density = grid.density || s.form == Form::Complex;
    const double zSign = density || (s.l - std::abs(s.m)) % 2 == 0 ? 1.0 : -1.0;
    const double ySign = density || psi.azimuth() != WaveFunction::Azimuth::ImaginaryPart ? 1.0 : -1.0;
    std::vector<double> x(half, cubeCoordinate(grid, ix)), y(half), z(half), row(half);
    for (std::size_t i = 0; i < half; ++i)
        z[i] = cubeCoordinate(grid, int(i));
    for (std::size_t iy = 0; iy < half; ++iy) {
        std::fill(y.begin(), y.end(), cubeCoordinate(grid, int(iy)));
        if (density)
            CallEvaluateDensity(psi, x.data(), y.data(), z.data(), half, row.data());
        else
            CallEvaluatePsi(psi, x.data(), y.data(), z.data(), half, row.data(), nullptr);
        double* out = values + iy * count;
        std::copy(row.begin(), row.end(), out);
        for (std::size_t iz = half; iz < count; ++iz)
            out[iz] = zSign * row[count - 1 - iz];
        if (count - 1 - iy != iy) {
            double* mirror = values + (count - 1 - iy) * count;
            for (std::size_t iz = 0; iz < count; ++iz)
                mirror[iz] = ySign * out[iz];
        }
    }
}

void cubeValues(const WaveFunction& psi, const CubeGrid& grid, double* values)
{
    const State& s = psi.state();
    const std::size_t count = std::size_t(grid.points), half = (count + 1) / 2, slab = count * count;
    const bool density = grid.density || s.form == Form::Complex;
    // x -> -x takes (x + iy)^m to (-1)^m its conjugate.
    const double xSign = density ? 1.0
                                 : (psi.azimuth() == WaveFunction::Azimuth::ImaginaryPart ? -1.0 : 1.0)
            * (psi.absM() % 2 ? -1.0 : 1.0);
    for (std::size_t ix = 0; ix < half; ++ix)
        cubeSlab(psi, grid, int(ix), values + ix * slab);
    for (std::size_t ix = half; ix < count; ++ix) {
        const double* from = values + (count - 1 - ix) * slab;
        double* to = values + ix * slab;
        for (std::size_t k = 0; k < slab; ++k)
            to[k] = xSign * from[k];
    }
}

namespace {

// The header, then the slabs x = -extent .. extent that slab fills, six values
// to a line.
bool writeCubeText(const std::string& title, bool density, const CubeGrid& grid, int charge,
                   const std::function<void(int, double*)>& slab, const std::function<bool(std::string_view)>& sink)
{
    const int k = grid.points;
    const double a = grid.extent;
    const double step = 2 * a / (k - 1);
    // A row of the header: a count, then coordinates.
    const auto row = [](int count, std::initializer_list<double> values) {
        std::string line = integerText(count, 5);
        for (double v : values)
            line += fixedText(v, 6, 12);
        return line + "\n";
    };
    std::string text = title + "\n";
    text += std::string(density ? "|psi|^2 in bohr^-3" : "psi in bohr^-3/2") + " on " + std::to_string(k) + " points a side from "
        + generalText(-a, 6) + " to " + generalText(a, 6) + " bohr\n";
    text += row(1, { -a, -a, -a });
    text += row(k, { step, 0.0, 0.0 });
    text += row(k, { 0.0, step, 0.0 });
    text += row(k, { 0.0, 0.0, step });
    text += row(charge, { double(charge), 0.0, 0.0, 0.0 });

    const std::size_t count = std::size_t(k);
    std::vector<double> values(count * count);
    for (int ix = 0; ix < k; ++ix) {
        slab(ix, values.data());
        for (std::size_t row = 0; row < count; ++row)
            for (std::size_t iz = 0; iz < count; ++iz) {
                text += scientificText(values[row * count + iz], 5, 13);
                if (iz % 6 == 5 || iz == count - 1)
                    text += '\n';
            }
        if (!sink(text))
            return false;
        text.clear();
    }
    return true;
}

// Positronium and muonic hydrogen are written as hydrogen, which readers know.
std::string atomWords(const Atom& atom)
{
    return atom.name == "H" ? "Hydrogen atom" : atom.name == "infinite-mass" ? "Hydrogen atom (infinite nuclear mass)" : atom.name;
}

} // namespace

bool writeCube(const State& state, const CubeGrid& grid, const Atom& atom, const std::function<bool(std::string_view)>& sink)
{
    const bool density = grid.density || state.form == Form::Complex;
    const std::string title = atomWords(atom) + " " + nameOf(state) + " (n = " + std::to_string(state.n) + ", l = "
        + std::to_string(state.l) + ", m = " + std::to_string(state.m) + ", " + (state.form == Form::Real ? "real" : "complex")
        + " form)";
    // The state in the atom's own units, scaled back to bohr.
    const double unit = atom.lengthUnit();
    CubeGrid scaled = grid;
    scaled.extent = grid.extent / unit;
    const double factor = std::pow(unit, density ? -3.0 : -1.5);
    const WaveFunction psi(state);
    const std::size_t slabSize = std::size_t(grid.points) * std::size_t(grid.points);
    return writeCubeText(title, density, grid, atom.charge,
                         [&](int ix, double* values) {
                             cubeSlab(psi, scaled, ix, values);
                             if (factor != 1)
                                 for (std::size_t k = 0; k < slabSize; ++k)
                                     values[k] *= factor;
                         },
                         sink);
}

double defaultCubeExtent(const Superposition& superposition)
{
    double extent = 0;
    for (const Term& term : superposition.terms())
        extent = std::max(extent, radius99(term.state.n, term.state.l) * superposition.atom().lengthUnit());
    return std::ceil(extent);
}

bool writeCube(const Superposition& superposition, double timeFs, const CubeGrid& grid,
               const std::function<bool(std::string_view)>& sink)
{
    std::string title = atomWords(superposition.atom()) + ",";
    for (std::size_t k = 0; k < superposition.terms().size(); ++k) {
        const Term& term = superposition.terms()[k];
        title += (k ? " + (" : " (") + generalText(term.amplitude.real(), 6) + (term.amplitude.imag() < 0 ? " - " : " + ")
            + generalText(std::abs(term.amplitude.imag()), 6) + "i) " + termStateName(term.state);
    }
    title += ", at t = " + generalText(timeFs, 9) + " fs";
    const SuperpositionField field(superposition);
    const auto factors = field.factorsAt(timeFs);
    const std::size_t count = std::size_t(grid.points);
    std::vector<double> x(count), y(count), z(count), re(count), im(count);
    for (std::size_t i = 0; i < count; ++i)
        z[i] = cubeCoordinate(grid, int(i));
    return writeCubeText(title, true, grid, superposition.atom().charge,
                         [&](int ix, double* values) {
                             std::fill(x.begin(), x.end(), cubeCoordinate(grid, ix));
                             for (std::size_t iy = 0; iy < count; ++iy) {
                                 std::fill(y.begin(), y.end(), cubeCoordinate(grid, int(iy)));
                                 CallEvaluateSuperposition(field, factors, x.data(), y.data(), z.data(), count, re.data(), im.data());
                                 for (std::size_t iz = 0; iz < count; ++iz)
                                     values[iy * count + iz] = re[iz] * re[iz] + im[iz] * im[iz];
                             }
                         },
                         sink);
}

} // namespace hydrogen
