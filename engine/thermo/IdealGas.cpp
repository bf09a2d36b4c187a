#include "engine/thermo/IdealGas.h"

#include <array>
#include <cmath>

#include "engine/thermo/SpeciesCount.h"

namespace Globals {

namespace {

struct HeatCapacityRow {
    /// c0..c9 of Cp = c0 + c1·T^(−1/2) + c2·T^(−1) + c3·T^(−2) + c4·T^(−3)
    /// + c5·T^(1/2) + c6·T + c7·T² + c8·T³ + c9·T⁴ with T in K, Cp in J/(mol·K).
    std::array<double, 10> CpCoefficients;
    double StandardEntropy;    ///< S° at 298.15 K and 0.1 MPa [J/(mol·K)]
    double FormationEnthalpy;  ///< ΔfH° at 298.15 K [J/mol]
};

// One row per species in species order.
// Columns: c0 [J/(mol·K)], c1 [J·K^(−1/2)/mol], c2 [J/mol], c3 [J·K/mol],
// c4 [J·K²/mol], c5 [J/(mol·K^(3/2))], c6 [J/(mol·K²)], c7 [J/(mol·K³)],
// c8 [J/(mol·K⁴)], c9 [J/(mol·K⁵)] | S° [J/(mol·K)] | ΔfH° [J/mol].
constexpr std::array<HeatCapacityRow, kSpeciesCount> kHeatCapacityTable{{
    /* H2O      */ {{7.368, 361.74, 0, -223160, 0, 0, 0.027468, -4.8117e-6, 0, 0}, 188.72, -241814},
    /* CO2      */ {{87.82, -998.86, 0, 706410, 0, 0, -0.0026442, 0, 0, 0}, 213.79, -393510},
    /* N2       */ {{23.941, 0, 0, 190640, 0, 0, 0.011068, -2.5518e-6, 0, 0}, 191.61, 0},
    /* H2S      */ {{26.356, -43.559, 0, 265990, 0, 0, 0.026497, -6.0244e-6, 0, 0}, 205.8, -20627},
    /* NH3      */ {{29.735, -143.78, 0, 292430, 0, 0, 0.039119, -8.2274e-6, 0, 0}, 192.78, -45940},
    /* H2       */ {{7.4424, 410.17, 0, -510410, 0, 0, 0.011707, -1.3899e-6, 0, 0}, 130.68, 0},
    /* O2       */ {{48.318, -420.66, 0, 499230, 0, 0, -6.9132e-4, 0, 0, 0}, 205.15, 0},
    /* CO       */ {{45.73, -414.69, 0, 662700, 0, 0, -9.7115e-5, 0, 0, 0}, 197.67, -110530},
    /* Ar       */ {{20.79, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 154.84, 0},
    /* CH4      */ {{78.976, -1320.2, 0, 1883600, 0, 0, 0.043186, -1.0598e-5, 0, 0}, 186.26, -74810},
    /* C2H6     */ {{6.8598, 0, 0, 0, 0, 0, 0.172602, -6.41256e-5, 7.28e-9, 0}, 229.492, -84997},
    /* C3H8     */ {{-316.08, 0, 17706, 0, 0, 24.674, -0.32822, 2.0887e-5, 0, 0}, 269.91, -104700},
    /* i-C4H10  */ {{-284.939, 0, 14032.3, 0, 0, 23.6418, -0.246294, -1.80996e-6, 0, 0}, 249.7, -134200},
    /* n-C4H10  */ {{-425.16, 0, 23365, 0, 0, 33.85, -0.47732, 3.6072e-5, 0, 0}, 310.23, -125600},
    /* i-C5H12  */ {{-352.543, 0, 16963, 0, 0, 29.2936, -0.307684, 3.06354e-6, 0, 0}, 339.66, -153700},
    /* n-C5H12  */ {{-608.773, 0, 34387, 0, 0, 47.1771, -0.692678, 5.6762e-5, 0, 0}, 347.82, -146800},
    /* n-C6H14  */ {{-778.256, 0, 42511.6, 0, 0, 61.163, -0.960541, 9.31874e-5, 0, 0}, 338.82, -167200},
    /* n-C7H16  */ {{-845.91, 0, 45794, 0, 0, 66.857, -1.0231, 9.0813e-5, 0, 0}, 427.9, -189300},
    /* n-C8H18  */ {{-979.451, 0, 42565.7, 0, 0, 77.593, -1.20177, 1.06811e-4, 0, 0}, 467.06, -208700},
    /* n-C9H20  */ {{-1204, 0, 63761.8, 0, 0, 95.6721, -1.56071, 1.57142e-4, 0, 0}, 506.5, -228300},
    /* n-C10H22 */ {{-1338.49, 0, 70864.2, 0, 0, 106.261, -1.7306, 1.70046e-4, 0, 0}, 545.8, -249700},
}};

using Terms = std::array<double, 10>;

// The ten powers of T that the heat-capacity coefficients multiply.
Terms CpTerms(double T)
{
    const double rt = std::sqrt(T);
    return {1.0, 1.0 / rt, 1.0 / T, 1.0 / (T * T), 1.0 / (T * T * T),
            rt,  T,        T * T,   T * T * T,     T * T * T * T};
}

// Antiderivatives of the terms divided by T, so that Σ c_k·(s_k(T) − s_k(T0))
// is the integral of Cp/T from T0 to T.
Terms EntropyTerms(double T)
{
    const double rt = std::sqrt(T);
    return {std::log(T),
            -2.0 / rt,
            -1.0 / T,
            -1.0 / (2.0 * T * T),
            -1.0 / (3.0 * T * T * T),
            2.0 * rt,
            T,
            T * T / 2.0,
            T * T * T / 3.0,
            T * T * T * T / 4.0};
}

// Antiderivatives of the terms, so that Σ c_k·(h_k(T) − h_k(T0)) is the
// integral of Cp from T0 to T.
Terms EnthalpyTerms(double T)
{
    const double rt = std::sqrt(T);
    return {T,
            2.0 * rt,
            std::log(T),
            -1.0 / T,
            -1.0 / (2.0 * T * T),
            (2.0 / 3.0) * T * rt,
            T * T / 2.0,
            T * T * T / 3.0,
            T * T * T * T / 4.0,
            T * T * T * T * T / 5.0};
}

// Σ_k c_k·(f_k(T) − f_k(T0)), added in the order k = 0..9.
double Integral(const Terms& c, const Terms& atT, const Terms& atT0)
{
    double sum = 0.0;
    for (int k = 0; k < 10; ++k) sum = sum + c[k] * (atT[k] - atT0[k]);
    return sum;
}

}  // namespace

double IdealGas(int mode, const Composition& x, double T)
{
    if (mode < kIdealGasHeatCapacity || mode > kIdealGasEnthalpy) return 0.0;
    // The terms hold √T, ln T and inverse powers of T.
    if (!(T > 0.0)) return 0.0;

    Terms atT{}, atT0{};
    if (mode == kIdealGasHeatCapacity) {
        atT = CpTerms(T);
    } else if (mode == kIdealGasEntropy) {
        atT = EntropyTerms(T);
        atT0 = EntropyTerms(kReferenceTemperature_K);
    } else {
        atT = EnthalpyTerms(T);
        atT0 = EnthalpyTerms(kReferenceTemperature_K);
    }

    double s = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!SpeciesPresent(x[i])) continue;
        const HeatCapacityRow& row = kHeatCapacityTable[i];
        if (mode == kIdealGasHeatCapacity) {
            double cp = 0.0;
            for (int k = 0; k < 10; ++k) cp = cp + row.CpCoefficients[k] * atT[k];
            s = s + x[i] * cp;
        } else if (mode == kIdealGasEntropy) {
            s = s + x[i] * (row.StandardEntropy + Integral(row.CpCoefficients, atT, atT0));
        } else {
            s = s + x[i] * (row.FormationEnthalpy + Integral(row.CpCoefficients, atT, atT0));
        }
    }
    return s;
}

}  // namespace Globals
