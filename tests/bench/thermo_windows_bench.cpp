// Engine work of one root choice in each thermodynamic-function window, for
// the 21-species mixture on its vapour-like root at 190 K and 2 MPa: the
// state function with its excess part against the 21 pure species (each its
// own cubic and vapour pressure), or the 21 chemical potentials.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

constexpr double kT = 190.0;  // [K]
constexpr double kP = 2.0;    // [MPa]

double GasRoot(const Globals::Composition& x)
{
    Globals::RootTable roots = Globals::Volume(x, kT, kP);
    return Globals::VolumeChoice(roots, 0);
}

void StateFunctionChoice(benchmark::State& state, int kind)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state) benchmark::DoNotOptimize(Globals::StateFunctionAtRoot(kind, x, kT, kP, V));
}
BENCHMARK_CAPTURE(StateFunctionChoice, EntropyWindow, Globals::kExcessEntropy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StateFunctionChoice, HelmholtzWindow, Globals::kExcessHelmholtz)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StateFunctionChoice, EnergyWindow, Globals::kExcessEnergy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StateFunctionChoice, EnthalpyWindow, Globals::kExcessEnthalpy)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StateFunctionChoice, GibbsWindow, Globals::kExcessGibbs)->Unit(benchmark::kMicrosecond);

void ChemicalPotentialChoice(benchmark::State& state)
{
    Globals::StartModule();
    const Globals::Composition x = fixtures::AllSpecies();
    const double V = GasRoot(x);
    for (auto _ : state) benchmark::DoNotOptimize(Globals::ChemicalPotentialsAtRoot(x, kT, V));
}
BENCHMARK(ChemicalPotentialChoice)->Name("ChemicalPotentialChoice/ChemPotWindow")->Unit(benchmark::kMicrosecond);

}  // namespace
