// Cost of the critical matrix and of one spinodal search, for mixtures of
// 10 and 21 species at three times their co-volume.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

Globals::Composition Mixture(int species)
{
    return species == 10 ? fixtures::TenSpecies() : fixtures::AllSpecies();
}

void BM_CriticalMatrix(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = Mixture(static_cast<int>(state.range(0)));
    const double V = 3.0 * Globals::bMixture(x);
    const double T = Globals::SpinDetSolution(x, 1000.0, V);
    for (auto _ : state) benchmark::DoNotOptimize(Globals::CriticalMatrix(x, T, V));
    state.counters["T_K"] = T;
}
BENCHMARK(BM_CriticalMatrix)->Arg(10)->Arg(21)->Unit(benchmark::kMillisecond);

void BM_SpinDetSolution(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = Mixture(static_cast<int>(state.range(0)));
    const double V = 3.0 * Globals::bMixture(x);
    double T = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(T = Globals::SpinDetSolution(x, 1000.0, V));
    state.counters["T_K"] = T;
}
BENCHMARK(BM_SpinDetSolution)->Arg(10)->Arg(21)->Unit(benchmark::kMillisecond);

}  // namespace
