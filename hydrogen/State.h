#pragma once

// One bound state of the hydrogen atom, in atomic units (a0 = 1, infinite
// nuclear mass). In the real form m indexes the real combination: m > 0 is
// the cos(m phi) one, m < 0 the sin(|m| phi) one.
namespace hydrogen {

enum class Form { Complex, Real };

struct State {
    int n = 1;
    int l = 0;
    int m = 0;
    Form form = Form::Complex;
    friend bool operator==(const State&, const State&) = default;
};

// The engine computes states up to this n; the explorer shows fewer.
inline constexpr int kMaxN = 30;

constexpr bool isValid(const State& s, int maxN = kMaxN)
{
    return s.n >= 1 && s.n <= maxN && s.l >= 0 && s.l < s.n && s.m >= -s.l && s.m <= s.l;
}

// psi takes real values only: a real form, or no phi factor at all.
constexpr bool isRealValued(const State& s)
{
    return s.form == Form::Real || s.m == 0;
}

} // namespace hydrogen
