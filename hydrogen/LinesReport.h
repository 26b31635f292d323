#pragma once

#include "hydrogen/Atom.h"
#include "hydrogen/Transitions.h"

#include <string>
#include <vector>

namespace hydrogen {

// The multiplets as a table for a person to read, each with its components.
std::string linesText(const Atom& atom, const std::vector<Multiplet>& lines);
// The same as one JSON object: "atom" and "lines".
std::string linesJson(const Atom& atom, const std::vector<Multiplet>& lines);

} // namespace hydrogen
