#pragma once

// The physical constants the engine uses, CODATA 2018 recommended values.
namespace hydrogen {

inline constexpr double kHartreeInEV = 27.211386245988;
inline constexpr double kBohrInPm = 52.917721090;
inline constexpr double kFineStructure = 7.2973525693e-3;      // alpha
inline constexpr double kAtomicTimeInFs = 2.4188843265857e-2;   // hbar / E_h
inline constexpr double kPlanckTimesLightInEVNm = 1239.84198433; // h c, exact with h, c and e
inline constexpr double kHertzPerEV = 2.417989242e14;            // e / h
inline constexpr double kPerCmPerEV = 8065.543937;               // e / (h c), in cm^-1

// Masses in electron masses.
inline constexpr double kProtonMass = 1836.15267343;
inline constexpr double kDeuteronMass = 3670.48296788;
inline constexpr double kTritonMass = 5496.92153573;
inline constexpr double kAlphaMass = 7294.29954142;
inline constexpr double kMuonMass = 206.7682830;

} // namespace hydrogen
