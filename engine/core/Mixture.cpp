#include "engine/core/Mixture.h"

#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Constants.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/State.h"

namespace Globals {

double PengRobinsonX()
{
    static const double X =
        std::pow(4.0 + std::sqrt(8.0), 1.0 / 3.0) + std::pow(4.0 - std::sqrt(8.0), 1.0 / 3.0);
    return X;
}

double PseudoCriticalVolume(double b) { return (1.0 + PengRobinsonX()) * b; }

double OmegaA()
{
    static const double omegaA = [] {
        const double X = PengRobinsonX();
        const double n = X * X + 4.0 * X + 2.0;
        return n * n * (X * X - 2.0) / (4.0 * X * X * X * X * ((X + 2.0) * (X + 2.0)));
    }();
    return omegaA;
}

double OmegaB()
{
    static const double omegaB = [] {
        const double X = PengRobinsonX();
        return (X * X - 2.0) / (2.0 * X * X * (X + 2.0));
    }();
    return omegaB;
}

namespace {

// κ of the Peng-Robinson temperature function from the acentric factor.
double Kappa(double omega)
{
    return (0.37464 + 1.54226 * omega) - 0.26992 * omega * omega;
}

// Attraction parameter of species i at its critical point [MPa·cm⁶/mol²].
double CriticalAttraction(int i)
{
    return OmegaA() * R * R * Tcrit[i] * Tcrit[i] / Pcrit[i];
}

bool HasCriticalConstants(int i)
{
    return Pcrit[i] > 0.0 && Tcrit[i] > 0.0;
}

// Largest a_ii for which every product a_ii·a_jj, and so every a_ij, is
// finite [MPa·cm⁶/mol²].
constexpr double kFiniteAttraction = 1e150;

// a_ii at T [K] of species i, which has its critical constants.
double PureAttraction(int i, double T)
{
    // Below 0 K (a start point of the temperature inversion at negative
    // pressure) √(T/Tc) is taken as 0, so a stays finite there.
    const double t = T / Tcrit[i];
    const double s = 1.0 + Kappa(Acentric[i]) * (1.0 - std::sqrt(t < 0.0 ? 0.0 : t));
    return CriticalAttraction(i) * s * s;
}

// Writes a_ii at T for every species; true when all are finite and small
// enough that every a_ij is finite too.
bool FillAttractionDiagonal(double T)
{
    int i = 0;
#if defined(__SSE2__)
    // Two species at a time through the same operations as PureAttraction.
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0), vT = _mm_set1_pd(T);
    const __m128d omegaRR = _mm_set1_pd(OmegaA() * R * R);
    for (; i + 1 < kSpeciesCount && HasCriticalConstants(i) && HasCriticalConstants(i + 1); i += 2) {
        const __m128d Tc = _mm_loadu_pd(&Tcrit[i]), omega = _mm_loadu_pd(&Acentric[i]);
        const __m128d t = _mm_div_pd(vT, Tc);
        const __m128d root = _mm_sqrt_pd(_mm_andnot_pd(_mm_cmplt_pd(t, zero), t));
        const __m128d kappa = _mm_sub_pd(_mm_add_pd(_mm_set1_pd(0.37464), _mm_mul_pd(_mm_set1_pd(1.54226), omega)),
                                         _mm_mul_pd(_mm_mul_pd(_mm_set1_pd(0.26992), omega), omega));
        const __m128d s = _mm_add_pd(one, _mm_mul_pd(kappa, _mm_sub_pd(one, root)));
        const __m128d ac = _mm_div_pd(_mm_mul_pd(_mm_mul_pd(omegaRR, Tc), Tc), _mm_loadu_pd(&Pcrit[i]));
        double pair[2];
        _mm_storeu_pd(pair, _mm_mul_pd(_mm_mul_pd(ac, s), s));
        ap[i][i] = pair[0];
        ap[i + 1][i + 1] = pair[1];
    }
#endif
    for (; i < kSpeciesCount; ++i) ap[i][i] = HasCriticalConstants(i) ? PureAttraction(i, T) : 0.0;

    bool finite = true;
    for (i = 0; i < kSpeciesCount; ++i)
        if (!(std::fabs(ap[i][i]) <= kFiniteAttraction)) finite = false;
    return finite;
}

// Writes a_ij = a_ji for j > i from the diagonal; each pair's square root is
// taken once, and on the diagonal √(a_ii·a_ii) is a_ii itself.
void FillAttractionRow(int i, const std::array<double, kSpeciesCount>& diagonal, bool finite)
{
    double* row = ap[i].data();
    int j = i + 1;
#if defined(__SSE2__)
    // Two square roots at a time; sqrtpd rounds each lane exactly as the
    // scalar square root does, and the products are the same products.
    if (finite) {
        const __m128d aii = _mm_set1_pd(diagonal[i]);
        const __m128d one = _mm_set1_pd(1.0);
        for (; j + 1 < kSpeciesCount; j += 2) {
            const __m128d root = _mm_sqrt_pd(_mm_mul_pd(aii, _mm_loadu_pd(&diagonal[j])));
            _mm_storeu_pd(row + j, _mm_mul_pd(_mm_sub_pd(one, _mm_loadu_pd(&kij[i][j])), root));
        }
    }
#endif
    for (; j < kSpeciesCount; ++j) row[j] = (1.0 - kij[i][j]) * std::sqrt(diagonal[i] * diagonal[j]);
    for (j = i + 1; j < kSpeciesCount; ++j) ap[j][i] = row[j];
}

}  // namespace

MixtureSpecies::MixtureSpecies(const Composition& x)
{
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!std::isfinite(x[i])) finite_ = false;
        if (x[i] != 0.0) index_[static_cast<std::size_t>(count_++)] = i;
    }
}

double FillAttractionTable(const Composition& x, const MixtureSpecies& species, double T, bool* finiteTable)
{
    const bool finite = FillAttractionDiagonal(T);
    if (finiteTable) *finiteTable = finite;
    std::array<double, kSpeciesCount> diagonal;
    for (int i = 0; i < kSpeciesCount; ++i) diagonal[i] = ap[i][i];

    // Row i of the sum is added once row i of the table is complete (its left
    // part came from the earlier rows) and the square roots of row i + 1 are
    // under way, so the serial sum runs beside them. The order of the terms
    // is row by row, column by column, as ever.
    const bool skipZeros = finite && species.Finite();
    const int n = species.Count();
    double a = 0.0;
    int p = 0;
    FillAttractionRow(0, diagonal, finite);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (i + 1 < kSpeciesCount) FillAttractionRow(i + 1, diagonal, finite);
        if (!skipZeros) {
            for (int j = 0; j < kSpeciesCount; ++j) a = a + (x[i] * x[j]) * ap[i][j];
            continue;
        }
        // The terms of a zero fraction are ±0, and a sum that starts from +0
        // never becomes −0, so leaving them out changes no bit of the sum.
        if (p == n || species[p] != i) continue;
        for (int q = 0; q < n; ++q) {
            const int j = species[q];
            a = a + (x[i] * x[j]) * ap[i][j];
        }
        ++p;
    }
    return a;
}

SpeciesTable AttractionSums(const Composition& x, const SpeciesIndex* species, int count)
{
    SpeciesTable S{};
    int p = 0;
#if defined(__SSE2__)
    // Two sums at a time, the same products and additions in each lane.
    constexpr int kPairs = kSpeciesCount / 2;
    __m128d sums[kPairs];
    for (int t = 0; t < kPairs; ++t) sums[t] = _mm_setzero_pd();
    for (int n = 0; n < count; ++n) {
        const SpeciesIndex c = species[n];
        const __m128d w = _mm_set1_pd(2.0 * x[c]);
        for (int t = 0; t < kPairs; ++t) sums[t] = _mm_add_pd(sums[t], _mm_mul_pd(w, _mm_loadu_pd(&ap[c][2 * t])));
    }
    for (int t = 0; t < kPairs; ++t) _mm_storeu_pd(&S[2 * t], sums[t]);
    p = 2 * kPairs;
#endif
    for (; p < kSpeciesCount; ++p) {
        double sum = 0.0;
        for (int n = 0; n < count; ++n) sum = sum + 2.0 * x[species[n]] * ap[species[n]][p];
        S[p] = sum;
    }
    return S;
}

void FillCoVolumes()
{
    for (int i = 0; i < kSpeciesCount; ++i)
        bp[i] = Pcrit[i] > 0.0 ? OmegaB() * R * Tcrit[i] / Pcrit[i] : 0.0;
}

double CoVolumeOf(const Composition& x, const MixtureSpecies& species)
{
    double b = 0.0;
    if (!species.Finite()) {
        for (int i = 0; i < kSpeciesCount; ++i) b = b + x[i] * bp[i];
        return b;
    }
    for (int p = 0; p < species.Count(); ++p) b = b + x[species[p]] * bp[species[p]];
    return b;
}

MixtureParameters ParametersAt(const Composition& x, double T)
{
    // aMixture then bMixture, with the species tables loaded once: the second
    // load would write the same numbers again.
    CriticalValues();
    MixtureParameters m;
    m.species = MixtureSpecies(x);
    m.a = FillAttractionTable(x, m.species, T, &m.finiteTable);
    FillCoVolumes();
    m.b = CoVolumeOf(x, m.species);
    return m;
}

double aMixture(const Composition& x, double T)
{
    CriticalValues();
    return FillAttractionTable(x, MixtureSpecies(x), T, nullptr);
}

double bMixture(const Composition& x)
{
    CriticalValues();
    FillCoVolumes();
    return CoVolumeOf(x, MixtureSpecies(x));
}

double Pressure(const Composition& x, double T, double V)
{
    const double b = bMixture(x);
    if (b < V) {
        const double a = aMixture(x, T);
        return (R * T) / (V - b) - a / (V * (V + b) + b * (V - b));
    }
    return 0.0;
}

double Temperature(const Composition& x, double P, double V, bool* converged)
{
    const double b = bMixture(x);
    const double tA = P * (V - b) / R;
    const double fA = P - Pressure(x, tA, V);
    const double tB = tA + 10.0;
    const double fB = P - Pressure(x, tB, V);

    double tC, fC, tP, fP;
    if (std::fabs(fA) < std::fabs(fB)) {
        tC = tA, fC = fA, tP = tB, fP = fB;
    } else {
        tC = tB, fC = fB, tP = tA, fP = fA;
    }
    double dT = (tC - tP) / 2.0;

    for (int n = 0; n < 500; ++n) {
        if (fC == fP && fC != 0.0) {
            dT = tC == tP ? 2.0 * dT : (tC - tP) / 2.0;
        } else {
            dT = 0.5 * (tP - tC) * fC / (fC - fP);
        }
        tP = tC;
        fP = fC;
        tC = tC + dT;
        if (!(tC > 0.0)) tC = (tC - dT) / 2.0;
        fC = P - Pressure(x, tC, V);
        if (std::fabs(dT) > 1e300) break;
        if (std::fabs(dT / tC) < 1e-12 || fC == 0.0) break;
    }
    // A vanishing step alone proves nothing: below the co-volume the residual is
    // P at every temperature, and at huge pressures T + 10 K rounds back to T.
    // The result is a solution only where the pressure there gives back P, to
    // 1e-9 of the size of the equation's terms.
    if (converged)
        *converged = V > b && std::isfinite(tC) && tC > 0.0 &&
                     std::fabs(fC) <= 1e-9 * (std::fabs(P) + R * tC / (V - b));
    return tC;
}

double dadT(const Composition& x, double T)
{
    SpeciesTable aPrime{};
    CriticalValues();
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (HasCriticalConstants(i)) {
            const double ac = CriticalAttraction(i);
            const double kappa = Kappa(Acentric[i]);
            const double root = std::sqrt(T / Tcrit[i]);
            const double s = 1.0 + kappa * (1.0 - root);
            ap[i][i] = (ac * s) * s;
            // ds/dT = −κ/(2·Tc·√(T/Tc)), so d(a_c·s²)/dT = −a_c·κ·s/(Tc·√(T/Tc)).
            aPrime[i] = (-(ac * kappa) / Tcrit[i]) * s / root;
        } else {
            ap[i][i] = 0.0;
            aPrime[i] = 0.0;
        }
    }
    double sum = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        for (int j = 0; j < kSpeciesCount; ++j) {
            if (!(x[j] > 0.0) || !(ap[i][i] > 0.0) || !(ap[j][j] > 0.0)) continue;
            const double k = InteractionParameter(i, j);
            sum = sum + (x[i] * x[j] * (1.0 - k)) * (ap[i][i] * aPrime[j] + ap[j][j] * aPrime[i]) /
                            (2.0 * std::sqrt(ap[i][i] * ap[j][j]));
        }
    }
    return sum;
}

}  // namespace Globals
