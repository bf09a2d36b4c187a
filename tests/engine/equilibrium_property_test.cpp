// Every equilibrium search the windows run, from the window's own first
// approach, over seeded random mixtures (ordinary, trace-laden, water-rich,
// nearly pure, NH3-, CO2- or water-rich with heavy alkanes down to 50 K, and
// pure fluids as bought, tallied apart) and a table of fixed mixtures,
// judged against the tests' own stability scans and flash. A point shown,
// whatever its outcome where it has numbers, must be a checked equilibrium
// of the kind asked (by mass density) that bounds the feed's one-phase
// region wherever the fluid has such a point; only where it has none may it
// be a point that bounds the two-phase region with its incipient phase
// beside a third phase. A split shown must be the stable split, or where
// none is stable, one of phases each on its least-Gibbs root beside a third
// phase far from both. A point or split that exists should be found. Where
// the half-step secant, written out step by step from the first approach,
// converges on a true point, the window shows that point with the secant's
// count.
//
// The run prints one line of counts per search, and the longest a search
// took as the window runs it. Its size is TIRVEL_PROPERTY_CASES random
// mixtures (default 300, 20 under sanitizers) and TIRVEL_AS_BOUGHT_CASES
// pure fluids as bought (default 150, 10 under sanitizers); a number in
// TIRVEL_PROPERTY_SEED draws other mixtures than the default ones;
// TIRVEL_PROPERTY_VERBOSE=1 prints every wrong or missed case,
// TIRVEL_PROPERTY_ALL=1 every verdict, a line each, to compare two runs.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "support/EngineFixtures.h"
#include "support/EquilibriumOracle.h"
#include "support/LiteralSecant.h"

using namespace Globals;
using namespace fixtures;

namespace {

/// ln of the least pressure [MPa] at which a split is sampled.
const double kLnSplitFloor = std::log(1e-6);

/// Share of the boundaries and splits that exist which a search may miss.
constexpr double kMissShare = 0.01;
/// Share of a kind's cases the judge may leave undecided (a third phase it
/// can tell neither near nor far, a reference flash that does not converge):
/// a judge that drifts into deciding less would otherwise hollow the test
/// out [-].
constexpr double kUndecidedShare = 0.05;

struct Row {
    std::string name;
    Composition z;
    double T;   // given temperature for pressure sought and for the split [K]
    double P;   // given pressure for temperature sought [MPa]
    double Vm;  // split [cm³/mol]; 0: one inside the two-phase region at T, if any
    bool waterRich = false;
    bool asBought = false;  ///< one species with traces of a few ppm: a family tallied apart
};

/// Mixtures whose points are easy to miss or to show wrongly, or to judge
/// wrongly (a dew point near 5e-15 MPa): each row names what makes it hard.
std::vector<Row> FixedRows()
{
    const Composition gas = Mix({{N2, 0.03}, {CO2, 0.02}, {CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.03}});
    return {
        {"CH4 + n-C9H20", Mix({{CH4, 0.592}, {nC9H20, 0.408}}), 243.104, 5.0, 0.0},
        {"O2 + n-C7H16", Mix({{O2, 0.6526}, {nC7H16, 0.3474}}), 199.078, 5.0, 0.0},
        {"natural gas at 5.5 MPa", gas, 200.0, 5.5, 0.0},
        {"natural gas at 5.25 MPa", gas, 190.0, 5.25, 0.0},
        {"natural gas at 6 MPa", gas, 210.0, 6.0, 0.0},
        {"natural gas at 6.5 MPa", gas, 220.0, 6.5, 0.0},
        // A nearly pure water phase separates beside its bubble points.
        {"21 species with water at 5 MPa",
         Mix({{H2O, 0.005}, {CO2, 0.02}, {N2, 0.03}, {H2S, 0.01}, {NH3, 0.002}, {H2, 0.003}, {O2, 0.002}, {CO, 0.003},
              {Ar, 0.005}, {CH4, 0.6}, {C2H6, 0.08}, {C3H8, 0.05}, {iC4H10, 0.02}, {nC4H10, 0.025}, {iC5H12, 0.015},
              {nC5H12, 0.015}, {nC6H14, 0.03}, {nC7H16, 0.03}, {nC8H18, 0.025}, {nC9H20, 0.015}, {nC10H22, 0.015}}),
         180.0, 5.0, 0.0},
        // An NH3-rich liquid separates beside the bubble point at 0.1 MPa.
        {"H2S + NH3 + n-C8H18", Mix({{H2S, 0.1}, {NH3, 0.45}, {nC8H18, 0.45}}), 233.0, 0.1, 0.0},
        {"H2S + i-C5H12 + n-C8H18", Mix({{H2S, 0.529163}, {iC5H12, 0.402749}, {nC8H18, 0.068088}}), 400.0, 5.0, 0.0},
        {"CH4 + n-C8H18", Mix({{CH4, 0.979023666091}, {nC8H18, 0.020976333909}}), 300.0, 5.0355181525173514, 0.0},
        {"C2H6 + CH4", Mix({{C2H6, 0.9452}, {CH4, 0.0548}}), 269.695, 5.0, 0.0},
        {"Ar + C3H8 + n-C7H16",
         Mix({{Ar, 0.99896657753587936}, {C3H8, 0.00071443959586645859}, {nC7H16, 0.00031898286825417823}}),
         96.734776458812419, 5.0, 0.0},
        {"N2 + H2 + C2H6 + C3H8 + n-C7H16",
         Mix({{N2, 0.112711}, {H2, 0.375191}, {C2H6, 0.170325}, {C3H8, 0.11038}, {nC7H16, 0.231393}}), 175.592, 5.0,
         2246.7585},
        {"N2 + H2 + C3H8 + n-C5H12 + n-C8H18 + n-C9H20 + n-C10H22",
         Mix({{N2, 0.069729}, {H2, 0.253614}, {C3H8, 0.172718}, {nC5H12, 0.002634}, {nC8H18, 0.053921},
              {nC9H20, 0.08602}, {nC10H22, 0.361364}}),
         273.93, 5.0, 1665.957},
        // Splits shown with a phase that is itself unstable: the stable split
        // is liquid-liquid at 0.046551 MPa, and hydrocarbon liquid-vapour at
        // 3.483102 MPa.
        {"O2 + CH4 + i-C4H10 + n-C10H22",
         Mix({{O2, 0.001682560892185776}, {CH4, 0.98603515228924943}, {iC4H10, 0.010670011598384679},
              {nC10H22, 0.0016122752201801151}}),
         92.837421742979345, 5.0, 32.393357356446387},
        {"H2O + N2 + NH3 + H2 + O2 + CO + CH4 + C3H8 + n-C4H10 ... n-C9H20",
         Mix({{H2O, 0.0965696103736359}, {N2, 0.11498173027125935}, {NH3, 0.084546087801390127},
              {H2, 0.043534707621816889}, {O2, 0.11173991561583288}, {CO, 0.10897117738989831},
              {CH4, 0.030439448446165165}, {C3H8, 0.030697068755175076}, {nC4H10, 0.063926838425690885},
              {nC5H12, 0.073338869444538213}, {nC6H14, 0.05131738817525415}, {nC7H16, 0.057794726351080829},
              {nC8H18, 0.095923958654280203}, {nC9H20, 0.036218472673982045}}),
         395.93652678032612, 5.0, 595.58236961607099},
        // Bubble temperatures beside a third phase that keeps the feed
        // unstable on both sides: an NH3-rich liquid incipient beside a
        // vapour (190.588442 K at 5 MPa, 190.486770 K at 0.1 MPa); a vapour
        // beside a water phase (468.311778 K); an i-C4H10-rich liquid beside
        // liquid CO2 and hydrogen (57.0262827 K); an NH3-rich liquid beside
        // a vapour (115.141503 K).
        {"N2 + NH3 + CO + C3H8 + C4H10 + i-C5H12 + n-C8H18 at 5 MPa", kAmmoniaLiquid, 190.0, 5.0, 0.0},
        {"N2 + NH3 + CO + C3H8 + C4H10 + i-C5H12 + n-C8H18 at 0.1 MPa", kAmmoniaLiquid, 190.0, 0.1, 0.0},
        {"H2O + NH3 + i-C4H10 + n-C5H12 + n-C7H16",
         Mix({{H2O, 0.559167433215}, {NH3, 0.042559672198}, {iC4H10, 0.044988130122}, {nC5H12, 0.331609074008},
              {nC7H16, 0.021675690457}}),
         460.0, 5.0, 0.0, true},
        {"CO2 + H2 + i-C4H10 + n-C5H12 + n-C7H16 + n-C8H18 + n-C10H22", kCarbonDioxideHydrogen, 60.0, 1.0, 0.0},
        {"N2 + H2S + NH3 + H2 + CO + Ar + C4H10 ... n-C9H20",
         Mix({{N2, 0.035470878252}, {H2S, 0.049726165762}, {NH3, 0.013435765475}, {H2, 0.032453403863},
              {CO, 0.13523878933}, {Ar, 0.03084207427}, {iC4H10, 0.032813776464}, {nC4H10, 0.011254374142},
              {iC5H12, 0.103994596593}, {nC6H14, 0.218945642734}, {nC7H16, 0.024344330491},
              {nC8H18, 0.183203186116}, {nC9H20, 0.128277016508}}),
         115.0, 5.0, 0.0},
        // The secant converges on the upper dew point near the
        // cricondenbar, and on a bubble point, on points whose last iterate
        // passes no test of 1e-9.
        {"gas condensate", Mix({{CH4, 0.85}, {C2H6, 0.07}, {C3H8, 0.04}, {nC5H12, 0.02}, {nC10H22, 0.02}}), 250.0,
         5.0, 0.0},
        {"14 species with NH3",
         Mix({{CO2, 0.067334}, {N2, 0.063807}, {NH3, 0.168204}, {H2, 0.029078}, {CO, 0.009026}, {CH4, 0.046944},
              {C2H6, 0.056247}, {C3H8, 0.184649}, {iC4H10, 0.005472}, {nC4H10, 0.097412}, {iC5H12, 0.02224},
              {nC7H16, 0.157704}, {nC8H18, 0.050306}, {nC10H22, 0.041577}}),
         296.041, 5.0, 0.0},
        // Splits whose classical routes end on phases that split further,
        // where a split beside a far third phase stands at 2.32278 and
        // 3.79651 MPa.
        {"H2O + CO2 + N2 + H2 + O2 + C2H6 + n-C6H14 + n-C7H16 + n-C10H22", kWaterWithAlkanes, 370.66118188137307,
         5.0, 345.89418664, true},
        {"18 species with water and NH3", kAmmoniaWaterAlkanes, 395.18256424363233, 5.0, 496.65366181},
    };
}

/// Kay's pseudo-critical temperature Σ z_i·Tc_i [K].
double PseudoCriticalT(const Composition& z)
{
    double Tpc = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) Tpc += z[i] * kSpeciesData[static_cast<std::size_t>(i)].Tc_K;
    return Tpc;
}

/// The 21 species in an order drawn by gen.
std::array<int, kSpeciesCount> ShuffledSpecies(std::mt19937& gen)
{
    std::array<int, kSpeciesCount> order{};
    for (int i = 0; i < kSpeciesCount; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), gen);
    return order;
}

/// T about the pseudo-critical temperature's range of z (not below 60 K),
/// P at 5 MPa half the time, else from 0.05 to 20 MPa.
void DrawConditions(Row& row, std::mt19937& gen)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    row.T = std::max(60.0, PseudoCriticalT(row.z) * (0.45 + 0.7 * u(gen)));
    row.P = u(gen) < 0.5 ? 5.0 : std::exp(std::log(0.05) + u(gen) * std::log(400.0));
    row.Vm = 0.0;
}

/// Random mixtures: one in two ordinary (2 to 21 species), one in six the
/// same laden with one to three traces at 1e-6 to 1e-3, one in six
/// water-rich, one in six nearly one pure fluid; T about the pseudo-critical
/// temperature's range, P at 5 MPa half the time. The traces are drawn
/// apart, so the other mixtures stay as they were without them.
std::vector<Row> RandomRows(int count, unsigned seed)
{
    std::mt19937 gen(seed), traceGen(seed + 1u);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Row> rows;
    for (int m = 0; m < count; ++m) {
        const std::array<int, kSpeciesCount> order = ShuffledSpecies(gen);
        Composition z{};
        const int kind = m % 6;
        Row row;
        if (kind == 4) {  // water-rich
            const int n = 1 + static_cast<int>(u(gen) * 5.0);
            double rest = 0.0;
            for (int k = 0, taken = 0; taken < n; ++k)
                if (order[static_cast<std::size_t>(k)] != H2O) {
                    rest += z[order[static_cast<std::size_t>(k)]] = 0.05 + u(gen);
                    ++taken;
                }
            const double water = 0.5 + 0.45 * u(gen);
            for (double& v : z) v *= (1.0 - water) / rest;
            z[H2O] = water;
            row.name = "water-rich";
            row.waterRich = true;
        } else if (kind == 5) {  // nearly pure
            const int n = 1 + static_cast<int>(u(gen) * 3.0);
            const double major = 1.0 - std::pow(10.0, -3.0 + 1.7 * u(gen));
            double rest = 0.0;
            for (int k = 1; k <= n; ++k) rest += z[order[static_cast<std::size_t>(k)]] = 0.05 + u(gen);
            for (double& v : z) v *= (1.0 - major) / rest;
            z[order[0]] = major;
            row.name = "nearly pure";
        } else {
            const int n = 2 + static_cast<int>(u(gen) * 20.0);
            double sum = 0.0;
            for (int k = 0; k < n; ++k) sum += z[order[static_cast<std::size_t>(k)]] = 0.05 + u(gen);
            for (double& v : z) v /= sum;
            row.name = "ordinary";
            if (kind == 3) {  // trace-laden: species absent so far first
                const int traces = 1 + static_cast<int>(u(traceGen) * 3.0);
                std::array<bool, kSpeciesCount> trace{};
                double traceSum = 0.0, rest = 0.0;
                for (int k = 0; k < traces; ++k) {
                    const int i = order[static_cast<std::size_t>((n + k) % kSpeciesCount)];
                    trace[i] = true;
                    traceSum += z[i] = std::pow(10.0, -6.0 + 3.0 * u(traceGen));
                }
                for (int i = 0; i < kSpeciesCount; ++i) rest += trace[i] ? 0.0 : z[i];
                for (int i = 0; i < kSpeciesCount; ++i) z[i] *= trace[i] ? 1.0 : (1.0 - traceSum) / rest;
                row.name = "trace-laden";
            }
        }
        row.z = z;
        DrawConditions(row, gen);
        row.name += " #" + std::to_string(m);
        rows.push_back(row);
    }
    return rows;
}

/// Mixtures where a third phase stands beside the bubble and dew points:
/// one of NH3, CO2 and water as a large share, one to three heavy alkanes
/// (n-C6H14 to n-C10H22) and one to four other species; temperatures from
/// 50 K to past the pseudo-critical one, P at 5 MPa half the time. Drawn
/// from a generator of their own, after the other random mixtures.
std::vector<Row> ThirdPhaseRows(int count, unsigned seed)
{
    constexpr int kMajors[] = {NH3, CO2, H2O};
    constexpr int kHeavy[] = {nC6H14, nC7H16, nC8H18, nC9H20, nC10H22};
    constexpr int kOthers[] = {N2, H2S, H2, O2, CO, Ar, CH4, C2H6, C3H8, iC4H10, nC4H10, iC5H12, nC5H12};
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    auto pick = [&](auto& from, int n) {
        std::vector<int> all(std::begin(from), std::end(from));
        std::shuffle(all.begin(), all.end(), gen);
        all.resize(static_cast<std::size_t>(n));
        return all;
    };
    std::vector<Row> rows;
    for (int m = 0; m < count; ++m) {
        Composition z{};
        const int major = kMajors[m % 3];
        const double majorShare = 0.15 + 0.45 * u(gen), heavyShare = 0.15 + 0.35 * u(gen);
        double heavySum = 0.0, otherSum = 0.0;
        const std::vector<int> heavy = pick(kHeavy, 1 + static_cast<int>(u(gen) * 3.0));
        const std::vector<int> others = pick(kOthers, 1 + static_cast<int>(u(gen) * 4.0));
        for (int i : heavy) heavySum += z[i] = 0.05 + u(gen);
        for (int i : others) otherSum += z[i] = 0.05 + u(gen);
        for (int i : heavy) z[i] *= heavyShare / heavySum;
        for (int i : others) z[i] *= (1.0 - majorShare - heavyShare) / otherSum;
        z[major] = majorShare;
        Row row;
        row.z = z;
        row.T = 50.0 * std::pow(1.1 * PseudoCriticalT(z) / 50.0, u(gen));
        row.P = u(gen) < 0.5 ? 5.0 : std::exp(std::log(0.05) + u(gen) * std::log(400.0));
        row.Vm = 0.0;
        row.waterRich = major == H2O;
        row.name = std::string(SpeciesName(major)) + "-rich with heavy alkanes #" + std::to_string(m);
        rows.push_back(row);
    }
    return rows;
}

/// Pure fluids as bought: one species with one to three impurities of 1e-7
/// to 1e-5 each (carbon dioxide with 5 ppm water, nonane with 2 ppm
/// ammonia); T and P drawn as for the random mixtures. Their liquid and
/// vapour differ in composition by no more than the traces, in density by
/// up to a thousand times.
std::vector<Row> PureAsBoughtRows(int count, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<Row> rows;
    for (int m = 0; m < count; ++m) {
        const std::array<int, kSpeciesCount> order = ShuffledSpecies(gen);
        Composition z{};
        const int traces = 1 + static_cast<int>(u(gen) * 3.0);
        double traceSum = 0.0;
        for (int k = 1; k <= traces; ++k)
            traceSum += z[order[static_cast<std::size_t>(k)]] = std::pow(10.0, -7.0 + 2.0 * u(gen));
        z[order[0]] = 1.0 - traceSum;
        Row row;
        row.z = z;
        DrawConditions(row, gen);
        row.asBought = true;
        row.name = std::string(SpeciesName(order[0])) + " as bought #" + std::to_string(m);
        rows.push_back(row);
    }
    return rows;
}

enum Category { BubbleP, DewP, BubbleT, DewT, SplitTV, kCategories };
const char* const kCategoryName[kCategories] = {"bubble P", "dew P", "bubble T", "dew T", "split"};

std::string Describe(const Row& row)
{
    std::ostringstream s;
    s.precision(17);
    s << row.name << " {";
    for (int i = 0; i < kSpeciesCount; ++i)
        if (row.z[i] > 0.0) s << SpeciesName(i) << " " << row.z[i] << ", ";
    s << "} T " << row.T << " K, P " << row.P << " MPa";
    return s.str();
}

struct Tally {
    std::map<oracle::Verdict, int> count;
    int unscanned = 0;
    std::vector<std::string> wrong, missed;
    int secantPoints = 0;  ///< the secant, written out, converges on a true point of the kind
    std::vector<std::string> secantLost;  ///< of those, shown otherwise: another point, or another count
};

/// The cases of a tally with the verdict v.
int CountOf(const Tally& t, oracle::Verdict v)
{
    const auto it = t.count.find(v);
    return it == t.count.end() ? 0 : it->second;
}

/// Relative distance, in the point's pressure or temperature, within which
/// the half-step secant's converged point or split stands for the one it
/// creeps towards: near a critical point its residual, a difference of sums
/// of counts, reaches 0 some 1e-4 short of it, and its raw iterate holds the
/// phases of the compositions its iteration started with.
constexpr double kSecantNear = 1e-3;

/// Where the half-step secant written out from the first approach converges
/// (n ≥ 1) near a true point of the kind that the window may show, no near
/// copy of the feed: one that bounds the feed's one-phase region, or one
/// beside a third phase where the fluid has none that does, the window must
/// show that point with exactly the secant's count.
void CheckSecantCount(Tally& t, const Row& row, const std::string& what, Sought sought, BulkPhase bulk,
                      const literal::LiteralWalk& walk, const EquilibriumResult& r, const oracle::BoundaryScan& scan)
{
    if (walk.n < 1) return;
    const oracle::Kind kind = bulk == BulkPhase::Vapour ? oracle::Kind::Dew : oracle::Kind::Bubble;
    const bool pressure = sought == Sought::Pressure;
    const oracle::Over over = pressure ? oracle::Over::Pressure : oracle::Over::Temperature;
    auto value = [&](const oracle::Boundary* b) { return pressure ? b->P : b->T; };
    auto near = [&](const oracle::Boundary* b) {
        return b && !oracle::NearCopy(row.z, *b) && std::fabs(value(b) - walk.x) <= kSecantNear * walk.x;
    };
    const oracle::Boundary* full = scan.Nearest(kind, walk.x);
    const oracle::Boundary* pair = scan.NearestPair(kind, walk.x);
    if (!near(full) || (near(pair) && std::fabs(value(pair) - walk.x) < std::fabs(value(full) - walk.x))) full = pair;
    if (!near(full)) return;
    const oracle::Boundary& point = *full;
    // In the band of a nearly pure fluid a point of the other kind may lie
    // nearer still: the secant converged on neither for sure.
    for (const oracle::Boundary& b : scan.Boundaries())
        if (std::fabs(value(&b) - walk.x) < std::fabs(value(&point) - walk.x)) return;
    if (!oracle::BoundsTheOnePhaseRegion(row.z, over, point.T, point.P, point.incipient, kind).empty() &&
        oracle::OnePhaseEdge(row.z, over, scan, kind))
        return;
    ++t.secantPoints;
    const bool shown = r.HasNumbers() &&
                       std::fabs(r.answer - value(&point)) <= oracle::kPointTolerance * value(&point) &&
                       r.lastIteration == walk.n;
    if (!shown) {
        std::ostringstream s;
        s.precision(10);
        s << Describe(row) << ", " << what << ": the secant converges near " << value(&point) << " after " << walk.n
          << ", shown " << (r.HasNumbers() ? r.answer : 0.0) << " after " << r.lastIteration;
        t.secantLost.push_back(s.str());
    }
}

using Tallies = std::array<Tally, kCategories>;

/// The longest search, as the window runs it, and which.
struct Slowest {
    double ms = 0.0;
    std::string what;

    /// f() timed, as `what` names it.
    template <class F>
    auto Timed(const std::string& named, F f)
    {
        const auto start = std::chrono::steady_clock::now();
        auto r = f();
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (took > ms) ms = took, what = named;
        return r;
    }
};

struct Measurement {
    Tallies tally;          ///< the fixed mixtures, the random mixtures and those with a third phase
    Tallies asBought;       ///< the pure fluids as bought, held to the same shares on their own
    Tally waterRichSplits;  ///< the splits of water-rich mixtures again, to print apart
    double seconds = 0.0;
    int rows = 0;
    Slowest slowest;
};

void Record(Tally& t, const Row& row, const std::string& what, const oracle::Judgement& j)
{
    ++t.count[j.verdict];
    if (std::getenv("TIRVEL_PROPERTY_ALL"))
        std::printf("ALL %s | %s | %s\n", Describe(row).c_str(), what.c_str(), oracle::VerdictName(j.verdict));
    if (j.unscanned) {
        ++t.unscanned;
        if (std::getenv("TIRVEL_PROPERTY_VERBOSE"))
            std::printf("  unscanned %s, %s\n", Describe(row).c_str(), what.c_str());
    }
    if (j.verdict == oracle::Verdict::Wrong) t.wrong.push_back(Describe(row) + ", " + what + ": " + j.why);
    if (j.verdict == oracle::Verdict::Missed) t.missed.push_back(Describe(row) + ", " + what + ": " + j.why);
}

/// Where the split secant written out from the first approach converges
/// (n ≥ 1) near the judge's split at T and Vm, the stable split of the
/// reference flash or, where that one's phases would split further, the
/// split beside a far third phase reached from it, the window must show
/// that split with exactly the secant's count.
void CheckSplitSecantCount(Tally& t, const Row& row, const std::string& what, double Vm,
                           const literal::LiteralWalk& walk, const EquilibriumResult& r, const oracle::Judgement& j,
                           const oracle::Split& ref)
{
    // A split the judge leaves undecided (three phases, and no reference at
    // Vm to tell) holds no secant to its count.
    if (walk.n < 1 || !ref.converged || !ref.twoPhase || j.verdict == oracle::Verdict::Excluded) return;
    std::optional<oracle::Split> right;
    if (ref.phasesStable || oracle::AnAnswer(oracle::PhasesOfSplit(row.z, ref)))
        right = ref;
    else
        right = oracle::RightSplitFrom(row.z, row.T, Vm, ref);
    if (!right || std::fabs(walk.x - right->P) > kSecantNear * right->P) return;
    ++t.secantPoints;
    const bool shown = j.verdict == oracle::Verdict::Right && r.HasNumbers() &&
                       std::fabs(r.P - right->P) <= kSecantNear * right->P && r.lastIteration == walk.n;
    if (!shown) {
        std::ostringstream s;
        s.precision(10);
        s << Describe(row) << ", " << what << ": the secant converges on " << walk.x << " after " << walk.n
          << ", shown " << (r.HasNumbers() ? r.P : 0.0) << " after " << r.lastIteration << " ("
          << oracle::VerdictName(j.verdict) << ")";
        t.secantLost.push_back(s.str());
    }
}

/// One split at T: at a volume the flash at a pressure inside the scanned
/// two-phase region gives, or at the row's own volume.
void SplitOf(const Row& row, const oracle::BoundaryScan& scanP, std::mt19937& gen, Tally& t, Slowest& slowest)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    double Vm = row.Vm;
    oracle::Split ref;
    if (Vm > 0.0) {
        ref = oracle::FlashTV(row.z, row.T, Vm);
    } else if (row.asBought) {
        // A fluid of one species splits where a user puts its overall molar
        // volume between the volumes of its liquid and its vapour, at a
        // pressure within a band far narrower than the scan's step; above
        // 1e-6 MPa, as for the other mixtures.
        std::vector<oracle::Boundary> edges;
        for (const oracle::Boundary& b : scanP.Boundaries())
            if (std::log(b.P) >= kLnSplitFloor) edges.push_back(b);
        if (edges.empty()) return;
        const oracle::Boundary& b = edges[static_cast<std::size_t>(u(gen) * static_cast<double>(edges.size())) % edges.size()];
        const double lnLo = std::log(std::min(b.VmFeed, b.VmIncipient)), lnHi = std::log(std::max(b.VmFeed, b.VmIncipient));
        Vm = std::exp(lnLo + (lnHi - lnLo) * u(gen));
        ref = oracle::FlashTV(row.z, row.T, Vm);
    } else {
        // Splits a user asks for lie above 1e-6 MPa; below, the overall
        // volumes run to 1e18 cm³/mol.
        std::vector<std::pair<double, double>> bands;
        for (auto band : scanP.UnstableIntervals())
            if (band.second >= kLnSplitFloor) bands.push_back({std::max(band.first, kLnSplitFloor), band.second});
        if (bands.empty()) return;
        const auto& band = bands[static_cast<std::size_t>(u(gen) * static_cast<double>(bands.size())) % bands.size()];
        const double P = std::exp(band.first + (band.second - band.first) * u(gen));
        const oracle::Fluid f = oracle::MakeFluid(row.z, row.T);
        ref = oracle::FlashTP(f, oracle::Local(f, row.z), P);
        if (!ref.converged || !ref.twoPhase) return;
        Vm = ref.V;
    }
    const EquilibriumStart first = LiquidVapourFirstApproach(row.z, row.T);
    const literal::LiteralWalk walk = literal::LiteralSplit(row.z, Vm, row.T, first.start, first.alpha);
    // The written-out secant leaves K_liq_vap as the secant would: the
    // window's first approach is made again.
    std::ostringstream what;
    what.precision(17);
    what << "split at " << Vm << " cm3/mol";
    const EquilibriumResult r =
        slowest.Timed(Describe(row) + ", " + what.str(), [&] { return SplitAsTheWindow(row.z, row.T, Vm); });
    const oracle::Judgement j = oracle::JudgeSplit(row.z, row.T, Vm, r, &ref);
    Record(t, row, what.str(), j);
    CheckSplitSecantCount(t, row, what.str(), Vm, walk, r, j, ref);
}

Measurement Measure()
{
    Measurement run;
    const int cases = PropertyCases("TIRVEL_PROPERTY_CASES", 300, 20);
    std::vector<Row> rows = FixedRows();
    const char* seedText = std::getenv("TIRVEL_PROPERTY_SEED");
    const unsigned seed = 20261214u + (seedText ? 3u * static_cast<unsigned>(std::atoi(seedText)) : 0u);
    for (const Row& r : RandomRows(cases, seed)) rows.push_back(r);
    for (const Row& r : ThirdPhaseRows(cases / 6, seed + 1u)) rows.push_back(r);
    for (const Row& r : PureAsBoughtRows(PropertyCases("TIRVEL_AS_BOUGHT_CASES", 150, 10), seed + 2u))
        rows.push_back(r);
    StartModule();
    std::mt19937 gen(77u);
    const auto start = std::chrono::steady_clock::now();
    for (const Row& row : rows) {
        const oracle::BoundaryScan scanP(row.z, oracle::Over::Pressure, row.T);
        const oracle::BoundaryScan scanT(row.z, oracle::Over::Temperature, row.P);
        const struct {
            Category c;
            Sought sought;
            BulkPhase bulk;
            double given;
            const oracle::BoundaryScan* scan;
        } searches[] = {
            {BubbleP, Sought::Pressure, BulkPhase::Liquid, row.T, &scanP},
            {DewP, Sought::Pressure, BulkPhase::Vapour, row.T, &scanP},
            {BubbleT, Sought::Temperature, BulkPhase::Liquid, row.P, &scanT},
            {DewT, Sought::Temperature, BulkPhase::Vapour, row.P, &scanT},
        };
        for (const auto& s : searches) {
            const bool pressure = s.sought == Sought::Pressure;
            const EquilibriumStart first = BubbleDewFirstApproach(row.z, s.sought, s.bulk, pressure ? s.given : 0.0,
                                                                  pressure ? 0.0 : s.given);
            const literal::LiteralWalk walk = literal::LiteralHomogenisation(
                row.z, pressure, s.bulk == BulkPhase::Vapour ? 1 : 0, first.start, s.given);
            const EquilibriumResult r =
                run.slowest.Timed(Describe(row) + ", " + kCategoryName[s.c],
                                  [&] { return PointAsTheWindow(row.z, s.sought, s.bulk, s.given); });
            std::ostringstream what;
            what.precision(9);
            what << kCategoryName[s.c];
            if (r.HasNumbers()) what << " shown at " << r.answer;
            Tally& t = (row.asBought ? run.asBought : run.tally)[s.c];
            Record(t, row, what.str(), oracle::JudgePoint(row.z, s.sought, s.bulk, s.given, r, s.scan));
            CheckSecantCount(t, row, kCategoryName[s.c], s.sought, s.bulk, walk, r, *s.scan);
        }
        Tally splits;
        SplitOf(row, scanP, gen, splits, run.slowest);
        for (Tally* to : {&(row.asBought ? run.asBought : run.tally)[SplitTV],
                          row.waterRich ? &run.waterRichSplits : nullptr}) {
            if (!to) continue;
            Tally& t = *to;
            for (const auto& [v, n] : splits.count) t.count[v] += n;
            t.unscanned += splits.unscanned;
            t.wrong.insert(t.wrong.end(), splits.wrong.begin(), splits.wrong.end());
            t.missed.insert(t.missed.end(), splits.missed.begin(), splits.missed.end());
            t.secantPoints += splits.secantPoints;
            t.secantLost.insert(t.secantLost.end(), splits.secantLost.begin(), splits.secantLost.end());
        }
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.rows = static_cast<int>(rows.size());

    const auto counts = [](const Tally& t) {
        std::string s;
        for (oracle::Verdict v : {oracle::Verdict::Right, oracle::Verdict::Wrong, oracle::Verdict::Missed,
                                  oracle::Verdict::None, oracle::Verdict::Excluded})
            s += (s.empty() ? "" : "/") + std::to_string(CountOf(t, v));
        return s;
    };
    int unscanned = 0, secantPoints = 0, secantLost = 0;
    std::string line = "equilibrium searches over " + std::to_string(run.rows) + " mixtures (right/wrong/missed/none/excluded):";
    for (const auto& [group, tallies] : {std::pair{"", &run.tally}, std::pair{" of the pure fluids as bought,", &run.asBought}}) {
        line += group;
        for (int c = 0; c < kCategories; ++c) {
            const Tally& t = (*tallies)[static_cast<std::size_t>(c)];
            line += std::string(" ") + kCategoryName[c] + " " + counts(t) + ";";
            unscanned += t.unscanned;
            secantPoints += t.secantPoints;
            secantLost += static_cast<int>(t.secantLost.size());
        }
    }
    line += " of the splits, water-rich " + counts(run.waterRichSplits) + ";";
    line += " right points no reference scan holds: " + std::to_string(unscanned) + ";";
    line += " secant points shown with its count: " + std::to_string(secantPoints - secantLost) + " of " +
            std::to_string(secantPoints) + ";";
    std::printf("%s %.1f s; the longest search %.1f ms: %s\n", line.c_str(), run.seconds, run.slowest.ms,
                run.slowest.what.c_str());
    if (std::getenv("TIRVEL_PROPERTY_VERBOSE"))
        for (const Tallies* tallies : {&run.tally, &run.asBought})
            for (const Tally& t : *tallies) {  // water-rich splits are among the splits
                for (const std::string& w : t.wrong) std::printf("  wrong  %s\n", w.c_str());
                for (const std::string& m : t.missed) std::printf("  missed %s\n", m.c_str());
                for (const std::string& m : t.secantLost) std::printf("  secant %s\n", m.c_str());
            }
    return run;
}

/// One measuring run shared by the tests of this file.
const Measurement& Measured()
{
    static const Measurement run = Measure();
    return run;
}

/// Calls check on the tally of each search of each group of mixtures, the
/// group and search named in the trace.
template <class Check>
void ForEachTally(Check check)
{
    const Measurement& run = Measured();
    for (const auto& [group, tallies] :
         {std::pair{"mixtures", &run.tally}, std::pair{"pure fluids as bought", &run.asBought}})
        for (int c = 0; c < kCategories; ++c) {
            SCOPED_TRACE(std::string(group) + ", " + kCategoryName[c]);
            check((*tallies)[static_cast<std::size_t>(c)]);
        }
}

}  // namespace

TEST(EquilibriumProperty, NoPointOrSplitShownIsWrong)
{
    ForEachTally([](const Tally& t) {
        EXPECT_EQ(t.wrong.size(), 0u) << (t.wrong.empty() ? "" : "first: " + t.wrong.front());
    });
}

TEST(EquilibriumProperty, FewPointsOrSplitsThatExistAreMissed)
{
    ForEachTally([](const Tally& t) {
        const int missed = static_cast<int>(t.missed.size());
        // A share of 1 % allows no miss at all below a hundred points, as in
        // the short run under the sanitizers: there one miss is let pass.
        const double allowed = std::max(kMissShare * (CountOf(t, oracle::Verdict::Right) + missed), 1.0);
        EXPECT_LE(missed, allowed) << (t.missed.empty() ? "" : "first: " + t.missed.front());
    });
}

TEST(EquilibriumProperty, FewCasesAreLeftUndecided)
{
    ForEachTally([](const Tally& t) {
        int all = 0;
        for (const auto& [v, n] : t.count) all += n;
        // In the short run under the sanitizers two cases are let pass.
        EXPECT_LE(CountOf(t, oracle::Verdict::Excluded), std::max(kUndecidedShare * all, 2.0));
    });
}

TEST(EquilibriumProperty, TheSecantsPointIsShownWithItsCount)
{
    int points = 0;
    ForEachTally([&points](const Tally& t) {
        points += t.secantPoints;
        EXPECT_EQ(t.secantLost.size(), 0u) << (t.secantLost.empty() ? "" : "first: " + t.secantLost.front());
    });
    // The fixed mixtures alone hold more than twenty such points.
    EXPECT_GE(points, 20);
}
