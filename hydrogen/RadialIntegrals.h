#pragma once

#include <vector>

namespace hydrogen {

// The integral of R_n1l1(r) R_n2l2(r) r^(2 + power) over r from 0 to
// infinity, in the atom's own length unit: power 1 gives the radial part of
// a dipole matrix element, 0 an overlap. Exact but for rounding: the
// integrand is exp(-(1/n1 + 1/n2) r) times a polynomial of degree
// n1 + n2 + power, which Gauss-Laguerre quadrature with enough points
// integrates exactly. Good to 1e-12 relative up to n = 30.
double radialIntegral(int n1, int l1, int n2, int l2, int power = 1);

// The same for any l1 < n1 and l2 < n2 of two levels, from R of each (n, l)
// at the quadrature's nodes, found once when first asked for: as a
// multiplet needs them. One object is for one thread.
class RadialIntegrals {
public:
    RadialIntegrals(int n1, int n2, int power = 1);
    double operator()(int l1, int l2) const;

private:
    int n1_, n2_;
    std::vector<double> r_, weights_; // the nodes, and the weights with r^(2 + power) and exp(x)
    mutable std::vector<std::vector<double>> first_, second_; // R at the nodes, by l
    const std::vector<double>& valuesOf(std::vector<std::vector<double>>& values, int n, int l) const;
};

} // namespace hydrogen
