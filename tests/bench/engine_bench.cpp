// Cost of the engine's inner evaluations, with every side effect on the
// shared state that the windows rely on.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

// One root solution plus fugacities, as one step of an equilibrium search.
void VolumeAndFugacities(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) {
        Globals::RootTable roots = Globals::Volume(x, 280.0, 5.0);
        const double V = Globals::VolumeChoice(roots, 0);
        benchmark::DoNotOptimize(Globals::Fugacities(x, 280.0, 5.0, V));
    }
}
BENCHMARK(VolumeAndFugacities);

void PressureEvaluation(benchmark::State& state)
{
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::Pressure(x, 280.0, 300.0));
}
BENCHMARK(PressureEvaluation);

}  // namespace

BENCHMARK_MAIN();
