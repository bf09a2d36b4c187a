// The Helmholtz-energy Hessian and its derivatives give the very same bits
// as the plain evaluation they replaced, over a table of states.

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

// FNV-1a over the bit patterns of a matrix's elements, row by row.
std::uint64_t MatrixBits(const Matrix& M, std::uint64_t h = 1469598103934665603ULL)
{
    for (int r = 0; r < M.Order(); ++r) {
        for (int c = 0; c < M.Order(); ++c) {
            const double v = M(r, c);
            std::uint64_t u = 0;
            std::memcpy(&u, &v, sizeof u);
            for (int byte = 0; byte < 8; ++byte) {
                h ^= (u >> (8 * byte)) & 0xffu;
                h *= 1099511628211ULL;
            }
        }
    }
    return h;
}

Composition HessianMixture(int k)
{
    switch (k) {
    case 0: return Pure(CH4);
    case 1: return Mix({{CO2, 0.3}, {CH4, 0.7}});
    case 2: return TenSpecies();
    case 3: return AllSpecies();
    default: return Mix({{CO2, 0.1}, {CH4, 0.6}, {C3H8, 0.299}, {nC7H16, 0.001}, {H2O, -0.01}, {N2, 0.0}});
    }
}
constexpr int kHessianMixtures = 5;
const double kHessianT[] = {150.0, 250.0, 300.0, 500.0};
// Below (√2 − 1)·b the logarithm has no value; between it and b the
// formulas are evaluated as they stand.
const double kHessianVoverB[] = {0.3, 0.5, 1.2, 2.0, 3.0, 10.0};

struct HessianRow {
    std::uint64_t hessian, volumeDerivative, amountDerivative;
};

HessianRow Evaluate(const Composition& x, double T, double V)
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
                const HessianRow got = Evaluate(x, T, VoverB * b);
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
                const HessianRow r = Evaluate(x, T, VoverB * b);
                std::printf("    {0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u},\n", r.hessian,
                            r.volumeDerivative, r.amountDerivative);
            }
        }
    }
}
