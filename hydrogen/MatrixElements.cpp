#include "hydrogen/MatrixElements.h"

#include "hydrogen/Quadrature.h"
#include "hydrogen/WaveFunction.h"

#include <cmath>
#include <numbers>

namespace hydrogen {

std::vector<BasisPart> complexParts(const State& s)
{
    if (s.form == Form::Complex || s.m == 0)
        return { { State { s.n, s.l, s.m, Form::Complex }, 1.0 } };
    // With Y_l,+m = (-1)^m P e^(im phi) and Y_l,-m = P e^(-im phi), P the
    // real polar factor: cos m phi = ((-1)^m Y+ + Y-) / sqrt 2 and
    // sin m phi = -i ((-1)^m Y+ - Y-) / sqrt 2, each with the real form's sqrt 2.
    const int m = std::abs(s.m);
    const double sign = m % 2 ? -1.0 : 1.0;
    const double half = std::numbers::sqrt2 / 2;
    const State plus { s.n, s.l, m, Form::Complex }, minus { s.n, s.l, -m, Form::Complex };
    if (s.m > 0)
        return { { plus, sign * half }, { minus, half } };
    return { { plus, std::complex<double>(0, -sign * half) }, { minus, std::complex<double>(0, half) } };
}

std::array<std::complex<double>, 3> angularDipole(int l1, int m1, int l2, int m2)
{
    std::array<std::complex<double>, 3> out {};
    if (std::abs(l1 - l2) != 1 || std::abs(m1 - m2) > 1)
        return out;
    // The polar factors as the wave functions take them, with the
    // Condon-Shortley sign that the complex form carries for odd m > 0.
    const WaveFunction a(State { l1 + 1, l1, m1, Form::Complex }), b(State { l2 + 1, l2, m2, Form::Complex });
    const double sign = ((m1 > 0 && m1 % 2) ? -1.0 : 1.0) * ((m2 > 0 && m2 % 2) ? -1.0 : 1.0);
    // The integrand is a polynomial in cos theta of degree at most l1 + l2 + 1.
    const QuadratureRule rule = gaussLegendre((l1 + l2) / 2 + 2);
    double polar = 0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const double t = rule.nodes[i];
        const double factor = m1 == m2 ? t : std::sqrt(1 - t * t);
        polar += rule.weights[i] * a.polar(t) * b.polar(t) * factor;
    }
    polar *= sign * std::numbers::pi;
    if (m1 == m2) {
        out[2] = 2 * polar; // the integral of e^0 over phi is 2 pi
    } else {
        // cos phi and sin phi = (e^(i phi) -+ e^(-i phi)) / (2 or 2i)
        out[0] = polar;
        out[1] = std::complex<double>(0, m1 == m2 + 1 ? -polar : polar);
    }
    return out;
}

std::array<std::complex<double>, 3> angularElement(const State& a, const State& b)
{
    std::array<std::complex<double>, 3> out {};
    if (std::abs(a.l - b.l) != 1)
        return out;
    for (const BasisPart& pa : complexParts(a))
        for (const BasisPart& pb : complexParts(b)) {
            const auto angular = angularDipole(a.l, pa.state.m, b.l, pb.state.m);
            for (int k = 0; k < 3; ++k)
                out[std::size_t(k)] += std::conj(pa.amplitude) * pb.amplitude * angular[std::size_t(k)];
        }
    return out;
}

} // namespace hydrogen
