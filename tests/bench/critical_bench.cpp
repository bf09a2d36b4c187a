// Cost of the critical-point search from its default first guesses, and of
// the analysis table, for mixtures of 2, 10 and 21 species.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

using fixtures::Mix;

/// Rich gas of all 21 species.
Globals::Composition RichGas()
{
    using namespace fixtures;
    Globals::Composition x{};
    x.fill(0.0001);  // H2O, H2S, NH3, H2, O2, CO, Ar
    x[CH4] = 0.5933;
    x[C2H6] = 0.15;
    x[C3H8] = 0.10;
    x[iC4H10] = x[nC4H10] = 0.04;
    x[14] = 0.02;  // i-C5H12
    x[nC5H12] = 0.015;
    x[nC6H14] = 0.01;
    x[nC7H16] = 0.005;
    x[18] = 0.003;  // n-C8H18
    x[19] = 0.002;  // n-C9H20
    x[nC10H22] = 0.001;
    x[CO2] = x[N2] = 0.01;
    return x;
}

/// The 21-species test fixture with its nitrogen raised to about 0.4: no
/// critical point on either route, so both run to their ends.
Globals::Composition NoCriticalPoint()
{
    Globals::Composition x = fixtures::AllSpecies();
    x[fixtures::N2] = 0.4;
    double sum = 0.0;
    for (double v : x) sum += v;
    for (double& v : x) v /= sum;
    return x;
}

/// Carbon dioxide at 0.99 with the other 20 species at 5e-4 each: from the
/// window's guesses the secant fails, and the critical point lies along the
/// spinodal just below (1 + X)·b.
Globals::Composition NearlyPureCarbonDioxide()
{
    Globals::Composition x{};
    x.fill(5e-4);
    x[fixtures::CO2] = 0.99;
    return x;
}

/// n-C10H22 0.60, N2 0.16, i-C5H12 0.16 and n-C8H18 0.08 with the other 17
/// species as traces: the slowest search of some 660 random mixtures of 21
/// species (second route).
Globals::Composition HeavyTraceLaden()
{
    const double w[21] = {8.09566582641e-07, 1.14593418716e-06, 0.163979497528,    0.000119417536889,
                          4.34215965448e-05, 4.69430649242e-06, 1.91549937858e-06, 4.15749299371e-05,
                          1.76454404524e-05, 3.48877264223e-06, 0.000127785354974, 1.82165575533e-05,
                          0.000204801181,    0.000106675048712, 0.155259292531,    0.000337692212633,
                          1.70067131149e-06, 1.66801773418e-06, 0.0763472801562,   9.32191573923e-07,
                          0.603380344966};
    Globals::Composition x{};
    for (int i = 0; i < 21; ++i) x[i] = w[i];
    return x;
}

Globals::Composition Case(int which)
{
    switch (which) {
    case 23: return NearlyPureCarbonDioxide();
    case 24: return HeavyTraceLaden();
    case 2: return Mix({{fixtures::CH4, 0.5}, {fixtures::C2H6, 0.5}});
    case 3: return Mix({{fixtures::CO2, 0.9}, {fixtures::C3H8, 0.1}});
    case 10: return fixtures::TenSpecies();
    case 21: return RichGas();
    case 22: return fixtures::AllSpecies();
    case 19: return fixtures::HeavyWithTraces();
    default: return NoCriticalPoint();
    }
}

/// Arg: 2 CH4/C2H6, 3 CO2/C3H8 (the secant's point is no critical point:
/// second route), 10 the ten-species gas (second route), 21 the rich gas,
/// 22 the 21-species fixture (second route), 19 heavy alkanes with traces
/// (the secant creeps towards the co-volume; second route), 23 nearly pure
/// carbon dioxide with 20 impurities (second route), 24 the slowest of the
/// random 21-species mixtures, 0 a search that finds nothing.
void BM_CriticalPointSearch(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = Case(static_cast<int>(state.range(0)));
    const Globals::PseudoCriticalPoint pc = Globals::PseudoCriticalConditions(x);
    Globals::CriticalPoint cp;
    for (auto _ : state)
        benchmark::DoNotOptimize(cp = Globals::CriticalPointSearch(x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2()));
    state.counters["T_K"] = cp.T;
    state.counters["V_cm3"] = cp.V;
    state.counters["route"] = static_cast<double>(cp.route);
    state.counters["evaluations"] = cp.evaluations;
}
BENCHMARK(BM_CriticalPointSearch)
    ->Arg(2)
    ->Arg(3)
    ->Arg(10)
    ->Arg(21)
    ->Arg(22)
    ->Arg(19)
    ->Arg(23)
    ->Arg(24)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_CriticalAnalysis(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::CriticalAnalysis(x));
}
BENCHMARK(BM_CriticalAnalysis)->Unit(benchmark::kMillisecond);

void BM_PseudoCritical(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::PseudoCriticalConditions(x));
}
BENCHMARK(BM_PseudoCritical)->Unit(benchmark::kMicrosecond);

}  // namespace
