// The secant rule, the spinodal-temperature search and the critical matrix.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The spinodal search's own rule, on a residual that records where it was
// evaluated.
struct Recorder {
    double (*f)(double);
    std::vector<double>* at;
    double operator()(double x) const
    {
        at->push_back(x);
        return f(x);
    }
};

SecantResult Search(double (*f)(double), double x0, std::vector<double>* at = nullptr)
{
    std::vector<double> scratch;
    return SecantSearch(Recorder{f, at ? at : &scratch}, x0, 0.99 * x0, kSpinodalRule);
}

double DeterminantOfHessian(const Composition& x, double T, double V)
{
    Matrix Q = SpinodalMatrix(x, T, V);
    return Det_LU_Decomposition(Q);
}


#if defined(__SIZEOF_FLOAT128__)
// The Hessian of the Helmholtz energy in quadruple precision, from the energy
// itself (the header's A(T, V, n) at n = x, N = 1), with its own derivatives
// of ψ = ln((2V + (2 − √8)B)/(2V + (2 + √8)B))/(√8·B) and its own
// elimination. Only a_ij and b_i come from the engine. Near the co-volume the
// doubles lose (b/(V − b))²·1e-16 of the determinant; 113 bits keep it to
// far below the digits a search reports.
using Quad = __float128;

Quad QuadHessianDeterminant(const Composition& x, double T, double Vd)
{
    aMixture(x, T);
    bMixture(x);
    std::vector<int> present;
    for (int i = 0; i < kSpeciesCount; ++i)
        if (x[i] > 0.0) present.push_back(i);
    const int n = static_cast<int>(present.size());
    Quad B = 0, An = 0;
    std::vector<Quad> S(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) B += Quad(x[present[i]]) * Quad(bp[present[i]]);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) S[i] += 2 * Quad(x[present[j]]) * Quad(ap[present[i]][present[j]]);
    for (int i = 0; i < n; ++i) An += Quad(x[present[i]]) * S[i] / 2;
    const Quad V = Vd, RT = Quad(R) * Quad(T), y = V - B, D = V * V + 2 * V * B - B * B;
    const Quad r8 = sqrtl(8.0L);
    // ψ's rounding in long double touches only the attraction terms, which
    // the repulsion does not swamp.
    const Quad L = logl(static_cast<long double>((2 * V + (2 - r8) * B) / (2 * V + (2 + r8) * B)));
    const Quad psi = L / (r8 * B), psiV = 1 / D, psiVV = -(2 * V + 2 * B) / (D * D);
    const Quad psiVB = -(2 * V - 2 * B) / (D * D), psiB = -V / (B * D) - L / (r8 * B * B);
    const Quad psiBB = 2 * V / (B * B * D) + 2 * V * (V - B) / (B * D * D) + 2 * L / (r8 * B * B * B);
    std::vector<std::vector<Quad>> Q(static_cast<std::size_t>(n), std::vector<Quad>(static_cast<std::size_t>(n)));
    Q[0][0] = RT / (y * y) + An * psiVV;
    for (int p = 1; p < n; ++p) {
        const Quad bi = bp[present[p]];
        Q[0][p] = Q[p][0] = -RT / y - RT * bi / (y * y) + S[p] * psiV + An * psiVB * bi;
        for (int q = 1; q < n; ++q) {
            const Quad bj = bp[present[q]];
            Q[p][q] = RT * (bi + bj) / y + RT * bi * bj / (y * y) + 2 * Quad(ap[present[p]][present[q]]) * psi +
                      S[p] * psiB * bj + S[q] * psiB * bi + An * psiBB * bi * bj;
        }
        Q[p][p] += RT / Quad(x[present[p]]);
    }
    Quad det = 1;
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int r = k + 1; r < n; ++r)
            if ((Q[r][k] < 0 ? -Q[r][k] : Q[r][k]) > (Q[pivot][k] < 0 ? -Q[pivot][k] : Q[pivot][k])) pivot = r;
        if (pivot != k) std::swap(Q[pivot], Q[k]), det = -det;
        det *= Q[k][k];
        for (int r = k + 1; r < n; ++r) {
            const Quad f = Q[r][k] / Q[k][k];
            for (int c = k; c < n; ++c) Q[r][c] -= f * Q[k][c];
        }
    }
    return det;
}
#endif

}  // namespace

TEST(SecantRule, FindsRootsAndCutsSteps)
{
    const SecantResult linear = Search([](double x) { return x - 3.0; }, 2.5);
    EXPECT_EQ(linear.status, SecantStatus::Converged);
    EXPECT_NEAR(linear.last.x, 3.0, 1e-14);

    // Start points (1, −99) and (0.99, −99.01): the second has the larger
    // residual and is current; its secant step of about +99 is cut to +0.099.
    std::vector<double> at;
    const SecantResult far = Search([](double x) { return x - 100.0; }, 1.0, &at);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[2], 0.99 + 0.99 / 10.0);
    EXPECT_EQ(far.status, SecantStatus::Converged);
    EXPECT_NEAR(far.last.x, 100.0, 1e-12);

    // A step towards 0 is cut to −x/10.
    at.clear();
    Search([](double x) { return x - 0.001; }, 1.0, &at);
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[2], 1.0 - 1.0 / 10.0);
}

TEST(SecantRule, ReportsNoRootItDidNotFind)
{
    struct Case {
        std::string name;
        double (*f)(double);
        double x0;
        SecantStatus expected;
        double root;  // where Converged
    };
    const std::vector<Case> cases = {
        // Equal non-zero residuals give the secant no slope: nothing was found
        // at the start point.
        {"flat non-zero residual", [](double) { return 5.0; }, 300.0, SecantStatus::Failed, 0},
        {"zero residual at both start points", [](double) { return 0.0; }, 300.0,
         SecantStatus::Converged, 300.0},
        {"residual not a number at the start", [](double) { return kNaN; }, 300.0, SecantStatus::Failed, 0},
        {"infinite residual at one start point",
         [](double x) { return x == 300.0 ? kInf : x - 250.0; }, 300.0, SecantStatus::Failed, 0},
        {"residual turns undefined on the way",
         [](double x) { return x > 3.2 ? x - 3.0 : kNaN; }, 3.5, SecantStatus::Failed, 0},
        {"start at 0", [](double x) { return x - 3.0; }, 0.0, SecantStatus::Failed, 0},
        {"step of 1e300 or more", [](double x) { return x - 3.0; }, 1e302, SecantStatus::Failed, 0},
        // The residual rounds to exactly 1 once x is below 1e-16: equal
        // residuals 10% apart are no root either.
        {"residual flat on the way", [](double x) { return 1.0 + x; }, 1.0, SecantStatus::Failed, 0},
        // Start residuals −1.5e308 and 1e308: their difference overflows,
        // which must not make the step 0 and the start point a root.
        {"residuals near overflow", [](double x) { return (x - 49.8) / 0.2 * 1e308; }, 50.0,
         SecantStatus::Converged, 49.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SecantResult r = Search(c.f, c.x0);
        EXPECT_EQ(r.status, c.expected);
        if (c.expected == SecantStatus::Converged) {
            EXPECT_NEAR(r.last.x, c.root, 1e-12 * c.root);
        }
    }
}

TEST(SecantRule, ZeroResidualsAtBothStartPointsEndTheFirstPass)
{
    // Step 0, |0/x0| < 1e-20: the first pass converges on the start point
    // itself after three evaluations (x0, 0.99·x0, x0 again).
    std::vector<double> at;
    const SecantResult r = Search([](double) { return 0.0; }, 1000.0, &at);
    EXPECT_EQ(r.status, SecantStatus::Converged);
    EXPECT_EQ(r.passes, 1);
    EXPECT_EQ(r.last.x, 1000.0);
    EXPECT_EQ(at, (std::vector<double>{1000.0, 990.0, 1000.0}));
}

TEST(SecantRule, StopsAfter1001Passes)
{
    // The root e^−1000 is out of reach of steps of a tenth of x, and the
    // residual falls by ln(10/9) per pass, never flat.
    std::vector<double> at;
    const SecantResult r = Search([](double x) { return std::log(x) + 1000.0; }, 1.0, &at);
    EXPECT_EQ(r.status, SecantStatus::Exhausted);
    EXPECT_EQ(r.passes, 1001);
    EXPECT_EQ(at.size(), 1003u);
}

TEST(SpinodalSearch, PureSpeciesAtCriticalVolumeGiveCriticalTemperature)
{
    // The Peng-Robinson critical volume is (1 + X)·b; there the spinodal
    // temperature is T_c and ∂³A/∂V³ = −∂²P/∂V² vanishes as well.
    for (int s : {CH4, CO2, nC10H22, H2O, N2}) {
        SCOPED_TRACE(std::string(SpeciesName(s)));
        const Composition x = Pure(s);
        const double V = (1.0 + PengRobinsonX()) * bMixture(x);
        const double T = SpinDetSolution(x, 1000.0, V);
        // |A_VV| ≤ 1e-12 pins T to about 1e-12 relative; 1e-10 catches any
        // slip in a or b.
        EXPECT_REL(T, Tcrit[s], 1e-10);

        Matrix C = CriticalMatrix(x, T, V);
        ASSERT_EQ(C.Order(), 1);
        EXPECT_EQ(C(0, 0), DerivativeMatrix(-1, x, T, V)(0, 0));
        EXPECT_EQ(Det_LU_Decomposition(C), 0.0);

        // Away from the critical volume neither determinant vanishes.
        Matrix away = CriticalMatrix(x, T, 1.5 * V);
        EXPECT_NE(Det_LU_Decomposition(away), 0.0);
    }
}

TEST(SpinodalSearch, MixturesReachTheSpinodal)
{
    const std::vector<std::pair<std::string, Composition>> mixtures = {
        {"CO2 0.3 + CH4 0.7", Mix({{CO2, 0.3}, {CH4, 0.7}})},
        {"ten species", TenSpecies()},
        {"all species", AllSpecies()},
    };
    for (const auto& [name, x] : mixtures) {
        SCOPED_TRACE(name);
        const double V = 3.0 * bMixture(x);
        const double T = SpinDetSolution(x, 1000.0, V);
        ASSERT_GT(T, 100.0);
        // The determinant changes sign across T: the search found a root, not
        // a point where it stalled.
        const double below = DeterminantOfHessian(x, T * (1.0 - 1e-7), V);
        const double above = DeterminantOfHessian(x, T * (1.0 + 1e-7), V);
        EXPECT_LT(below * above, 0.0) << below << " " << above;
        // The windows' other start temperatures find the same root.
        EXPECT_REL(SpinDetSolution(x, 600.0, V), T, 1e-12);
    }
}

#if defined(__SIZEOF_FLOAT128__)
TEST(SpinodalSearch, NearTheCoVolumeShowsOnlyWhatTheDeterminantResolves)
{
    // Close to b the determinant's rounding grows as (b/(V − b))²: a search
    // that trusts its sign there reports 992.29 K where the fluid is stable
    // (1e-9·b above b), and 180.2602 K where the spinodal is at 180.417 K.
    // Every temperature shown must be where the determinant, taken in
    // quadruple precision, changes sign, within the 1e-6 the search
    // certifies.
    const Composition arEthane = Mix({{Ar, 0.49999975}, {C2H6, 0.49999975}, {C3H8, 5e-7}});
    const Composition carbonDioxide = Mix({{CO2, 0.476190476191}, {N2, 0.47619047619}, {NH3, 0.047619047619}});
    const Composition half = Mix({{CH4, 0.5}, {C2H6, 0.5}});

    const double Va = 30.229985286114996;
    EXPECT_EQ(SpinodalTemperature(arEthane, Va, kSpinodalWindowStarts), 0.0);
    for (double T : {980.0, 992.29, 1005.0}) {
        EXPECT_GT(QuadHessianDeterminant(arEthane, T, Va), 0) << T;
    }

    const double Vb = 25.243922577557719;
    const double Tb = SpinodalTemperature(carbonDioxide, Vb, kSpinodalWindowStarts);
    if (Tb != 0.0) {
        EXPECT_NEAR(Tb, 180.417, 1e-3);
    }

    for (const Composition& x : {arEthane, carbonDioxide, half}) {
        const double b = bMixture(x);
        for (double above : {1e-9, 1e-8, 1e-7, 3e-7, 1e-6, 1e-5, 1e-4, 3e-4, 1e-3, 1e-2, 0.1, 1.0}) {
            SCOPED_TRACE(above);
            const double V = b * (1.0 + above);
            const double T = SpinodalTemperature(x, V, kSpinodalWindowStarts);
            if (T == 0.0) continue;
            const Quad below = QuadHessianDeterminant(x, T * (1.0 - kZeroSignCheck), V);
            const Quad beyond = QuadHessianDeterminant(x, T * (1.0 + kZeroSignCheck), V);
            EXPECT_TRUE((below < 0 && beyond > 0) || (below > 0 && beyond < 0)) << T;
        }
        // Where nothing is in doubt the search finds the spinodal.
        EXPECT_GT(SpinodalTemperature(x, 1.01 * b, kSpinodalWindowStarts), 0.0);
    }
}
#endif

TEST(SpinodalSearch, FailsWithoutAState)
{
    const Composition pair = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const double b = bMixture(pair);
    const Composition half = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    const double bHalf = bMixture(half);
    struct Case {
        std::string name;
        Composition x;
        double T0, V;
    };
    // Each of these comes back as the start temperature from a search that
    // takes a determinant that is not a number as 0, or equal determinants
    // as convergence: none may be shown.
    const std::vector<Case> cases = {
        {"no species present", Composition{}, 1000.0, 100.0},
        {"mixture at V = b", pair, 1000.0, b},
        {"mixture below the domain of the logarithm", pair, 1000.0, 0.3 * b},
        {"pure fluid at V = b", Pure(CH4), 1000.0, bMixture(Pure(CH4))},
        {"start temperature 0", pair, 0.0, 3.0 * b},
        // A negative start steps among negative temperatures, where the
        // determinant has roots of its own.
        {"negative start", pair, -300.0, 3.0 * b},
        {"start not finite", pair, kInf, 3.0 * b},
        // Within about 1e-8·b of the co-volume R·T/(V − b)² swamps every
        // other term and the determinant's sign is its rounding: these came
        // back as 698.57 K and 1000 K.
        {"1e-15·b above the co-volume", half, 1000.0, bHalf * (1.0 + 1e-15)},
        {"1e-14·b above the co-volume", half, 1000.0, bHalf * (1.0 + 1e-14)},
        {"1e-8·b above the co-volume", half, 1000.0, bHalf * (1.0 + 1e-8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpinDetSolution(c.x, c.T0, c.V), 0.0);
        if (c.T0 == 1000.0) {
            EXPECT_EQ(SpinodalTemperature(c.x, c.V, kSpinodalWindowStarts), 0.0);
        }
    }
}

TEST(CriticalMatrix, LastRowIsGradientOfHessianDeterminant)
{
    // Gradient of det Q in V and in the amounts of the species after the
    // first, against central differences of the determinant (by cofactor
    // expansion), with the Hessian taken off N = 1.
    const auto det = [](const Composition& n, double T, double V) {
        return LaplaceDeterminant(HessianAtAmounts(n, T, V));
    };
    struct Case {
        std::string name;
        Composition x;
        double T, VoverB;
    };
    const std::vector<Case> cases = {
        {"CO2 0.3 + CH4 0.7", Mix({{CO2, 0.3}, {CH4, 0.7}}), 240.0, 3.0},
        {"three species", Mix({{N2, 0.2}, {CH4, 0.5}, {C2H6, 0.3}}), 200.0, 2.5},
        {"four species with a trace", Mix({{CO2, 0.1}, {CH4, 0.6}, {C3H8, 0.299}, {nC7H16, 0.001}}), 300.0,
         4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double V = c.VoverB * bMixture(c.x);
        const PresentSpecies present(c.x);
        const int m = present.Count() - 1;
        const Matrix Q = SpinodalMatrix(c.x, c.T, V);
        const Matrix C = CriticalMatrix(c.x, c.T, V);
        ASSERT_EQ(C.Order(), m + 1);
        for (int r = 0; r < m; ++r)
            for (int col = 0; col <= m; ++col) EXPECT_EQ(C(r, col), Q(r, col));

        // Central differences of the determinant with Richardson's
        // extrapolation over steps of 1e-3 and 5e-4: good to about 1e-8.
        const auto slope = [](const auto& f, double h) {
            const double full = (f(h) - f(-h)) / (2 * h);
            const double half = (f(h / 2) - f(-h / 2)) / h;
            return (4 * half - full) / 3;
        };
        const double gV = slope([&](double d) { return det(c.x, c.T, V + d); }, 1e-3 * V);
        EXPECT_REL(C(m, 0), gV, 1e-7);
        for (int p = 1; p <= m; ++p) {
            const int i = present[p];
            const double gn = slope(
                [&](double d) {
                    Composition n = c.x;
                    n[i] += d;
                    return det(n, c.T, V);
                },
                1e-3 * c.x[i]);
            EXPECT_REL(C(m, p), gn, 1e-7) << "species " << SpeciesName(i);
        }
    }
}
