#pragma once

#include "hydrogen/State.h"

namespace explorer {

// The explorer offers every state the engine computes.
inline constexpr int kMaxN = hydrogen::kMaxN;

// The explorer's choice of orbital. Every change keeps n, l and m valid by
// moving what has become invalid to the nearest valid value: l to n - 1, m
// into -l .. l.
class OrbitalChoice {
public:
    const hydrogen::State& state() const { return state_; }
    void setN(int n);
    void setL(int l);
    void setM(int m);
    void setForm(hydrogen::Form form) { state_.form = form; }
    void setState(const hydrogen::State& state);

private:
    hydrogen::State state_ { 1, 0, 0, hydrogen::Form::Complex };
};

} // namespace explorer
