// Cost of the thermodynamic functions on the 21-species mixture, with every
// refresh of the shared species tables they make.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

void EntropyAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::Entropy(x, 280.0, 300.0));
}
BENCHMARK(EntropyAllSpecies);

void HelmholtzAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::Helmholtz(x, 280.0, 300.0));
}
BENCHMARK(HelmholtzAllSpecies);

}  // namespace
