#include "hydrogen/RadialProfile.h"

#include "hydrogen/BatchEvaluation.h"
#include "hydrogen/Quadrature.h"
#include "hydrogen/RootFinding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

namespace hydrogen {

namespace {

const QuadratureRule& rule16()
{
    static const QuadratureRule rule = gaussLegendre(16);
    return rule;
}

} // namespace

double associatedLaguerre(int k, double alpha, double x)
{
    if (k == 0)
        return 1;
    double previous = 1, current = 1 + alpha - x;
    for (int j = 1; j < k; ++j) {
        const double next = ((2 * j + 1 + alpha - x) * current - (j + alpha) * previous) / (j + 1);
        previous = current;
        current = next;
    }
    return current;
}

RadialProfile::RadialProfile(int n, int l)
    : n_(n)
    , l_(l)
    , psi_(State { n, l, 0, Form::Complex })
    , panel_(n / 8.0)
{
    // Past n (4n + 40) bohr the probability left is below 1e-40 for every
    // state (r^2n exp(-2r/n) has long fallen off).
    const int panels = 8 * (4 * n + 40);
    const QuadratureRule& rule = rule16();
    const std::size_t nodes = rule.nodes.size();
    ends_.resize(std::size_t(panels) + 1);
    ends_[0] = 0;
    // A few panels at a time through buffers on the stack: on a busy
    // machine the page faults of a fresh large buffer cost more than the sums.
    constexpr int kChunk = 32;
    double r[kChunk * 16], radial[kChunk * 16];
    for (int first = 0; first < panels; first += kChunk) {
        const int count = std::min(kChunk, panels - first);
        for (int k = 0; k < count; ++k)
            for (std::size_t j = 0; j < nodes; ++j)
                r[std::size_t(k) * nodes + j] = (first + k + 0.5 * (1 + rule.nodes[j])) * panel_;
        CallEvaluateRadial(psi_, r, std::size_t(count) * nodes, radial);
        for (int k = 0; k < count; ++k) {
            double sum = 0;
            for (std::size_t j = 0; j < nodes; ++j) {
                const std::size_t i = std::size_t(k) * nodes + j;
                sum += rule.weights[j] * r[i] * r[i] * radial[i] * radial[i];
            }
            ends_[std::size_t(first + k) + 1] = ends_[std::size_t(first + k)] + 0.5 * panel_ * sum;
        }
    }
}

template <class Visit>
void RadialProfile::onGrid(double step, int count, Visit visit) const
{
    constexpr int kChunk = 512;
    double r[kChunk], radial[kChunk];
    for (int first = 0; first < count; first += kChunk) {
        const int size = std::min(kChunk, count - first);
        for (int k = 0; k < size; ++k)
            r[k] = (first + k) * step;
        CallEvaluateRadial(psi_, r, std::size_t(size), radial);
        for (int k = 0; k < size; ++k)
            if (!visit(first + k, radial[k]))
                return;
    }
}

double RadialProfile::probability(double r) const
{
    const double R = psi_.radial(r);
    return r * r * R * R;
}

double RadialProfile::integrate(double from, double to) const
{
    const QuadratureRule& rule = rule16();
    const double half = 0.5 * (to - from), middle = 0.5 * (to + from);
    double sum = 0;
    for (std::size_t k = 0; k < rule.nodes.size(); ++k)
        sum += rule.weights[k] * probability(middle + half * rule.nodes[k]);
    return sum * half;
}

double RadialProfile::cumulative(double r) const
{
    if (!(r > 0))
        return 0;
    if (r >= outerRadius())
        return ends_.back();
    const std::size_t k = std::min(std::size_t(r / panel_), ends_.size() - 2);
    return ends_[k] + integrate(double(k) * panel_, r);
}

double RadialProfile::radiusEnclosing(double fraction) const
{
    const double total = ends_.back();
    const double target = fraction * total;
    const auto after = std::upper_bound(ends_.begin(), ends_.end(), target);
    if (after == ends_.end())
        return outerRadius();
    const std::size_t k = std::size_t(after - ends_.begin()) - 1;
    const double a = double(k) * panel_, b = a + panel_;
    // Newton on the cumulative, held inside its panel by bisection.
    return newtonInBracket([&](double r) { return ends_[k] + integrate(a, r) - target; },
                           [&](double r) { return probability(r); }, a, b, 0.5 * (a + b), 100, 1e-15 * b);
}

double RadialProfile::mostProbableRadius() const
{
    const double step = panel_ / 16;
    const int samples = int(outerRadius() / step);
    int best = 1;
    double bestValue = 0;
    onGrid(step, samples, [&](int k, double R) {
        const double r = k * step, p = r * r * R * R;
        if (p > bestValue) {
            bestValue = p;
            best = k;
        }
        return true;
    });
    // u = r R is r^(l+1) L(2r/n) exp(-r/n) up to a constant, and its
    // derivative vanishes where (l + 1 - r/n) L - rho L_{k-1}^{alpha+1} = 0,
    // with L' = -L_{k-1}^{alpha+1}. Its root beside the best sample is exact.
    const int degree = n_ - l_ - 1;
    const auto slope = [&](double r) {
        const double rho = 2.0 * r / n_;
        const double inner = degree > 0 ? associatedLaguerre(degree - 1, 2.0 * l_ + 2, rho) : 0.0;
        return (l_ + 1 - r / n_) * psi_.laguerre(rho) - rho * inner;
    };
    return bisect(slope, (best - 1) * step, (best + 1) * step);
}

std::vector<double> RadialProfile::nodes() const
{
    std::vector<double> found;
    const int degree = n_ - l_ - 1;
    if (degree == 0)
        return found;
    // The zeros of L(2r/n), one in every sign change on a fine grid; all lie
    // below the largest zero's bound 4k + 2 alpha + 2 in rho.
    const auto laguerre = [&](double r) { return psi_.laguerre(2.0 * r / n_); };
    const double end = 0.5 * n_ * (4.0 * degree + 2.0 * (2 * l_ + 1) + 2) + n_;
    // R has L's sign wherever r > 0.
    const double step = panel_ / 64;
    double previous = 0;
    onGrid(step, int(end / step) + 2, [&](int k, double R) {
        if (k > 1 && (R < 0) != (previous < 0))
            found.push_back(bisect(laguerre, (k - 1) * step, k * step));
        previous = R;
        return int(found.size()) < degree;
    });
    return found;
}

std::shared_ptr<const RadialProfile> profileOf(int n, int l)
{
    static std::mutex mutex;
    static std::map<std::pair<int, int>, std::shared_ptr<const RadialProfile>> made;
    {
        const std::lock_guard lock(mutex);
        if (const auto found = made.find({ n, l }); found != made.end())
            return found->second;
    }
    auto profile = std::make_shared<const RadialProfile>(n, l);
    const std::lock_guard lock(mutex);
    return made.emplace(std::pair(n, l), std::move(profile)).first->second;
}

} // namespace hydrogen
