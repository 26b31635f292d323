#pragma once

#include "hydrogen/State.h"

#include <optional>
#include <string>
#include <string_view>

namespace hydrogen {

// The spectroscopic letter of l: s, p, d, f, g, h, i, k, ...; empty past the
// letters in use.
std::string_view letterOf(int l);

// "3d_xy", "4f_z(x2-y2)" for the real forms up to l = 3 (the cubic set);
// otherwise "5g, m = -2". Plain ASCII, as the command line reads it back.
std::string nameOf(const State& state);
// The same with superscripts and a minus sign: "3d_z²", "5g, m = −2".
std::string displayNameOf(const State& state);

// "n4-l3-m-2": the quantum numbers as files are named after them.
std::string stemOf(const State& state);

// Reads a name back: "4dz2", "4d_z2", "4d_xy", "3p_x", "1s", "5g, m = -2",
// and a shell's name alone ("5g"), which is its m = 0 state. The cubic
// names are real orbitals; other names take the form given.
std::optional<State> parseName(std::string_view text, Form form);

} // namespace hydrogen
