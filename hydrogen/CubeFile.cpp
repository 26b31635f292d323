#include "CubeFile.h"

#include "BatchEvaluation.h"
#include "OrbitalNames.h"
#include "RadialProfile.h"
#include "WaveFunction.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace hydrogen {

namespace {

void append(std::string& text, const char* format, auto... values)
{
    char line[160];
    const int length = std::snprintf(line, sizeof line, format, values...);
    text.append(line, std::size_t(length));
}

} // namespace

double defaultCubeExtent(const State& state)
{
    return std::ceil(RadialProfile(state.n, state.l).radiusEnclosing(0.99));
}

bool writeCube(const State& state, const CubeGrid& grid, const std::function<bool(std::string_view)>& sink)
{
    const int k = grid.points;
    const double a = grid.extent;
    const double step = 2 * a / (k - 1);
    const bool density = grid.density || state.form == Form::Complex;
    std::string text;
    append(text, "Hydrogen atom %s (n = %d, l = %d, m = %d, %s form)\n", nameOf(state).c_str(), state.n, state.l,
           state.m, state.form == Form::Real ? "real" : "complex");
    append(text, "%s in bohr^%s on %d points a side from %g to %g bohr\n", density ? "|psi|^2" : "psi",
           density ? "-3" : "-3/2", k, -a, a);
    append(text, "%5d%12.6f%12.6f%12.6f\n", 1, -a, -a, -a);
    append(text, "%5d%12.6f%12.6f%12.6f\n", k, step, 0.0, 0.0);
    append(text, "%5d%12.6f%12.6f%12.6f\n", k, 0.0, step, 0.0);
    append(text, "%5d%12.6f%12.6f%12.6f\n", k, 0.0, 0.0, step);
    append(text, "%5d%12.6f%12.6f%12.6f%12.6f\n", 1, 1.0, 0.0, 0.0, 0.0);

    const WaveFunction psi(state);
    const std::size_t count = std::size_t(k);
    std::vector<double> x(count), y(count), z(count), values(count);
    for (int i = 0; i < k; ++i)
        z[std::size_t(i)] = -a + i * step;
    for (int ix = 0; ix < k; ++ix) {
        for (int iy = 0; iy < k; ++iy) {
            std::fill(x.begin(), x.end(), -a + ix * step);
            std::fill(y.begin(), y.end(), -a + iy * step);
            if (density)
                evaluateDensity(psi, x.data(), y.data(), z.data(), std::size_t(k), values.data());
            else
                evaluate(psi, x.data(), y.data(), z.data(), std::size_t(k), values.data(), nullptr);
            for (int iz = 0; iz < k; ++iz) {
                append(text, "%13.5E", values[std::size_t(iz)]);
                if (iz % 6 == 5 || iz == k - 1)
                    text += '\n';
            }
        }
        if (!sink(text))
            return false;
        text.clear();
    }
    return true;
}

} // namespace hydrogen
