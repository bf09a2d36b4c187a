// The secant rules of the spinodal and critical-point searches where rounding
// and the determinant's zero threshold would mislead them, and the spinodal
// temperature where the fluid has no state.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

/// A residual that counts its evaluations and records where they were.
struct Counting {
    std::function<double(double)> f;
    std::vector<double> at;
    double operator()(double x)
    {
        at.push_back(x);
        return f(x);
    }
};

/// Spinodal temperature of a pure fluid at V by bisection on
/// −∂P/∂V = R·T/(V − b)² − a(T)·(2V + 2b)/(V² + 2bV − b²)², independent of
/// the Hessian and of any determinant.
double PureSpinodalByBisection(int species, double V)
{
    const Composition x = Pure(species);
    const double b = bMixture(x);
    const auto dPdV = [&](double T) {
        const double a = aMixture(x, T);
        const double D = V * V + 2.0 * b * V - b * b;
        return R * T / ((V - b) * (V - b)) - a * (2.0 * V + 2.0 * b) / (D * D);
    };
    double lo = 1e-9, hi = 1000.0;  // unstable (−) below, stable (+) above
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        (dPdV(mid) < 0.0 ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

}  // namespace

TEST(CriticalSecantRule, CutsStepsToAFifthAndStartsFromTheLargerResidual)
{
    // d(100) = 26.7 and d(60) = −13.3: V1 is current, and the secant step
    // −26.7 is cut to −100/5.
    Counting d{[](double V) { return V - 220.0 / 3.0; }, {}};
    CriticalSecant(std::ref(d), d.f, 100.0, 60.0);
    ASSERT_GE(d.at.size(), 3u);
    EXPECT_EQ(d.at[0], 100.0);
    EXPECT_EQ(d.at[1], 60.0);
    EXPECT_EQ(d.at[2], 80.0);

    // |d(60)| > |d(100)|: V2 is current, and its step +39.6 is cut to 60/5.
    Counting far{[](double V) { return V < 70.0 ? -1000.0 : 10.0; }, {}};
    CriticalSecant(std::ref(far), far.f, 100.0, 60.0);
    ASSERT_GE(far.at.size(), 3u);
    EXPECT_EQ(far.at[2], 60.0 + 60.0 / 5.0);

    // A step within the cut is the full secant step, not damped.
    Counting linear{[](double V) { return V - 90.0; }, {}};
    const SecantResult r = CriticalSecant(std::ref(linear), linear.f, 100.0, 95.0);
    EXPECT_EQ(r.status, SecantStatus::Converged);
    ASSERT_GE(linear.at.size(), 3u);
    EXPECT_EQ(linear.at[2], 90.0);
}

TEST(CriticalSecantRule, PassLimitAndFailures)
{
    struct Case {
        std::string name;
        std::function<double(double)> d;
        double V1, V2;
        SecantStatus expected;
        std::size_t evaluations;  // 0: not checked
    };
    const std::vector<Case> cases = {
        // ln V + 1000 falls by ln(6/5) per cut step and never reaches 0.
        // A hundred passes and more creep after a residual that fades without
        // a root; the bracketing route then takes over.
        {"exhausted after 101 passes", [](double V) { return std::log(V) + 1000.0; }, 1.0, 2.0,
         SecantStatus::Exhausted, 103},
        {"equal first guesses", [](double V) { return V - 90.0; }, 120.0, 120.0, SecantStatus::Failed, 2},
        {"equal non-zero residuals", [](double) { return 3.0; }, 120.0, 100.0, SecantStatus::Failed, 2},
        {"no state at a first guess", [](double V) { return V > 0.0 ? V - 90.0 : kNaN; }, -5.0, 120.0,
         SecantStatus::Failed, 2},
        {"infinite first guess", [](double V) { return std::isfinite(V) ? V - 90.0 : kNaN; }, kInf, 120.0,
         SecantStatus::Failed, 2},
        {"empty fields read as 0", [](double V) { return V == 0.0 ? 0.0 : V; }, 0.0, 0.0,
         SecantStatus::Failed, 3},
        {"residual undefined on the way", [](double V) { return V > 95.0 ? V - 90.0 : kNaN; }, 120.0,
         110.0, SecantStatus::Failed, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Counting d{c.d, {}};
        const SecantResult r = CriticalSecant(std::ref(d), d.f, c.V1, c.V2);
        EXPECT_EQ(r.status, c.expected);
        if (c.evaluations) {
            EXPECT_EQ(d.at.size(), c.evaluations);
        }
    }
}

TEST(CriticalSecantRule, AZeroOfTheThresholdIsARootOnlyWhereTheSignChanges)
{
    // The thresholded residual is 0 all over 400..600; the secant lands at 560.
    const auto thresholded = [](double V) { return std::fabs(V - 500.0) < 100.0 ? 0.0 : V - 500.0; };
    Counting d{thresholded, {}};
    const SecantResult flat = CriticalSecant(std::ref(d), [](double V) { return V - 500.0; }, 700.0, 650.0);
    EXPECT_EQ(d.at.back(), 560.0);
    EXPECT_EQ(flat.status, SecantStatus::Failed);

    const SecantResult root = CriticalSecant(thresholded, [](double V) { return V - 560.0; }, 700.0, 650.0);
    EXPECT_EQ(root.status, SecantStatus::Converged);
    EXPECT_EQ(root.last.x, 560.0);
}

TEST(SpinodalTemperature, NoStateNoSpinodal)
{
    const Composition ch4 = Pure(CH4);
    const double b = bMixture(ch4);
    struct Case {
        std::string name;
        Composition x;
        double V;
    };
    const std::vector<Case> cases = {
        {"empty field (V = 0)", ch4, 0.0},
        {"negative volume", ch4, -5.0},
        {"volume equal to b", ch4, b},
        {"volume just below b", ch4, b * (1.0 - 1e-12)},
        {"volume beyond the double range", ch4, kInf},
        {"volume not a number", ch4, kNaN},
        {"mixture below (√2 − 1)·b", Mix({{CH4, 0.5}, {C2H6, 0.5}}), 5.0},
        {"no species present", Composition{}, 100.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double T0 : {1000.0, 500.0, 250.0}) EXPECT_EQ(SpinDetSolution(c.x, T0, c.V), 0.0);
        EXPECT_EQ(SpinodalTemperature(c.x, c.V, kSpinodalWindowStarts), 0.0);
    }
}

TEST(SpinodalTemperature, SmallDeterminantsOfLargeVolumesAreNotZero)
{
    // At large volumes −∂P/∂V ≈ R·T/V² falls below the 1e-12 zero threshold
    // at every temperature of interest; the search must still find its true
    // root, or nothing where that root is below 0.1 K.
    struct Case {
        double V;
        bool found;
    };
    for (const Case c : {Case{1e4, true}, Case{1e6, true}, Case{1e7, false}, Case{1e9, false}}) {
        SCOPED_TRACE(c.V);
        const double truth = PureSpinodalByBisection(CH4, c.V);
        const double T = SpinodalTemperature(Pure(CH4), c.V, kSpinodalWindowStarts);
        if (c.found) {
            EXPECT_REL(T, truth, 1e-9);
        } else {
            EXPECT_LT(truth, kSpinodalAcceptance);
            EXPECT_EQ(T, 0.0);
        }
    }
    EXPECT_NEAR(PureSpinodalByBisection(CH4, 1e6), 0.1148, 1e-4);
}

TEST(SpinodalTemperature, RoundingNoiseOfTheDeterminantDoesNotHideTheSpinodal)
{
    // Where the determinant's rounding noise exceeds 1e-12 the iterate ends
    // up hopping among neighbouring doubles of its root: a step within the
    // rule's resolution has to count as convergence, or the search runs into
    // its pass limit or stalls on two equal residuals.
    struct Case {
        std::string name;
        Composition x;
        double V;
    };
    const std::vector<Case> cases = {
        {"CO2/CH4 at 48", Mix({{CO2, 0.5}, {CH4, 0.5}}), 48.0},
        {"CH4/C2H6/C3H8 at 55", Mix({{CH4, 0.5}, {C2H6, 0.3}, {C3H8, 0.2}}), 55.0},
        {"21 species at 141", AllSpecies(), 141.0},
        {"21 species at 529", AllSpecies(), 529.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double T = SpinodalTemperature(c.x, c.V, kSpinodalWindowStarts);
        ASSERT_GT(T, kSpinodalAcceptance);
        // The Hessian determinant changes sign within 1e-9 of T.
        const double below = ScaledDeterminant(SpinodalMatrix(c.x, T * (1.0 - 1e-9), c.V));
        const double above = ScaledDeterminant(SpinodalMatrix(c.x, T * (1.0 + 1e-9), c.V));
        EXPECT_LT(below * above, 0.0);
    }
}

TEST(ScaledDeterminant, KeepsWhatTheThresholdHides)
{
    // The threshold itself stays: these are 0 by Det_LU_Decomposition.
    Matrix a{{1e-6, 0.0}, {0.0, 5e-7}};
    Matrix b{{1e-13}};
    EXPECT_EQ(Det_LU_Decomposition(a), 0.0);
    EXPECT_EQ(Det_LU_Decomposition(b), 0.0);
    EXPECT_REL(ScaledDeterminant({{1e-6, 0.0}, {0.0, 5e-7}}), 5e-13, 1e-15);
    EXPECT_EQ(ScaledDeterminant({{-1e-13}}), -1e-13);
    EXPECT_EQ(ScaledDeterminant({{1.0, 2.0}, {2.0, 4.0}}), 0.0);
    EXPECT_EQ(ScaledDeterminant({{3.0, 1.0}, {1.0, 2.0}}), 5.0);
    EXPECT_TRUE(std::isnan(ScaledDeterminant({{kNaN, 1.0}, {1.0, 2.0}})));
}

TEST(ResolvedDeterminant, KeepsOnlyWhatRoundingCannotTurn)
{
    struct Case {
        std::string name;
        Matrix M;
        double expected;
    };
    const std::vector<Case> cases = {
        {"well resolved", {{3.0, 1.0}, {1.0, 2.0}}, 5.0},
        {"small but resolved", {{1e-6, 0.0}, {0.0, 5e-7}}, 5e-13},
        {"nearly parallel rows, 1e-6 apart", {{1.0, 1.0}, {1.0, 1.0 + 0x1p-20}}, 0x1p-20},
        // 5 units in the last place of the elements: the sign is rounding.
        {"nearly parallel rows, 5 ulps apart", {{1.0, 1.0}, {1.0, 1.0 + 0x5p-52}}, 0.0},
        {"singular", {{1.0, 2.0}, {2.0, 4.0}}, 0.0},
        {"pure fluid", {{-1e-13}}, -1e-13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_REL(ResolvedDeterminant(c.M), c.expected, 1e-12);
    }
    EXPECT_TRUE(std::isnan(ResolvedDeterminant({{kNaN, 1.0}, {1.0, 2.0}})));

    // Σ|M(i,j)·M⁻¹(j,i)|: (3·2 + 1·1 + 1·1 + 2·3)/5.
    EXPECT_REL(DeterminantCondition({{3.0, 1.0}, {1.0, 2.0}}), 2.8, 1e-14);
    EXPECT_REL(DeterminantCondition({{1.0, 0.0, 0.0}, {0.0, 1e-200, 0.0}, {0.0, 0.0, 1e200}}), 3.0, 1e-14);
    // The Hessian 1e-9·b above the co-volume: every element is dominated by
    // R·T·b_i·b_j/(V − b)², and the determinant that decides stability is
    // 1e-19 of what the elements' rounding can move. Random patterns of
    // signs in the elements moved it by too little to see: it read −7.9e35,
    // where the determinant is +1.2e33.
    const Composition x = Mix({{Ar, 0.49999975}, {C2H6, 0.49999975}, {C3H8, 5e-7}});
    const Matrix nearCoVolume = SpinodalMatrix(x, 992.2937, 30.229985286114996);
    EXPECT_GT(DeterminantCondition(nearCoVolume) * 0x1p-48, 10.0);
    EXPECT_EQ(ResolvedDeterminant(nearCoVolume), 0.0);
}

TEST(SpinodalTemperature, TakesTheFirstStartThatReachesAcceptance)
{
    const Composition ch4 = Pure(CH4);
    // A start at 0 fails; the next start's result is taken.
    const double T = SpinDetSolution(ch4, 1000.0, 100.0);
    ASSERT_GT(T, kSpinodalAcceptance);
    const double starts[] = {0.0, 1000.0, 500.0};
    EXPECT_EQ(SpinodalTemperature(ch4, 100.0, starts), T);
    // At 1e7 cm³/mol the search converges on the true 0.0116 K, which is
    // below acceptance: no spinodal temperature.
    const double found = SpinDetSolution(ch4, 1.0, 1e7);
    EXPECT_NEAR(found, PureSpinodalByBisection(CH4, 1e7), 1e-9);
    const double low[] = {1.0};
    EXPECT_EQ(SpinodalTemperature(ch4, 1e7, low), 0.0);
}
