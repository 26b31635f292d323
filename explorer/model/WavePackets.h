#pragma once

#include <string>

namespace explorer {

// Rydberg wave packets as terms for a superposition: n = 17 .. 24 with
// Gaussian weights about 20.5 (a width of 1.5). The circular one, l = m =
// n - 1, orbits the nucleus in Kepler's period 2 pi n^3; the radial one,
// l = 0, breathes in and out and revives.
std::string rydbergPacketTerms(bool circular);

} // namespace explorer
