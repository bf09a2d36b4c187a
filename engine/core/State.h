#pragma once
// The one shared calculation state of the program: species tables reloaded by
// the engine, the composition, and the results that follow-up steps in the
// windows read again.

#include <array>
#include <cstdint>

#include "engine/core/Species.h"

namespace Globals {

using PairTable = std::array<std::array<double, kSpeciesCount>, kSpeciesCount>;

inline Composition fraction{};       ///< chosen composition [mole fraction]
inline SpeciesTable Tcrit{};         ///< critical temperatures [K]
inline SpeciesTable Pcrit{};         ///< critical pressures [MPa]
inline SpeciesTable Vcrit{};         ///< critical molar volumes [cm³/mol]
inline PairTable ap{};               ///< pair attraction parameters a_ij [MPa·cm⁶/mol²]
inline SpeciesTable bp{};            ///< species co-volumes b_i [cm³/mol]
inline std::array<double, 4> MolarVolumes{};  ///< roots of the last cubic [cm³/mol]; element 3 unused
inline SpeciesTable MM{};            ///< molar masses [g/mol]
inline SpeciesTable Coefficient{};   ///< fugacity coefficients of the last fugacity call [-]
inline SpeciesTable Activity{};      ///< activities of the last activity calculation [-]
inline SpeciesTable Ttrip{};         ///< triple-point temperatures [K]
inline SpeciesTable K_liq_vap{};     ///< distribution coefficients y_i/x_i [-]
inline SpeciesTable Acentric{};      ///< acentric factors [-]
inline Composition xgas{};           ///< composition of the liquid-like phase X
inline Composition ygas{};           ///< composition of the vapour-like phase Y
inline std::array<std::int64_t, kSpeciesCount> IntegerFraction{};  ///< typed fractions [1/PrecisionFactor]
inline std::int64_t PrecisionFactor = 0;  ///< scale of the counts, 10¹² after start-up
inline double TempKelvin = 0.0;      ///< current temperature [K]
inline double PresMPa = 0.0;         ///< current pressure [MPa]
inline double Vexcess = 0.0;         ///< excess molar volume of the chosen root [cm³/mol]

/// Scale of the composition counts: 10¹².
inline constexpr std::int64_t kPrecisionFactor = 1000000000000;

/// Creates the shared state: every table zero, every scalar 0, and
/// PrecisionFactor = 10¹². Run once at start-up; tests run it to start afresh.
void StartModule();

/// Loads Ttrip, Tcrit, Pcrit, Vcrit and Acentric from the built-in data.
void CriticalValues();

/// Loads the molar masses MM from the built-in data.
void MolecularMasses();

}  // namespace Globals
