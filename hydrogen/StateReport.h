#pragma once

#include "hydrogen/State.h"
#include "hydrogen/StateNumbers.h"

#include <string>

namespace hydrogen {

// The state's name and numbers as lines for a person to read.
std::string reportText(const State& state, const StateNumbers& numbers);
// The same as one JSON object (lengths in bohr, angles in degrees).
std::string reportJson(const State& state, const StateNumbers& numbers);

} // namespace hydrogen
