#include "engine/core/Mixture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Constants.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/PengRobinson.h"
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

// The full table a_ij at the temperature of its last fill: it depends on T
// alone once CriticalValues has loaded the species tables, and the same
// temperature is asked for again and again (a root, then its fugacities).
struct AttractionTableAt {
    bool filled = false;
    std::uint64_t temperatureBits = 0;
    bool finite = true;
    PairTable a{};
};

AttractionTableAt& TableCache()
{
    static AttractionTableAt cache;
    return cache;
}

std::uint64_t BitsOf(double v)
{
    std::uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

}  // namespace

void FillCoVolumes()
{
    // b_i depends on the species tables alone, which CriticalValues always
    // loads with the same numbers.
    static const SpeciesTable coVolumes = [] {
        SpeciesTable b{};
        for (int i = 0; i < kSpeciesCount; ++i) b[i] = PureCoVolume(i);
        return b;
    }();
    bp = coVolumes;
}

const MixtureSums& CompositionFluid::Sums() const
{
    if (!haveSums_) {
        sums_.S = fluid_->AttractionSums(w_.data());
        haveSums_ = true;
    }
    return sums_;
}

const CompositionFluid& FluidOf(const Composition& x, double T)
{
    CriticalValues();
    FillCoVolumes();
    AttractionTableAt& table = TableCache();
    const bool tableAtT = table.filled && table.temperatureBits == BitsOf(T);
    // The last composition and temperature asked for: a root and then its
    // fugacities are asked of the same one.
    static CompositionFluid last;
    if (tableAtT && last.filled_ && std::memcmp(last.x_.data(), x.data(), sizeof x) == 0 &&
        BitsOf(last.T_) == BitsOf(T)) {
        ap = table.a;
        return last;
    }

    std::array<double, kSpeciesCount> diagonal{};
    bool finite = table.finite;
    if (!tableAtT) {
        finite = true;
        PureAttractions(T, diagonal);
        for (int i = 0; i < kSpeciesCount; ++i) {
            table.a[i][i] = diagonal[i];
            if (!FiniteAttraction(diagonal[i])) finite = false;
        }
    }
    // A zero fraction's terms are ±0, and a sum that starts from +0 never
    // becomes −0, so leaving them out changes no bit of the sums, while the
    // table and the fractions are finite; otherwise all 441 terms count.
    const PresentSpecies nonZero = PresentSpecies::NonZero(x);
    PengRobinsonFluid& fluid =
        last.fluid_.emplace(finite && nonZero.Finite() ? nonZero : PresentSpecies::All(), T, bp);
    last.w_ = FractionsOf(fluid, x);
    const double* w = last.w_.data();

    // Row i of the sum a is added once row i of the table is complete (its
    // left part came from the earlier rows) and the square roots of row
    // i + 1 are under way, so the serial sum runs beside them; the copy of
    // the row into ap and the term of b (CoVolumeOf's, in its order) ride
    // along in the same shadow.
    // The left part of a row is the column above its diagonal, formed with
    // the earlier rows.
    const auto fillPairs = [&table, &diagonal, finite](int i) {
        auto& row = table.a[i];
        AttractionPairs(diagonal[i], &diagonal[i + 1], &kij[i][i + 1], kSpeciesCount - 1 - i, finite, &row[i + 1]);
        for (int j = 0; j < i; ++j) row[j] = table.a[j][i];
    };
    double a = 0.0, b = 0.0;
    int p = 0;
    if (!tableAtT) fillPairs(0);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!tableAtT && i + 1 < kSpeciesCount) fillPairs(i + 1);
        ap[i] = table.a[i];
        if (p == fluid.Count() || fluid.Species(p) != i) continue;
        a = fluid.ReadRowAddingTerms(p, table.a[i], a, w);
        b = b + w[p] * fluid.CoVolume(p);
        ++p;
    }
    table.filled = true;
    table.temperatureBits = BitsOf(T);
    table.finite = finite;

    last.sums_ = MixtureSums{};
    last.sums_.a = a;
    last.sums_.b = b;
    last.haveSums_ = false;
    last.x_ = x;
    last.T_ = T;
    last.filled_ = true;
    return last;
}

std::array<double, kSpeciesCount> FractionsOf(const PengRobinsonFluid& fluid, const Composition& x)
{
    std::array<double, kSpeciesCount> w{};
    for (int p = 0; p < fluid.Count(); ++p) w[p] = x[fluid.Species(p)];
    return w;
}

MixtureParameters ParametersAt(const Composition& x, double T)
{
    const CompositionFluid& fluid = FluidOf(x, T);
    return {fluid.Attraction(), fluid.CoVolume()};
}

double aMixture(const Composition& x, double T) { return ParametersAt(x, T).a; }

double bMixture(const Composition& x)
{
    CriticalValues();
    FillCoVolumes();
    const PresentSpecies nonZero = PresentSpecies::NonZero(x);
    return CoVolumeOf(nonZero.Finite() ? nonZero : PresentSpecies::All(), x, bp);
}

double Pressure(const Composition& x, double T, double V)
{
    // At or below the co-volume there is no state, and ap is left alone.
    const double b = bMixture(x);
    if (b < V) return PengRobinsonPressure(T, V, aMixture(x, T), b);
    return 0.0;
}

namespace {

// The temperature inversion: at most this many secant steps, each ending
// the search once it moves T by less than 1e-12 of itself (the secant then
// sits on the root to rounding) or grows past 1e300 K (no root ahead); a
// result counts where the pressure there gives back P to 1e-9 of the size
// of the equation's terms, far above rounding and far below any error a
// window would show.
constexpr int kTemperatureSteps = 500;
constexpr double kTemperatureStepTolerance = 1e-12;
constexpr double kTemperatureRunaway = 1e300;
constexpr double kTemperatureResidual = 1e-9;

}  // namespace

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

    for (int n = 0; n < kTemperatureSteps; ++n) {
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
        if (std::fabs(dT) > kTemperatureRunaway) break;
        if (std::fabs(dT / tC) < kTemperatureStepTolerance || fC == 0.0) break;
    }
    // A vanishing step alone proves nothing: below the co-volume the residual is
    // P at every temperature, and at huge pressures T + 10 K rounds back to T.
    // The result is a solution only where the pressure there gives back P, to
    // 1e-9 of the size of the equation's terms.
    if (converged)
        *converged = V > b && std::isfinite(tC) && tC > 0.0 &&
                     std::fabs(fC) <= kTemperatureResidual * (std::fabs(P) + R * tC / (V - b));
    return tC;
}

double dadT(const Composition& x, double T)
{
    SpeciesTable aPrime{};
    CriticalValues();
    for (int i = 0; i < kSpeciesCount; ++i) {
        ap[i][i] = PureAttraction(i, T);
        aPrime[i] = PureAttractionSlope(i, T);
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
