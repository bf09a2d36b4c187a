// The tests' own equilibrium reference checked on answers known beforehand:
// pure-fluid vapour pressures from the equal-fugacity condition of the
// engine's fugacities, and mixtures whose bubble, dew and split points were
// worked out independently, bubble points beside a third phase among them;
// and its judge on points and splits built from the reference itself.

#include <algorithm>
#include <cmath>
#include <random>

#include "support/EngineFixtures.h"
#include "support/EquilibriumOracle.h"

using namespace Globals;
using namespace fixtures;

namespace {

/// Vapour pressure [MPa] of a pure species at T [K]: bisection on ln P for
/// equal ln φ of the smallest and largest root of the engine's cubic.
double EqualFugacityPressure(int i, double T)
{
    const Composition x = Pure(i);
    double lo = std::log(1e-6), hi = std::log(kSpeciesData[static_cast<std::size_t>(i)].Pc_MPa);
    for (int it = 0; it < 200 && hi - lo > 1e-15; ++it) {
        const double m = 0.5 * (lo + hi), P = std::exp(m);
        RootTable roots = Volume(x, T, P);
        RootTable copy = roots;
        const double VL = VolumeChoice(roots, 2), VV = VolumeChoice(copy, 0);
        // One root only: liquid-like, above the saturation pressure, when its Z is small.
        if (VL == VV) {
            (P * VL / (R * T) < 0.3 ? hi : lo) = m;
            continue;
        }
        const double d = LnFugacityCoefficients(x, T, P, VL)[i] - LnFugacityCoefficients(x, T, P, VV)[i];
        (d < 0.0 ? hi : lo) = m;  // the liquid's lower fugacity: pressure above saturation
    }
    return std::exp(0.5 * (lo + hi));
}

/// A point as a search would report it: the feed z and the boundary's
/// incipient phase (feed in phase X at a bubble point, in phase Y at a dew
/// point) at the boundary's temperature and pressure P [MPa], each on its
/// least-Gibbs root.
EquilibriumResult ResultAt(const Composition& z, const oracle::Boundary& b, double P)
{
    const oracle::Fluid f = oracle::MakeFluid(z, b.T);
    EquilibriumResult r;
    r.outcome = EquilibriumOutcome::Solution;
    r.T = b.T;
    r.P = r.answer = P;
    r.x = b.kind == oracle::Kind::Bubble ? oracle::Global(f, oracle::Local(f, z)) : b.incipient;
    r.y = b.kind == oracle::Kind::Bubble ? b.incipient : oracle::Global(f, oracle::Local(f, z));
    const oracle::Phase px = oracle::Evaluate(f, oracle::Local(f, r.x), P);
    const oracle::Phase py = oracle::Evaluate(f, oracle::Local(f, r.y), P);
    r.VmX = px.V;
    r.VmY = py.V;
    r.densityX = px.density;
    r.densityY = py.density;
    return r;
}

/// The 21 species with 0.5 % water: a nearly pure water phase separates
/// beside its bubble points.
const Composition kWaterLadenGas =
    Mix({{H2O, 0.005}, {CO2, 0.02}, {N2, 0.03}, {H2S, 0.01}, {NH3, 0.002}, {H2, 0.003}, {O2, 0.002}, {CO, 0.003},
         {Ar, 0.005}, {CH4, 0.6}, {C2H6, 0.08}, {C3H8, 0.05}, {iC4H10, 0.02}, {nC4H10, 0.025}, {iC5H12, 0.015},
         {nC5H12, 0.015}, {nC6H14, 0.03}, {nC7H16, 0.03}, {nC8H18, 0.025}, {nC9H20, 0.015}, {nC10H22, 0.015}});

}  // namespace

TEST(EquilibriumOracle, CubicRootsGiveThePressureBackDownToTinyB)
{
    // Each root put back into P·b/(R·T) = 1/(v − 1) − α/(v² + 2v − 1), v = V/b,
    // α = a/(b·R·T), gives B back. With α above 4 + 2√2 and B small there are
    // three roots: a liquid's a fraction of B above B, which a closed form in
    // Z loses once B nears the rounding of 1 (dew points near 1e-15 MPa).
    for (double alpha : {10.0, 30.0, 100.0})
        for (double B = 1e-18; B < 1e-3; B *= 10.0) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << ", B " << B);
            const std::vector<double> Z = oracle::CubicRoots(alpha * B, B);
            ASSERT_EQ(Z.size(), 3u);
            for (double z : Z) {
                const long double v = static_cast<long double>(z) / B;
                const long double repulsion = 1.0L / (v - 1.0L), attraction = alpha / (v * v + 2.0L * v - 1.0L);
                EXPECT_LE(std::fabs(static_cast<double>(repulsion - attraction - B)),
                          1e-13 * static_cast<double>(repulsion + attraction));
            }
        }
}

TEST(EquilibriumOracle, PureFluidSaturationIsBothBubbleAndDew)
{
    StartModule();
    const struct {
        int species;
        double T;
    } cases[] = {{C3H8, 300.0}, {H2O, 450.0}, {CH4, 150.0}, {nC10H22, 500.0}, {CO2, 250.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(SpeciesName(c.species));
        const double Psat = EqualFugacityPressure(c.species, c.T);
        const oracle::BoundaryScan scan(Pure(c.species), oracle::Over::Pressure, c.T);
        ASSERT_EQ(scan.Boundaries().size(), 2u);
        for (const oracle::Boundary& b : scan.Boundaries()) EXPECT_REL(b.P, Psat, 1e-10);
        // Over temperature at that pressure the same point comes back.
        const oracle::BoundaryScan overT(Pure(c.species), oracle::Over::Temperature, Psat);
        ASSERT_EQ(overT.Boundaries().size(), 2u);
        EXPECT_REL(overT.Boundaries()[0].T, c.T, 1e-9);
    }
}

TEST(EquilibriumOracle, MixtureBoundariesOfKnownValue)
{
    using oracle::Kind;
    struct Case {
        const char* name;
        Composition z;
        oracle::Over over;
        double fixed;  // T [K] or P [MPa]
        int count;     // boundaries over the whole scan range; 0: not known
        // Boundaries that must be among them: P [MPa] or T [K].
        std::vector<std::pair<Kind, double>> expected;
        double rel;  // the digits the values are known to
    } cases[] = {
        // The bubble's molar volume is below the liquid's, its density a
        // third. Both figures known to about four digits.
        {"CH4 + n-C9H20 at 243.104 K", Mix({{CH4, 0.592}, {nC9H20, 0.408}}), oracle::Over::Pressure, 243.104, 0,
         {{Kind::Bubble, 14.6201}}, 2e-4},
        {"O2 + n-C7H16 at 199.078 K", Mix({{O2, 0.6526}, {nC7H16, 0.3474}}), oracle::Over::Pressure, 199.078, 0,
         {{Kind::Bubble, 16.082}}, 2e-4},
        {"natural gas at 5.5 MPa", Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}}),
         oracle::Over::Temperature, 5.5, 0, {{Kind::Bubble, 203.039}}, 5e-6},
        {"natural gas at 5.25 MPa", Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}}),
         oracle::Over::Temperature, 5.25, 0, {{Kind::Bubble, 200.685}}, 5e-6},
        {"natural gas at 6.5 MPa", Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}}),
         oracle::Over::Temperature, 6.5, 0, {{Kind::Bubble, 213.505}}, 5e-6},
        {"H2S + i-C5H12 + n-C8H18 at 5 MPa", Mix({{H2S, 0.529163}, {iC5H12, 0.402749}, {nC8H18, 0.068088}}),
         oracle::Over::Temperature, 5.0, 0, {{Kind::Dew, 136.9470}, {Kind::Dew, 449.1954}}, 5e-7},
        // The dew point towards an H2S-rich liquid, near the feed in
        // composition but not in density, a quarter kelvin above the one
        // towards water (the temperature known to about seven digits).
        {"H2S + H2O + O2 at 5 MPa", Mix({{H2O, 0.011402822239}, {H2S, 0.970606956146}, {O2, 0.017990221615}}),
         oracle::Over::Temperature, 5.0, 0, {{Kind::Dew, 345.21897}}, 3e-7},
        // Bands narrower than the step of a coarse scan (the pressure known
        // to about four digits).
        {"C2H6 + CH4 at 269.695 K", Mix({{C2H6, 0.9452}, {CH4, 0.0548}}), oracle::Over::Pressure, 269.695, 2,
         {{Kind::Bubble, 2.8302}}, 2e-4},
        {"C2H6 + CH4 at 5 MPa", Mix({{C2H6, 0.9452}, {CH4, 0.0548}}), oracle::Over::Temperature, 5.0, 2,
         {{Kind::Bubble, 300.12}, {Kind::Dew, 301.48}}, 5e-5},
        // Carbon dioxide with 2e-5 methane: a band 1.1e-3 wide, the drop at
        // the dew point within 2e-5 of the vapour's fractions (figures known
        // to six digits).
        {"CO2 + CH4 at 211.845 K", Mix({{CO2, 0.99998}, {CH4, 0.00002}}), oracle::Over::Pressure, 211.845, 2,
         {{Kind::Dew, 0.414538}, {Kind::Bubble, 0.414997}}, 2e-6},
        // One change of stability only, far from the lower temperatures.
        {"CH4 + n-C8H18 at 5.0355 MPa", Mix({{CH4, 0.979023666091}, {nC8H18, 0.020976333909}}),
         oracle::Over::Temperature, 5.0355181525173514, 1, {{Kind::Dew, 373.40}}, 5e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oracle::BoundaryScan scan(c.z, c.over, c.fixed);
        for (const oracle::Boundary& b : scan.Boundaries()) {
            // The kind follows the mass densities, not the molar volumes.
            EXPECT_EQ(b.densityFeed > b.densityIncipient, b.kind == Kind::Bubble);
        }
        if (c.count > 0) {
            EXPECT_EQ(static_cast<int>(scan.Boundaries().size()), c.count);
        }
        for (const auto& [kind, value] : c.expected) {
            SCOPED_TRACE(value);
            const oracle::Boundary* b = scan.Nearest(kind, value);
            ASSERT_NE(b, nullptr);
            EXPECT_REL(c.over == oracle::Over::Pressure ? b->P : b->T, value, c.rel);
        }
    }

    // The methane-nonane bubble, phase by phase.
    const oracle::BoundaryScan scan(Mix({{CH4, 0.592}, {nC9H20, 0.408}}), oracle::Over::Pressure, 243.104);
    const oracle::Boundary& b = *scan.Nearest(Kind::Bubble, 14.6);
    EXPECT_NEAR(b.incipient[CH4], 0.9973, 5e-5);
    EXPECT_NEAR(b.VmFeed, 100.21, 5e-3);
    EXPECT_NEAR(b.VmIncipient, 82.60, 0.02);
    EXPECT_NEAR(b.densityFeed, 0.62, 5e-3);
    EXPECT_NEAR(b.densityIncipient, 0.19, 0.01);
}

TEST(EquilibriumOracle, SplitsAtTemperatureAndVolume)
{
    // Five species with hydrogen: vapour fraction 0.519 at 0.342197 MPa.
    const Composition five = Mix({{N2, 0.112711}, {H2, 0.375191}, {C2H6, 0.170325}, {C3H8, 0.11038}, {nC7H16, 0.231393}});
    const oracle::Split a = oracle::FlashTV(five, 175.592, 2246.7585);
    ASSERT_TRUE(a.twoPhase);
    EXPECT_TRUE(a.phasesStable);
    EXPECT_REL(a.P, 0.342197, 5e-6);
    EXPECT_NEAR(a.beta, 0.519, 5e-4);
    EXPECT_NEAR(a.beta * a.VmY + (1.0 - a.beta) * a.VmX, 2246.7585, 1e-9 * 2246.7585);

    // Seven species: the denser phase 177.2 cm³/mol, the vapour 4018.5 and 0.3876 of the moles.
    const Composition seven = Mix({{N2, 0.069729}, {H2, 0.253614}, {C3H8, 0.172718}, {nC5H12, 0.002634},
                                   {nC8H18, 0.053921}, {nC9H20, 0.08602}, {nC10H22, 0.361364}});
    const oracle::Split b = oracle::FlashTV(seven, 273.93, 1665.957);
    ASSERT_TRUE(b.twoPhase);
    EXPECT_NEAR(b.VmX, 177.2, 0.05);
    EXPECT_NEAR(b.VmY, 4018.5, 0.05);
    EXPECT_NEAR(b.beta, 0.3876, 5e-5);
    EXPECT_GT(b.densityX, b.densityY);

    // A compressed liquid at 60 cm³/mol is one phase.
    EXPECT_FALSE(oracle::FlashTV(Mix({{CO2, 0.3}, {nC4H10, 0.7}}), 300.0, 60.0).twoPhase);
}

TEST(EquilibriumOracle, JudgeTellsTrueBoundariesFromOthers)
{
    // A result built from the reference itself is right; moved off the
    // point, or asked as the other kind, it is wrong.
    const Composition z = Mix({{CH4, 0.592}, {nC9H20, 0.408}});
    const oracle::BoundaryScan scan(z, oracle::Over::Pressure, 243.104);
    const oracle::Boundary& b = *scan.Nearest(oracle::Kind::Bubble, 14.6);
    auto resultAt = [&](double P) { return ResultAt(z, b, P); };
    EXPECT_EQ(oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Liquid, 243.104, resultAt(b.P), &scan).verdict,
              oracle::Verdict::Right);
    EXPECT_EQ(oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Liquid, 243.104, resultAt(b.P * (1 + 1e-5)), &scan)
                  .verdict,
              oracle::Verdict::Wrong);
    EXPECT_EQ(oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Vapour, 243.104, resultAt(b.P), &scan).verdict,
              oracle::Verdict::Wrong);
    EXPECT_EQ(oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Liquid, 243.104, EquilibriumResult{}, &scan).verdict,
              oracle::Verdict::Missed);
    // Its dew point lies near 1e-5 MPa; a natural gas at 400 K has none.
    EXPECT_EQ(oracle::JudgePoint(z, Sought::Pressure, BulkPhase::Vapour, 243.104, EquilibriumResult{}, &scan).verdict,
              oracle::Verdict::Missed);
    const Composition gas = Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}});
    EXPECT_EQ(oracle::JudgePoint(gas, Sought::Pressure, BulkPhase::Vapour, 400.0, EquilibriumResult{}).verdict,
              oracle::Verdict::None);
}

TEST(EquilibriumOracle, ScansOverPressureAndTemperatureAgree)
{
    // A boundary found over pressure at T is found again over temperature at
    // its pressure, of the same kind; a split at a pressure inside the band
    // gives its volume back to the flash at T and V.
    std::mt19937 gen(4242u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int boundaries = 0, splits = 0;
    for (int m = 0; m < 10; ++m) {
        std::array<int, kSpeciesCount> order{};
        for (int i = 0; i < kSpeciesCount; ++i) order[static_cast<std::size_t>(i)] = i;
        std::shuffle(order.begin(), order.end(), gen);
        Composition z{};
        const int n = 2 + static_cast<int>(u(gen) * 8.0);
        double sum = 0.0, Tpc = 0.0;
        for (int k = 0; k < n; ++k) sum += z[order[static_cast<std::size_t>(k)]] = 0.05 + u(gen);
        for (int i = 0; i < kSpeciesCount; ++i) {
            z[i] /= sum;
            Tpc += z[i] * kSpeciesData[static_cast<std::size_t>(i)].Tc_K;
        }
        const double T = Tpc * (0.5 + 0.5 * u(gen));
        SCOPED_TRACE(m);
        const oracle::BoundaryScan overP(z, oracle::Over::Pressure, T);
        for (const oracle::Boundary& b : overP.Boundaries()) {
            const oracle::BoundaryScan overT(z, oracle::Over::Temperature, b.P);
            const oracle::Boundary* back = overT.Nearest(b.kind, T);
            ASSERT_NE(back, nullptr);
            EXPECT_REL(back->T, T, 1e-8);
            ++boundaries;
        }
        for (const auto& band : overP.UnstableIntervals()) {
            const double P = std::exp(0.5 * (band.first + band.second));
            const oracle::Fluid f = oracle::MakeFluid(z, T);
            const oracle::Split s = oracle::FlashTP(f, oracle::Local(f, z), P);
            if (!s.twoPhase || !s.phasesStable) continue;
            const oracle::Split back = oracle::FlashTV(z, T, s.V);
            ASSERT_TRUE(back.twoPhase);
            EXPECT_REL(back.P, P, 1e-9);
            EXPECT_NEAR(back.beta, s.beta, 1e-9);
            ++splits;
        }
    }
    EXPECT_GE(boundaries, 10);
    EXPECT_GE(splits, 5);
}

TEST(EquilibriumOracle, BubblePointsBesideAThirdPhase)
{
    // A nearly pure water phase, an NH3-rich or a CO2-rich liquid makes the
    // feed unstable on both sides of these bubble points: the scan of the
    // feed's stability as a whole finds none there; following the bubble's
    // own distance finds each (figures known to the digits given).
    struct Case {
        const char* name;
        Composition z;
        oracle::Over over;
        double fixed;       // T [K] or P [MPa]
        double point, tol;  // the bubble pressure [MPa] or temperature [K]
    } cases[] = {
        {"21 species with water at 180 K", kWaterLadenGas, oracle::Over::Pressure, 180.0, 3.97067, 5e-6},
        {"21 species with water at 200 K", kWaterLadenGas, oracle::Over::Pressure, 200.0, 6.49183, 5e-6},
        {"21 species with water at 220 K", kWaterLadenGas, oracle::Over::Pressure, 220.0, 10.1279, 5e-5},
        {"21 species with water at 5 MPa", kWaterLadenGas, oracle::Over::Temperature, 5.0, 189.309, 5e-4},
        {"H2S + NH3 + n-C8H18 at 0.1 MPa", Mix({{H2S, 0.1}, {NH3, 0.45}, {nC8H18, 0.45}}), oracle::Over::Temperature,
         0.1, 233.05, 5e-3},
        {"CO2 + CH4 + n-C8H18 at 5 MPa", Mix({{CO2, 0.5}, {CH4, 0.25}, {nC8H18, 0.25}}), oracle::Over::Temperature, 5.0,
         240.13, 5e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const oracle::BoundaryScan scan(c.z, c.over, c.fixed);
        auto valueOf = [&](const oracle::Boundary* b) { return c.over == oracle::Over::Pressure ? b->P : b->T; };
        const oracle::Boundary* whole = scan.Nearest(oracle::Kind::Bubble, c.point);
        EXPECT_TRUE(!whole || std::fabs(valueOf(whole) - c.point) > 1e-2 * c.point);
        const oracle::Boundary* b = scan.NearestPair(oracle::Kind::Bubble, c.point);
        ASSERT_NE(b, nullptr);
        EXPECT_NEAR(valueOf(b), c.point, c.tol);
        EXPECT_GT(b->densityFeed, b->densityIncipient);
    }
}

TEST(EquilibriumOracle, JudgeKeepsAPointBesideAThirdPhaseAndMissesIt)
{
    // The water-laden gas's bubble at 180 K, built from the reference, is
    // right though the feed is unstable on both sides; moved off the point
    // it is wrong; not shown, it is missed.
    const oracle::BoundaryScan scan(kWaterLadenGas, oracle::Over::Pressure, 180.0);
    const oracle::Boundary& b = *scan.NearestPair(oracle::Kind::Bubble, 3.97);
    auto judge = [&](const EquilibriumResult& r) {
        return oracle::JudgePoint(kWaterLadenGas, Sought::Pressure, BulkPhase::Liquid, 180.0, r, &scan);
    };
    const oracle::Judgement right = judge(ResultAt(kWaterLadenGas, b, b.P));
    EXPECT_EQ(right.verdict, oracle::Verdict::Right) << right.why;
    EXPECT_EQ(judge(ResultAt(kWaterLadenGas, b, b.P * (1 + 1e-5))).verdict, oracle::Verdict::Wrong);
    EXPECT_EQ(judge(EquilibriumResult{}).verdict, oracle::Verdict::Missed);
}

TEST(EquilibriumOracle, OnlyAPointBetweenAStableAndAnUnstableSideBoundsTheRegion)
{
    // The methane-nonane bubble at 243.104 K bounds its region; the bubble's
    // own phase followed to a pressure 10 % inside the region is unstable on
    // both sides; the feed itself, a hair apart, at a pressure of no
    // boundary, is stable on both.
    const Composition z = Mix({{CH4, 0.592}, {nC9H20, 0.408}});
    const oracle::BoundaryScan scan(z, oracle::Over::Pressure, 243.104);
    const oracle::Boundary& b = *scan.Nearest(oracle::Kind::Bubble, 14.6);
    EXPECT_EQ(oracle::BoundsTheRegion(z, oracle::Over::Pressure, b.T, b.P, b.incipient, oracle::Kind::Bubble), "");
    const oracle::Fluid f = oracle::MakeFluid(z, b.T);
    const oracle::Vec zl = oracle::Local(f, z);
    const double inside = 0.9 * b.P;
    const oracle::Stationary st =
        oracle::StationaryPoint(f, oracle::MakeFeed(f, zl, inside), inside, oracle::Local(f, b.incipient), 2000);
    ASSERT_LT(st.tm, 0.0);
    EXPECT_NE(oracle::BoundsTheRegion(z, oracle::Over::Pressure, b.T, inside, oracle::Global(f, st.w),
                                      oracle::Kind::Bubble)
                  .find("inside"),
              std::string::npos);
    oracle::Vec near = zl;
    near[0] += 1e-9;
    near[1] -= 1e-9;
    EXPECT_NE(oracle::BoundsTheRegion(z, oracle::Over::Pressure, b.T, 30.0, oracle::Global(f, near),
                                      oracle::Kind::Bubble),
              "");
}

TEST(EquilibriumOracle, SplitOffItsLeastGibbsRootIsWrongBesideAThirdPhase)
{
    // Water, methane and n-decane at 400 K and 0.5 MPa split into three
    // phases; the decane-rich liquid and its vapour are unstable only
    // against a nearly pure water phase far from both, a right split, yet a
    // phase shown on the root of larger Gibbs energy is wrong all the same.
    const Composition z = Mix({{H2O, 0.5}, {CH4, 0.3}, {nC10H22, 0.2}});
    const oracle::Fluid f = oracle::MakeFluid(z, 400.0);
    const oracle::Split s = oracle::FlashTP(f, oracle::Local(f, z), 0.5);
    ASSERT_TRUE(s.twoPhase);
    ASSERT_FALSE(s.phasesStable);
    EquilibriumResult r = oracle::ResultOfSplit(s, s.V);
    EXPECT_EQ(oracle::JudgeSplit(z, 400.0, s.V, r, &s).verdict, oracle::Verdict::Right);
    const oracle::Phase other = oracle::Evaluate(f, oracle::Local(f, s.x), s.P, oracle::Root::Largest);
    ASSERT_GT(other.V, 2.0 * s.VmX);
    r.VmX = other.V;
    const oracle::Judgement j = oracle::JudgeSplit(z, 400.0, s.V, r, &s);
    EXPECT_EQ(j.verdict, oracle::Verdict::Wrong);
    EXPECT_NE(j.why.find("stable root"), std::string::npos) << j.why;
}

TEST(EquilibriumOracle, JudgeHoldsASplitBesideAFarThirdPhaseAsTheReference)
{
    // Water with light gases and alkanes at 370.661 K and 345.894 cm³/mol
    // forms three phases. The flash gives a liquid of water and hexane and
    // its vapour at 2.32278 MPa, unstable only against nearly pure water far
    // from both; the split of nearly pure water and a vapour laden with the
    // heavy alkanes at 2.50875 MPa has a second vapour within a tenth of its
    // separation from its own. Shown, that split is wrong; none shown, a miss.
    const Composition& z = kWaterWithAlkanes;
    const double T = 370.66118188137307, Vm = 345.89418664;
    const oracle::Split beside = oracle::FlashTV(z, T, Vm);
    ASSERT_TRUE(beside.twoPhase);
    EXPECT_FALSE(beside.phasesStable);
    EXPECT_REL(beside.P, 2.32278, 5e-6);
    EXPECT_EQ(oracle::PhasesOfSplit(z, beside), oracle::SplitPhases::BesideThirdPhase);

    const oracle::Fluid f = oracle::MakeFluid(z, T);
    oracle::Vec lnK{};  // water in phase X, the rest in phase Y
    for (int i = 0; i < f.n; ++i) lnK[i] = f.species[i] == H2O ? -3.0 : 3.0;
    const std::optional<oracle::Split> displaced = oracle::FlashTVAlong(f, oracle::Local(f, z), Vm, 2.5, lnK);
    ASSERT_TRUE(displaced);
    EXPECT_REL(displaced->P, 2.50875, 5e-6);
    EXPECT_EQ(oracle::PhasesOfSplit(z, *displaced), oracle::SplitPhases::Unstable);
    const std::optional<oracle::Split> restarted = oracle::RightSplitFrom(z, T, Vm, *displaced);
    ASSERT_TRUE(restarted);
    EXPECT_REL(restarted->P, beside.P, 1e-9);

    const EquilibriumResult shownBeside = oracle::ResultOfSplit(beside, Vm);
    const EquilibriumResult shownDisplaced = oracle::ResultOfSplit(*displaced, Vm);
    EXPECT_EQ(oracle::JudgeSplit(z, T, Vm, shownBeside, &beside).verdict, oracle::Verdict::Right);
    EXPECT_EQ(oracle::JudgeSplit(z, T, Vm, shownDisplaced, &beside).verdict, oracle::Verdict::Wrong);
    // The reference flash itself on the displaced split: the judge restarts from it.
    EXPECT_EQ(oracle::JudgeSplit(z, T, Vm, shownDisplaced, &*displaced).verdict, oracle::Verdict::Wrong);
    EXPECT_EQ(oracle::JudgeSplit(z, T, Vm, EquilibriumResult{}, &beside).verdict, oracle::Verdict::Missed);
}
