// The Helmholtz-energy Hessian, its derivative matrices and the pair and
// triple derivatives in the amounts, checked against finite differences of
// the Helmholtz energy evaluated here on its own, and against each other.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

using LD = long double;

// Variables of the Helmholtz energy: 0 the volume V [cm³], 1 + i the amount
// n_i [mol] of species i.
constexpr int kVars = 1 + kSpeciesCount;
using Point = std::array<LD, kVars>;

// Helmholtz energy [J] at T [K], from a_ij and b_i as aMixture(·, T) and
// bMixture left them in ap and bp, up to terms linear in the amounts:
//
//   A = R·T·Σ n_i·ln(n_i/V) − N·R·T·ln((V − B)/V)
//       − (A_n/(2√2·B))·ln((V + (1 + √2)·B)/(V + (1 − √2)·B)),
//
// N = Σ n_i, B = Σ n_i·b_i, A_n = Σ Σ n_i·n_j·a_ij. The first term is the
// ideal gas, R·T·Σ n_i·ln(n_i·R·T/(V·P°)) less its part linear in n; the
// others are the residual part ∫_V^∞ (P − N·R·T/V′) dV′ of the Peng-Robinson
// pressure P = N·R·T/(V − B) − A_n/(V² + 2B·V − B²), whose denominator has
// the roots V = (−1 ± √2)·B. Long double, so that third differences keep six
// digits or more.
LD Helmholtz(const Point& z, double T)
{
    const LD V = z[0], RT = static_cast<LD>(R) * T, root2 = std::sqrt(2.0L);
    LD N = 0, B = 0, An = 0, ideal = 0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        const LD ni = z[1 + i];
        if (ni == 0) continue;
        N += ni;
        B += ni * bp[i];
        ideal += ni * std::log(ni / V);
        for (int j = 0; j < kSpeciesCount; ++j) An += ni * z[1 + j] * ap[i][j];
    }
    return RT * ideal - N * RT * std::log((V - B) / V) -
           An / (2 * root2 * B) * std::log((V + (1 + root2) * B) / (V + (1 - root2) * B));
}

// Nested central differences of the Helmholtz energy in the variables dirs
// with the steps h.
LD Central(const Point& z, const std::vector<int>& dirs, std::size_t from, const Point& h, double T)
{
    if (from == dirs.size()) return Helmholtz(z, T);
    const int d = dirs[from];
    Point up = z, down = z;
    up[d] += h[d];
    down[d] -= h[d];
    return (Central(up, dirs, from + 1, h, T) - Central(down, dirs, from + 1, h, T)) / (2 * h[d]);
}

// Mixed partial derivative in the variables dirs: the error of nested
// central differences runs in even powers of a common scale of the steps, so
// Richardson's (4·D(h/2) − D(h))/3 leaves an error of fourth order.
double Difference(const Point& z, const std::vector<int>& dirs, const Point& h, double T)
{
    Point half = h;
    for (LD& v : half) v /= 2;
    return static_cast<double>((4 * Central(z, dirs, 0, half, T) - Central(z, dirs, 0, h, T)) / 3);
}

struct State {
    std::string name;
    Composition x;
    double T;         // [K]
    double VoverB;    // molar volume as a multiple of the co-volume
    double V = 0.0;   // [cm³/mol], set by Prepare
    double b = 0.0;
};

// Fractions add up to one, so the formulas' N = 1 holds.
std::vector<State> States()
{
    return {
        {"pure CH4", Pure(CH4), 190.0, 3.5},
        {"CO2 0.3 + CH4 0.7", Mix({{CO2, 0.3}, {CH4, 0.7}}), 250.0, 5.0},
        {"four species", Mix({{N2, 0.1}, {CO2, 0.2}, {CH4, 0.6}, {C3H8, 0.1}}), 220.0, 3.0},
        {"trace of n-C10H22", Mix({{CH4, 0.899}, {C2H6, 0.1}, {nC10H22, 0.001}}), 300.0, 4.0},
        {"dense, near the co-volume", Mix({{CO2, 0.5}, {H2S, 0.3}, {N2, 0.2}}), 320.0, 1.4},
    };
}

void Prepare(State& s)
{
    s.b = bMixture(s.x);
    s.V = s.VoverB * s.b;
    aMixture(s.x, s.T);
}

Point At(const State& s)
{
    Point z{};
    z[0] = s.V;
    for (int i = 0; i < kSpeciesCount; ++i) z[1 + i] = s.x[i];
    return z;
}

// Steps for the derivative in the variables dirs: a fraction rel of each
// variable's scale of variation, V − b for the volume and (V − b)/b_i for an
// amount (the co-volume term). The ideal-mixing term n_i·ln n_i varies on the
// scale x_i, but it is separable, so it enters only a derivative whose
// directions all name species i; elsewhere the step need only keep n_i > 0.
Point Steps(const State& s, const std::vector<int>& dirs, double rel)
{
    bool oneSpecies = dirs[0] != 0;
    for (int d : dirs) oneSpecies = oneSpecies && d == dirs[0];
    Point h{};
    h[0] = rel * (s.V - s.b);
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(s.x[i] > 0.0)) continue;
        const double coVolume = rel * (s.V - s.b) / bp[i];
        h[1 + i] = oneSpecies ? std::min(rel * s.x[i], coVolume) : std::min(0.1 * s.x[i], coVolume);
    }
    return h;
}

// Variable of matrix index p: the volume, or the p-th present species.
int Variable(const PresentSpecies& present, int p) { return p == 0 ? 0 : 1 + present[p]; }

// Typical size of a derivative in the variables dirs: R·T over V for every
// volume direction, and for amounts R·T·(1 + 1/x_i^(c−1)) when all c ≥ 2 amount
// directions name one species i (the ideal-mixing part), else R·T.
double Scale(const State& s, const std::vector<int>& dirs)
{
    double scale = R * s.T;
    std::vector<int> amounts;
    for (int d : dirs) {
        if (d == 0) scale /= s.V;
        else amounts.push_back(d - 1);
    }
    bool same = amounts.size() >= 2;
    for (int i : amounts) same = same && i == amounts[0];
    if (same) scale *= 1.0 + 1.0 / std::pow(s.x[amounts[0]], static_cast<double>(amounts.size() - 1));
    return scale;
}

}  // namespace

TEST(Hessian, MatchesSecondDifferencesOfHelmholtzEnergy)
{
    for (State s : States()) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const PresentSpecies present(s.x);
        const Matrix Q = SpinodalMatrix(s.x, s.T, s.V);
        ASSERT_EQ(Q.Order(), present.Count());
        aMixture(s.x, s.T);
        bMixture(s.x);
        for (int p = 0; p < Q.Order(); ++p) {
            for (int q = 0; q < Q.Order(); ++q) {
                const std::vector<int> dirs = {Variable(present, p), Variable(present, q)};
                const Point h = Steps(s, dirs, 1e-3);
                const double fd = Difference(At(s), dirs, h, s.T);
                // The differences are good to about 1e-9 of |value| + scale; a
                // lost or mis-signed term moves an element by far more.
                const double err = std::fabs(Q(p, q) - fd) / (std::fabs(fd) + Scale(s, dirs));
                EXPECT_LT(err, 1e-8) << "element " << p << "," << q;
            }
        }
    }
}

TEST(DerivativeMatrix, MatchesThirdDifferencesOfHelmholtzEnergy)
{
    for (State s : States()) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const PresentSpecies present(s.x);
        // k = −1, then every present species, the first one included.
        std::vector<int> ks = {-1};
        for (int p = 0; p < present.Count(); ++p) ks.push_back(present[p]);
        for (int k : ks) {
            SCOPED_TRACE("k = " + std::to_string(k));
            const Matrix dQ = DerivativeMatrix(k, s.x, s.T, s.V);
            ASSERT_EQ(dQ.Order(), present.Count());
            aMixture(s.x, s.T);
            bMixture(s.x);
            for (int p = 0; p < dQ.Order(); ++p) {
                for (int q = 0; q < dQ.Order(); ++q) {
                    const std::vector<int> dirs = {k < 0 ? 0 : 1 + k, Variable(present, p),
                                                   Variable(present, q)};
                    const Point h = Steps(s, dirs, 3e-3);
                    const double fd = Difference(At(s), dirs, h, s.T);
                    // Third differences are good to about 2e-8 of |value| + scale.
                    const double err = std::fabs(dQ(p, q) - fd) / (std::fabs(fd) + Scale(s, dirs));
                    EXPECT_LT(err, 2e-7) << "element " << p << "," << q;
                }
            }
        }
    }
}

TEST(AmountDerivatives, EveryPairAndTripleMatchesThirdDifferences)
{
    // Also those of the first species present, which no matrix shows: for a
    // pure fluid D3(s, s, s) carries the ideal-mixing −R·T/x_s² = −R·T.
    for (State s : States()) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const PresentSpecies present(s.x);
        const HelmholtzPoint point = HelmholtzAt(s.x, s.T, s.V);
        for (int p = 0; p < present.Count(); ++p) {
            for (int q = 0; q < present.Count(); ++q) {
                const int i = present[p], j = present[q];
                const std::vector<int> pair = {0, 1 + i, 1 + j};
                const double fd = Difference(At(s), pair, Steps(s, pair, 3e-3), s.T);
                EXPECT_LT(std::fabs(PairDerivative(point, i, j) - fd) / (std::fabs(fd) + Scale(s, pair)), 2e-7)
                    << "pair " << i << "," << j;
                for (int r = 0; r < present.Count(); ++r) {
                    const int l = present[r];
                    const std::vector<int> triple = {1 + i, 1 + j, 1 + l};
                    const double fd3 = Difference(At(s), triple, Steps(s, triple, 3e-3), s.T);
                    EXPECT_LT(std::fabs(TripleDerivative(point, i, j, l) - fd3) / (std::fabs(fd3) + Scale(s, triple)),
                              2e-7)
                        << "triple " << i << "," << j << "," << l;
                }
            }
        }
    }
    const State pure = States()[0];
    aMixture(pure.x, pure.T);
    const double V = pure.VoverB * bMixture(pure.x);
    const HelmholtzPoint point = HelmholtzAt(pure.x, pure.T, V);
    // A = n·g(V/n) is homogeneous of degree one, the ideal-mixing part
    // included, so at n = 1: ∂³A/∂n³ = −3V²·∂²A/∂V² − V³·∂³A/∂V³.
    const double A_VV = SpinodalMatrix(pure.x, pure.T, V)(0, 0);
    const double A_VVV = DerivativeMatrix(-1, pure.x, pure.T, V)(0, 0);
    const double expected = -3.0 * V * V * A_VV - V * V * V * A_VVV;
    EXPECT_NEAR(TripleDerivative(point, CH4, CH4, CH4), expected,
                1e-12 * (std::fabs(3.0 * V * V * A_VV) + std::fabs(V * V * V * A_VVV) + R * pure.T));
}

TEST(DerivativeMatrix, MatchesDifferencesOfTheHessian)
{
    const auto hessian = fixtures::HessianAtAmounts;
    for (State s : States()) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const PresentSpecies present(s.x);
        std::vector<int> ks = {-1};
        for (int p = 1; p < present.Count(); ++p) ks.push_back(present[p]);
        for (int k : ks) {
            SCOPED_TRACE("k = " + std::to_string(k));
            const Matrix dQ = DerivativeMatrix(k, s.x, s.T, s.V);
            Matrix up, down;
            double h = 0.0;
            if (k < 0) {
                h = 1e-5 * (s.V - s.b);
                up = SpinodalMatrix(s.x, s.T, s.V + h);
                down = SpinodalMatrix(s.x, s.T, s.V - h);
            } else {
                h = 1e-5 * s.x[k];
                Composition nu = s.x, nd = s.x;
                nu[k] += h;
                nd[k] -= h;
                up = hessian(nu, s.T, s.V);
                down = hessian(nd, s.T, s.V);
            }
            for (int p = 0; p < dQ.Order(); ++p) {
                for (int q = 0; q < dQ.Order(); ++q) {
                    const std::vector<int> dirs = {k < 0 ? 0 : 1 + k, Variable(present, p),
                                                   Variable(present, q)};
                    const double fd = (up(p, q) - down(p, q)) / (2 * h);
                    // Central differences of the Hessian with steps of 1e-5 are
                    // good to about 2e-8 of |value| + scale.
                    const double err = std::fabs(dQ(p, q) - fd) / (std::fabs(fd) + Scale(s, dirs));
                    EXPECT_LT(err, 3e-7) << "element " << p << "," << q;
                }
            }
        }
    }
}

TEST(Hessian, PureFluidIsMinusPressureSlope)
{
    // Q = [A_VV] = [−∂P/∂V] and ∂Q/∂V = [−∂²P/∂V²], against the core's pressure.
    const Composition x = Pure(CO2);
    const double T = 280.0, V = 150.0, h = 1e-3;
    const Matrix Q = SpinodalMatrix(x, T, V);
    const Matrix dQ = DerivativeMatrix(-1, x, T, V);
    ASSERT_EQ(Q.Order(), 1);
    ASSERT_EQ(dQ.Order(), 1);
    const double slope = (Pressure(x, T, V + h) - Pressure(x, T, V - h)) / (2 * h);
    const double curvature =
        (Pressure(x, T, V + h) - 2 * Pressure(x, T, V) + Pressure(x, T, V - h)) / (h * h);
    EXPECT_REL(Q(0, 0), -slope, 1e-7);     // difference error ~1e-9 of the slope
    EXPECT_REL(dQ(0, 0), -curvature, 1e-4);  // second difference in doubles: ~1e-6
}

TEST(Hessian, SpeciesNotPresentHaveNoRowButEnterTheMixtureParameters)
{
    // N2 at −0.05 and at 0: no row either way; with −0.05 it still changes a
    // and b, so A_VV = −∂P/∂V of the core's pressure of that composition.
    const double T = 250.0, V = 120.0, h = 1e-3;
    const Composition negative = Mix({{CO2, 0.3}, {CH4, 0.7}, {N2, -0.05}});
    const Composition zero = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const Matrix Qn = SpinodalMatrix(negative, T, V);
    const Matrix Qz = SpinodalMatrix(zero, T, V);
    ASSERT_EQ(Qn.Order(), 2);
    ASSERT_EQ(Qz.Order(), 2);
    const double slope = (Pressure(negative, T, V + h) - Pressure(negative, T, V - h)) / (2 * h);
    EXPECT_REL(Qn(0, 0), -slope, 1e-7);
    EXPECT_GT(std::fabs(Qn(0, 0) - Qz(0, 0)), 1e-3 * std::fabs(Qz(0, 0)));
    // The attraction sums run over the present species only.
    const HelmholtzPoint point = HelmholtzAt(negative, T, V);
    EXPECT_DOUBLE_EQ(point.S[CH4], 2.0 * 0.3 * ap[CH4][CO2] + 2.0 * 0.7 * ap[CH4][CH4]);
    EXPECT_EQ(point.S[N2], 0.0);
    EXPECT_EQ(DerivativeMatrix(-1, negative, T, V).Order(), 2);
    EXPECT_EQ(DerivativeMatrix(CH4, negative, T, V).Order(), 2);
}

TEST(Hessian, TraceSpeciesDiagonalIsIdealMixing)
{
    const Composition x = Mix({{CH4, 0.9}, {C2H6, 0.1 - 1e-9}, {nC10H22, 1e-9}});
    const double T = 300.0;
    const Matrix Q = SpinodalMatrix(x, T, 4.0 * bMixture(x));
    ASSERT_EQ(Q.Order(), 3);
    EXPECT_REL(Q(2, 2), R * T / 1e-9, 1e-6);  // the rest is O(R·T), 1e-9 of it
}

TEST(Hessian, MatricesAreSymmetric)
{
    for (State s : States()) {
        SCOPED_TRACE(s.name);
        Prepare(s);
        const PresentSpecies present(s.x);
        std::vector<Matrix> matrices = {SpinodalMatrix(s.x, s.T, s.V), DerivativeMatrix(-1, s.x, s.T, s.V)};
        for (int p = 0; p < present.Count(); ++p) matrices.push_back(DerivativeMatrix(present[p], s.x, s.T, s.V));
        for (const Matrix& M : matrices)
            for (int p = 0; p < M.Order(); ++p)
                for (int q = 0; q < p; ++q)
                    EXPECT_NEAR(M(p, q), M(q, p), 1e-12 * std::fabs(M(q, p))) << p << "," << q;

        // Each pair and triple is evaluated by its own formula, not copied
        // from a mirror: they agree up to rounding.
        const HelmholtzPoint point = HelmholtzAt(s.x, s.T, s.V);
        for (int p = 0; p < present.Count(); ++p) {
            for (int q = 0; q < present.Count(); ++q) {
                const int i = present[p], j = present[q];
                EXPECT_NEAR(PairDerivative(point, i, j), PairDerivative(point, j, i),
                            1e-12 * std::fabs(PairDerivative(point, i, j)));
                for (int r = 0; r < present.Count(); ++r) {
                    const int l = present[r];
                    const double d = TripleDerivative(point, i, j, l);
                    for (double other : {TripleDerivative(point, i, l, j), TripleDerivative(point, j, i, l),
                                         TripleDerivative(point, j, l, i), TripleDerivative(point, l, i, j),
                                         TripleDerivative(point, l, j, i)})
                        EXPECT_NEAR(other, d, 1e-12 * std::fabs(d));
                }
            }
        }
    }
}

TEST(DerivativeMatrix, SpeciesNotPresentOrOutOfRangeGiveZeroMatrix)
{
    const Composition x = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const double T = 250.0, V = 130.0;
    // N2 is absent; −2, 21 and 1000 name no species at all.
    for (int k : {N2, -2, 21, 1000}) {
        SCOPED_TRACE(k);
        const Matrix M = DerivativeMatrix(k, x, T, V);
        EXPECT_EQ(M, Matrix(2));
    }
    const HelmholtzPoint point = HelmholtzAt(x, T, V);
    EXPECT_EQ(PairDerivative(point, CO2, N2), 0.0);
    EXPECT_EQ(TripleDerivative(point, CO2, CH4, N2), 0.0);
    EXPECT_EQ(TripleDerivative(point, CH4, CH4, 21), 0.0);
}

TEST(StabilityMatrices, NoSpeciesPresentGivesEmptyMatrices)
{
    // As after "clear" in the composition window: no element to hold A_VV.
    StartModule();
    const Composition none{};
    EXPECT_TRUE(SpinodalMatrix(none, 300.0, 100.0).Empty());
    EXPECT_TRUE(DerivativeMatrix(-1, none, 300.0, 100.0).Empty());
    EXPECT_TRUE(DerivativeMatrix(CH4, none, 300.0, 100.0).Empty());
    EXPECT_TRUE(CriticalMatrix(none, 300.0, 100.0).Empty());
    EXPECT_EQ(SpinDetSolution(none, 1000.0, 100.0), 0.0);
    // The mixture parameters were still refreshed, as by every caller.
    EXPECT_GT(bp[CH4], 0.0);
    EXPECT_GT(ap[CH4][CH4], 0.0);
}
