#include "explorer/model/OrbitalChoice.h"

#include <algorithm>

namespace explorer {

void OrbitalChoice::setN(int n)
{
    state_.n = std::clamp(n, 1, kMaxN);
    setL(state_.l);
}

void OrbitalChoice::setL(int l)
{
    state_.l = std::clamp(l, 0, state_.n - 1);
    setM(state_.m);
}

void OrbitalChoice::setM(int m)
{
    state_.m = std::clamp(m, -state_.l, state_.l);
}

void OrbitalChoice::setState(const hydrogen::State& state)
{
    state_.form = state.form;
    state_.m = state.m;
    state_.l = state.l;
    setN(state.n);
}

} // namespace explorer
