#pragma once

#include "hydrogen/Superposition.h"
#include "hydrogen/WaveFunction.h"

#include <complex>
#include <cstddef>
#include <vector>

namespace hydrogen {

// A superposition made ready for evaluating Psi(x, t) at many points: its
// complex states grouped so that what they share is computed once a
// point: r, each level's exponential, each (n, l)'s Laguerre polynomial,
// each (l, |m|)'s Legendre part and the powers of x + iy.
class SuperpositionField {
public:
    explicit SuperpositionField(const Superposition& superposition);

    struct Part {
        int level;    // index into levels()
        int radial;   // index into radials()
        int polar;    // index into polars()
        int m;        // the power of x + iy, or of x - iy when negative
        double constant; // psi's C in the atom's scaled coordinates, with a^(-3/2)
    };
    const std::vector<int>& levels() const { return levels_; }
    const std::vector<WaveFunction>& radials() const { return radials_; }  // one per (n, l)
    const std::vector<WaveFunction>& polars() const { return polars_; }    // one per (l, |m|)
    const std::vector<Part>& parts() const { return parts_; }
    int largestM() const { return largestM_; }
    double lengthUnit() const { return lengthUnit_; }
    // Each part's complex factor at time t, with its constant.
    std::vector<std::complex<double>> factorsAt(double timeFs, bool globalPhase = false) const;

private:
    const Superposition* superposition_;
    std::vector<int> levels_;
    std::vector<WaveFunction> radials_, polars_;
    std::vector<Part> parts_;
    int largestM_ = 0;
    double lengthUnit_ = 1;
};

// Psi(x, t) at count points (bohr), a vector of points at a time: re and
// im receive its parts.
void CallEvaluateSuperposition(const SuperpositionField& field, double timeFs, const double* x, const double* y,
                               const double* z, std::size_t count, double* re, double* im, bool globalPhase = false);

} // namespace hydrogen
