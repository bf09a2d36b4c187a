// Cost of the volumetric, fugacity and activity windows' engine work for the
// 21-species mixture: the activity calculation, the largest isochore grid,
// and what one "calculate" or root choice asks of the engine.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

constexpr double kT = 280.0;  // [K]
constexpr double kP = 5.0;    // [MPa]

/// The vapour-like root of the 21-species mixture at kT, kP [cm³/mol].
double GasRoot(const Globals::Composition& x)
{
    Globals::RootTable R = Globals::Volume(x, kT, kP);
    return Globals::VolumeChoice(R, 0);
}

void ActivitiesState0AllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state)
        benchmark::DoNotOptimize(Globals::Activities(x, kT, kP, V, Globals::StandardState::RealAtP, 0.0));
}
BENCHMARK(ActivitiesState0AllSpecies)->Unit(benchmark::kMicrosecond);

void ActivitiesState1AllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state)
        benchmark::DoNotOptimize(Globals::Activities(x, kT, kP, V, Globals::StandardState::RealAtPref, 0.1));
}
BENCHMARK(ActivitiesState1AllSpecies)->Unit(benchmark::kMicrosecond);

/// The largest grid either button admits: 100 000 temperatures.
void IsochoreGridLargest(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state) {
        const Globals::IsochoreGrid grid =
            Globals::IsochorePressures(x, V, 0.0, 99999.0, 1.0, Globals::IsochoreStart::Table);
        benchmark::DoNotOptimize(grid.PresMPa.data());
    }
}
BENCHMARK(IsochoreGridLargest)->Unit(benchmark::kMillisecond);

/// "calculate molar volume": the roots of the cubic.
void RootsAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::Volume(x, kT, kP));
}
BENCHMARK(RootsAllSpecies)->Unit(benchmark::kMicrosecond);

/// The molar-volume window's root choice: state test, excess volume, density.
void MolarVolumeChoiceAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Globals::IsFluidState(x, {.TempKelvin = kT, .MolarVolume = V, .PresMPa = kP}));
        benchmark::DoNotOptimize(Globals::Excess(Globals::kExcessVolume, x, kT, kP, V));
        benchmark::DoNotOptimize(Globals::Density(x, V));
    }
}
BENCHMARK(MolarVolumeChoiceAllSpecies)->Unit(benchmark::kMicrosecond);

/// The fugacity window's root choice.
void FugacityChoiceAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Globals::IsFluidState(x, {.TempKelvin = kT, .MolarVolume = V, .PresMPa = kP}));
        benchmark::DoNotOptimize(Globals::Fugacities(x, kT, kP, V));
    }
}
BENCHMARK(FugacityChoiceAllSpecies)->Unit(benchmark::kMicrosecond);

/// The temperature window's "calculate".
void TemperatureAllSpecies(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    for (auto _ : state) benchmark::DoNotOptimize(Globals::Temperature(x, kP, 300.0));
}
BENCHMARK(TemperatureAllSpecies)->Unit(benchmark::kMicrosecond);

}  // namespace
