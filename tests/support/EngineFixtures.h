#pragma once
// Compositions and tolerances shared by the engine tests.

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

#include "engine/engine.h"

namespace fixtures {

inline constexpr int H2O = 0, CO2 = 1, N2 = 2, H2S = 3, NH3 = 4, H2 = 5, O2 = 6, CO = 7, Ar = 8,
                     CH4 = 9, C2H6 = 10, C3H8 = 11, iC4H10 = 12, nC4H10 = 13, nC5H12 = 15,
                     nC6H14 = 16, nC7H16 = 17, nC10H22 = 20;

/// A composition from (species, fraction) pairs; the rest 0.
inline Globals::Composition Mix(std::initializer_list<std::pair<int, double>> parts)
{
    Globals::Composition x{};
    for (auto [i, v] : parts) x[i] = v;
    return x;
}

inline Globals::Composition Pure(int i) { return Mix({{i, 1.0}}); }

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
