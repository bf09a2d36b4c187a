#pragma once
// Peng-Robinson mixture parameters and the equation of state in both
// directions:  P = R·T/(V − b) − a(T)/(V(V + b) + b(V − b)).

#include "engine/core/Species.h"

namespace Globals {

/// Mixture attraction parameter a = Σ_i Σ_j x_i·x_j·a_ij(T) [MPa·cm⁶/mol²]
/// at T [K], with a_ij = (1 − k_ij)·√(a_ii·a_jj) and
/// a_ii = Ωa·R²·Tc²/Pc·[1 + κ(1 − √(T/Tc))]², with √(T/Tc) taken as 0 below
/// 0 K. Rewrites all of ap at T.
double aMixture(const Composition& x, double T);

/// Mixture co-volume b = Σ x_i·b_i [cm³/mol], b_i = Ωb·R·Tc/Pc. Rewrites bp.
double bMixture(const Composition& x);

/// Pressure [MPa] at T [K] and molar volume V [cm³/mol]; 0 when V ≤ b.
double Pressure(const Composition& x, double T, double V);

/// Temperature [K] at which the mixture has pressure P [MPa] at molar volume
/// V [cm³/mol], by a half-step secant iteration on P − Pressure(x, T, V).
/// Returns the last iterate in every case; *converged (when given) tells
/// whether it is a solution: V > b, a finite temperature above 0 K, and
/// Pressure there within 1e-9·(|P| + R·T/(V − b)) of P. Start points below
/// 0 K (negative P) take √(T/Tc) as 0 in a(T).
double Temperature(const Composition& x, double P, double V, bool* converged = nullptr);

/// da/dT [MPa·cm⁶·mol⁻²·K⁻¹] of the a that aMixture returns at T [K];
/// rewrites the diagonal of ap with a_ii(T).
double dadT(const Composition& x, double T);

}  // namespace Globals
