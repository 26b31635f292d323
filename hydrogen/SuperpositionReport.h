#pragma once

#include "hydrogen/Superposition.h"

#include <string>

namespace hydrogen {

// A superposition at time t (fs) for a person to read: its terms, the norm
// they had, <E>, the dipole, <|r|>, <L_z>, the populations and the beats.
std::string superpositionText(const Superposition& superposition, double timeFs);
// The same as one JSON object.
std::string superpositionJson(const Superposition& superposition, double timeFs);

} // namespace hydrogen
