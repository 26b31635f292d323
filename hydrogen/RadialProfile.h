#pragma once

#include "hydrogen/WaveFunction.h"

#include <memory>
#include <vector>

namespace hydrogen {

// L_k^alpha(x) by its three-term recurrence.
double associatedLaguerre(int k, double alpha, double x);

// The radial probability P(r) = r^2 R_nl(r)^2 of one (n, l), with its
// cumulative distribution integrated exactly (16-point Gauss-Legendre on
// panels of n/8 bohr, out to where nothing is left).
class RadialProfile {
public:
    RadialProfile(int n, int l);

    double probability(double r) const; // P(r)
    double radial(double r) const { return psi_.radial(r); }
    double cumulative(double r) const;   // integral of P from 0 to r
    double radiusEnclosing(double fraction) const;
    double mostProbableRadius() const;
    std::vector<double> nodes() const; // the n - l - 1 zeros of R
    double outerRadius() const { return panel_ * double(ends_.size() - 1); }

private:
    int n_, l_;
    WaveFunction psi_;
    double panel_;
    std::vector<double> ends_; // cumulative at each panel's end, from 0

    double integrate(double from, double to) const;
    // visit(k, R(k step)) for k = 0 .. count - 1, while it returns true.
    template <class Visit>
    void onGrid(double step, int count, Visit visit) const;
};

// The profile of (n, l), made once and shared, on any thread: a new
// orbital's numbers, shape, surfaces and dots all start from it.
std::shared_ptr<const RadialProfile> profileOf(int n, int l);

} // namespace hydrogen
