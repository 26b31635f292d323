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

Position SuperpositionSampler::at(std::uint64_t seed, std::size_t index, double timeFs) const
{
    const Superposition& s = *superposition_;
    const std::vector<Term>& terms = s.terms();
    const double unit = s.atom().lengthUnit();
    const double K = double(terms.size());
    const std::vector<std::complex<double>> amplitudes = s.termsAt(timeFs);
    Position position {};
    const std::size_t tries = 64 * terms.size();
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        const std::uint64_t draw = 3 * attempt;
        const double u = uniformOf(seed, index, draw);
        const std::size_t k = std::size_t(std::lower_bound(cumulative_.begin(), cumulative_.end() - 1, u) - cumulative_.begin());
        const Position p = samplers_[k].at(mixed(seed ^ (draw + 1)), index);
        std::complex<double> sum = 0;
        double mixture = 0;
        for (std::size_t j = 0; j < terms.size(); ++j) {
            const std::complex<double> value = psis_[j](p.x, p.y, p.z);
            sum += amplitudes[j] * value;
            mixture += std::norm(terms[j].amplitude) * std::norm(value);
        }
        position = { p.x * unit, p.y * unit, p.z * unit };
        if (uniformOf(seed, index, draw + 2) * K * mixture <= std::norm(sum))
            break;
    }
    return position;
}

std::vector<Position> SuperpositionSampler::draw(std::uint64_t seed, std::size_t count, double timeFs) const
{
    std::vector<Position> out(count);
    for (std::size_t k = 0; k < count; ++k)
        out[k] = at(seed, k, timeFs);
    return out;
}

} // namespace hydrogen
