// The critical-point search from the window's own first guesses over seeded
// random mixtures of four families (nearly pure, trace-laden, ordinary,
// water-rich), judged against the tests' own calculation of every critical
// point along the stability limit (CriticalOracle.h): of the mixtures with a
// critical point between 0 and 200 MPa, at least 99.5 % must show one, and
// no point shown may fail the reference's two criticality conditions.
//
// Each family prints one line of counts. Its size is TIRVEL_CRITICAL_CASES
// mixtures (default 150, 5 under sanitizers); TIRVEL_PROPERTY_VERBOSE=1
// prints every missed case.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/CriticalOracle.h"
#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

/// Share of the mixtures with a critical point that may show none.
constexpr double kMissShare = 0.005;
/// Pressures [MPa] between which a critical point counts as one to find.
constexpr double kMaxPressure = 200.0;
/// A point shown is the reference's where V agrees to 1e-6 and T to 1e-8,
/// relative: far above the rounding either side leaves (about 1e-12), far
/// below the distance to any other critical point.
constexpr double kSameV = 1e-6, kSameT = 1e-8;

enum class Family { NearlyPure, TraceLaden, Ordinary, WaterRich };

const char* Name(Family f)
{
    switch (f) {
    case Family::NearlyPure: return "NearlyPure";
    case Family::TraceLaden: return "TraceLaden";
    case Family::Ordinary: return "Ordinary";
    case Family::WaterRich: return "WaterRich";
    }
    return "";
}

/// A mixture of the family, its fractions divided by their sum (which then
/// need not be exactly 1, as a window may be given):
/// - nearly pure: one species at 0.97 to 0.9999, 1 to 20 others sharing the
///   rest with weights spread over three decades;
/// - trace-laden: 2 to 4 species at 0.05 to 1 before dividing, and 3 to 17
///   traces at 1e-6 to 1e-3;
/// - ordinary: 2 to 21 species at 0.02 to 1 before dividing;
/// - water-rich: water at 0.5 to 0.95 and 1 to 8 others sharing the rest.
Composition Draw(Family family, std::mt19937& gen)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto uniform = [&](double a, double b) { return a + (b - a) * unit(gen); };
    const auto spread = [&](double a, double b) { return a * std::pow(b / a, unit(gen)); };
    const auto count = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gen); };
    std::array<int, kSpeciesCount> order{};
    std::iota(order.begin(), order.end(), 0);
    // Water first, where it is the solvent.
    std::shuffle(order.begin() + (family == Family::WaterRich ? 1 : 0), order.end(), gen);
    Composition w{};
    const auto share = [&](int first, int n, double rest, auto draw) {
        double sum = 0.0;
        for (int k = first; k < first + n; ++k) sum += w[order[k]] = draw();
        for (int k = first; k < first + n; ++k) w[order[k]] *= rest / sum;
    };
    switch (family) {
    case Family::NearlyPure: {
        const double major = uniform(0.97, 0.9999);
        w[order[0]] = major;
        share(1, count(1, 20), 1.0 - major, [&] { return spread(1e-3, 1.0); });
        break;
    }
    case Family::TraceLaden: {
        const int mains = count(2, 4), traces = count(3, 17);
        for (int k = 0; k < mains; ++k) w[order[k]] = uniform(0.05, 1.0);
        for (int k = mains; k < mains + traces; ++k) w[order[k]] = spread(1e-6, 1e-3);
        break;
    }
    case Family::Ordinary: {
        const int n = count(2, kSpeciesCount);
        for (int k = 0; k < n; ++k) w[order[k]] = uniform(0.02, 1.0);
        break;
    }
    case Family::WaterRich: {
        const double water = uniform(0.5, 0.95);
        w[H2O] = water;
        share(1, count(1, 8), 1.0 - water, [&] { return uniform(0.02, 1.0); });
        break;
    }
    }
    const double sum = std::accumulate(w.begin(), w.end(), 0.0);
    for (double& v : w) v /= sum;
    return w;
}

std::string Describe(const Composition& x)
{
    std::string text;
    char part[64];
    for (int i = 0; i < kSpeciesCount; ++i)
        if (x[i] > 0.0) {
            std::snprintf(part, sizeof part, " %s %.12g", std::string(SpeciesName(i)).c_str(), x[i]);
            text += part;
        }
    return text;
}

/// The Hessian and cubic form of the reference against differences of its
/// own Helmholtz energy, in long double.
struct OracleCase {
    std::string name;
    Composition x;
    double T, V;  // [K], [cm³/mol]
};

using critical_oracle::Real;

}  // namespace

TEST(CriticalOracle, DerivativesAreThoseOfItsHelmholtzEnergy)
{
    const std::vector<OracleCase> cases = {
        {"CO2 + CH4 + n-C10H22", Mix({{CO2, 0.3}, {CH4, 0.5}, {nC10H22, 0.2}}), 300.0, 100.0},
        {"water with a trace of nitrogen", Mix({{H2O, 0.7}, {N2, 1e-4}, {C3H8, 0.2999}}), 550.0, 60.0},
        {"CO2 with impurities", Mix({{CO2, 0.99}, {H2S, 0.004}, {Ar, 0.003}, {nC7H16, 0.003}}), 305.0, 106.0},
    };
    for (const OracleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const critical_oracle::Mixture f = critical_oracle::MakeMixture(c.x);
        const critical_oracle::State s = critical_oracle::At(f, c.T, c.V);
        const critical_oracle::Square Q = critical_oracle::Hessian(f, s);
        const auto A = [&](int i, Real di, int j, Real dj) {
            critical_oracle::Vec n = f.n;
            n[i] += di;
            n[j] += dj;
            return critical_oracle::Helmholtz(f, s, n);
        };
        // Central differences at 1e-4 of each amount: truncation about 1e-8
        // of each element, rounding far below; a slip in any term of Q is a
        // relative error of order 1.
        for (int i = 0; i < f.m; ++i)
            for (int j = 0; j < f.m; ++j) {
                const Real hi = 1e-4L * f.n[i], hj = 1e-4L * f.n[j];
                const Real d = (A(i, hi, j, hj) - A(i, hi, j, -hj) - A(i, -hi, j, hj) + A(i, -hi, j, -hj)) / (4 * hi * hj);
                EXPECT_NEAR(static_cast<double>(d), static_cast<double>(Q[i][j]),
                            1e-6 * std::sqrt(std::fabs(static_cast<double>(Q[i][i] * Q[j][j]))))
                    << i << "," << j;
            }
        Real smallest = 1;
        for (int i = 0; i < f.m; ++i) smallest = std::min(smallest, f.n[i]);
        // The cubic form along any direction, by third differences at 3e-2 of
        // the smallest amount extrapolated (error O(k⁴), some 1e-6).
        critical_oracle::Vec u{};
        for (int i = 0; i < f.m; ++i) u[i] = std::sin(1.0L + 2 * i);
        const auto g = [&](Real t) {
            critical_oracle::Vec n = f.n;
            for (int i = 0; i < f.m; ++i) n[i] += t * u[i];
            return critical_oracle::Helmholtz(f, s, n);
        };
        const auto third = [&g](Real k) { return (g(2 * k) - 2 * g(k) + 2 * g(-k) - g(-2 * k)) / (2 * k * k * k); };
        const Real k = 3e-2L * smallest;
        Real scale = 0;
        for (int i = 0; i < f.m; ++i) scale += std::fabs(u[i] * u[i] * u[i]) / (f.n[i] * f.n[i]);
        const Real C = (4 * third(k / 2) - third(k)) / 3 / (s.RT * scale);
        EXPECT_NEAR(static_cast<double>(C), static_cast<double>(critical_oracle::CubicForm(f, s, u)), 1e-5);
    }
}

TEST(CriticalOracle, ATraceLeavesThePureFluidsCriticalPoint)
{
    // With 1e-9 of ethane, methane's critical point moves by about 1e-9: the
    // reference finds Tc of the species data and (1 + X)·b.
    const Composition x = Mix({{CH4, 1.0 - 1e-9}, {C2H6, 1e-9}});
    const std::vector<critical_oracle::CriticalPoint> points = critical_oracle::CriticalPoints(x);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_REL(points[0].T, kSpeciesData[CH4].Tc_K, 1e-7);
    EXPECT_REL(points[0].V, PseudoCriticalVolume(bMixture(Pure(CH4))), 1e-6);
    EXPECT_REL(points[0].P, kSpeciesData[CH4].Pc_MPa, 1e-6);
}

TEST(CriticalPointSearch, TwoCriticalPointsCloserThanTheSamplesAlongTheSpinodal)
{
    // Water with ammonia, carbon monoxide, argon and four alkanes has two
    // critical points 2.6 % apart in V, 13.8 and 13.7 MPa, with the same
    // sign of the cubic form either side of both; the secant from the
    // window's guesses ends on no critical point.
    const Composition x = Mix({{H2O, 0.682103600728}, {NH3, 0.0440079304025}, {CO, 0.0581930112063},
                               {Ar, 0.025055294638}, {C2H6, 0.0238097105094}, {C3H8, 0.0377714942524},
                               {iC5H12, 0.0685891533291}, {nC10H22, 0.0604698049343}});
    const std::vector<critical_oracle::CriticalPoint> points = critical_oracle::CriticalPoints(x);
    ASSERT_EQ(points.size(), 2u);
    ASSERT_LT(points[1].V, 1.03 * points[0].V);
    const PseudoCriticalPoint pc = PseudoCriticalConditions(x);
    const CriticalPoint cp = CriticalPointSearch(x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2());
    ASSERT_TRUE(cp.converged);
    EXPECT_EQ(cp.route, CriticalRoute::Bracket);
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&cp](const critical_oracle::CriticalPoint& p) {
        return std::fabs(cp.V - p.V) <= kSameV * p.V && std::fabs(cp.T - p.T) <= kSameT * p.T;
    })) << cp.V << " " << cp.T;
}

TEST(CriticalPointSearch, NearlyPureFluidsFoundAlongTheSpinodal)
{
    // The nearly pure fluids of the critical-point window (EngineFixtures.h),
    // of a kind the seeded nearly pure family below does not draw: the secant
    // from the window's guesses fails, and the critical determinant changes
    // sign twice between coarse samples of the spinodal. Only the sign change
    // of the cubic form along the spinodal finds the point.
    for (const NamedFluid& f : NearlyPureFluids()) {
        SCOPED_TRACE(f.name);
        const std::vector<critical_oracle::CriticalPoint> points = critical_oracle::CriticalPoints(f.x);
        const PseudoCriticalPoint pc = PseudoCriticalConditions(f.x);
        const CriticalPoint cp = CriticalPointSearch(f.x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2());
        if (points.size() != 1u || !cp.converged) {
            ADD_FAILURE() << points.size() << " reference points; converged " << cp.converged;
            continue;
        }
        EXPECT_EQ(cp.route, CriticalRoute::Bracket);
        EXPECT_NEAR(cp.V, points[0].V, kSameV * points[0].V);
        EXPECT_NEAR(cp.T, points[0].T, kSameT * points[0].T);
    }
}

class CriticalPointProperty : public ::testing::TestWithParam<Family> {};

TEST_P(CriticalPointProperty, FoundFromTheWindowsFirstGuesses)
{
    const int cases = PropertyCases("TIRVEL_CRITICAL_CASES", 150, 5);
    const bool verbose = std::getenv("TIRVEL_PROPERTY_VERBOSE") != nullptr;
    std::mt19937 gen(20260135u + static_cast<unsigned>(GetParam()));
    StartModule();
    int existing = 0, found = 0, shown = 0;
    std::vector<std::string> missed, wrong;
    for (int k = 0; k < cases; ++k) {
        const Composition x = Draw(GetParam(), gen);
        const std::vector<critical_oracle::CriticalPoint> points = critical_oracle::CriticalPoints(x);
        const PseudoCriticalPoint pc = PseudoCriticalConditions(x);
        const CriticalPoint cp = CriticalPointSearch(x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2());
        const bool exists = std::any_of(points.begin(), points.end(), [](const critical_oracle::CriticalPoint& p) {
            return p.P > 0.0 && p.P <= kMaxPressure;
        });
        existing += exists;
        char line[160];
        std::snprintf(line, sizeof line, "%d: shown V %.10g T %.10g, route %d;", k, cp.V, cp.T, static_cast<int>(cp.route));
        std::string what = line;
        for (const critical_oracle::CriticalPoint& p : points) {
            std::snprintf(line, sizeof line, " (V %.10g T %.10g P %.6g)", p.V, p.T, p.P);
            what += line;
        }
        what += Describe(x);
        if (!cp.converged) {
            if (exists) missed.push_back(what);
            continue;
        }
        ++shown;
        // A point shown that the reference does not list (above 200 MPa on a
        // branch inside the stability limit) must still meet its conditions.
        const bool listed = std::any_of(points.begin(), points.end(), [&cp](const critical_oracle::CriticalPoint& p) {
            return std::fabs(cp.V - p.V) <= kSameV * p.V && std::fabs(cp.T - p.T) <= kSameT * p.T;
        });
        if (!listed && !critical_oracle::IsCriticalPoint(x, cp.T, cp.V)) {
            wrong.push_back(what);
            continue;
        }
        found += exists;
    }
    std::printf("%s: critical points found %d of %d; shown %d, of them false %zu\n", Name(GetParam()), found,
                existing, shown, wrong.size());
    for (const std::string& w : wrong) ADD_FAILURE() << "false critical point " << w;
    if (verbose)
        for (const std::string& m : missed) std::printf("  missed %s\n", m.c_str());
    EXPECT_GE(found, existing - static_cast<int>(kMissShare * existing));
}

INSTANTIATE_TEST_SUITE_P(Families, CriticalPointProperty,
                         ::testing::Values(Family::NearlyPure, Family::TraceLaden, Family::Ordinary,
                                           Family::WaterRich),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(Name(info.param)); });
