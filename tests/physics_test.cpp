// What the hydrogen atom's physics says of the tables, independently of how
// the tables are written: radial nodes, associated Laguerre polynomials and
// associated Legendre functions from the standard library.
#include "angular/Angular.h"
#include "orbital/Orbital.h"
#include "radial/Radial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace {

// L_k^alpha(x) and the sum of the magnitudes of its terms, which bounds what
// the rounded coefficients 0.667, 0.333 and 0.2 may move it by.
struct Laguerre {
    double value;
    double magnitude;
};

Laguerre laguerre(int k, int alpha, double x)
{
    double magnitude = 0;
    for (int i = 0; i <= k; ++i) {
        double term = std::tgamma(k + alpha + 1.0) / (std::tgamma(k - i + 1.0) * std::tgamma(alpha + i + 1.0));
        magnitude += term * std::pow(x, i) / std::tgamma(i + 1.0);
    }
    return { std::assoc_laguerre(unsigned(k), unsigned(alpha), x), magnitude };
}

// The radial factor of R for (n, l) in rho = r / n, up to a constant.
double radialShape(int n, int l, double rho)
{
    return std::pow(rho, l) * std::exp(-rho) * laguerre(n - l - 1, 2 * l + 1, 2 * rho).value;
}

TEST(Physics, RadialFunctionsChangeSignNMinusLMinusOneTimes)
{
    for (const radial::Row& row : radial::kRows) {
        ASSERT_TRUE(radial::fill(row.key));
        const int l = row.key % 10;
        int changes = 0;
        for (int j = 2; j <= 300; ++j)
            changes += (rnl[j - 1] < 0) != (rnl[j] < 0);
        EXPECT_EQ(changes, row.n - l - 1) << "key " << row.key;
    }
}

TEST(Physics, RadialRowsAreLaguerrePolynomialsTimesRhoToTheLTimesExpMinusRho)
{
    for (const radial::Row& row : radial::kRows) {
        const int n = row.n, l = row.key % 10;
        const auto polynomial = [&](double p) { return row.R(p) / (std::pow(p, l) * std::exp(-p)); };
        const double tiny = 1e-6;
        const double c = polynomial(tiny) / laguerre(n - l - 1, 2 * l + 1, 2 * tiny).value;
        for (int j = 1; j <= 300; ++j) {
            const double p = double(j) / row.rScale / n;
            const Laguerre L = laguerre(n - l - 1, 2 * l + 1, 2 * p);
            EXPECT_NEAR(polynomial(p), c * L.value, 2e-3 * std::abs(c) * L.magnitude)
                << "key " << row.key << " at rho " << p;
        }
    }
}

TEST(Physics, AngularTablesAreSquaredLegendreFunctions)
{
    for (const angular::Row& row : angular::kRows) {
        ASSERT_TRUE(angular::fill(row.key));
        const unsigned l = unsigned(row.key / 10), m = unsigned(row.key % 10);
        double peak = 0;
        for (int k = 0; k <= 360; ++k)
            peak = std::max(peak, std::pow(std::assoc_legendre(l, m, std::cos(angular::theta(k))), 2));
        for (int k = 0; k <= 360; ++k) {
            const double P = std::assoc_legendre(l, m, std::cos(angular::theta(k)));
            EXPECT_NEAR(ylm2[k], 70 * P * P / peak, 1e-9) << "key " << row.key << " at " << k << " degrees";
        }
    }
}

// psi2 / factor is (R(rho) P_l^m(cos theta))^2 up to a constant, with z along
// theta = 0 and x across it.
TEST(Physics, DensityGridsAreSquaredRadialTimesAngularFunctions)
{
    for (const orbital::Row& row : orbital::kRows) {
        ASSERT_TRUE(orbital::fill(row.key));
        const int n = row.n, l = row.key / 10 % 10, m = row.key % 10;
        struct Cell {
            double value, shape, bound;
        };
        std::vector<Cell> cells;
        for (int i = 1; i <= 301; i += 3)
            for (int j = 1; j <= 301; j += 3) {
                const double x = (i - 151) / row.s / n, z = (151 - j) / row.s / n;
                const double rho = std::hypot(x, z);
                if (rho == 0)
                    continue;
                const double P = std::assoc_legendre(unsigned(l), unsigned(m), z / rho);
                const double radialPart = std::pow(rho, l) * std::exp(-rho);
                const double shape = radialShape(n, l, rho) * P;
                const double bound = radialPart * laguerre(n - l - 1, 2 * l + 1, 2 * rho).magnitude * std::abs(P);
                const double factor = rho > 2.4 ? row.outerFactor : row.factor;
                cells.push_back({ psi2(i, j) / factor, shape * shape, bound * bound });
            }
        double num = 0, den = 0;
        for (const Cell& c : cells) {
            num += c.value * c.shape;
            den += c.shape * c.shape;
        }
        const double K = num / den;
        for (const Cell& c : cells)
            ASSERT_NEAR(c.value, K * c.shape, 5e-3 * K * c.bound + 1e-12) << "key " << row.key;
    }
}

} // namespace
