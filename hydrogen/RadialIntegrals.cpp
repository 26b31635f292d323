#include "hydrogen/RadialIntegrals.h"

#include "hydrogen/BatchEvaluation.h"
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

// The radial functions of every (n, l), made once.
const WaveFunction& radialOf(int n, int l)
{
    static const std::vector<WaveFunction> all = [] {
        std::vector<WaveFunction> made;
        for (int n = 1; n <= kMaxN; ++n)
            for (int l = 0; l < n; ++l)
                made.emplace_back(State { n, l, 0, Form::Complex });
        return made;
    }();
    return all[std::size_t((n - 1) * n / 2 + l)];
}

} // namespace

double radialIntegral(int n1, int l1, int n2, int l2, int power)
{
    return RadialIntegrals(n1, n2, power)(l1, l2);
}

RadialIntegrals::RadialIntegrals(int n1, int n2, int power)
    : n1_(n1)
    , n2_(n2)
{
    // Gauss-Laguerre in x = beta r, with exp(-x) taken out of the weights so
    // that R itself, exponential and all, is evaluated at the nodes.
    const double beta = 1.0 / n1 + 1.0 / n2;
    const QuadratureRule& rule = laguerreRule((n1 + n2 + power) / 2 + 2);
    const std::size_t count = rule.nodes.size();
    std::vector<double> r(count);
    weights_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        r[i] = rule.nodes[i] / beta;
        weights_[i] = rule.weights[i] * std::exp(rule.nodes[i]) * std::pow(r[i], 2 + power) / beta;
    }
    r_ = std::move(r);
    first_.resize(std::size_t(n1));
    second_.resize(std::size_t(n2));
}

const std::vector<double>& RadialIntegrals::valuesOf(std::vector<std::vector<double>>& values, int n, int l) const
{
    std::vector<double>& v = values[std::size_t(l)];
    if (v.empty()) {
        v.resize(r_.size());
        CallEvaluateRadial(radialOf(n, l), r_.data(), r_.size(), v.data());
    }
    return v;
}

double RadialIntegrals::operator()(int l1, int l2) const
{
    const std::vector<double>& a = valuesOf(first_, n1_, l1);
    const std::vector<double>& b = valuesOf(second_, n2_, l2);
    double sum = 0;
    for (std::size_t i = 0; i < weights_.size(); ++i)
        sum += weights_[i] * a[i] * b[i];
    return sum;
}

} // namespace hydrogen
