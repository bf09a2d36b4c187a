// Cost of one press of "calculate" in the phase-equilibrium windows: first
// approach and search, with the iterations each search took.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>

#include "engine/engine.h"
#include "engine/equilibrium/FeedFluid.h"
#include "support/EngineFixtures.h"

namespace {

using namespace Globals;

void Report(benchmark::State& state, const EquilibriumResult& r)
{
    state.counters["iterations"] = r.lastIteration + 1;
    state.counters["solution"] = r.outcome == EquilibriumOutcome::Solution;
}

/// Bubble (Liquid) or dew (Vapour) point [MPa] of z at T [K] from the first approach.
void SaturationPressure(benchmark::State& state, const Composition& z, double T, BulkPhase bulk)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        r = fixtures::PointAsTheWindow(z, Sought::Pressure, bulk, T);
        benchmark::DoNotOptimize(r.answer);
    }
    Report(state, r);
}

void BubblePoint(benchmark::State& state, const Composition& z, double T)
{
    SaturationPressure(state, z, T, BulkPhase::Liquid);
}

/// Bubble (Liquid) or dew (Vapour) temperature [K] of z at P [MPa] from the
/// first approach's 298.15 K.
void SaturationTemperature(benchmark::State& state, const Composition& z, double P, BulkPhase bulk)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        r = fixtures::PointAsTheWindow(z, Sought::Temperature, bulk, P);
        benchmark::DoNotOptimize(r.answer);
    }
    Report(state, r);
}

void DewTemperature(benchmark::State& state, const Composition& z, double P)
{
    SaturationTemperature(state, z, P, BulkPhase::Vapour);
}

/// Bubble temperature [K] of z at P [MPa], the search started at T0 [K].
void BubbleTemperature(benchmark::State& state, const Composition& z, double P, double T0)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        BubbleDewFirstApproach(z, Sought::Temperature, BulkPhase::Liquid, 0.0, P);
        r = Homogenisation(z, Sought::Temperature, BulkPhase::Liquid, T0, P);
        benchmark::DoNotOptimize(r.answer);
    }
    Report(state, r);
}

/// Split of z at T [K] and Vm [cm³/mol] from the first approach.
void Split(benchmark::State& state, const Composition& z, double T, double Vm)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        const EquilibriumStart s = LiquidVapourFirstApproach(z, T);
        r = LiquidVapourSplit(z, Vm, T, s.start, s.alpha);
        benchmark::DoNotOptimize(r.answer);
    }
    Report(state, r);
}

const Composition kMethaneEthane = fixtures::Mix({{fixtures::CH4, 0.5}, {fixtures::C2H6, 0.5}});

/// The 21 species without water and ammonia, which with the others form a
/// third phase below about 250 K and leave them no bubble point.
Composition NineteenSpecies()
{
    Composition z = fixtures::AllSpecies();
    z[fixtures::H2O] = z[fixtures::NH3] = 0.0;
    double sum = 0.0;
    for (double v : z) sum += v;
    for (double& v : z) v /= sum;
    return z;
}

/// A composition from the fractions of the 21 species in their order.
Composition Fractions(std::initializer_list<double> f)
{
    Composition z{};
    std::copy(f.begin(), f.end(), z.begin());
    return z;
}

void BubbleTemperatureAsTheWindow(benchmark::State& state, const Composition& z, double P)
{
    SaturationTemperature(state, z, P, BulkPhase::Liquid);
}

// The slowest searches found among thousands of random mixtures of 19 to 21
// species, each one that runs every route.
// 21 species stable as one phase at 480.519 K and 228.757 cm³/mol: no split.
const Composition kStableFeed =
    Fractions({0.0120519, 0.00846449, 0.17616044, 0.0976764, 0.00873304, 0.0563183, 0.005341, 0.0940877, 0.0431618,
               0.00661313, 0.0501679, 0.0385866, 0.148874, 0.0139618, 0.00711928, 0.0713148, 0.0733684, 0.0131289,
               0.00619884, 0.0651642, 0.00350708});
BENCHMARK_CAPTURE(Split, TwentyOne_stable_480K_229cm3_no_split, kStableFeed, 480.519, 228.757)
    ->Unit(benchmark::kMillisecond);
// 19 species whose split secant runs all its iterations; the split beside a
// far third phase held while the restarts and the scan look.
BENCHMARK_CAPTURE(Split, Nineteen_173K_88419cm3_beside_third_phase,
                  Fractions({0.045151081780502207, 0.0011224857477910707, 0.0072436834893915385,
                             0.0068617964352455105, 0.20244685310121449, 0.016657327085777926, 0.020896169168617452,
                             0.15614824966749494, 0.02152964307517094, 0.084066240036988635, 0,
                             0.0051567663502879594, 0.01887694802806553, 0.14933374577141362, 0.011781546197816102,
                             0.033658324228460434, 0, 0.16801391509704977, 0.0055298063535750668,
                             0.023875949753107441, 0.021649468632029326}),
                  173.21957462793299, 88418.664502250191)
    ->Unit(benchmark::kMillisecond);
// 21 species: a dew point beside a third phase, held while both scans look.
BENCHMARK_CAPTURE(DewTemperature, TwentyOne_12MPa_beside_third_phase,
                  Fractions({0.05774858394093927, 0.14034053340820044, 0.027126130956910754, 0.013258866600302267,
                             0.23118633689536877, 0.080281366431170786, 0.012732669206583497, 0.02637115457988725,
                             0.017422701714075655, 0.0094727080296451525, 0.014065350188451011, 0.017245573693720605,
                             0.0093048947931849684, 0.0031154034786160549, 0.0033593490255083005,
                             0.018694852298909079, 0.0014273739858349018, 0.019923941843637279, 0.03169664507348964,
                             0.26412981200045915, 0.0010957518551052918}),
                  12.083283785040081)
    ->Unit(benchmark::kMillisecond);
// 21 species with no bubble point in the windows' reach at 12.4 MPa.
BENCHMARK_CAPTURE(BubbleTemperatureAsTheWindow, TwentyOne_12MPa_no_bubble_point,
                  Fractions({0.15276611838749221, 0.095795817676670586, 0.087228815717445007, 0.003218084334252812,
                             0.0096319620123788644, 0.0022968795590758832, 0.016300266054235554, 0.16342669409297556,
                             0.054695416549234564, 0.011928968383974625, 0.014467641098667392, 0.010314160328627555,
                             0.0011813119696111956, 0.00638023939382027, 0.058541810954537879, 0.012304853406272393,
                             0.013832054346902656, 0.14091734387514457, 0.073057648701049499, 0.05713359027260289,
                             0.014580322885028132}),
                  12.446305122084407)
    ->Unit(benchmark::kMillisecond);

// All 21 species at 200 K: three phases, no bubble point; every route runs out.
BENCHMARK_CAPTURE(BubblePoint, AllSpecies_200K, fixtures::AllSpecies(), 200.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BubblePoint, NineteenSpecies_200K, NineteenSpecies(), 200.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BubbleTemperature, AllSpecies_5MPa_from_190K, fixtures::AllSpecies(), 5.0, 190.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Split, AllSpecies_200K_150cm3, fixtures::AllSpecies(), 200.0, 150.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BubblePoint, CH4_C2H6_150K, kMethaneEthane, 150.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Split, CH4_C2H6_150K_300cm3, kMethaneEthane, 150.0, 300.0)->Unit(benchmark::kMillisecond);
// Near the longest a press can take: a 21-species split whose secant runs
// 9312 iterations to a point that is no split at 50 cm³/mol before the
// second route finds it (the full 10001 cost some 20 ms of evaluation).
BENCHMARK_CAPTURE(Split, AllSpecies_225K_50cm3_long_secant, fixtures::AllSpecies(), 225.0, 50.0)
    ->Unit(benchmark::kMillisecond);

// 21 species where the secant from the first approach ends without the
// point and the second route finds it.
BENCHMARK_CAPTURE(SaturationPressure, AllSpecies_150K_dew_second_route, fixtures::AllSpecies(), 150.0,
                  BulkPhase::Vapour)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Split, AllSpecies_200K_1000cm3_second_route, fixtures::AllSpecies(), 200.0, 1000.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DewTemperature, AllSpecies_2MPa, fixtures::AllSpecies(), 2.0)->Unit(benchmark::kMillisecond);
// A failing search: a gas without a bubble point at 250 K; every route runs out.
BENCHMARK_CAPTURE(SaturationPressure, AllSpecies_250K_no_bubble_point, fixtures::AllSpecies(), 250.0,
                  BulkPhase::Liquid)
    ->Unit(benchmark::kMillisecond);
// Its bubble temperature at 2 MPa, where a water phase also separates.
BENCHMARK_CAPTURE(BubbleTemperature, AllSpecies_2MPa_beside_water, fixtures::AllSpecies(), 2.0, 298.15)
    ->Unit(benchmark::kMillisecond);
// A bubble temperature beside a vapour that keeps the feed unstable on both
// sides, its NH3-rich liquid found by the scan of the stationary points.
BENCHMARK_CAPTURE(BubbleTemperature, AmmoniaLiquid_5MPa_beside_vapour, fixtures::kAmmoniaLiquid, 5.0, 298.15)
    ->Unit(benchmark::kMillisecond);

/// One phase of the searches' inner loop: the feed's own fractions at 280 K
/// and 5 MPa on the liquid-like (1) or vapour-like (0) root, with every ln φ.
void BM_FeedPhase(benchmark::State& state)
{
    StartModule();
    const int n = static_cast<int>(state.range(0));
    Composition z{};
    for (int i = 0; i < n; ++i) z[i] = 1.0 / n;
    FeedFluid fluid(z);
    fluid.SetTemperature(280.0);
    const std::array<double, kSpeciesCount> w = fluid.Gather(z);
    const RootPick pick = state.range(1) != 0 ? RootPick::Smallest : RootPick::Largest;
    for (auto _ : state) benchmark::DoNotOptimize(fluid.AtPressure(w.data(), 5.0, pick));
}
BENCHMARK(BM_FeedPhase)->Args({1, 0})->Args({2, 0})->Args({21, 0})->Args({21, 1});

}  // namespace
