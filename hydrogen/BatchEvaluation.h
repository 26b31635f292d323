#pragma once

#include "WaveFunction.h"

#include <cstddef>

namespace hydrogen {

// psi at count points (x[k], y[k], z[k]), a whole vector of points at a
// time, on the widest vector unit the processor has. re receives Re psi, im
// (when not null) Im psi; the real form's imaginary part is zero.
void evaluate(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
              double* re, double* im);

// |psi|^2 at count points.
void evaluateDensity(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                     double* density);

// The vector unit that the next evaluation runs on, such as "AVX2".
const char* vectorTargetName();

} // namespace hydrogen
