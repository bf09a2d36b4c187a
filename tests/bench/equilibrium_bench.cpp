// Cost of one press of "calculate" in the phase-equilibrium windows: first
// approach and search, with the iterations each search took.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

using namespace Globals;

void Report(benchmark::State& state, const EquilibriumResult& r)
{
    state.counters["iterations"] = r.lastIteration + 1;
    state.counters["solution"] = r.outcome == EquilibriumOutcome::Solution;
}

/// Bubble point [MPa] of z at T [K] from the first approach.
void BubblePoint(benchmark::State& state, const Composition& z, double T)
{
    StartModule();
    EquilibriumResult r;
    for (auto _ : state) {
        const EquilibriumStart s = BubbleDewFirstApproach(z, Sought::Pressure, BulkPhase::Liquid, T, 0.0);
        r = Homogenisation(z, Sought::Pressure, BulkPhase::Liquid, s.start, T);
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

BENCHMARK_CAPTURE(BubblePoint, AllSpecies_200K, fixtures::AllSpecies(), 200.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BubbleTemperature, AllSpecies_5MPa_from_190K, fixtures::AllSpecies(), 5.0, 190.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Split, AllSpecies_200K_150cm3, fixtures::AllSpecies(), 200.0, 150.0)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BubblePoint, CH4_C2H6_150K, kMethaneEthane, 150.0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Split, CH4_C2H6_150K_300cm3, kMethaneEthane, 150.0, 300.0)->Unit(benchmark::kMillisecond);
// The longest a press can take: a 21-species split that runs all 10001 iterations.
BENCHMARK_CAPTURE(Split, AllSpecies_225K_50cm3_exhausted, fixtures::AllSpecies(), 225.0, 50.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
