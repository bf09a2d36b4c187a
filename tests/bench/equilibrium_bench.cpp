// Cost of one press of "calculate" in the phase-equilibrium windows: first
// approach and search, with the iterations each search took.
#include <benchmark/benchmark.h>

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

/// Dew temperature [K] of z at P [MPa] from the first approach's 298.15 K.
void DewTemperature(benchmark::State& state, const Composition& z, double P)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        r = fixtures::PointAsTheWindow(z, Sought::Temperature, BulkPhase::Vapour, P);
        benchmark::DoNotOptimize(r.answer);
    }
    Report(state, r);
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
