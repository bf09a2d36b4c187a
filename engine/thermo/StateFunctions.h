#pragma once
// Molar entropy, Helmholtz energy, enthalpy, internal energy and Gibbs energy
// of a mixture at temperature and molar volume by the Peng-Robinson equation,
// on the standard state ideal gas at 298.15 K and 0.1 MPa.
//
// With b = bMixture(x), a = aMixture(x, T), a′ = dadT(x, T), S_ig and H_ig
// from IdealGas, L = ln((2V + (2 − √8)b)/(2V + (2 + √8)b)),
// D = V² + 2Vb − b² and the ideal mixing sum over the present species
// M = Σ x_i·ln(0.1·V/(x_i·R·T)), the five functions form one consistent set
// with P = R·T/(V − b) − a/D: P = −∂A/∂V, S = −∂A/∂T, U = A + T·S,
// H = U + P·V and G = A + P·V (the last three for any x, the two derivatives
// for fractions adding up to one). x need not add up to one; a species that is
// not present (SpeciesPresent) still enters a and b but not S_ig, H_ig or M.
// Each refreshes ap and bp through the mixture-parameter functions.

#include "engine/core/Species.h"

namespace Globals {

/// S = S_ig + R·ln((V − b)/V) − a′/(b·√8)·L + R·M [J/(mol·K)] at T [K] and
/// V [cm³/mol]; 0 unless b < V and 0 < T, and 0 when b = 0.
double Entropy(const Composition& x, double T, double V);

/// A = H_ig − R·T − T·S_ig − R·T·ln((V − b)/V) + a/(b·√8)·L − R·T·M [J/mol]
/// at T [K] and V [cm³/mol]; 0 unless b < V and 0 < T, and 0 when b = 0.
double Helmholtz(const Composition& x, double T, double V);

/// H = H_ig − R·T + R·T·V/(V − b) − a·V/D + (a − T·a′)/(b·√8)·L [J/mol] at
/// T [K] and V [cm³/mol]; 0 unless b < V and 0 < T, and 0 when b = 0.
double Enthalpy(const Composition& x, double T, double V);

/// U = H_ig − R·T + (a − T·a′)/(b·√8)·L [J/mol] at T [K] and V [cm³/mol];
/// 0 unless 0 < V and 0 < T, 0 when b = 0, and 0 where L has no finite value
/// (0 < V ≤ (√2 − 1)·b). Touches no table when V or T is outside.
double Energy(const Composition& x, double T, double V);

/// G = A + P·V = H_ig − R·T − T·S_ig + R·T·V/(V − b) − a·V/D
/// − R·T·ln((V − b)/V) + a/(b·√8)·L − R·T·M [J/mol] at T [K] and
/// V [cm³/mol]; 0 unless b < V and 0 < T, and 0 when b = 0.
double Gibbs(const Composition& x, double T, double V);

}  // namespace Globals
