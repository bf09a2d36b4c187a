#pragma once
// The second criticality condition: on the spinodal, the cubic form of the
// Helmholtz energy along the null vector of its Hessian in the amounts, at
// fixed total volume, vanishes; at a critical point it changes sign along
// the spinodal.

#include <array>

#include "engine/core/Species.h"

namespace Globals {

/// The cubic form at one point of the spinodal.
struct CubicFormReading {
    bool valid = false;  ///< a null direction of the Hessian was found
    /// C = Σ_ijl ∂³A/∂n_i∂n_j∂n_l·Δn_i·Δn_j·Δn_l at fixed T and total V,
    /// over its ideal-mixing scale R·T·Σ |Δn_i|³/x_i² [-].
    double value = 0.0;
    /// Δn [mol] by SpeciesIndex, of unit length; 0 for absent species. Its
    /// sign is arbitrary, and with it that of the value.
    std::array<double, kSpeciesCount> direction{};
};

/// The cubic form at (x, T [K], V [cm³/mol]), T the spinodal temperature at
/// V. The null vector w = (δV, δn_1 … δn_m) of SpinodalMatrix (the amount of
/// the first species present held fixed) is turned into the direction at
/// fixed total volume by the homogeneity of A, which makes (V, x) a null
/// vector of the Hessian in all variables: Δn = δn − (δV/V)·x. Not valid for
/// no species present, an element that is not finite, or a Hessian of rank
/// below m. Refills ap and bp.
CubicFormReading CubicFormAlongNullVector(const Composition& x, double T, double V);

/// The cosine between the null directions of two readings [-].
double DirectionCosine(const CubicFormReading& a, const CubicFormReading& b);

/// r with its direction, and with it the sign of its value, turned where
/// needed so that it makes an acute angle (or a right one) with `along`'s.
CubicFormReading TurnedTowards(CubicFormReading r, const CubicFormReading& along);

/// Whether the spinodal point (T [K], V [cm³/mol]) of x is a critical point:
/// the cubic form, read at the spinodal temperatures of V·(1 ± 1e-6) (or,
/// where it does not rise above its value at V there, of V·(1 ± 1e-4)),
/// searched from T, takes opposite signs either side with the same
/// orientation of the null vector, and is smaller at V than at either
/// side. A spinodal temperature that is not found either side, or that
/// jumps (by more than 1 % of T), confirms nothing. The determinant of the
/// critical matrix also vanishes where the null vector's last component
/// changes sign, and there the cubic form does not. Refills ap and bp.
bool ConfirmsCriticalPoint(const Composition& x, double T, double V);

}  // namespace Globals
