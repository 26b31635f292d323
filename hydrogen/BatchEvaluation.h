#pragma once

#include "hydrogen/WaveFunction.h"

#include <cstddef>

namespace hydrogen {

// psi at count points (x[k], y[k], z[k]), a whole vector of points at a
// time, on the widest vector unit the processor has. re receives Re psi, im
// (when not null) Im psi; the real form's imaginary part is zero.
void CallEvaluatePsi(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
              double* re, double* im);

// |psi|^2 at count points.
void CallEvaluateDensity(const WaveFunction& psi, const double* x, const double* y, const double* z, std::size_t count,
                     double* density);

// psi in single precision, for pictures: within 1e-5 of the largest value
// of the double form, for every state (above n = 12 through the double
// kernel, where single precision would over- and underflow).
void CallEvaluatePsiSingle(const WaveFunction& psi, const float* x, const float* y, const float* z, std::size_t count, float* re,
              float* im);

// R_nl at count radii.
void CallEvaluateRadial(const WaveFunction& psi, const double* r, std::size_t count, double* radial);

// The vector unit that the next evaluation runs on, such as "AVX2".
const char* CallVectorTargetName();

} // namespace hydrogen
