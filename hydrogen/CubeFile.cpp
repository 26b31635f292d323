#include "hydrogen/CubeFile.h"

#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/NumberText.h"
#include "hydrogen/OrbitalNames.h"
#include "hydrogen/StateNumbers.h"
#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace hydrogen {

double defaultCubeExtent(const State& state)
{
    return std::ceil(radius99(state.n, state.l));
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

bool writeCube(const State& state, const CubeGrid& grid, const std::function<bool(std::string_view)>& sink)
{
    const int k = grid.points;
    const double a = grid.extent;
    const double step = 2 * a / (k - 1);
    const bool density = grid.density || state.form == Form::Complex;
    // A row of the header: a count, then coordinates.
    const auto row = [](int count, std::initializer_list<double> values) {
        std::string line = integerText(count, 5);
        for (double v : values)
            line += fixedText(v, 6, 12);
        return line + "\n";
    };
    std::string text = "Hydrogen atom " + nameOf(state) + " (n = " + std::to_string(state.n) + ", l = " + std::to_string(state.l)
        + ", m = " + std::to_string(state.m) + ", " + (state.form == Form::Real ? "real" : "complex") + " form)\n";
    text += std::string(density ? "|psi|^2 in bohr^-3" : "psi in bohr^-3/2") + " on " + std::to_string(k) + " points a side from "
        + generalText(-a, 6) + " to " + generalText(a, 6) + " bohr\n";
    text += row(1, { -a, -a, -a });
    text += row(k, { step, 0.0, 0.0 });
    text += row(k, { 0.0, step, 0.0 });
    text += row(k, { 0.0, 0.0, step });
    text += row(1, { 1.0, 0.0, 0.0, 0.0 });

    const WaveFunction psi(state);
    const std::size_t count = std::size_t(k);
    std::vector<double> values(count * count);
    for (int ix = 0; ix < k; ++ix) {
        cubeSlab(psi, grid, ix, values.data());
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

} // namespace hydrogen
