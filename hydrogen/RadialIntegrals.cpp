#include "hydrogen/RadialIntegrals.h"

#include "hydrogen/Quadrature.h"
#include "hydrogen/WaveFunction.h"

#include <cmath>
#include <map>
#include <mutex>

namespace hydrogen {

namespace {

// Gauss-Laguerre rules by their number of points, made once.
const QuadratureRule& laguerreRule(int count)
{
    static std::mutex lock;
    static std::map<int, QuadratureRule> rules;
    const std::lock_guard<std::mutex> guard(lock);
    auto found = rules.find(count);
    if (found == rules.end())
        found = rules.emplace(count, gaussLaguerre(count)).first;
    return found->second; // map nodes stay where they are
}

// R_nl(r) exp(r / n): the polynomial part, with N_nl and rho^l.
double polynomialPart(const WaveFunction& psi, double r)
{
    const int n = psi.state().n, l = psi.state().l;
    const double rho = 2.0 * r / n;
    return std::exp(psi.logRadialConstant() + l * std::log(rho)) * psi.laguerre(rho);
}

} // namespace

double radialIntegral(int n1, int l1, int n2, int l2, int power)
{
    const WaveFunction a(State { n1, l1, 0, Form::Complex }), b(State { n2, l2, 0, Form::Complex });
    const double beta = 1.0 / n1 + 1.0 / n2;
    const QuadratureRule& rule = laguerreRule((n1 + n2 + power) / 2 + 2);
    double sum = 0;
    for (std::size_t i = 0; i < rule.nodes.size(); ++i) {
        const double r = rule.nodes[i] / beta;
        sum += rule.weights[i] * polynomialPart(a, r) * polynomialPart(b, r) * std::pow(r, 2 + power);
    }
    return sum / beta;
}

} // namespace hydrogen
