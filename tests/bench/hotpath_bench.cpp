// Cost of the engine's hot path beside the arithmetic floor, in one run.
//
// The floor is a plain hand-written Peng-Robinson ln φ vector for the same
// mixture and state: a_i(T) of the present species from their constants,
// mixture a and b, one cubic in Z solved in closed form, the vapour-like
// root, and ln φ_i by the textbook formula. Nothing is cached between
// iterations except the species constants, which are data. The engine runs
// Volume + VolumeChoice + Fugacities, with every side effect on the shared
// tables, at one state over and over and at a new state each time. Then the critical matrix and one spinodal search; the
// critical-point search for 2, 10 and 21 species is BM_CriticalPointSearch
// in critical_bench.cpp.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/engine.h"
#include "support/EngineFixtures.h"

namespace {

using Globals::Composition;
using Globals::kSpeciesCount;

constexpr double kBenchT = 280.0;  // [K]
constexpr double kBenchP = 5.0;    // [MPa]

// Mixtures of 1, 2, 5, 10 and 21 species.
Composition Mixture(int species)
{
    using namespace fixtures;
    switch (species) {
    case 1: return Pure(CH4);
    case 2: return Mix({{CO2, 0.3}, {CH4, 0.7}});
    case 5: return Mix({{CO2, 0.05}, {N2, 0.05}, {CH4, 0.8}, {C2H6, 0.07}, {C3H8, 0.03}});
    case 10: return TenSpecies();
    default: return AllSpecies();
    }
}

// Constants of the present species only, as a hand-written program keeps them.
struct FloorMixture {
    int n = 0;
    std::array<double, kSpeciesCount> x{}, Tc{}, Pc{}, omega{};
    std::array<std::array<double, kSpeciesCount>, kSpeciesCount> k{};
};

FloorMixture FloorOf(const Composition& x)
{
    FloorMixture f;
    std::array<int, kSpeciesCount> index{};
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        const Globals::SpeciesData& s = Globals::kSpeciesData[static_cast<std::size_t>(i)];
        index[f.n] = i;
        f.x[f.n] = x[i];
        f.Tc[f.n] = s.Tc_K;
        f.Pc[f.n] = s.Pc_MPa;
        f.omega[f.n] = s.omega;
        ++f.n;
    }
    for (int p = 0; p < f.n; ++p)
        for (int q = 0; q < f.n; ++q) f.k[p][q] = Globals::InteractionParameter(index[p], index[q]);
    return f;
}

// ln φ of every present species at T [K] and P [MPa] on the vapour-like root;
// a_ij = (1 − k_ij)·√a_i·√a_j with one square root per species, or, with
// pairRoots, (1 − k_ij)·√(a_i·a_j) with one per pair as the engine takes it.
void FloorLnPhi(const FloorMixture& m, double T, double P, std::array<double, kSpeciesCount>& lnPhi,
                bool pairRoots)
{
    constexpr double R = Globals::R;
    const double sqrt2 = std::sqrt(2.0);
    std::array<double, kSpeciesCount> ai{}, rootA{}, bi{}, S{};
    for (int i = 0; i < m.n; ++i) {
        const double kappa = 0.37464 + 1.54226 * m.omega[i] - 0.26992 * m.omega[i] * m.omega[i];
        const double s = 1.0 + kappa * (1.0 - std::sqrt(T / m.Tc[i]));
        ai[i] = 0.45724 * R * R * m.Tc[i] * m.Tc[i] / m.Pc[i] * s * s;
        rootA[i] = std::sqrt(ai[i]);
        bi[i] = 0.07780 * R * m.Tc[i] / m.Pc[i];
    }
    double a = 0.0, b = 0.0;
    for (int i = 0; i < m.n; ++i) {
        double sum = 0.0;
        if (pairRoots) {
            for (int j = 0; j < m.n; ++j) sum += m.x[j] * (1.0 - m.k[i][j]) * std::sqrt(ai[i] * ai[j]);
        } else {
            for (int j = 0; j < m.n; ++j) sum += m.x[j] * (1.0 - m.k[i][j]) * rootA[i] * rootA[j];
        }
        S[i] = sum;
        a += m.x[i] * sum;
        b += m.x[i] * bi[i];
    }
    const double A = a * P / (R * R * T * T), B = b * P / (R * T);
    // Z³ + c2·Z² + c1·Z + c0 = 0, Cardano or three trigonometric roots.
    const double c2 = -(1.0 - B), c1 = A - 3.0 * B * B - 2.0 * B, c0 = -(A * B - B * B - B * B * B);
    const double p = c1 - c2 * c2 / 3.0, q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    double Z;
    if (disc > 0.0) {
        const double u = std::cbrt(-q / 2.0 + std::sqrt(disc)), v = std::cbrt(-q / 2.0 - std::sqrt(disc));
        Z = u + v - c2 / 3.0;
    } else {
        const double r = std::sqrt(-p / 3.0);
        const double phi = std::acos(std::fmax(-1.0, std::fmin(1.0, -q / (2.0 * r * r * r))));
        Z = 2.0 * r * std::cos(phi / 3.0) - c2 / 3.0;
    }
    const double logZB = std::log(Z - B);
    const double L = std::log((Z + (1.0 + sqrt2) * B) / (Z + (1.0 - sqrt2) * B));
    for (int i = 0; i < m.n; ++i)
        lnPhi[i] = bi[i] / b * (Z - 1.0) - logZB - A / (2.0 * sqrt2 * B) * (2.0 * S[i] / a - bi[i] / b) * L;
}

void RunFloor(benchmark::State& state, bool pairRoots)
{
    const FloorMixture m = FloorOf(Mixture(static_cast<int>(state.range(0))));
    std::array<double, kSpeciesCount> lnPhi{};
    for (auto _ : state) {
        FloorLnPhi(m, kBenchT, kBenchP, lnPhi, pairRoots);
        benchmark::DoNotOptimize(lnPhi);
        benchmark::ClobberMemory();
    }
}

void BM_Floor(benchmark::State& state) { RunFloor(state, false); }
BENCHMARK(BM_Floor)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(21);

void BM_FloorPairRoots(benchmark::State& state) { RunFloor(state, true); }
BENCHMARK(BM_FloorPairRoots)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(21);

void BM_VolumeChoiceFugacities(benchmark::State& state)
{
    Globals::StartModule();
    const Composition x = Mixture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Globals::RootTable roots = Globals::Volume(x, kBenchT, kBenchP);
        const double V = Globals::VolumeChoice(roots, 0);
        benchmark::DoNotOptimize(Globals::Fugacities(x, kBenchT, kBenchP, V));
    }
}
BENCHMARK(BM_VolumeChoiceFugacities)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(21);

// The same at a new state each time: the temperature alternates, so every
// Volume forms the fluid's parameters afresh and its Fugacities reuse them.
void BM_VolumeChoiceFugacitiesNewState(benchmark::State& state)
{
    Globals::StartModule();
    const Composition x = Mixture(static_cast<int>(state.range(0)));
    double T = kBenchT;
    for (auto _ : state) {
        T = T == kBenchT ? kBenchT + 1.0 : kBenchT;
        Globals::RootTable roots = Globals::Volume(x, T, kBenchP);
        const double V = Globals::VolumeChoice(roots, 0);
        benchmark::DoNotOptimize(Globals::Fugacities(x, T, kBenchP, V));
    }
}
BENCHMARK(BM_VolumeChoiceFugacitiesNewState)->Arg(1)->Arg(2)->Arg(5)->Arg(10)->Arg(21);

// The critical matrix and the spinodal search at three times the co-volume,
// on the spinodal temperature there.
void BM_HotCriticalMatrix(benchmark::State& state)
{
    Globals::StartModule();
    const Composition x = Mixture(static_cast<int>(state.range(0)));
    const double V = 3.0 * Globals::bMixture(x);
    const double T = Globals::SpinDetSolution(x, 1000.0, V);
    for (auto _ : state) benchmark::DoNotOptimize(Globals::CriticalMatrix(x, T, V));
    state.counters["T_K"] = T;
}
BENCHMARK(BM_HotCriticalMatrix)->Arg(2)->Arg(10)->Arg(21)->Unit(benchmark::kMicrosecond);

void BM_HotSpinDetSolution(benchmark::State& state)
{
    Globals::StartModule();
    const Composition x = Mixture(static_cast<int>(state.range(0)));
    const double V = 3.0 * Globals::bMixture(x);
    double T = 0.0;
    for (auto _ : state) benchmark::DoNotOptimize(T = Globals::SpinDetSolution(x, 1000.0, V));
    state.counters["T_K"] = T;
}
BENCHMARK(BM_HotSpinDetSolution)->Arg(2)->Arg(10)->Arg(21)->Unit(benchmark::kMicrosecond);

}  // namespace

