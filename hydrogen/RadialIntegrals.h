#pragma once

namespace hydrogen {

// The integral of R_n1l1(r) R_n2l2(r) r^(2 + power) over r from 0 to
// infinity, in the atom's own length unit: power 1 gives the radial part of
// a dipole matrix element, 0 an overlap. Exact but for rounding: the
// integrand is exp(-(1/n1 + 1/n2) r) times a polynomial of degree
// n1 + n2 + power, which Gauss-Laguerre quadrature with enough points
// integrates exactly. Good to 1e-12 relative up to n = 30.
double radialIntegral(int n1, int l1, int n2, int l2, int power = 1);

} // namespace hydrogen
