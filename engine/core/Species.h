#pragma once
// The 21 species of the calculator, their built-in constants and the binary
// interaction parameters of the Peng-Robinson mixing rule.

#include <array>
#include <cstddef>
#include <string_view>

namespace Globals {

/// Number of species; every per-species array has this many elements.
inline constexpr int kSpeciesCount = 21;

/// Index of a species in the fixed order H2O, CO2, N2, H2S, NH3, H2, O2, CO,
/// Ar, CH4, C2H6, C3H8, i-C4H10, n-C4H10, i-C5H12, n-C5H12, n-C6H14, n-C7H16,
/// n-C8H18, n-C9H20, n-C10H22 (0..20).
using SpeciesIndex = int;

/// Mole fractions by species index; need not add up to one.
using Composition = std::array<double, kSpeciesCount>;

/// Any per-species table of doubles.
using SpeciesTable = std::array<double, kSpeciesCount>;

/// Display text of a species in the result lists ("H2O", ..., "n-C10H22").
std::string_view SpeciesName(SpeciesIndex i);

/// One row of built-in species constants.
struct SpeciesData {
    std::string_view name;
    double Ttrip_K;    ///< triple-point temperature [K]
    double Tc_K;       ///< critical temperature [K]
    double Pc_MPa;     ///< critical pressure [MPa]
    double Vc_cm3mol;  ///< critical molar volume [cm³/mol]
    double omega;      ///< acentric factor [-]
    double M_gmol;     ///< molar mass [g/mol]
};

/// Built-in constants, one row per species in species order.
extern const std::array<SpeciesData, kSpeciesCount> kSpeciesData;

/// Binary interaction parameters k_ij [-]. Only entries with i < j are held;
/// look a pair up with InteractionParameter.
extern const std::array<std::array<double, kSpeciesCount>, kSpeciesCount> kij;

/// k_ij of the unordered pair (i, j): kij at (min, max); 0 on the diagonal and
/// for an index outside 0..20.
double InteractionParameter(SpeciesIndex i, SpeciesIndex j);

}  // namespace Globals
