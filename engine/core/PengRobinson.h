#pragma once
// The Peng-Robinson equation of state of the species of one composition at
// one temperature: the one place where the engine evaluates it. Every
// function of the engine that needs a pressure, a root of the cubic, a
// fugacity coefficient or a mixing sum asks a PengRobinsonFluid.
//
//   P = R·T/(V − b) − a/(V·(V + b) + b·(V − b)),
//   a = Σ_p Σ_q w_p·w_q·a_pq,  a_pq = (1 − k_pq)·√(a_pp·a_qq),  b = Σ_p w_p·b_p,
//   a_pp = Ωa·R²·Tc²/Pc·[1 + κ(1 − √(T/Tc))]²,  b_p = Ωb·R·Tc/Pc,
//   ln φ_p = ln(V/(V − b)) + b_p/(V − b) + Q_p/(R·T) − ln Z, from
//   ∂(n·A_res)/∂n_p with S_p = Σ_q 2·w_q·a_pq, D = V² + 2bV − b² and
//   L = ln((2V + (2 − √8)·b)/(2V + (2 + √8)·b)):
//   Q_p = S_p·L/(√8·b) − 2a·b_p·(V − b)/(4b·D) − 2a·b_p·(V + b)/(4b·D)
//         − 2·(2a·b_p·L/(4b²·√8)).
// The same expression holds for a species whose fraction is 0 (w_p = 0):
// its ln φ_p is then the value at infinite dilution in that phase.

#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Cubic.h"
#include "engine/core/PresentSpecies.h"
#include "engine/core/Species.h"
#include "engine/core/State.h"

namespace Globals {

/// P = R·T/(V − b) − a/(V·(V + b) + b·(V − b)) [MPa] at T [K], V [cm³/mol],
/// a [MPa·cm⁶/mol²] and b [cm³/mol], as it stands (no test of V > b).
double PengRobinsonPressure(double T, double V, double a, double b);

/// ∂P/∂V at constant T and composition [MPa·mol/cm³] of PengRobinsonPressure.
double PengRobinsonPressureSlope(double T, double V, double a, double b);

/// D = V² + 2·V·b − b² [cm⁶/mol²], the denominator of the attraction term.
double AttractionDenominator(double V, double b);

/// L = ln((2·V + (2 − √8)·b)/(2·V + (2 + √8)·b)) [-]; the integral of the
/// attraction term over volume is a/(b·√8)·L.
double AttractionLog(double V, double b);

/// Largest a_ii [MPa·cm⁶/mol²] for which every product a_ii·a_jj, and so
/// every a_ij, is finite.
inline constexpr double kFiniteAttraction = 1e150;

/// Whether a_ii [MPa·cm⁶/mol²] is at most kFiniteAttraction.
inline bool FiniteAttraction(double aii) { return std::fabs(aii) <= kFiniteAttraction; }

/// Mixing sums of one set of fractions over a fluid's species.
struct MixtureSums {
    double a = 0.0;  ///< Σ_p Σ_q w_p·w_q·a_pq [MPa·cm⁶/mol²]
    double b = 0.0;  ///< Σ_p w_p·b_p [cm³/mol]
    /// S_p = Σ_q 2·w_q·a_pq [MPa·cm⁶/mol²] for every position p of the fluid.
    std::array<double, kSpeciesCount> S{};
};

/// The parameters of a set of species at one temperature, computed once:
/// a_pp(T), the pair table a_pq of these species only, and the co-volumes
/// b_p. Arrays of fractions w run over the positions p = 0..Count() − 1 of
/// the species in species order; the fractions are used as given (not
/// divided by their sum). Every sum runs in position order, row by row, so
/// a fluid of the species of x gives the bits of a sum over all 21 species
/// in species order where the left-out fractions are zero.
class PengRobinsonFluid {
public:
    PengRobinsonFluid() = default;

    /// The species at T [K] from the species tables as CriticalValues leaves
    /// them; only their own pairs are formed. Below 0 K √(T/Tc) is taken as
    /// 0 (a start point of the temperature inversion at negative pressure).
    PengRobinsonFluid(const PresentSpecies& species, double T);

    /// The species at T [K] with a_pq and b_p read from full tables that
    /// hold them at T (ap and bp after their refill).
    PengRobinsonFluid(const PresentSpecies& species, double T, const PairTable& a, const SpeciesTable& b);

    /// The species at T [K] with b_p from the full table b; the rows of the
    /// pair table are then read one at a time by ReadRow, each before use.
    PengRobinsonFluid(const PresentSpecies& species, double T, const SpeciesTable& b);

    /// Reads a_pq of position p from the full row of its species (by
    /// species index), as it holds at T.
    void ReadRow(int p, const std::array<double, kSpeciesCount>& row)
    {
        for (int q = 0; q < Count(); ++q) a_[p][q] = row[species_[q]];
        if (!FiniteAttraction(a_[p][p])) finite_ = false;
    }

    /// ReadRow, and then AddRowTerms(a, w, p) on the values as they are
    /// read rather than on the copy just stored (a load that spans two
    /// fresh stores waits for both to retire).
    double ReadRowAddingTerms(int p, const std::array<double, kSpeciesCount>& row, double a, const double* w)
    {
        const double wp = w[p];
        for (int q = 0; q < Count(); ++q) {
            const double v = row[species_[q]];
            a_[p][q] = v;
            a = a + (wp * w[q]) * v;
        }
        if (!FiniteAttraction(a_[p][p])) finite_ = false;
        return a;
    }

    /// a + Σ_q (w_p·w_q)·a_pq in q order: row p's share of AttractionOf,
    /// which adds the rows in turn, so a sum can run beside the reading of
    /// later rows.
    double AddRowTerms(double a, const double* w, int p) const
    {
        const auto& row = a_[p];
        for (int q = 0; q < Count(); ++q) a = a + (w[p] * w[q]) * row[q];
        return a;
    }

    int Count() const { return species_.Count(); }
    SpeciesIndex Species(int p) const { return species_[p]; }
    const PresentSpecies& Present() const { return species_; }
    double Temperature() const { return T_; }
    /// a_pq [MPa·cm⁶/mol²] of positions p and q.
    double Attraction(int p, int q) const { return a_[p][q]; }
    /// b_p [cm³/mol] of position p.
    double CoVolume(int p) const { return b_[p]; }
    /// Every a_pq of the fluid is finite, and every a_pp small enough that
    /// each product a_pp·a_qq is.
    bool Finite() const { return finite_; }

    /// a = Σ_p Σ_q w_p·w_q·a_pq [MPa·cm⁶/mol²].
    double AttractionOf(const double* w) const;
    /// b = Σ_p w_p·b_p [cm³/mol].
    double CoVolumeOf(const double* w) const;
    /// S_p = Σ_q 2·w_q·a_pq [MPa·cm⁶/mol²] for every position p.
    std::array<double, kSpeciesCount> AttractionSums(const double* w) const;
    /// a, b and every S_p of fractions w.
    MixtureSums Sums(const double* w) const;
    /// The same sums with a = ½·Σ_p w_p·S_p: equal to a to rounding, and
    /// formed from the rows' sums instead of one long chain of additions,
    /// for a search that needs no agreement to the bit with the core.
    MixtureSums SumsByRows(const double* w) const;

    /// Pressure [MPa] of fractions with parameters a, b at V [cm³/mol].
    double Pressure(double a, double b, double V) const { return PengRobinsonPressure(T_, V, a, b); }

    /// Molar-volume roots [cm³/mol] at P [MPa] of fractions w whose mixing
    /// sums are a and b, with the contract of Volume: table of three roots,
    /// coVolume = b, all zero at P = 0, every real root above b polished on
    /// the pressure equation. w is read only above 1e100 K, where a(T)/T is
    /// taken at its limit. Without `polish` the roots stay as the reduced
    /// cubic gives them, polished on it to about 1e-15 relative: enough for
    /// a search that needs no agreement to the bit with Volume.
    RootTable Roots(const double* w, double a, double b, double P, bool polish = true) const;

    /// ln φ_p [-] of every position at P [MPa] and V [cm³/mol] for the
    /// fractions whose sums are m, as computed (no bound, NaN where it is no
    /// number; a number for a dilute gas up to the largest V a double holds).
    /// False, writing nothing, unless P > 0, T > 0 and V > b: a negative
    /// pressure is no state whose fugacities have meaning.
    bool LnFugacityCoefficients(const MixtureSums& m, double P, double V, double* lnPhi) const;

    /// ln φ_p [-] of every position in the reduced form
    ///   ln φ_p = (b_p/b)·(Z − 1) − ln(P·(V − b)/(R·T))
    ///            − a/(√8·b·R·T)·(S_p/a − b_p/b)·ln((V + (1 + √2)·b)/(V + (1 − √2)·b)),
    /// equal to LnFugacityCoefficients to rounding with two divisions per
    /// species instead of six, for the equilibrium searches, which need no
    /// agreement to the bit with the core. Same contract: false, writing
    /// nothing, unless P > 0, T > 0 and V > b.
    bool ReducedLnFugacityCoefficients(const MixtureSums& m, double P, double V, double* lnPhi) const;

private:
    PresentSpecies species_;
    double T_ = 0.0;
    bool finite_ = true;
    std::array<double, kSpeciesCount> b_{};
    // Only the Count() × Count() corner is ever written or read.
    std::array<std::array<double, kSpeciesCount>, kSpeciesCount> a_;
};

/// b = Σ x_i·b_i [cm³/mol] over the given species, in their order, from the
/// co-volumes b [cm³/mol] by species index: the sum CoVolumeOf forms.
double CoVolumeOf(const PresentSpecies& species, const Composition& x, const SpeciesTable& b);

/// a_ii(T) [MPa·cm⁶/mol²] of species i from the species tables, 0 for a
/// species without critical constants; √(T/Tc) is taken as 0 below 0 K.
double PureAttraction(SpeciesIndex i, double T);

/// a_ii(T) of all 21 species into a from the built-in species data: as
/// PureAttraction gives each once CriticalValues has loaded the tables.
void PureAttractions(double T, SpeciesTable& a);

/// da_ii/dT [MPa·cm⁶·mol⁻²·K⁻¹] of species i at T [K] > 0; 0 for a species
/// without critical constants.
double PureAttractionSlope(SpeciesIndex i, double T);

/// b_i = Ωb·R·Tc/Pc [cm³/mol] from the species tables; 0 without Pc > 0.
double PureCoVolume(SpeciesIndex i);


/// out[k] = (1 − k_k)·√(aii·ajj[k]) for k = 0..count − 1: the pair
/// parameters of one species against others, from their a_jj and k_ij.
/// `finite` tells that every a_jj passes FiniteAttraction.
inline void AttractionPairs(double aii, const double* ajj, const double* kij, int count, bool finite, double* out)
{
    int j = 0;
#if defined(__SSE2__)
    // Two square roots at a time; sqrtpd rounds each lane exactly as the
    // scalar square root does, and the products are the same products.
    if (finite) {
        const __m128d a = _mm_set1_pd(aii);
        const __m128d one = _mm_set1_pd(1.0);
        for (; j + 1 < count; j += 2) {
            const __m128d root = _mm_sqrt_pd(_mm_mul_pd(a, _mm_loadu_pd(ajj + j)));
            _mm_storeu_pd(out + j, _mm_mul_pd(_mm_sub_pd(one, _mm_loadu_pd(kij + j)), root));
        }
    }
#else
    (void)finite;
#endif
    for (; j < count; ++j) out[j] = (1.0 - kij[j]) * std::sqrt(aii * ajj[j]);
}

}  // namespace Globals
