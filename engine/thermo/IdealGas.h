#pragma once
// Ideal-gas heat capacity, entropy and enthalpy of a mixture on the standard
// state ideal gas at 298.15 K and 0.1 MPa (enthalpies counted from the
// elements, entropies absolute).

#include "engine/core/Species.h"

namespace Globals {

/// Temperature of the standard state and of the table values S° and ΔfH° [K].
inline constexpr double kReferenceTemperature_K = 298.15;

/// Pressure of the standard state [MPa].
inline constexpr double kStandardPressure_MPa = 0.1;

/// Properties that IdealGas computes, by its mode argument.
inline constexpr int kIdealGasHeatCapacity = 0;  ///< Cp [J/(mol·K)]
inline constexpr int kIdealGasEntropy = 1;       ///< S at 0.1 MPa [J/(mol·K)]
inline constexpr int kIdealGasEnthalpy = 2;      ///< H [J/mol]

/// Mole-fraction-weighted sum over the present species (SpeciesPresent) of
/// the pure ideal-gas values at T [K], without mixing or pressure terms:
///   mode 0: Σ x_i·Cp_i(T)                          [J/(mol·K)]
///   mode 1: Σ x_i·(S°_i + ∫_T0^T Cp_i/T dT)        [J/(mol·K)]
///   mode 2: Σ x_i·(ΔfH°_i + ∫_T0^T Cp_i dT)        [J/mol]
/// with T0 = 298.15 K and Cp_i = c0 + c1/√T + c2/T + c3/T² + c4/T³ + c5·√T
/// + c6·T + c7·T² + c8·T³ + c9·T⁴. Any other mode, and T ≤ 0, give 0.
/// x is not normalised.
double IdealGas(int mode, const Composition& x, double T);

}  // namespace Globals
