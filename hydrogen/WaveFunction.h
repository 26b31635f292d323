#pragma once

#include "hydrogen/State.h"

#include <complex>
#include <vector>

namespace hydrogen {

// psi_nlm(x, y, z) written as products of recurrences, with no factorials:
//   psi = C * L(rho) * exp(-r / n) * Q(z, r^2) * W(x, y),   rho = 2r / n,
// where L is the associated Laguerre polynomial L_{n-l-1}^{2l+1}, Q the
// homogeneous Legendre part of the solid harmonic r^l Y_lm, and W one of
// (x + iy)^|m|, (x - iy)^|m| or their real and imaginary parts.
class WaveFunction {
public:
    explicit WaveFunction(const State& state);

    const State& state() const { return state_; }

    // R_nl(r), positive near the nucleus.
    double radial(double r) const;
    // The real harmonic's or |Y_lm|'s angular factor at polar angle theta
    // (cos theta = t), without its phi part: Q(t, 1) sin^|m| theta * constant.
    double polar(double t) const;
    // psi; the real form's imaginary part is zero.
    std::complex<double> operator()(double x, double y, double z) const;
    double density(double x, double y, double z) const { return std::norm((*this)(x, y, z)); }
    // L_{n-l-1}^{2l+1}(rho); its zeros are the radial nodes.
    double laguerre(double rho) const;

    // The recurrences' coefficients, shared with the vector kernels.
    struct LaguerreStep {
        double p, q, s; // L_{k+1} = (p - q rho) L_k - s L_{k-1}
    };
    struct LegendreStep {
        double a, b; // Q_l = a z Q_{l-1} - b r^2 Q_{l-2}
    };
    double constant() const { return constant_; }
    // The same in coordinates scaled by 2/n (so that r becomes rho): ln |C'|
    // and its sign, C' = C / (2/n)^l. In that form nothing under- or
    // overflows in single precision up to n = 12; above it the vector
    // kernels take double precision.
    double logScaledConstant() const { return logScaledConstant_; }
    double scaledConstantSign() const { return scaledSign_; }
    double logRadialConstant() const { return logRadialConstant_; }
    double firstLaguerre() const { return laguerre1_; } // L_1 = laguerre1_ - rho
    const std::vector<LaguerreStep>& laguerreSteps() const { return laguerreSteps_; }
    double firstLegendre() const { return legendre1_; } // Q_{|m|+1} = legendre1_ z
    const std::vector<LegendreStep>& legendreSteps() const { return legendreSteps_; }
    int laguerreDegree() const { return state_.n - state_.l - 1; }
    int legendreDegree() const { return state_.l - absM_; }
    int absM() const { return absM_; }
    // Which part of (x + iy)^|m| the state takes.
    enum class Azimuth { Power, Conjugate, RealPart, ImaginaryPart };
    Azimuth azimuth() const { return azimuth_; }

private:
    State state_;
    int absM_;
    Azimuth azimuth_;
    double constant_;      // C, with the harmonic's leading constant and sign
    double logScaledConstant_;
    double scaledSign_;
    double polarConstant_; // the harmonic's leading constant alone
    double radialConstant_; // N_nl
    double logRadialConstant_;
    double laguerre1_ = 0;
    double legendre1_ = 0;
    std::vector<LaguerreStep> laguerreSteps_;
    std::vector<LegendreStep> legendreSteps_;

    double legendrePart(double z, double r2) const;
};

} // namespace hydrogen
