#pragma once

#include "hydrogen/State.h"
#include "hydrogen/Superposition.h"

#include <algorithm>
#include <memory>

namespace explorer {

// A superposition at a time, which a picture shows in place of its single
// state when one is set. The superposition is shared and never changed, so
// that pictures of it at many times hold it at no cost.
struct Moment {
    std::shared_ptr<const hydrogen::Superposition> superposition;
    double timeFs = 0;
    bool globalPhase = false; // the lowest level turns too
    explicit operator bool() const { return superposition != nullptr; }
    friend bool operator==(const Moment&, const Moment&) = default;
};

// Frame index of count frames over durationFs from start's time.
inline Moment momentAt(const Moment& start, int index, int count, double durationFs)
{
    Moment at = start;
    at.timeFs = start.timeFs + durationFs * index / std::max(count, 1);
    return at;
}

// The largest of f(term's state) over the terms, or f(state) with no
// superposition.
template <typename F>
double largestOverStates(const Moment& moment, const hydrogen::State& state, F&& f)
{
    if (!moment)
        return f(state);
    double largest = 0;
    for (const hydrogen::Term& term : moment.superposition->terms())
        largest = std::max(largest, double(f(term.state)));
    return largest;
}

} // namespace explorer
