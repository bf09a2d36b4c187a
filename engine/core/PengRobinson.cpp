#include "engine/core/PengRobinson.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Constants.h"

namespace Globals {

namespace {

// κ of the Peng-Robinson temperature function from the acentric factor.
double Kappa(double omega)
{
    return (0.37464 + 1.54226 * omega) - 0.26992 * omega * omega;
}

// Largest a_ii for which every product a_ii·a_jj, and so every a_ij, is
// finite [MPa·cm⁶/mol²].
constexpr double kFiniteAttraction = 1e150;

}  // namespace

double PengRobinsonPressure(double T, double V, double a, double b)
{
    return (R * T) / (V - b) - a / (V * (V + b) + b * (V - b));
}

double AttractionDenominator(double V, double b)
{
    return V * V + 2.0 * b * V - b * b;
}

double AttractionLog(double V, double b)
{
    const double sqrt8 = std::sqrt(8.0);
    return std::log((2.0 * V + (2.0 - sqrt8) * b) / (2.0 * V + (2.0 + sqrt8) * b));
}

namespace {

bool HasCriticalConstants(SpeciesIndex i) { return Pcrit[i] > 0.0 && Tcrit[i] > 0.0; }

// Ωa·R²·Tc²/Pc: the attraction parameter of species i at its critical
// point [MPa·cm⁶/mol²].
double CriticalAttraction(SpeciesIndex i) { return OmegaA() * R * R * Tcrit[i] * Tcrit[i] / Pcrit[i]; }

// √(T/Tc) of species i, taken as 0 below 0 K (a start point of the
// temperature inversion at negative pressure), so a stays finite there.
double ReducedRoot(SpeciesIndex i, double T)
{
    const double t = T / Tcrit[i];
    return std::sqrt(t < 0.0 ? 0.0 : t);
}

// s = 1 + κ(1 − √(T/Tc)), with a_ii = a_c·s².
double TemperatureFactor(SpeciesIndex i, double root) { return 1.0 + Kappa(Acentric[i]) * (1.0 - root); }

}  // namespace

double PureAttraction(SpeciesIndex i, double T)
{
    if (!HasCriticalConstants(i)) return 0.0;
    const double s = TemperatureFactor(i, ReducedRoot(i, T));
    return CriticalAttraction(i) * s * s;
}

double PureAttractionSlope(SpeciesIndex i, double T)
{
    if (!HasCriticalConstants(i)) return 0.0;
    const double root = ReducedRoot(i, T);
    const double s = TemperatureFactor(i, root);
    // ds/dT = −κ/(2·Tc·√(T/Tc)), so d(a_c·s²)/dT = −a_c·κ·s/(Tc·√(T/Tc)).
    return (-(CriticalAttraction(i) * Kappa(Acentric[i])) / Tcrit[i]) * s / root;
}

double PureCoVolume(SpeciesIndex i)
{
    return Pcrit[i] > 0.0 ? OmegaB() * R * Tcrit[i] / Pcrit[i] : 0.0;
}

bool FiniteAttraction(double aii) { return std::fabs(aii) <= kFiniteAttraction; }

void AttractionPairs(double aii, const double* ajj, const double* kij, int count, bool finite, double* out)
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

PengRobinsonFluid::PengRobinsonFluid(const PresentSpecies& species, double T) : species_(species), T_(T)
{
    const int n = Count();
    std::array<double, kSpeciesCount> diagonal{};
    for (int p = 0; p < n; ++p) {
        diagonal[p] = PureAttraction(species_[p], T);
        b_[p] = PureCoVolume(species_[p]);
        if (!FiniteAttraction(diagonal[p])) finite_ = false;
    }
    std::array<double, kSpeciesCount> k{};
    for (int p = 0; p < n; ++p) {
        a_[p][p] = diagonal[p];
        for (int q = p + 1; q < n; ++q) k[q] = kij[species_[p]][species_[q]];
        AttractionPairs(diagonal[p], &diagonal[p + 1], &k[p + 1], n - p - 1, finite_, &a_[p][p + 1]);
        for (int q = p + 1; q < n; ++q) a_[q][p] = a_[p][q];
    }
}

PengRobinsonFluid::PengRobinsonFluid(const PresentSpecies& species, double T, const PairTable& a,
                                     const SpeciesTable& b)
    : species_(species), T_(T)
{
    const int n = Count();
    for (int p = 0; p < n; ++p) {
        const auto& row = a[species_[p]];
        for (int q = 0; q < n; ++q) a_[p][q] = row[species_[q]];
        b_[p] = b[species_[p]];
        if (!FiniteAttraction(a_[p][p])) finite_ = false;
    }
}

double PengRobinsonFluid::AttractionOf(const double* w) const
{
    const int n = Count();
    double a = 0.0;
    for (int p = 0; p < n; ++p)
        for (int q = 0; q < n; ++q) a = a + (w[p] * w[q]) * a_[p][q];
    return a;
}

namespace {

template <class Weight, class CoVolume>
double CoVolumeSum(int count, Weight w, CoVolume b)
{
    double sum = 0.0;
    for (int p = 0; p < count; ++p) sum = sum + w(p) * b(p);
    return sum;
}

}  // namespace

double PengRobinsonFluid::CoVolumeOf(const double* w) const
{
    return CoVolumeSum(Count(), [w](int p) { return w[p]; }, [this](int p) { return b_[p]; });
}

double CoVolumeOf(const PresentSpecies& species, const Composition& x, const SpeciesTable& b)
{
    return CoVolumeSum(species.Count(), [&](int p) { return x[species[p]]; }, [&](int p) { return b[species[p]]; });
}

std::array<double, kSpeciesCount> PengRobinsonFluid::AttractionSums(const double* w) const
{
    // Row q of the table holds a_qp for every p (it is symmetric to the
    // bit), so all S_p grow together, each adding its terms in q order.
    std::array<double, kSpeciesCount> S{};
    const int n = Count();
    for (int q = 0; q < n; ++q) {
        const double weight = 2.0 * w[q];
        const auto& row = a_[q];
        for (int p = 0; p < n; ++p) S[p] = S[p] + weight * row[p];
    }
    return S;
}

MixtureSums PengRobinsonFluid::Sums(const double* w) const
{
    return {AttractionOf(w), CoVolumeOf(w), AttractionSums(w)};
}

MixtureSums PengRobinsonFluid::SumsByRows(const double* w) const
{
    MixtureSums m{0.0, CoVolumeOf(w), AttractionSums(w)};
    double twiceA = 0.0;
    for (int p = 0; p < Count(); ++p) twiceA += w[p] * m.S[p];
    m.a = 0.5 * twiceA;
    return m;
}

bool PengRobinsonFluid::LnFugacityCoefficients(const MixtureSums& m, double P, double V, double* lnPhi) const
{
    const double a = m.a, b = m.b, T = T_;
    if (!(P > 0.0) || !(T > 0.0) || !(V > b)) return false;

    const double sqrt8 = std::sqrt(8.0);
    const double Z = (P * V) / (R * T);
    const double D = AttractionDenominator(V, b);
    const double L = AttractionLog(V, b);

    // Every factor that does not depend on the species is formed once, in the
    // grouping the per-species formula gives it, so each ln φ_p keeps its bits.
    const double twoA = 2.0 * a;
    const double attractionScale = sqrt8 * b;
    const double volumeScale = 4.0 * b * D;
    const double logScale = 4.0 * b * b * sqrt8;
    const double RT = R * T;
    const double logVolumeRatio = std::log(V / (V - b));
    const double logZ = std::log(Z);

    for (int p = 0; p < Count(); ++p) {
        const double bi = b_[p];
        const double logTerm = twoA * bi * L / logScale;
        double Q = m.S[p] * L / attractionScale;
        Q = Q - twoA * bi * (V - b) / volumeScale;
        Q = Q - logTerm;
        Q = Q - twoA * bi * (V + b) / volumeScale;
        Q = Q - logTerm;

        double ln = logVolumeRatio;
        ln = ln + bi / (V - b);
        ln = ln + Q / RT;
        lnPhi[p] = ln - logZ;
    }
    return true;
}

}  // namespace Globals
