#pragma once

#include <vector>

namespace hydrogen {

struct QuadratureRule {
    std::vector<double> nodes;
    std::vector<double> weights;
};

// Gauss-Legendre on [-1, 1]: exact for polynomials of degree 2 count - 1.
QuadratureRule gaussLegendre(int count);

// Gauss-Laguerre for the weight exp(-x) on [0, inf): exact for exp(-x)
// times a polynomial of degree 2 count - 1.
QuadratureRule gaussLaguerre(int count);

} // namespace hydrogen
