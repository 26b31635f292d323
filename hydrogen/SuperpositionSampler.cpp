#include "hydrogen/SuperpositionSampler.h"

#include "hydrogen/WaveFunction.h"

#include <algorithm>
#include <cmath>

namespace hydrogen {

namespace {

std::uint64_t mixed(std::uint64_t v)
{
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return v ^ (v >> 31);
}

// A number in [0, 1) for each seed, index and draw within it.
double uniformOf(std::uint64_t seed, std::size_t index, std::uint64_t draw)
{
    return double(mixed(mixed(mixed(seed) ^ index) ^ draw) >> 11) * 0x1.0p-53;
}

} // namespace

SuperpositionSampler::SuperpositionSampler(const Superposition& s)
    : superposition_(&s)
{
    for (const Term& term : s.terms()) {
        samplers_.emplace_back(term.state);
        psis_.emplace_back(term.state);
        weightSum_ += std::norm(term.amplitude);
        cumulative_.push_back(weightSum_);
    }
    for (double& c : cumulative_)
        c /= weightSum_;
}

SuperpositionSampler::Try SuperpositionSampler::tryAt(std::uint64_t seed, std::size_t index, std::uint64_t draw,
                                                      std::vector<std::complex<double>>& values) const
{
    const std::vector<Term>& terms = superposition_->terms();
    const double u = uniformOf(seed, index, draw);
    const std::size_t k = std::size_t(std::lower_bound(cumulative_.begin(), cumulative_.end() - 1, u) - cumulative_.begin());
    const Position p = samplers_[k].at(mixed(seed ^ (draw + 1)), index);
    values.resize(terms.size());
    double mixture = 0;
    for (std::size_t j = 0; j < terms.size(); ++j) {
        values[j] = psis_[j](p.x, p.y, p.z);
        mixture += std::norm(terms[j].amplitude) * std::norm(values[j]);
    }
    return { p, mixture, uniformOf(seed, index, draw + 2) };
}

Position SuperpositionSampler::at(std::uint64_t seed, std::size_t index, double timeFs) const
{
    const Superposition& s = *superposition_;
    const std::vector<Term>& terms = s.terms();
    const double unit = s.atom().lengthUnit();
    const double K = double(terms.size());
    const std::vector<std::complex<double>> amplitudes = s.termsAt(timeFs);
    std::vector<std::complex<double>> values;
    Position position {};
    const std::size_t tries = 64 * terms.size();
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        const Try t = tryAt(seed, index, 3 * attempt, values);
        std::complex<double> sum = 0;
        for (std::size_t j = 0; j < terms.size(); ++j)
            sum += amplitudes[j] * values[j];
        position = { t.position.x * unit, t.position.y * unit, t.position.z * unit };
        if (t.uniform * K * t.mixture <= std::norm(sum))
            break;
    }
    return position;
}

SuperpositionSampler::Proposal SuperpositionSampler::proposal(std::uint64_t seed, std::size_t index) const
{
    thread_local std::vector<std::complex<double>> values;
    const double unit = superposition_->atom().lengthUnit();
    const Try t = tryAt(seed, index, 0, values);
    // |psi|^2 in bohr^-3 is the atom's own |psi|^2 times unit^-3.
    return { { t.position.x * unit, t.position.y * unit, t.position.z * unit },
             t.uniform * double(values.size()) * t.mixture / (unit * unit * unit) };
}

std::vector<Position> SuperpositionSampler::draw(std::uint64_t seed, std::size_t count, double timeFs) const
{
    std::vector<Position> out(count);
    for (std::size_t k = 0; k < count; ++k)
        out[k] = at(seed, k, timeFs);
    return out;
}

} // namespace hydrogen
