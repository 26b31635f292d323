#pragma once

#include "explorer/model/Moment.h"
#include "hydrogen/Atom.h"

#include <QString>

namespace explorer {

// A superposition's numbers at its time, a line each: its terms, <E> in the
// atom, the dipole <r>, <|r|> and <L_z>, the populations, and the light of
// each pair of levels that has a dipole, as the engine words it; the
// silent pairs counted in one line unless they are all there is.
QString momentNumbers(const Moment& moment, const hydrogen::Atom& atom);

} // namespace explorer
