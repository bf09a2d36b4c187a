#pragma once
// Physical and Peng-Robinson constants shared by the whole engine.

namespace Globals {

/// Gas constant [J/(mol·K)], equal to [MPa·cm³/(mol·K)].
inline constexpr double R = 8.314472;

/// Offset between the Celsius and the kelvin scale [K]: T[K] = t[°C] + 273.15.
inline constexpr double kCelsiusOffset = 273.15;

/// The room temperature at which searches for a temperature start [K].
inline constexpr double kRoomTemperatureK = 298.15;

/// X = (4 + √8)^(1/3) + (4 − √8)^(1/3), the root of the Peng-Robinson
/// critical conditions from which Ωa and Ωb follow (≈ 2.951373).
double PengRobinsonX();

/// (1 + X)·b: the molar volume at which a Peng-Robinson fluid of co-volume
/// b [cm³/mol] is critical when taken as one species [cm³/mol].
double PseudoCriticalVolume(double b);

/// Ωa = (X² + 4X + 2)²·(X² − 2) / (4X⁴·(X + 2)²) ≈ 0.4572355.
double OmegaA();

/// Ωb = (X² − 2) / (2X²·(X + 2)) ≈ 0.0777961.
double OmegaB();

}  // namespace Globals
