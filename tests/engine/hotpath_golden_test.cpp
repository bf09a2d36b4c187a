// The equation-of-state hot path (Volume, VolumeChoice, Fugacities, the
// mixture parameters) and the Helmholtz-energy Hessian with its derivatives
// give the very same bits as the plain evaluation they replaced, over tables
// of states, and leave the same shared tables behind whatever the order of
// calls.

#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

// FNV-1a over the bit patterns of a run of doubles: equal hashes mean equal
// bits, the sign of zero included. Every NaN counts as one: its sign and
// payload are no number a user sees, and they differ between optimisation
// levels of the same code.
std::uint64_t Bits(const double* v, std::size_t n, std::uint64_t h = 1469598103934665603ULL)
{
    for (std::size_t k = 0; k < n; ++k) {
        std::uint64_t u = 0x7ff8000000000000ULL;
        if (!std::isnan(v[k])) std::memcpy(&u, &v[k], sizeof u);
        for (int byte = 0; byte < 8; ++byte) {
            h ^= (u >> (8 * byte)) & 0xffu;
            h *= 1099511628211ULL;
        }
    }
    return h;
}

template <typename Table>
std::uint64_t Bits(const Table& t)
{
    return Bits(t.data(), t.size());
}

std::uint64_t PairBits(const PairTable& t)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (const auto& row : t) h = Bits(row.data(), row.size(), h);
    return h;
}

// The bits of a matrix's elements, row by row.
std::uint64_t MatrixBits(const Matrix& M)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (int r = 0; r < M.Order(); ++r)
        for (int c = 0; c < M.Order(); ++c) {
            const double v = M(r, c);
            h = Bits(&v, 1, h);
        }
    return h;
}

// Mixtures of 1, 2, 10 and 21 species, a pure fluid with a negative and a
// zero fraction beside it, and a mixture with a fraction that is no number.
Composition GoldenMixture(int k)
{
    switch (k) {
    case 0: return Pure(CH4);
    case 1: return Mix({{CO2, 0.3}, {CH4, 0.7}});
    case 2: return TenSpecies();
    case 3: return AllSpecies();
    case 4: return Mix({{nC7H16, 1.05}, {H2O, -0.05}, {CO2, 0.0}});
    default: return Mix({{CO2, 0.3}, {CH4, 0.7}, {N2, std::numeric_limits<double>::quiet_NaN()}});
    }
}
constexpr int kGoldenMixtures = 6;

// Window temperatures and pressures: gas-like, liquid-like and three-root
// states, the standard state, low and high pressure, and the edges P = 0,
// P < 0, T = 0 and temperatures that are no finite number.
const double kGoldenT[] = {0.0,   120.0, 150.0, 200.0, 250.0, 273.15, 280.0, 298.15, 350.0, 500.0, 1000.0,
                           1e200, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
const double kGoldenP[] = {-1.0, 0.0, 0.001, 0.1, 1.0, 2.0, 5.0, 20.0, 50.0};

constexpr int kValues = 14;
constexpr int kHashes = 7;

struct GoldenRow {
    double v[kValues];
    std::uint64_t h[kHashes];
};

// One state: roots, both choices, fugacities on both, the mixture
// parameters, pressure and temperature at the vapour-like root, and the
// shared tables each call left behind.
GoldenRow Evaluate(const Composition& x, double T, double P)
{
    GoldenRow row{};
    const RootTable roots = Volume(x, T, P);
    for (int k = 0; k < 3; ++k) {
        row.v[k] = roots[0][k];
        row.v[3 + k] = roots[1][k];
    }
    row.v[6] = roots.coVolume;
    RootTable gas = roots, liquid = roots;
    row.v[7] = VolumeChoice(gas, 0);
    row.v[8] = VolumeChoice(liquid, 2);
    const SpeciesTable fGas = Fugacities(x, T, P, row.v[7]);
    row.h[0] = Bits(fGas) ^ (Bits(Coefficient) * 3);
    row.h[1] = Bits(&gas[0][0], 3) ^ (Bits(&liquid[0][0], 3) * 3);
    const SpeciesTable fLiquid = Fugacities(x, T, P, row.v[8]);
    row.h[2] = Bits(fLiquid) ^ (Bits(Coefficient) * 3);
    row.h[3] = PairBits(ap);
    row.h[4] = Bits(bp);
    row.h[5] = Bits(Tcrit) ^ (Bits(Pcrit) * 3) ^ (Bits(Vcrit) * 5) ^ (Bits(Acentric) * 7) ^ (Bits(Ttrip) * 11);
    row.v[9] = aMixture(x, T);
    row.v[10] = bMixture(x);
    row.v[11] = Pressure(x, T, row.v[7]);
    bool converged = false;
    row.v[12] = Temperature(x, P, row.v[7] > 0.0 ? row.v[7] : 100.0, &converged);
    row.v[13] = converged ? 1.0 : 0.0;
    row.h[6] = PairBits(ap) ^ (Bits(bp) * 3);
    return row;
}

// Recorded from the plain evaluation (one pass over all 21 species in every
// call, no grouping of the species present) in this order:
// mixture, then temperature, then pressure.
#include "hotpath_golden_values.inc"

// The first four golden mixtures, then one with a trace, a negative and a
// zero fraction.
Composition HessianMixture(int k)
{
    if (k < 4) return GoldenMixture(k);
    return Mix({{CO2, 0.1}, {CH4, 0.6}, {C3H8, 0.299}, {nC7H16, 0.001}, {H2O, -0.01}, {N2, 0.0}});
}
constexpr int kHessianMixtures = 5;
const double kHessianT[] = {150.0, 250.0, 300.0, 500.0};
// Below (√2 − 1)·b the logarithm has no value; between it and b the
// formulas are evaluated as they stand.
const double kHessianVoverB[] = {0.3, 0.5, 1.2, 2.0, 3.0, 10.0};

struct HessianRow {
    std::uint64_t hessian, volumeDerivative, amountDerivative;
};

HessianRow EvaluateHessian(const Composition& x, double T, double V)
{
    const PresentSpecies present(x);
    const int k = present.Count() > 1 ? present[1] : present[0];
    return {MatrixBits(SpinodalMatrix(x, T, V)), MatrixBits(DerivativeMatrix(-1, x, T, V)),
            MatrixBits(DerivativeMatrix(k, x, T, V))};
}

// Recorded from the plain evaluation, in the order mixture, temperature, volume.
const HessianRow kHessianGolden[] = {
#include "hotpath_hessian_values.inc"
};

}  // namespace

TEST(HotPathGolden, SameBitsAsThePlainEvaluation)
{
    StartModule();
    constexpr std::size_t kRows = std::size(kGoldenT) * std::size(kGoldenP) * kGoldenMixtures;
    ASSERT_EQ(std::size(kGolden), kRows);
    std::size_t n = 0;
    for (int k = 0; k < kGoldenMixtures; ++k) {
        const Composition x = GoldenMixture(k);
        for (double T : kGoldenT) {
            for (double P : kGoldenP) {
                SCOPED_TRACE("mixture " + std::to_string(k) + ", T " + std::to_string(T) + " K, P " +
                             std::to_string(P) + " MPa");
                const GoldenRow got = Evaluate(x, T, P);
                const GoldenRow& want = kGolden[n++];
                for (int i = 0; i < kValues; ++i) {
                    if (std::isnan(want.v[i])) {
                        EXPECT_TRUE(std::isnan(got.v[i])) << "value " << i;
                    } else {
                        // Bit equality, the sign of zero included.
                        EXPECT_EQ(Bits(&got.v[i], 1), Bits(&want.v[i], 1))
                            << "value " << i << ": " << got.v[i] << " against " << want.v[i];
                    }
                }
                for (int i = 0; i < kHashes; ++i) EXPECT_EQ(got.h[i], want.h[i]) << "table " << i;
            }
        }
    }
}

// Prints the table in the form of hotpath_golden_values.inc.
TEST(HotPathGolden, DISABLED_PrintTable)
{
    StartModule();
    std::printf("const GoldenRow kGolden[] = {\n");
    for (int k = 0; k < kGoldenMixtures; ++k) {
        const Composition x = GoldenMixture(k);
        for (double T : kGoldenT) {
            for (double P : kGoldenP) {
                const GoldenRow r = Evaluate(x, T, P);
                std::printf("    {{");
                for (int i = 0; i < kValues; ++i) {
                    if (std::isnan(r.v[i]))
                        std::printf("%sstd::numeric_limits<double>::quiet_NaN()", i ? ", " : "");
                    else if (std::isinf(r.v[i]))
                        std::printf("%s%sstd::numeric_limits<double>::infinity()", i ? ", " : "",
                                    r.v[i] < 0 ? "-" : "");
                    else
                        std::printf("%s%a", i ? ", " : "", r.v[i]);
                }
                std::printf("},\n     {");
                for (int i = 0; i < kHashes; ++i) std::printf("%s0x%016" PRIx64 "u", i ? ", " : "", r.h[i]);
                std::printf("}},\n");
            }
        }
    }
    std::printf("};\n");
}

TEST(HotPathGolden, SharedTablesDoNotDependOnEarlierCalls)
{
    // Each call leaves ap, bp, Coefficient and the species tables as a first
    // call would, whatever ran before: a random sequence of calls with
    // different compositions and temperatures, each repeated alone after
    // the tables were spoiled, must read and leave the same bits.
    std::mt19937 gen(13);
    std::uniform_int_distribution<int> mixture(0, kGoldenMixtures - 1), call(0, 5);
    std::uniform_real_distribution<double> temperature(100.0, 600.0), pressure(0.05, 30.0);
    const auto spoil = [] {
        for (auto& row : ap) row.fill(std::numeric_limits<double>::quiet_NaN());
        bp.fill(-1.0);
        Coefficient.fill(-7.0);
        Tcrit.fill(0.0);
        Pcrit.fill(std::numeric_limits<double>::infinity());
    };
    struct Snapshot {
        double result;
        std::uint64_t ap, diagonal, bp, coefficient, species;
    };
    const auto run = [](int kind, const Composition& x, double T, double P) {
        double result = 0.0;
        switch (kind) {
        case 0: {
            RootTable r = Volume(x, T, P);
            result = VolumeChoice(r, 0) + 3.0 * VolumeChoice(r, 2);
            break;
        }
        case 1: {
            RootTable r = Volume(x, T, P);
            const SpeciesTable f = Fugacities(x, T, P, VolumeChoice(r, 2));
            result = static_cast<double>(Bits(f) % 1000003);
            break;
        }
        case 2: result = aMixture(x, T); break;
        case 3: result = bMixture(x); break;
        case 4: result = Pressure(x, T, 2.0 * bMixture(x) + 50.0); break;
        default: result = dadT(x, T); break;
        }
        std::array<double, kSpeciesCount> diagonal{};
        for (int i = 0; i < kSpeciesCount; ++i) diagonal[i] = ap[i][i];
        return Snapshot{result,        PairBits(ap), Bits(diagonal),
                        Bits(bp),      Bits(Coefficient),
                        Bits(Tcrit) ^ (Bits(Pcrit) * 3) ^ (Bits(Acentric) * 5)};
    };

    StartModule();
    for (int step = 0; step < 300; ++step) {
        const int kind = call(gen);
        const Composition x = GoldenMixture(mixture(gen));
        const double T = temperature(gen), P = pressure(gen);
        SCOPED_TRACE("step " + std::to_string(step) + ", call " + std::to_string(kind));
        const Snapshot inSequence = run(kind, x, T, P);
        // The next call of the sequence starts from what this repeat left.
        spoil();
        const Snapshot alone = run(kind, x, T, P);
        EXPECT_EQ(Bits(&inSequence.result, 1), Bits(&alone.result, 1));
        EXPECT_EQ(inSequence.species, alone.species);
        // dadT rewrites only the diagonal of ap; every other call all of
        // ap, Pressure only above the co-volume (2b + 50 is, unless b is no
        // number).
        const bool pressureAboveCoVolume = std::isfinite(bMixture(x));
        if (kind == 5) {
            EXPECT_EQ(inSequence.diagonal, alone.diagonal);
        } else if (kind != 3 && (kind != 4 || pressureAboveCoVolume)) {
            EXPECT_EQ(inSequence.ap, alone.ap);
        }
        if (kind != 2 && kind != 5) {
            EXPECT_EQ(inSequence.bp, alone.bp);
        }
        if (kind == 1) {
            EXPECT_EQ(inSequence.coefficient, alone.coefficient);
        }
    }
}

TEST(HotPathGolden, HessianSameBitsAsThePlainEvaluation)
{
    StartModule();
    ASSERT_EQ(std::size(kHessianGolden), kHessianMixtures * std::size(kHessianT) * std::size(kHessianVoverB));
    std::size_t n = 0;
    for (int k = 0; k < kHessianMixtures; ++k) {
        const Composition x = HessianMixture(k);
        const double b = bMixture(x);
        for (double T : kHessianT) {
            for (double VoverB : kHessianVoverB) {
                SCOPED_TRACE("mixture " + std::to_string(k) + ", T " + std::to_string(T) + " K, V/b " +
                             std::to_string(VoverB));
                const HessianRow got = EvaluateHessian(x, T, VoverB * b);
                const HessianRow& want = kHessianGolden[n++];
                EXPECT_EQ(got.hessian, want.hessian);
                EXPECT_EQ(got.volumeDerivative, want.volumeDerivative);
                EXPECT_EQ(got.amountDerivative, want.amountDerivative);
            }
        }
    }
}

// Prints the rows of hotpath_hessian_values.inc.
TEST(HotPathGolden, DISABLED_PrintHessianTable)
{
    StartModule();
    for (int k = 0; k < kHessianMixtures; ++k) {
        const Composition x = HessianMixture(k);
        const double b = bMixture(x);
        for (double T : kHessianT) {
            for (double VoverB : kHessianVoverB) {
                const HessianRow r = EvaluateHessian(x, T, VoverB * b);
                std::printf("    {0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},\n", r.hessian,
                            r.volumeDerivative, r.amountDerivative);
            }
        }
    }
}
