#include "engine/core/PengRobinson.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Constants.h"

namespace Globals {

namespace {

// Two doubles that go through each operation together, each lane rounded
// as a double alone would be.
using Lanes = double __attribute__((vector_size(16)));

Lanes LoadLanes(const double* v)
{
    Lanes l;
    std::memcpy(&l, v, sizeof l);
    return l;
}

void StoreLanes(Lanes l, double* v) { std::memcpy(v, &l, sizeof l); }

// κ of the Peng-Robinson temperature function from the acentric factor.
template <class F>
F Kappa(F omega)
{
    return (0.37464 + 1.54226 * omega) - 0.26992 * omega * omega;
}

// The factors of ln φ_p that do not depend on the species.
// The two volume terms read 2a·b_i·(V ∓ b)/volumeScale, with
// volumeScale = 4b·D; their numerators (V ∓ b) are kept here so that a
// volume whose D passes the double range can carry them divided by V.
struct LnPhiFactors {
    double V, b, L, twoA, attractionScale, lowerVolume, upperVolume, volumeScale, logScale, RT, logVolumeRatio,
        logZ;
};

// ln φ of a species of co-volume bi [cm³/mol] and attraction sum S
// [MPa·cm⁶/mol²], for one species (F = double) or two (F = Lanes).
template <class F>
F LnPhiOf(F bi, F S, const LnPhiFactors& k)
{
    const double V = k.V, b = k.b;
    const F logTerm = k.twoA * bi * k.L / k.logScale;
    F Q = S * k.L / k.attractionScale;
    Q = Q - k.twoA * bi * k.lowerVolume / k.volumeScale;
    Q = Q - logTerm;
    Q = Q - k.twoA * bi * k.upperVolume / k.volumeScale;
    Q = Q - logTerm;
    F ln = k.logVolumeRatio + bi / (V - b);
    ln = ln + Q / k.RT;
    return ln - k.logZ;
}

}  // namespace

double PengRobinsonPressure(double T, double V, double a, double b)
{
    return (R * T) / (V - b) - a / (V * (V + b) + b * (V - b));
}

double PengRobinsonPressureSlope(double T, double V, double a, double b)
{
    const double d = V * (V + b) + b * (V - b);
    return -(R * T) / ((V - b) * (V - b)) + a * (2.0 * V + 2.0 * b) / (d * d);
}

double AttractionDenominator(double V, double b)
{
    return V * V + 2.0 * b * V - b * b;
}

double AttractionLog(double V, double b)
{
    // Halving numerator and denominator alike is exact and keeps 2·V from
    // passing the double range for a V near its top.
    const double sqrt8 = std::sqrt(8.0);
    return std::log((V + 0.5 * ((2.0 - sqrt8) * b)) / (V + 0.5 * ((2.0 + sqrt8) * b)));
}

namespace {

bool HasCriticalConstants(SpeciesIndex i) { return Pcrit[i] > 0.0 && Tcrit[i] > 0.0; }

double SquareRoot(double v) { return std::sqrt(v); }
Lanes SquareRoot(Lanes v)
{
#if defined(__SSE2__)
    return _mm_sqrt_pd(v);
#else
    return Lanes{std::sqrt(v[0]), std::sqrt(v[1])};
#endif
}

// Ωa·R² [MPa²·cm⁶·mol⁻²·K⁻²], the leading factor of every a_c, formed
// once: the products below run in the order Ωa·R·R·Tc·Tc, so its rounding is
// theirs.
double OmegaARR()
{
    static const double omegaRR = OmegaA() * R * R;
    return omegaRR;
}

// Ωa·R²·Tc²/Pc: the attraction parameter at the critical point
// [MPa·cm⁶/mol²].
double CriticalAttraction(double Tc, double Pc)
{
    return OmegaARR() * Tc * Tc / Pc;
}

// √(T/Tc), taken as 0 below 0 K (a start point of the temperature inversion
// at negative pressure), so a stays finite there.
template <class F>
F ReducedRoot(F Tc, double T)
{
    const F t = T / Tc;
    return SquareRoot(t < 0.0 ? F{} : t);
}

// s = 1 + κ(1 − √(T/Tc)), with a_ii = a_c·s².
template <class F>
F TemperatureFactor(F kappa, F root)
{
    return 1.0 + kappa * (1.0 - root);
}

// a_ii = a_c·s² at T [K] from a_c and κ, for one species (F = double) or
// two (F = Lanes).
template <class F>
F AttractionFrom(F ac, F kappa, F Tc, double T)
{
    const F s = TemperatureFactor(kappa, ReducedRoot(Tc, T));
    return ac * s * s;
}

// a_c and κ of every species from the built-in data, the numbers
// CriticalValues loads into the species tables, formed once: of a_ii only
// √(T/Tc) and s² depend on T. Species 0..paired − 1 have their critical
// constants.
struct CriticalFactors {
    SpeciesTable Tc{}, ac{}, kappa{};
    std::array<bool, kSpeciesCount> has{};
    int paired = 0;
};

const CriticalFactors& FactorsOfData()
{
    static const CriticalFactors factors = [] {
        CriticalFactors f;
        for (int i = 0; i < kSpeciesCount; ++i) {
            const SpeciesData& d = kSpeciesData[i];
            f.has[i] = d.Pc_MPa > 0.0 && d.Tc_K > 0.0;
            f.Tc[i] = d.Tc_K;
            f.ac[i] = CriticalAttraction(d.Tc_K, d.Pc_MPa);
            f.kappa[i] = Kappa(d.omega);
        }
        while (f.paired < kSpeciesCount && f.has[f.paired]) ++f.paired;
        return f;
    }();
    return factors;
}

}  // namespace

double PureAttraction(SpeciesIndex i, double T)
{
    if (!HasCriticalConstants(i)) return 0.0;
    return AttractionFrom(CriticalAttraction(Tcrit[i], Pcrit[i]), Kappa(Acentric[i]), Tcrit[i], T);
}

void PureAttractions(double T, SpeciesTable& a)
{
    const CriticalFactors& f = FactorsOfData();
    int i = 0;
    for (; i + 1 < f.paired; i += 2)
        StoreLanes(AttractionFrom(LoadLanes(&f.ac[i]), LoadLanes(&f.kappa[i]), LoadLanes(&f.Tc[i]), T), &a[i]);
    for (; i < kSpeciesCount; ++i) a[i] = f.has[i] ? AttractionFrom(f.ac[i], f.kappa[i], f.Tc[i], T) : 0.0;
}

double PureAttractionSlope(SpeciesIndex i, double T)
{
    if (!HasCriticalConstants(i)) return 0.0;
    const double root = ReducedRoot(Tcrit[i], T);
    const double s = TemperatureFactor(Kappa(Acentric[i]), root);
    // ds/dT = −κ/(2·Tc·√(T/Tc)), so d(a_c·s²)/dT = −a_c·κ·s/(Tc·√(T/Tc)).
    return (-(CriticalAttraction(Tcrit[i], Pcrit[i]) * Kappa(Acentric[i])) / Tcrit[i]) * s / root;
}

double PureCoVolume(SpeciesIndex i)
{
    return Pcrit[i] > 0.0 ? OmegaB() * R * Tcrit[i] / Pcrit[i] : 0.0;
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

PengRobinsonFluid::PengRobinsonFluid(const PresentSpecies& species, double T, const SpeciesTable& b)
    : species_(species), T_(T)
{
    for (int p = 0; p < Count(); ++p) b_[p] = b[species_[p]];
}

PengRobinsonFluid::PengRobinsonFluid(const PresentSpecies& species, double T, const PairTable& a,
                                     const SpeciesTable& b)
    : PengRobinsonFluid(species, T, b)
{
    for (int p = 0; p < Count(); ++p) ReadRow(p, a[species_[p]]);
}

double PengRobinsonFluid::AttractionOf(const double* w) const
{
    double a = 0.0;
    for (int p = 0; p < Count(); ++p) a = AddRowTerms(a, w, p);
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
    // bit), so all S_p grow together, each adding its terms in q order; two
    // positions share one operation, with the same rounding in each lane.
    std::array<double, kSpeciesCount> S{};
    const int n = Count();
    const int pairs = n / 2;
    std::array<Lanes, kSpeciesCount / 2> sums{};
    for (int q = 0; q < n; ++q) {
        const double weight = 2.0 * w[q];
        const auto& row = a_[q];
        for (int t = 0; t < pairs; ++t) sums[t] = sums[t] + weight * LoadLanes(&row[2 * t]);
        if (n % 2 != 0) S[n - 1] = S[n - 1] + weight * row[n - 1];
    }
    for (int t = 0; t < pairs; ++t) StoreLanes(sums[t], &S[2 * t]);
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
    LnPhiFactors k;
    k.V = V;
    k.b = b;
    k.L = L;
    k.twoA = 2.0 * a;
    k.attractionScale = sqrt8 * b;
    k.lowerVolume = V - b;
    k.upperVolume = V + b;
    k.volumeScale = 4.0 * b * D;
    if (!std::isfinite(D)) {
        // A dilute gas at a pressure near the bottom of the double range:
        // V² passes its top, and 2a·b_i·V with it. Both volume terms, divided
        // through by V, keep their finite value (about a·b_i/(b·V)).
        k.lowerVolume = (V - b) / V;
        k.upperVolume = (V + b) / V;
        k.volumeScale = 4.0 * b * (V + 2.0 * b - b * (b / V));
    }
    k.logScale = 4.0 * b * b * sqrt8;
    k.RT = R * T;
    k.logVolumeRatio = std::log(V / (V - b));
    k.logZ = std::log(Z);

    int p = 0;
    for (; p + 1 < Count(); p += 2)
        StoreLanes(LnPhiOf(LoadLanes(&b_[p]), LoadLanes(&m.S[p]), k), lnPhi + p);
    if (p < Count()) lnPhi[p] = LnPhiOf(b_[p], m.S[p], k);
    return true;
}

bool PengRobinsonFluid::ReducedLnFugacityCoefficients(const MixtureSums& m, double P, double V, double* lnPhi) const
{
    const double a = m.a, b = m.b, T = T_;
    if (!(P > 0.0) || !(T > 0.0) || !(V > b)) return false;
    const double RT = R * T;
    const double Zm1 = (P * V) / RT - 1.0;
    const double lnZB = std::log(P * (V - b) / RT);
    // −AttractionLog: the same ratio of the attraction integral, turned over.
    const double cL = a / (std::sqrt(8.0) * b * RT) * -AttractionLog(V, b);
    for (int p = 0; p < Count(); ++p) {
        const double rb = b_[p] / b;
        lnPhi[p] = rb * Zm1 - lnZB - cL * (m.S[p] / a - rb);
    }
    return true;
}

}  // namespace Globals
