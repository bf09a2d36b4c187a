#pragma once
// Matrix of second derivatives of the Peng-Robinson Helmholtz energy in the
// molar volume and the amounts of the species present, whose determinant
// vanishes on the spinodal.
//
// Helmholtz energy of the fluid in volume V [cm³] with amounts n [mol]
// (N = Σ n_i, A_n = Σ_i Σ_j n_i·n_j·a_ij, B = Σ n_i·b_i), up to terms linear
// in the amounts:
//   A(T, V, n) = R·T·Σ n_i·ln n_i − N·R·T·ln(V − B)
//              + (A_n/(√8·B))·ln((2V + (2 − √8)·B)/(2V + (2 + √8)·B)).
// Derivatives are taken at n = x with N = 1, so V is the molar volume; the
// temperature and every other amount are held fixed, the amount of the first
// species present included. Matrix index 0 stands for V, index p = 1..m for
// the amount of the p-th species present after the first, in species order.

#include "engine/core/PresentSpecies.h"
#include "engine/core/Species.h"
#include "engine/stability/Matrix.h"

namespace Globals {

/// Mixture quantities shared by every derivative of the Helmholtz energy at
/// one state.
struct HelmholtzPoint {
    Composition x{};
    double T = 0.0;    ///< temperature [K]
    double V = 0.0;    ///< molar volume [cm³/mol]
    double a = 0.0;    ///< mixture attraction parameter [MPa·cm⁶/mol²]
    double b = 0.0;    ///< mixture co-volume [cm³/mol]
    double D = 0.0;    ///< V² + 2bV − b² [cm⁶/mol²]
    double L = 0.0;    ///< ln((2V + (2 − √8)b)/(2V + (2 + √8)b)) [-]
    SpeciesTable S{};  ///< S_p = ∂A_n/∂n_p = Σ_(c present) 2·x_c·a_pc [MPa·cm⁶/mol²]; 0 for absent p
};

/// The point (x, T [K], V [cm³/mol]): calls aMixture(x, T), then bMixture(x),
/// which refill ap and bp; the mixture a and b sum over all 21 species,
/// present or not, while S sums over the present ones only.
HelmholtzPoint HelmholtzAt(const Composition& x, double T, double V);

/// Attraction sum S_p = Σ over present c, in species order, of 2·x_c·ap[p][c]
/// [MPa·cm⁶/mol²], from ap as it stands; 0 for p outside 0..20.
double AttractionSum(SpeciesIndex p, const Composition& x);

/// Second derivatives of A at temperature T [K] and molar volume V [cm³/mol]:
/// Q(0,0) = ∂²A/∂V² [MPa·mol/cm³], Q(0,p) = Q(p,0) = ∂²A/∂V∂n_p [MPa/mol],
/// Q(p,q) = ∂²A/∂n_p∂n_q [J/mol²], of order m + 1 for m + 1 species present;
/// for a pure fluid Q = [−∂P/∂V]. The empty matrix when no species is
/// present. Refills ap at T and bp. Finite for V > b; between (√2 − 1)·b and
/// b evaluated as it stands; at or below (√2 − 1)·b the logarithm gives NaN
/// in the amount elements of a mixture.
Matrix SpinodalMatrix(const Composition& x, double T, double V);

}  // namespace Globals
