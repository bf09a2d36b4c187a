#pragma once
// Compositions and tolerances shared by the engine tests.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace fixtures {

inline constexpr int H2O = 0, CO2 = 1, N2 = 2, H2S = 3, NH3 = 4, H2 = 5, O2 = 6, CO = 7, Ar = 8,
                     CH4 = 9, C2H6 = 10, C3H8 = 11, iC4H10 = 12, nC4H10 = 13, iC5H12 = 14, nC5H12 = 15,
                     nC6H14 = 16, nC7H16 = 17, nC8H18 = 18, nC9H20 = 19, nC10H22 = 20;

/// The random mixtures a property test runs: the number in the environment
/// variable `name` where set, else `normal`, or `sanitized` under the
/// sanitizers, where each search costs some ten times as much.
inline int PropertyCases(const char* name, [[maybe_unused]] int normal, [[maybe_unused]] int sanitized)
{
    if (const char* env = std::getenv(name)) return std::max(0, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return sanitized;
#else
    return normal;
#endif
}

/// A composition from (species, fraction) pairs; the rest 0.
inline Globals::Composition Mix(std::initializer_list<std::pair<int, double>> parts)
{
    Globals::Composition x{};
    for (auto [i, v] : parts) x[i] = v;
    return x;
}

inline Globals::Composition Pure(int i) { return Mix({{i, 1.0}}); }

/// The species `major` with `count` units of 1e-12 of each of the other 20
/// species, the fractions made from the counts as the set-up window makes
/// them (count / 10¹²).
inline Globals::Composition WithEveryTrace(int major, std::int64_t count)
{
    Globals::Composition x{};
    std::int64_t rest = Globals::kPrecisionFactor;
    for (int i = 0; i < Globals::kSpeciesCount; ++i)
        if (i != major) {
            x[i] = double(count) / double(Globals::kPrecisionFactor);
            rest -= count;
        }
    x[major] = double(rest) / double(Globals::kPrecisionFactor);
    return x;
}

/// Natural-gas-like mixture of all 21 species (adds up to one).
inline Globals::Composition AllSpecies()
{
    Globals::Composition x{};
    const double w[21] = {0.01, 0.02, 0.03, 0.01, 0.005, 0.005, 0.005, 0.005, 0.005, 0.725, 0.08,
                          0.04, 0.01, 0.015, 0.008, 0.007, 0.006, 0.005, 0.004, 0.003, 0.002};
    for (int i = 0; i < 21; ++i) x[i] = w[i];
    return x;
}

}  // namespace fixtures

/// |actual − expected| ≤ rel·|expected|: reference values are given to about
/// seven significant digits, so rel = 5e-7 catches any slip in a formula.
#define EXPECT_REL(actual, expected, rel) \
    EXPECT_NEAR((actual), (expected), std::fabs(static_cast<double>(expected)) * (rel))

namespace fixtures {

/// Gas-condensate-like mixture of 10 species (adds up to one).
inline Globals::Composition TenSpecies()
{
    return Mix({{CO2, 0.05}, {N2, 0.05}, {H2S, 0.02}, {CH4, 0.60}, {C2H6, 0.10}, {C3H8, 0.07},
                {iC4H10, 0.03}, {nC4H10, 0.03}, {nC5H12, 0.03}, {nC6H14, 0.02}});
}

/// Water with light gases and alkanes (9 species): at 370.66 K a liquid of
/// water and hexane and its vapour, beside nearly pure water far from both.
inline const Globals::Composition kWaterWithAlkanes =
    Mix({{H2O, 0.5708636434}, {CO2, 0.044851852735}, {N2, 0.030600953158}, {H2, 0.100317105972}, {O2, 0.011481011907},
         {C2H6, 0.014496630605}, {nC6H14, 0.166968011727}, {nC7H16, 0.050299380091}, {nC10H22, 0.010121410405}});

/// A liquid with 20 % ammonia (8 species): below 191 K unstable on both
/// sides of its bubble point against a vapour, bubbling an NH3-rich liquid.
inline const Globals::Composition kAmmoniaLiquid =
    Mix({{N2, 0.046062027101}, {NH3, 0.205098775804}, {CO, 0.217124327887}, {C3H8, 0.163529393409},
         {iC4H10, 0.030445083799}, {nC4H10, 0.019847280727}, {iC5H12, 0.282232746651}, {nC8H18, 0.035660364622}});

/// Ammonia and water with light gases and alkanes (18 species): at 395.18 K
/// a liquid of the alkanes with ammonia and water, and its vapour, beside
/// water with 2 % ammonia far from both.
inline const Globals::Composition kAmmoniaWaterAlkanes =
    Mix({{H2O, 0.130555320392}, {CO2, 0.034476059155}, {N2, 0.048580643948}, {H2S, 0.006777545652},
         {NH3, 0.219427500033}, {H2, 0.008090739169}, {O2, 0.072105809521}, {CO, 0.11573359856},
         {C2H6, 0.026198925625}, {C3H8, 0.006587452993}, {iC4H10, 0.027097098736}, {iC5H12, 0.040939645424},
         {nC5H12, 0.061072303949}, {nC6H14, 0.088427220769}, {nC7H16, 0.027293167987}, {nC8H18, 0.010528301254},
         {nC9H20, 0.037515300788}, {nC10H22, 0.038593366045}});

/// Carbon dioxide and hydrogen with alkanes (7 species): below 60 K liquid
/// CO2, a liquid of the alkanes and a vapour of hydrogen.
inline const Globals::Composition kCarbonDioxideHydrogen =
    Mix({{CO2, 0.252527502897}, {H2, 0.031475460782}, {iC4H10, 0.143020575461}, {nC5H12, 0.053310658726},
         {nC7H16, 0.221767879125}, {nC8H18, 0.176336643274}, {nC10H22, 0.121561279735}});

/// n-C6H14 0.506 + n-C8H18 0.157 + n-C9H20 0.157 with 16 other species in
/// traces summing to 0.18 (19 species). From the window's first guesses the
/// secant creeps towards the co-volume after a critical determinant that
/// fades there without changing sign.
inline Globals::Composition HeavyWithTraces()
{
    return Mix({{CO2, 3.3799194e-05},  {N2, 0.000492737131},     {H2S, 3.662302e-05},    {NH3, 0.0002481887},
                {H2, 0.000125116329},  {O2, 0.000102054747},     {CO, 3.0872756e-05},    {Ar, 0.045868333278},
                {CH4, 0.0003212862},   {C3H8, 1.8215985e-05},    {iC4H10, 0.049803183228},
                {nC4H10, 0.000465094751}, {iC5H12, 0.010386710934},  {nC5H12, 0.049168909381},
                {nC6H14, 0.506},       {nC7H16, 0.011507841233}, {nC8H18, 0.157},            {nC9H20, 0.157},
                {nC10H22, 0.011391033131}});
}

/// A fluid named for the tests that list it.
struct NamedFluid {
    const char* name;
    Globals::Composition x;
};

/// Carbon dioxide, hydrogen sulphide and ammonia with impurities, the
/// fractions as given (their sums miss 1 by rounding). The critical
/// determinant changes sign twice between (1 + X)·b/1.2 and (1 + X)·b: at
/// the critical point, just below (1 + X)·b, and 3 to 16 % lower where the
/// last component of the Hessian's null vector does. From the window's
/// first guesses the secant fails, and a spinodal route that samples only
/// those two volumes sees no critical point.
inline std::vector<NamedFluid> NearlyPureFluids()
{
    return {
        {"CO2 0.991 with 13 impurities",
         Mix({{CO2, 0.99102651348}, {H2O, 0.000304296677}, {N2, 0.002485644604}, {H2S, 0.000863895181},
              {NH3, 8.7966473e-05}, {O2, 0.000221205647}, {C2H6, 0.000175143063}, {C3H8, 0.00037687547},
              {iC4H10, 0.000361087331}, {nC4H10, 0.000526076725}, {iC5H12, 6.7659728e-05},
              {nC6H14, 0.002619078404}, {nC7H16, 0.000517828155}, {nC8H18, 0.000366729062}})},
        {"CO2 0.988 with 12 impurities",
         Mix({{CO2, 0.987528313831}, {H2O, 0.000168596966}, {N2, 0.0025424608}, {NH3, 0.000102263341},
              {H2, 0.00025023693}, {O2, 0.000383674582}, {Ar, 0.003540547181}, {CH4, 0.003305960596},
              {C3H8, 0.000103429144}, {iC5H12, 0.000225279539}, {nC5H12, 0.000822218775},
              {nC7H16, 0.000183602275}, {nC8H18, 0.00084341604}})},
        {"H2S 0.974 with 4 impurities",
         Mix({{H2S, 0.973811414404}, {H2O, 0.008304097851}, {Ar, 0.006350289059}, {C2H6, 0.001281768529},
              {nC6H14, 0.010252430157}})},
        {"NH3 0.987 with 11 impurities",
         Mix({{NH3, 0.986839604406}, {H2O, 0.000134525374}, {N2, 0.000474446646}, {H2S, 0.00086619611},
              {H2, 0.003873321729}, {Ar, 0.002863757071}, {CH4, 0.000259912947}, {C2H6, 0.000590034656},
              {iC4H10, 0.002396799526}, {nC5H12, 0.001191676337}, {nC6H14, 0.000336079948},
              {nC7H16, 0.00017364525}})},
    };
}

/// A square matrix of order n with elements drawn uniformly from [−1, 1].
inline Globals::Matrix RandomMatrix(int n, std::mt19937& gen)
{
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Globals::Matrix M(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) M(r, c) = u(gen);
    return M;
}

/// Determinant by expansion along the first row, independent of any LU
/// decomposition: exact for small integer matrices, NaN or ∞ wherever the
/// elements make it so. For orders up to about 6.
inline double LaplaceDeterminant(const Globals::Matrix& M)
{
    const int n = M.Order();
    if (n == 0) return 1.0;
    double det = 0.0;
    for (int j = 0; j < n; ++j) {
        Globals::Matrix minor(n - 1);
        for (int r = 1; r < n; ++r)
            for (int c = 0, mc = 0; c < n; ++c)
                if (c != j) minor(r - 1, mc++) = M(r, c);
        const double term = M(0, j) * LaplaceDeterminant(minor);
        det = j % 2 == 0 ? det + term : det - term;
    }
    return det;
}

/// The Helmholtz-energy Hessian at amounts n (N = Σ n) and total volume V.
/// A is homogeneous of degree one in (V, n), so it is
/// SpinodalMatrix(n/N, T, V/N)/N: the Hessian off N = 1, where the amount
/// derivatives are taken.
inline Globals::Matrix HessianAtAmounts(Globals::Composition n, double T, double V)
{
    double N = 0.0;
    for (double v : n) N += v;
    for (double& v : n) v /= N;
    Globals::Matrix Q = Globals::SpinodalMatrix(n, T, V / N);
    for (int p = 0; p < Q.Order(); ++p)
        for (int q = 0; q < Q.Order(); ++q) Q(p, q) /= N;
    return Q;
}

}  // namespace fixtures

namespace fixtures {

/// A homogenisation as the window runs it: its first approach from the
/// typed temperature (pressure sought) or pressure, then "calculate".
inline Globals::EquilibriumResult PointAsTheWindow(const Globals::Composition& z, Globals::Sought sought,
                                                   Globals::BulkPhase bulk, double given)
{
    using namespace Globals;
    const EquilibriumStart s = sought == Sought::Pressure ? BubbleDewFirstApproach(z, sought, bulk, given, 0.0)
                                                          : BubbleDewFirstApproach(z, sought, bulk, 0.0, given);
    return Homogenisation(z, sought, bulk, s.start, sought == Sought::Pressure ? TempKelvin : PresMPa);
}

/// A split as the window runs it: its first approach at T [K], then
/// "calculate" at Vm [cm³/mol].
inline Globals::EquilibriumResult SplitAsTheWindow(const Globals::Composition& z, double T, double Vm)
{
    const Globals::EquilibriumStart s = Globals::LiquidVapourFirstApproach(z, T);
    return Globals::LiquidVapourSplit(z, Vm, T, s.start, s.alpha);
}

}  // namespace fixtures
