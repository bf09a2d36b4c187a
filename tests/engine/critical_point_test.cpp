// Pseudo-critical conditions, the critical-point search and the analysis
// table, checked against criticality conditions computed here from the
// Helmholtz energy itself.

#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <cmath>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

/// The Peng-Robinson Helmholtz energy [J] of amounts n [mol] in the volume
/// V [cm³] at T [K], up to terms linear in n, in long double:
///   A = R·T·Σ n_i·ln(n_i/V) − N·R·T·ln(1 − B/V)
///       − (A_n/(√8·B))·ln((V + (1 + √2)B)/(V + (1 − √2)B)),
/// with A_n = Σ Σ n_i·n_j·a_ij(T) and B = Σ n_i·b_i from the core's tables.
class Helmholtz {
public:
    Helmholtz(const Composition& x, double T) : T_(T)
    {
        aMixture(x, T);
        bMixture(x);
        for (int i = 0; i < kSpeciesCount; ++i)
            if (x[i] > 0.0) present_.push_back(i);
        for (int i : present_) {
            b_.push_back(bp[i]);
            std::vector<long double> row;
            for (int j : present_) row.push_back(ap[i][j]);
            a_.push_back(row);
        }
    }
    int Size() const { return static_cast<int>(present_.size()); }

    long double operator()(const std::vector<long double>& n, long double V) const
    {
        const long double RT = static_cast<long double>(R) * T_;
        long double N = 0, B = 0, An = 0, ideal = 0;
        for (std::size_t i = 0; i < n.size(); ++i) {
            N += n[i];
            B += n[i] * b_[i];
            ideal += n[i] * std::log(n[i] / V);
            for (std::size_t j = 0; j < n.size(); ++j) An += n[i] * n[j] * a_[i][j];
        }
        const long double s2 = std::sqrt(2.0L);
        return RT * ideal - N * RT * std::log(1.0L - B / V) -
               An / (2.0L * s2 * B) * std::log((V + (1.0L + s2) * B) / (V + (1.0L - s2) * B));
    }

private:
    long double T_;
    std::vector<int> present_;
    std::vector<long double> b_;
    std::vector<std::vector<long double>> a_;
};

/// Criticality at (x, T, V) by the amounts at fixed total volume: the
/// Hessian ∂²A/∂n_i∂n_j has a null vector u, and the cubic form
/// d³A(n + s·u)/ds³ vanishes along it. Returns both as dimensionless
/// measures: the Hessian's last pivot against its diagonal, and the cubic
/// form against its ideal-gas part R·T·Σ |u_i³|/n_i².
struct Criticality {
    double spinodal;
    double cubic;
};

Criticality CriticalityAt(const Composition& x, double T, double V)
{
    const Helmholtz A(x, T);
    const int m = A.Size();
    std::vector<long double> n;
    for (double v : x)
        if (v > 0.0) n.push_back(v);
    const long double h = 1e-6L;
    std::vector<std::vector<long double>> Q(m, std::vector<long double>(m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j) {
            long double sum = 0;
            for (int si : {1, -1})
                for (int sj : {1, -1}) {
                    std::vector<long double> p = n;
                    p[i] += si * h;
                    p[j] += sj * h;
                    sum += si * sj * A(p, V);
                }
            Q[i][j] = sum / (4 * h * h);
        }
    // Null vector: u_m = 1 and the first m − 1 rows solved for the rest by
    // elimination with partial pivoting; the last row's residual Q_m·u is
    // then the pivot that vanishes on the spinodal.
    std::vector<long double> u(m, 0.0L);
    u[m - 1] = 1;
    {
        const int k = m - 1;
        std::vector<std::vector<long double>> M(k, std::vector<long double>(k + 1));
        for (int r = 0; r < k; ++r) {
            for (int c = 0; c < k; ++c) M[r][c] = Q[r][c];
            M[r][k] = -Q[r][k];
        }
        for (int c = 0; c < k; ++c) {
            int best = c;
            for (int r = c + 1; r < k; ++r)
                if (std::fabs(M[r][c]) > std::fabs(M[best][c])) best = r;
            std::swap(M[c], M[best]);
            for (int r = c + 1; r < k; ++r) {
                const long double f = M[r][c] / M[c][c];
                for (int j = c; j <= k; ++j) M[r][j] -= f * M[c][j];
            }
        }
        for (int r = k - 1; r >= 0; --r) {
            long double v = M[r][k];
            for (int c = r + 1; c < k; ++c) v -= M[r][c] * u[c];
            u[r] = v / M[r][r];
        }
    }
    long double pivot = 0;
    for (int c = 0; c < m; ++c) pivot += Q[m - 1][c] * u[c];
    long double norm = 0, diagonal = 0, ideal = 0;
    for (int i = 0; i < m; ++i) {
        norm += u[i] * u[i];
        diagonal = std::fmax(diagonal, std::fabs(Q[i][i]));
    }
    for (long double& v : u) v /= std::sqrt(norm);
    for (int i = 0; i < m; ++i) ideal += R * T * std::fabs(u[i] * u[i] * u[i]) / (n[i] * n[i]);

    const auto g = [&](long double s) {
        std::vector<long double> p = n;
        for (int i = 0; i < m; ++i) p[i] += s * u[i];
        return A(p, V);
    };
    // Central third differences at k and k/2, extrapolated (error O(k⁴)).
    // Each difference carries the rounding of A (some 1e4 J in long double)
    // over k³: at a hundredth of the smallest amount that reached 5e-5 of the
    // ideal part with 20 species, above the tolerance of the random mixtures;
    // at three hundredths it stays below 4e-6, and the error O(k⁴) with it.
    const auto third = [&g](long double k) {
        return (g(2 * k) - 2 * g(k) + 2 * g(-k) - g(-2 * k)) / (2 * k * k * k);
    };
    long double smallest = 1;
    for (long double v : n) smallest = std::fmin(smallest, v);
    const long double k = 3e-2L * smallest;
    const long double cubic = (4 * third(k / 2) - third(k)) / 3;
    return {static_cast<double>(std::fabs(pivot) / std::sqrt(norm) / diagonal), static_cast<double>(cubic / ideal)};
}

CriticalPoint FromDefaultGuesses(const Composition& x)
{
    const PseudoCriticalPoint pc = PseudoCriticalConditions(x);
    return CriticalPointSearch(x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2());
}

}  // namespace

TEST(PseudoCritical, PureSpeciesGiveTheirCriticalPoint)
{
    for (int s : {CH4, CO2, N2, H2O, nC10H22}) {
        SCOPED_TRACE(std::string(SpeciesName(s)));
        const PseudoCriticalPoint pc = PseudoCriticalConditions(Pure(s));
        ASSERT_TRUE(pc.valid);
        EXPECT_TRUE(pc.TpcConverged);
        // Tc and Pc to the iteration's 1e-12; 1e-10 catches any slip in the
        // factors of X.
        EXPECT_REL(pc.Tpc, Tcrit[s], 1e-10);
        EXPECT_REL(pc.Ppc, Pcrit[s], 1e-10);
        EXPECT_REL(pc.Vpc, (1.0 + PengRobinsonX()) * bMixture(Pure(s)), 1e-15);
        EXPECT_EQ(pc.FirstGuess1(), pc.Vpc);
        EXPECT_REL(pc.FirstGuess2(), pc.b + (pc.Vpc - pc.b) / 2.0, 1e-15);

        // The search takes Vpc as it stands and gives Tc.
        const CriticalPoint cp = CriticalPointSearch(Pure(s), pc.Vpc, 0.0, 0.0);
        EXPECT_TRUE(cp.converged);
        EXPECT_EQ(cp.route, CriticalRoute::Pure);
        EXPECT_EQ(cp.V, pc.Vpc);
        EXPECT_REL(cp.T, Tcrit[s], 1e-9);
    }
}

TEST(PseudoCritical, MixtureTemperatureSolvesItsEquation)
{
    const Composition x = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    const PseudoCriticalPoint pc = PseudoCriticalConditions(x);
    ASSERT_TRUE(pc.valid);
    const double q = PengRobinsonX();
    EXPECT_REL(pc.Tg, 0.5 * (Tcrit[CH4] + Tcrit[C2H6]), 1e-15);
    EXPECT_REL(pc.Tpc, aMixture(x, pc.Tpc) / (pc.b * R) * (4 + 2 * q) / std::pow(2 / q + 4 + q, 2), 1e-11);
    EXPECT_REL(pc.Ppc, aMixture(x, pc.Tpc) / (pc.b * pc.b) * (q * q - 2) / std::pow(q * q + 4 * q + 2, 2),
               1e-14);
    // A negative fraction takes part in a and b but not in Tg.
    const PseudoCriticalPoint neg = PseudoCriticalConditions(Mix({{CH4, 1.2}, {C2H6, -0.2}}));
    EXPECT_REL(neg.Tg, 1.2 * Tcrit[CH4], 1e-15);
}

TEST(PseudoCritical, NoSpeciesNoPoint)
{
    EXPECT_FALSE(PseudoCriticalConditions(Composition{}).valid);
    EXPECT_FALSE(PseudoCriticalConditions(Mix({{CH4, -1.0}})).valid);
    const CriticalPoint cp = CriticalPointSearch(Composition{}, 0.0, 0.0, 0.0);
    EXPECT_FALSE(cp.converged);
    EXPECT_EQ(cp.T, 0.0);
    EXPECT_EQ(cp.V, 0.0);
}

TEST(CriticalPointSearch, MeetsBothCriticalityConditions)
{
    struct Case {
        std::string name;
        Composition x;
        CriticalRoute route;
    };
    const std::vector<Case> cases = {
        {"CH4/C2H6 0.5/0.5", Mix({{CH4, 0.5}, {C2H6, 0.5}}), CriticalRoute::Secant},
        {"CO2/CH4 0.5/0.5", Mix({{CO2, 0.5}, {CH4, 0.5}}), CriticalRoute::Secant},
        {"N2/CH4 0.1/0.9", Mix({{N2, 0.1}, {CH4, 0.9}}), CriticalRoute::Secant},
        {"CO2/H2S 0.5/0.5", Mix({{CO2, 0.5}, {H2S, 0.5}}), CriticalRoute::Secant},
        {"CH4/n-C10H22 0.5/0.5", Mix({{CH4, 0.5}, {nC10H22, 0.5}}), CriticalRoute::Secant},
        {"H2O/CH4 0.9/0.1", Mix({{H2O, 0.9}, {CH4, 0.1}}), CriticalRoute::Secant},
        {"CH4/n-C10H22 0.9/0.1", Mix({{CH4, 0.9}, {nC10H22, 0.1}}), CriticalRoute::Bracket},
        {"H2/CH4 0.5/0.5", Mix({{H2, 0.5}, {CH4, 0.5}}), CriticalRoute::Bracket},
        {"CH4/C2H6/C3H8 0.5/0.3/0.2", Mix({{CH4, 0.5}, {C2H6, 0.3}, {C3H8, 0.2}}), CriticalRoute::Secant},
        {"N2/CO2/n-C4H10 0.2/0.3/0.5", Mix({{N2, 0.2}, {CO2, 0.3}, {nC4H10, 0.5}}), CriticalRoute::Secant},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CriticalPoint cp = FromDefaultGuesses(c.x);
        ASSERT_TRUE(cp.converged);
        EXPECT_EQ(cp.route, c.route);
        EXPECT_GT(cp.V, bMixture(c.x));
        // At the point the finite differences in long double leave up to
        // 5e-7 of either measure; 5 % along the spinodal the cubic form is
        // above 1e-3.
        const Criticality at = CriticalityAt(c.x, cp.T, cp.V);
        EXPECT_LT(at.spinodal, 5e-6);
        EXPECT_LT(std::fabs(at.cubic), 5e-6);
        // Off the point along the spinodal, the cubic form is far from 0.
        const double V = 1.05 * cp.V;
        const double T = SpinodalTemperature(c.x, V, kCriticalStarts);
        EXPECT_GT(std::fabs(CriticalityAt(c.x, T, V).cubic), 1e-3);
    }
}

TEST(CriticalPointSearch, ZerosOfTheCriticalDeterminantThatAreNoCriticalPoint)
{
    // The determinant of the critical matrix is ∝ w_m·C, w the Hessian's null
    // vector and C the cubic form along it: it also changes sign where w_m
    // does. The secant from the window's guesses lands on such a zero
    // (falseV); the critical point lies elsewhere on the spinodal.
    struct Case {
        std::string name;
        Composition x;
        double T, V, P;  // the critical point, to the digits given
        double falseV;
    };
    const std::vector<Case> cases = {
        {"CO2 0.9 + C3H8 0.1", Mix({{CO2, 0.9}, {C3H8, 0.1}}), 304.486, 118.201, 6.7984, 70.653227},
        {"H2S 0.915 + i-C4H10 0.085", Mix({{H2S, 0.915}, {iC4H10, 0.085}}), 373.234, 124.412, 8.0208, 76.796229},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CriticalPoint cp = FromDefaultGuesses(c.x);
        ASSERT_TRUE(cp.converged);
        EXPECT_NEAR(cp.T, c.T, 5e-4);
        EXPECT_NEAR(cp.V, c.V, 5e-4);
        EXPECT_NEAR(Pressure(c.x, cp.T, cp.V), c.P, 5e-5);
        const Criticality at = CriticalityAt(c.x, cp.T, cp.V);
        EXPECT_LT(at.spinodal, 5e-6);
        EXPECT_LT(std::fabs(at.cubic), 5e-6);

        const auto critical = [&c](double V) {
            const double T = SpinodalTemperature(c.x, V, kCriticalStarts);
            return ScaledDeterminant(CriticalMatrix(c.x, T, V));
        };
        EXPECT_LT(critical(c.falseV * (1 - 1e-4)) * critical(c.falseV * (1 + 1e-4)), 0.0);
        const double T = SpinodalTemperature(c.x, c.falseV, kCriticalStarts);
        EXPECT_FALSE(ConfirmsCriticalPoint(c.x, T, c.falseV));
        EXPECT_GT(std::fabs(CriticalityAt(c.x, T, c.falseV).cubic), 1e-2);
    }
}

TEST(CriticalPointSearch, TracesStayAtThePureCriticalPoint)
{
    // Traces move the critical point by about their fractions. With twenty
    // traces of 1e-12 in water the Hessian's determinant, ∝ Π R·T/x_i
    // (5e15 J/mol² each at 647 K), passes the double range, and the
    // critical determinant does with it: its secant has no residual, and
    // the spinodal route finds the point.
    struct Case {
        std::string name;
        int major;
        Composition x;
        CriticalRoute route;
    };
    const std::vector<Case> cases = {
        {"CH4 with 1e-6 of C2H6", CH4, Mix({{CH4, 1.0 - 1e-6}, {C2H6, 1e-6}}), CriticalRoute::Secant},
        {"H2O with 1e-12 of every other species", H2O, WithEveryTrace(H2O, 1), CriticalRoute::Bracket},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CriticalPoint pure = FromDefaultGuesses(Pure(c.major));
        const CriticalPoint trace = FromDefaultGuesses(c.x);
        ASSERT_TRUE(trace.converged);
        EXPECT_EQ(trace.route, c.route);
        EXPECT_REL(trace.T, pure.T, 1e-5);
        EXPECT_REL(trace.V, pure.V, 1e-5);
    }
}

TEST(CriticalPointSearch, TheSecondRouteFindsThePointTheSecantWalksAwayFrom)
{
    // From the pseudo-critical guesses (about 143.7 and 90) the secant walks
    // to ever larger volumes; the critical determinant changes sign at
    // 89.37 cm³/mol, where the spinodal temperature is 290.34 K.
    const CriticalPoint cp = FromDefaultGuesses(TenSpecies());
    ASSERT_TRUE(cp.converged);
    EXPECT_EQ(cp.route, CriticalRoute::Bracket);
    EXPECT_NEAR(cp.V, 89.3696, 1e-3);
    EXPECT_NEAR(cp.T, 290.3429, 1e-3);
    // The Hessian determinant and the critical determinant change sign there.
    const double d1 = ScaledDeterminant(SpinodalMatrix(TenSpecies(), cp.T * (1 - 1e-9), cp.V));
    const double d2 = ScaledDeterminant(SpinodalMatrix(TenSpecies(), cp.T * (1 + 1e-9), cp.V));
    EXPECT_LT(d1 * d2, 0.0);
    const Criticality at = CriticalityAt(TenSpecies(), cp.T, cp.V);
    EXPECT_LT(at.spinodal, 5e-6);
    EXPECT_LT(std::fabs(at.cubic), 5e-6);
    const auto critical = [](double V) {
        const double T = SpinodalTemperature(TenSpecies(), V, kCriticalStarts);
        return ScaledDeterminant(CriticalMatrix(TenSpecies(), T, V));
    };
    EXPECT_LT(critical(cp.V * (1 - 1e-8)) * critical(cp.V * (1 + 1e-8)), 0.0);
}

TEST(CriticalPointSearch, TheTwentyOneSpeciesFixtureHasACriticalPointTheSecantMisses)
{
    const CriticalPoint cp = FromDefaultGuesses(AllSpecies());
    ASSERT_TRUE(cp.converged);
    EXPECT_EQ(cp.route, CriticalRoute::Bracket);
    // With 21 species the differences in long double leave more noise, up
    // to about 1e-5 in the cubic form.
    const Criticality at = CriticalityAt(AllSpecies(), cp.T, cp.V);
    EXPECT_LT(at.spinodal, 5e-6);
    EXPECT_LT(std::fabs(at.cubic), 3e-5);
    const double V = 1.05 * cp.V;
    EXPECT_GT(std::fabs(CriticalityAt(AllSpecies(), SpinodalTemperature(AllSpecies(), V, kCriticalStarts), V).cubic),
              1e-3);
}

TEST(CriticalPointSearch, ASecantCreepingTowardsTheCoVolumeHandsOverInTime)
{
    // The secant creeps towards the co-volume here, its critical determinant
    // fading without a change of sign; after a hundred passes it hands over
    // to the bracketing route, which finds the point, instead of running its
    // 1001 passes (some 0.5 s) first.
    const CriticalPoint cp = FromDefaultGuesses(HeavyWithTraces());
    ASSERT_TRUE(cp.converged);
    EXPECT_EQ(cp.route, CriticalRoute::Bracket);
    EXPECT_LE(cp.evaluations, 150);
    EXPECT_REL(cp.T, 536.175345734, 1e-10);
    EXPECT_REL(cp.V, 447.640209143, 1e-9);
    EXPECT_LT(CriticalityAt(HeavyWithTraces(), cp.T, cp.V).spinodal, 5e-6);
}

TEST(CriticalPointSearch, FirstGuesses)
{
    const Composition x = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    const CriticalPoint truth = FromDefaultGuesses(x);
    ASSERT_TRUE(truth.converged);
    const double b = bMixture(x);
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::string name;
        double V1, V2;
        bool found;
    };
    const std::vector<Case> cases = {
        {"empty fields", 0.0, 0.0, false},
        {"equal guesses: no secant, the spinodal route", 120.0, 120.0, true},
        {"both at or below b", b, 0.5 * b, false},
        {"one negative", -5.0, 120.0, true},
        {"one beyond the double range", 120.0, inf, true},
        {"both far out (the determinant sinks below the threshold there)", 400.0, 300.0, true},
        {"one in a range without spinodal", 1e6, 110.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CriticalPoint cp = CriticalPointSearch(x, 0.0, c.V1, c.V2);
        EXPECT_EQ(cp.converged, c.found);
        if (c.found) {
            EXPECT_REL(cp.V, truth.V, 1e-8);
            EXPECT_REL(cp.T, truth.T, 1e-8);
        } else {
            EXPECT_EQ(cp.T, 0.0);
            EXPECT_EQ(cp.V, 0.0);
        }
    }
}

TEST(CriticalAnalysis, RowsFromTheCoVolumeInStepsOfTwo)
{
    const Composition x = Mix({{CH4, 0.5}, {C2H6, 0.3}, {C3H8, 0.2}});
    const double b = bMixture(x);
    const std::vector<AnalysisRow> rows = CriticalAnalysis(x);
    ASSERT_EQ(rows.size(), 250u);
    const int V0 = static_cast<int>(std::lround(b + 4.0));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        const AnalysisRow& row = rows[k];
        EXPECT_EQ(row.V, V0 + 2 * static_cast<int>(k + 1));
        // Every row of this ternary has a spinodal, rows 55 and 341 too,
        // where rounding noise in the determinant hides its change of sign
        // from a search that reads it below its rounding.
        ASSERT_TRUE(row.found);
        EXPECT_EQ(row.T, SpinodalTemperature(x, row.V, kCriticalStarts));
        EXPECT_EQ(row.P, Pressure(x, row.T, row.V));
        Matrix M = CriticalMatrix(x, row.T, row.V);
        EXPECT_EQ(row.D, Det_LU_Decomposition(M));
    }
    // The critical determinant changes sign between the rows around the
    // critical volume.
    const CriticalPoint cp = FromDefaultGuesses(x);
    for (std::size_t k = 0; k + 1 < rows.size(); ++k)
        if (rows[k].V < cp.V && rows[k + 1].V > cp.V) {
            EXPECT_LT(rows[k].D * rows[k + 1].D, 0.0);
        }
}

TEST(CriticalAnalysis, WithoutSpeciesEveryRowIsEmpty)
{
    const std::vector<AnalysisRow> rows = CriticalAnalysis(Composition{});
    ASSERT_EQ(rows.size(), 250u);
    EXPECT_EQ(rows.front().V, 6);
    EXPECT_EQ(rows.back().V, 504);
    for (const AnalysisRow& row : rows) EXPECT_FALSE(row.found);
}

TEST(CriticalPointSearch, RandomMixturesFromTheWindowsFirstGuesses)
{
    // Mixtures of 2 to 21 species, fractions uniform in [0.02, 1] before
    // normalising; each search starts from the guesses the critical-point
    // window writes.
    std::mt19937 gen(17);
    std::uniform_int_distribution<int> count(2, kSpeciesCount);
    std::uniform_real_distribution<double> share(0.02, 1.0);
    constexpr int kMixtures = 300;
    int found = 0;
    for (int k = 0; k < kMixtures; ++k) {
        std::array<int, kSpeciesCount> order{};
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), gen);
        Composition x{};
        const int n = count(gen);
        double sum = 0.0;
        for (int p = 0; p < n; ++p) sum += x[order[p]] = share(gen);
        for (double& v : x) v /= sum;

        std::string name = std::to_string(k) + ":";
        for (int i = 0; i < kSpeciesCount; ++i)
            if (x[i] > 0.0) name += " " + std::string(SpeciesName(i)) + " " + std::to_string(x[i]);
        SCOPED_TRACE(name);
        const CriticalPoint cp = FromDefaultGuesses(x);
        if (!cp.converged) continue;
        ++found;
        ASSERT_GT(cp.T, 0.0);
        ASSERT_GT(cp.V, bMixture(x));
        const Criticality at = CriticalityAt(x, cp.T, cp.V);
        EXPECT_LT(at.spinodal, 5e-6);
        EXPECT_LT(std::fabs(at.cubic), 3e-5) << cp.T << " " << cp.V << " route " << static_cast<int>(cp.route);
    }
    // The few without a point are gases like water with argon, along whose
    // spinodal the cubic form keeps its sign.
    EXPECT_GE(found, kMixtures * 98 / 100);
}
