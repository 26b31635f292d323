#pragma once

#include "hydrogen/Superposition.h"

#include <string>

namespace hydrogen {

// One beat as a sentence: "2p_z -> 1s: 121.6 nm, ultraviolet, pi light
// along z, period 405.5 as" (with unicode an arrow, pi and sigma), or
// "1s + 2s: no dipole, so no one-photon light".
std::string beatLine(const Beat& beat, bool unicode = false);

// A superposition at time t (fs) for a person to read: its terms, the norm
// they had, <E>, the dipole, <|r|>, <L_z>, the populations and the beats.
std::string superpositionText(const Superposition& superposition, double timeFs);
// The same as one JSON object.
std::string superpositionJson(const Superposition& superposition, double timeFs);

} // namespace hydrogen
