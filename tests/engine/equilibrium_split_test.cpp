// Splits of a feed that forms three phases: the acceptance takes a split
// whose phases are unstable only against a third phase far from both, and
// keeps one whose phase is displaced (a stationary point of their tangent
// plane near it) as the last resort, a phase that only a phase's own test
// finds judged by its distance as well, and holds no split whose phases go
// below their plane only onto each other; the restart from the displaced split
// reaches the one beside the far phase, and the restart from a branch of two
// liquids that never reaches the overall molar volume the split of a liquid
// and its vapour. A split of two liquids, whose volume hardly changes with
// pressure, is placed at the pressure of the tests' own flash. The splits
// the searches are held to are the tests' own.

#include <functional>
#include <optional>
#include <vector>

#include "support/EngineFixtures.h"
#include "support/EquilibriumOracle.h"

using namespace Globals;
using namespace fixtures;

namespace {

class EquilibriumSplit : public ::testing::Test {
protected:
    void SetUp() override { StartModule(); }
};

// Water with light gases and alkanes at 370.661 K and 345.894 cm³/mol: a
// liquid of water and hexane and its vapour at 2.32278 MPa beside nearly
// pure water, or nearly pure water and a vapour laden with the heavy
// alkanes at 2.50875 MPa, that vapour displaced.
constexpr double kT = 370.66118188137307, kVm = 345.89418664;

TwoPhasePoint PointOf(const oracle::Split& s)
{
    const EquilibriumResult r = oracle::ResultOfSplit(s, kVm);
    TwoPhasePoint pt;
    static_cast<PhasePair&>(pt) = r;
    pt.beta = r.beta;
    return pt;
}

/// The tests' own flash of z at T [K] and P [MPa].
oracle::Split OwnFlash(const Composition& z, double T, double P)
{
    const oracle::Fluid f = oracle::MakeFluid(z, T);
    return oracle::FlashTP(f, oracle::Local(f, z), P);
}

/// Both splits of the feed at kVm, by the tests' own flash: the one beside
/// the far water phase, and the displaced one reached from water in phase X.
struct Splits {
    oracle::Split beside, displaced;
};

Splits BothSplits()
{
    Splits s;
    s.beside = oracle::FlashTV(kWaterWithAlkanes, kT, kVm);
    const oracle::Fluid f = oracle::MakeFluid(kWaterWithAlkanes, kT);
    oracle::Vec lnK{};
    for (int i = 0; i < f.n; ++i) lnK[i] = f.species[i] == H2O ? -3.0 : 3.0;
    s.displaced = oracle::FlashTVAlong(f, oracle::Local(f, kWaterWithAlkanes), kVm, 2.5, lnK).value_or(oracle::Split{});
    return s;
}

/// A split held beside a far third phase, not as the last resort.
bool BesideAFarThirdPhase(const Verdict& v) { return v.why == Reason::BesideAThirdPhase; }

/// An offer that takes the first split `takes` holds, into `taken`.
Offer TakeFirst(const std::function<bool(const TwoPhasePoint&)>& takes, std::optional<TwoPhasePoint>& taken)
{
    return [&taken, takes](const TwoPhasePoint& pt, int) {
        if (!takes(pt)) return false;
        taken = pt;
        return true;
    };
}

}  // namespace

TEST_F(EquilibriumSplit, ASplitBesideAFarThirdPhaseIsTakenADisplacedOneIsTheLastResort)
{
    const Splits s = BothSplits();
    ASSERT_TRUE(s.beside.twoPhase);
    ASSERT_TRUE(s.displaced.twoPhase);
    EXPECT_REL(s.beside.P, 2.32278, 5e-6);
    EXPECT_REL(s.displaced.P, 2.50875, 5e-6);
    // Both are checked equilibria whose phases would split further.
    for (const oracle::Split* sp : {&s.beside, &s.displaced}) {
        EXPECT_FALSE(TestPhase(sp->x, kT, sp->P).stable);
        EXPECT_FALSE(TestPhase(sp->y, kT, sp->P).stable);
    }
    const Verdict beside = JudgeSplit(kWaterWithAlkanes, PointOf(s.beside), kVm);
    const Verdict displaced = JudgeSplit(kWaterWithAlkanes, PointOf(s.displaced), kVm);
    EXPECT_EQ(beside.why, Reason::BesideAThirdPhase);
    EXPECT_EQ(displaced.why, Reason::SplitsFurther);
    EXPECT_EQ(displaced.disposition(), Disposition::Held);

    // The water phase lies far from both phases beside it; the displaced
    // split has a vapour of its own kind within a tenth of its separation.
    const std::vector<PhaseBelowSplit> far = PhasesBelowSplit(kWaterWithAlkanes, PointOf(s.beside));
    ASSERT_FALSE(far.empty());
    for (const PhaseBelowSplit& w : far) EXPECT_GT(std::min(w.shareX, w.shareY), 0.3);
    bool near = false;
    for (const PhaseBelowSplit& w : PhasesBelowSplit(kWaterWithAlkanes, PointOf(s.displaced)))
        near = near || std::min(w.shareX, w.shareY) < 0.15;
    EXPECT_TRUE(near);
}

TEST_F(EquilibriumSplit, APhaseThatOnlyAPhasesOwnTestFindsIsJudgedByItsDistance)
{
    // Water with 0.2 % n-decane at 373.6 K and 0.105 MPa: a liquid of water
    // and one of decane with 9.4 % water, both unstable against a vapour
    // with 91 % water that the water's own test finds and the trials off the
    // split's phases miss. The vapour lies within a tenth of the phases'
    // separation of the water: phases that would split further, the last
    // resort, and no split beside a far third phase on no evidence.
    const Composition z = Mix({{H2O, 0.998}, {nC10H22, 0.002}});
    const oracle::Split sp = OwnFlash(z, 373.6, 0.105);
    ASSERT_TRUE(sp.twoPhase);
    EXPECT_GT(sp.x[H2O], 0.999);
    EXPECT_NEAR(sp.y[H2O], 0.094, 1e-3);
    EXPECT_EQ(oracle::PhasesOfSplit(z, sp), oracle::SplitPhases::Unstable);
    EXPECT_EQ(JudgeSplit(z, PointOf(sp), sp.V).why, Reason::SplitsFurther);
}

TEST_F(EquilibriumSplit, AnUnsettledSplitIsNotHeld)
{
    // Hydrogen with 1.4 ppm isobutane at 50 K and 0.265 MPa, split by the
    // tests' own flash into its vapour and a drop of isobutane whose
    // fugacities lie some 4e-10 below the vapour's, within the check's
    // 1e-9: the vapour's own test goes below the plane only on its way onto
    // the drop, and no trial settles below it. No third phase shown, the
    // split is refused; the window's own split at its volume is settled,
    // and shown.
    const Composition z = Mix({{H2, 0.9999986}, {iC4H10, 0.0000014}});
    constexpr double T = 50.0, P = 0.265;
    const oracle::Split sp = OwnFlash(z, T, P);
    ASSERT_TRUE(sp.twoPhase);
    const TwoPhasePoint pt = PointOf(sp);
    ASSERT_EQ(CheckEquilibrium(z, pt), EquilibriumTest::Holds);
    EXPECT_FALSE(TestPhase(pt.x, T, P).stable && TestPhase(pt.y, T, P).stable);
    EXPECT_TRUE(PhasesBelowSplit(z, pt).empty());
    EXPECT_EQ(JudgeSplit(z, pt, sp.V).why, Reason::UnstableUnexplained);
    const EquilibriumResult r = SplitAsTheWindow(z, T, sp.V);
    EXPECT_EQ(r.outcome, EquilibriumOutcome::Solution);
    EXPECT_REL(r.P, P, 1e-9);
    EXPECT_EQ(oracle::JudgeSplit(z, T, sp.V, r).verdict, oracle::Verdict::Right);
}

TEST_F(EquilibriumSplit, TheRestartFromADisplacedSplitReachesTheSplitBesideTheFarPhase)
{
    // Each phase below the displaced split's plane in place of one of its
    // phases, the split made again at the overall molar volume: the liquid
    // of water and hexane with its vapour, by the tests' own flash.
    const Splits s = BothSplits();
    ASSERT_TRUE(s.displaced.twoPhase);
    const TwoPhasePoint from = PointOf(s.displaced);
    std::optional<TwoPhasePoint> r;
    RescuedSplitPoint(kWaterWithAlkanes, kT, kVm, {from}, TakeFirst([&](const TwoPhasePoint& pt) {
                          return BesideAFarThirdPhase(JudgeSplit(kWaterWithAlkanes, pt, kVm));
                      }, r));
    ASSERT_TRUE(r);
    EXPECT_REL(r->P, s.beside.P, 1e-7);
    EXPECT_NEAR(r->beta, s.beside.beta, 1e-6);
    EXPECT_GT(Density(r->x, r->VmX), Density(r->y, r->VmY));
}

TEST_F(EquilibriumSplit, TheRestartFromABranchThatNeverReachesTheVolumeFindsTheVapour)
{
    // At 60 K two liquids, one of CO2 and one of the alkanes, hold from 1 MPa
    // down to 2.5e-13 MPa at some 101.5 cm³/mol, where the branch jumps
    // across the volume sought to a liquid and a vapour of some 5.6e14
    // cm³/mol; the fluid at 21499 cm³/mol is a liquid and a vapour of
    // hydrogen beside liquid CO2.
    const Composition& z = kCarbonDioxideHydrogen;
    constexpr double T = 60.0, Vm = 21499.339221037608;
    const auto besideFarPhase = [&](const TwoPhasePoint& pt) { return BesideAFarThirdPhase(JudgeSplit(z, pt, Vm)); };
    // The branch never reaches Vm: the classical route offers no split.
    std::vector<TwoPhasePoint> branch;
    std::optional<TwoPhasePoint> offered;
    EXPECT_EQ(ClassicalSplitPoint(z, T, Vm, 1.0, nullptr, 0.5, TakeFirst([](const TwoPhasePoint&) { return true; }, offered),
                                  &branch),
              Finding::Nothing);
    EXPECT_FALSE(offered);
    ASSERT_FALSE(branch.empty());
    for (const TwoPhasePoint& b : branch) {
        // Splits of the branch itself, equilibria whose phases would split further.
        EXPECT_EQ(CheckEquilibrium(z, b), EquilibriumTest::Holds);
        EXPECT_FALSE(TestPhase(b.x, T, b.P).stable && TestPhase(b.y, T, b.P).stable);
        const double V = (1.0 - b.beta) * b.VmX + b.beta * b.VmY;
        EXPECT_TRUE(V < 0.01 * Vm || V > 100.0 * Vm) << V;
    }
    std::optional<TwoPhasePoint> r;
    RescuedSplitPoint(z, T, Vm, branch, TakeFirst(besideFarPhase, r));
    ASSERT_TRUE(r);
    const oracle::Split ref = oracle::FlashTV(z, T, Vm);
    ASSERT_TRUE(ref.twoPhase);
    EXPECT_REL(r->P, ref.P, 1e-7);
    EXPECT_NEAR(r->beta, ref.beta, 1e-7);
    EXPECT_GT(r->y[H2], 0.999);
}

TEST_F(EquilibriumSplit, TwoLiquidsAreSplitAtThePressureOfTheirVolume)
{
    // At 54 K a liquid of CO2 and H2S beside one of the alkanes, both stable
    // at 1.2779e-5 MPa, whose overall molar volume changes by some 5e-10 over
    // a doubling of the pressure: Newton's method on (ln K, β, ln P) cannot
    // place the pressure, whose difference quotient is rounding there.
    const Composition z =
        Mix({{CO2, 0.32919147378027314}, {H2S, 0.16771336806130543}, {nC5H12, 0.083881368768273665},
             {nC6H14, 0.15236391468105193}, {nC7H16, 0.11916256759839369}, {nC8H18, 0.14768730711070219}});
    constexpr double T = 54.053628150243114, Vm = 75.702530501433159;
    std::optional<TwoPhasePoint> r;
    ClassicalSplitPoint(z, T, Vm, 1.0, nullptr, 0.5, TakeFirst([&](const TwoPhasePoint& pt) {
                            return JudgeSplit(z, pt, Vm).disposition() == Disposition::Shown;
                        }, r));
    ASSERT_TRUE(r);
    const oracle::Split ref = oracle::FlashTV(z, T, Vm);
    ASSERT_TRUE(ref.twoPhase && ref.phasesStable);
    // The volume fixes the pressure to some 3e-6 here.
    EXPECT_REL(r->P, ref.P, oracle::SplitPressureTolerance(z, ref));
    EXPECT_LT(oracle::SplitPressureTolerance(z, ref), 1e-5);
    EXPECT_NEAR(r->beta, ref.beta, 1e-9);
    EXPECT_NEAR((1.0 - r->beta) * r->VmX + r->beta * r->VmY, Vm, 1e-14 * Vm);
}

TEST_F(EquilibriumSplit, TheHelmholtzEnergyOfASplitIsItsFeedsFugacitiesLessPV)
{
    // At equal fugacities G = Σ N_i·μ_i with μ_i = μ_i° + R·T·ln f_i (f_i
    // in MPa, μ_i° of the ideal gas at 1 MPa), so A/(N·R·T) = Σ z_i·ln f_i −
    // P·Vm/(R·T): by the tests' own coefficients, on both splits at kVm.
    const Splits s = BothSplits();
    const oracle::Fluid f = oracle::MakeFluid(kWaterWithAlkanes, kT);
    const oracle::Vec z = oracle::Local(f, kWaterWithAlkanes);
    for (const oracle::Split* sp : {&s.beside, &s.displaced}) {
        ASSERT_TRUE(sp->twoPhase);
        const oracle::Vec x = oracle::Local(f, sp->x);
        const oracle::Phase X = oracle::Evaluate(f, x, sp->P);
        double A = -sp->P * kVm / (R * kT);
        for (int i = 0; i < f.n; ++i) A += z[i] * (std::log(x[i] * sp->P) + X.lnPhi[i]);
        EXPECT_NEAR(SplitHelmholtzEnergy(kWaterWithAlkanes, PointOf(*sp), kVm), A, 1e-8) << sp->P;
    }
}
