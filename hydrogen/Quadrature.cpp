#include "hydrogen/Quadrature.h"

#include <cmath>
#include <numbers>

namespace hydrogen {

// Both by Newton's method on the three-term recurrence, from the usual first
// guesses of each root.
QuadratureRule gaussLegendre(int count)
{
    QuadratureRule rule { std::vector<double>(std::size_t(count)), std::vector<double>(std::size_t(count)) };
    for (int i = 0; i < (count + 1) / 2; ++i) {
        double x = std::cos(std::numbers::pi * (i + 0.75) / (count + 0.5));
        double derivative = 1;
        for (int iteration = 0; iteration < 100; ++iteration) {
            double p0 = 1, p1 = x;
            for (int k = 2; k <= count; ++k) {
                const double p2 = ((2.0 * k - 1) * x * p1 - (k - 1.0) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            if (count == 1)
                p1 = x, p0 = 1;
            derivative = count * (x * p1 - p0) / (x * x - 1);
            const double dx = p1 / derivative;
            x -= dx;
            if (std::abs(dx) < 1e-16)
                break;
        }
        const double w = 2 / ((1 - x * x) * derivative * derivative);
        rule.nodes[std::size_t(i)] = -x;
        rule.nodes[std::size_t(count - 1 - i)] = x;
        rule.weights[std::size_t(i)] = rule.weights[std::size_t(count - 1 - i)] = w;
    }
    if (count % 2 == 1)
        rule.nodes[std::size_t(count / 2)] = 0; // the middle root exactly
    return rule;
}

QuadratureRule gaussLaguerre(int count)
{
    QuadratureRule rule { std::vector<double>(std::size_t(count)), std::vector<double>(std::size_t(count)) };
    double x = 0;
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            x = 3.0 / (1 + 2.4 * count);
        else if (i == 1)
            x += 15.0 / (1 + 2.5 * count);
        else
            x += (1 + 2.55 * (i - 1)) / (1.9 * (i - 1)) * (x - rule.nodes[std::size_t(i - 2)]);
        double p0 = 0, p1 = 0;
        for (int iteration = 0; iteration < 200; ++iteration) {
            p1 = 1;
            p0 = 0;
            for (int k = 1; k <= count; ++k) {
                const double p2 = ((2.0 * k - 1 - x) * p1 - (k - 1.0) * p0) / k;
                p0 = p1;
                p1 = p2;
            }
            const double derivative = count * (p1 - p0) / x;
            const double dx = p1 / derivative;
            x -= dx;
            if (std::abs(dx) <= 1e-15 * x)
                break;
        }
        // Weight x / ((n + 1) L_{n+1}(x))^2, from L_n' at the root.
        double q0 = 1, q1 = 0;
        for (int k = 1; k <= count; ++k) {
            const double q2 = ((2.0 * k - 1 - x) * q0 - (k - 1.0) * q1) / k;
            q1 = q0;
            q0 = q2;
        }
        const double derivative = count * (q0 - q1) / x;
        rule.nodes[std::size_t(i)] = x;
        rule.weights[std::size_t(i)] = 1 / (x * derivative * derivative);
    }
    return rule;
}

} // namespace hydrogen
