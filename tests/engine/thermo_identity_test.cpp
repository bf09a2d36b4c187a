// Consistency of the thermodynamic functions over one table of states: every
// identity ties two independently written formulas together, so a slipped
// sign, factor or term shows up as a mismatch far above rounding.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

Composition Normalised(Composition x)
{
    double sum = 0.0;
    for (double v : x) sum += v;
    for (double& v : x) v /= sum;
    return x;
}

struct StateCase {
    std::string name;
    Composition x;  // fractions add up to one
    double T;       // [K]
    double P;       // [MPa], to find the root
    int mode;       // VolumeChoice: 0 vapour-like, 2 liquid-like
};

// A root of the cubic with the pressure recomputed from it, so that (T, V, P)
// lies on the equation of state to the last digits.
struct State {
    double V;  // [cm³/mol]
    double P;  // [MPa]
};

std::vector<StateCase> Cases()
{
    const Composition gas21 = Normalised(AllSpecies());
    return {
        {"methane gas", Pure(CH4), 300.0, 5.0, 0},
        {"methane liquid", Pure(CH4), 150.0, 2.0, 2},
        {"CO2 + CH4 gas", Mix({{CO2, 0.3}, {CH4, 0.7}}), 280.0, 6.0, 0},
        {"C3H8 + n-C4H10 liquid", Mix({{C3H8, 0.6}, {nC4H10, 0.4}}), 300.0, 2.0, 2},
        {"C3H8 + n-C4H10 vapour of three roots", Mix({{C3H8, 0.6}, {nC4H10, 0.4}}), 300.0, 0.3, 0},
        {"C3H8 + n-C4H10 liquid of three roots", Mix({{C3H8, 0.6}, {nC4H10, 0.4}}), 300.0, 0.3, 2},
        {"H2O + CO2 liquid", Mix({{H2O, 0.95}, {CO2, 0.05}}), 350.0, 5.0, 2},
        {"N2 + H2 + H2O gas", Mix({{N2, 0.6}, {H2, 0.3}, {H2O, 0.1}}), 450.0, 1.0, 0},
        {"21 species gas", gas21, 300.0, 10.0, 0},
        {"21 species vapour of three roots", gas21, 190.0, 2.0, 0},
        {"21 species liquid of three roots", gas21, 190.0, 2.0, 2},
        {"21 species dense", gas21, 250.0, 40.0, 2},
    };
}

State Solve(const StateCase& c)
{
    RootTable roots = Volume(c.x, c.T, c.P);
    const double V = VolumeChoice(roots, c.mode);
    return {V, Pressure(c.x, c.T, V)};
}

class ThermoIdentities : public ::testing::TestWithParam<StateCase> {
protected:
    void SetUp() override
    {
        StartModule();
        c = GetParam();
        s = Solve(c);
        ASSERT_GT(s.V, bMixture(c.x));
        ASSERT_GT(s.P, 0.0);
    }
    StateCase c;
    State s{};
};

}  // namespace

TEST_P(ThermoIdentities, IdealGasDerivatives)
{
    // h = 1e-4·T: truncation and rounding stay below 1e-7 of Cp.
    const double T = c.T, h = 1e-4 * T;
    const double cp = IdealGas(0, c.x, T);
    EXPECT_REL((IdealGas(2, c.x, T + h) - IdealGas(2, c.x, T - h)) / (2 * h), cp, 1e-7);
    EXPECT_REL((IdealGas(1, c.x, T + h) - IdealGas(1, c.x, T - h)) / (2 * h), cp / T, 1e-7);
}

TEST_P(ThermoIdentities, LegendreRelations)
{
    const double T = c.T, V = s.V, P = s.P;
    const double S = Entropy(c.x, T, V), A = Helmholtz(c.x, T, V), H = Enthalpy(c.x, T, V),
                 U = Energy(c.x, T, V), G = Gibbs(c.x, T, V);
    // Rounding of terms as large as ΔfH° (~1e5 J/mol): 1e-7 J/mol is far
    // below the smallest departure term a slip would move (~1 J/mol).
    const double tol = 1e-12 * (std::fabs(H) + std::fabs(T * S) + std::fabs(P * V)) + 1e-7;
    EXPECT_NEAR(U, A + T * S, tol);
    EXPECT_NEAR(H, U + P * V, tol);
    EXPECT_NEAR(G, A + P * V, tol);
    EXPECT_NEAR(G, H - T * S, tol);
}

TEST_P(ThermoIdentities, PressureAndEntropyFromHelmholtz)
{
    const double T = c.T, V = s.V;
    // P = −(∂A/∂V)_T with h = 1e-5·(V − b): the step stays inside V > b for
    // liquid roots; the tolerance is sized by the largest pressure term
    // R·T/(V − b), against which the liquid's P is a small difference.
    const double b = bMixture(c.x);
    const double hV = 1e-5 * (V - b);
    const double dAdV = (Helmholtz(c.x, T, V + hV) - Helmholtz(c.x, T, V - hV)) / (2 * hV);
    EXPECT_NEAR(-dAdV, s.P, 1e-7 * R * T / (V - b));

    // S = −(∂A/∂T)_V with h = 1e-4·T: truncation and rounding stay below
    // 1e-6 J/(mol·K); a slipped term moves S by far more.
    const double hT = 1e-4 * T;
    const double dAdT = (Helmholtz(c.x, T + hT, V) - Helmholtz(c.x, T - hT, V)) / (2 * hT);
    EXPECT_NEAR(-dAdT, Entropy(c.x, T, V), 5e-6);
}

TEST_P(ThermoIdentities, ChemicalPotentials)
{
    const double T = c.T, V = s.V;
    const SpeciesTable f = Fugacities(c.x, T, s.P, V);
    double sum = 0.0;
    for (int k = 0; k < kSpeciesCount; ++k) {
        if (!(c.x[k] > 0.0)) continue;
        SCOPED_TRACE(SpeciesName(k));
        const double mu = ChemicalPotential(k, c.x, T, V);
        sum += c.x[k] * mu;
        // μ_k − μ°_k = R·T·ln(f_k/p°): the potential and the fugacity
        // coefficient are independent derivatives of the same residual A.
        const double ideal = IdealGas(2, Pure(k), T) - T * IdealGas(1, Pure(k), T);
        // Rounding of terms up to ~1e5 J/mol leaves ~1e-10 J/mol.
        EXPECT_NEAR(mu - ideal, R * T * std::log(f[k] / 0.1), 1e-6);
    }
    // Euler: Σ x_k·μ_k = A + P·V = G.
    const double G = Gibbs(c.x, T, V);
    EXPECT_NEAR(sum, G, 1e-12 * std::fabs(G) + 1e-6);
}

TEST_P(ThermoIdentities, ExcessRelations)
{
    const double T = c.T, V = s.V, P = s.P;
    const double e0 = Excess(0, c.x, T, P, V);
    const double e1 = Excess(1, c.x, T, P, Energy(c.x, T, V));
    const double e2 = Excess(2, c.x, T, P, Enthalpy(c.x, T, V));
    const double e3 = Excess(3, c.x, T, P, Entropy(c.x, T, V));
    const double e4 = Excess(4, c.x, T, P, Helmholtz(c.x, T, V));
    const double e5 = Excess(5, c.x, T, P, Gibbs(c.x, T, V));
    // The pure values and the mixture's are each consistent sets, so the
    // differences follow the same relations; rounding scales with H.
    const double tol = 1e-11 * std::fabs(Enthalpy(c.x, T, V)) + 1e-6;
    EXPECT_NEAR(e5, e2 - T * e3, tol);
    EXPECT_NEAR(e4, e1 - T * e3, tol);
    EXPECT_NEAR(e2, e1 + P * e0, tol);
}

INSTANTIATE_TEST_SUITE_P(States, ThermoIdentities, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<StateCase>& info) {
                             std::string n = info.param.name;
                             std::replace_if(n.begin(), n.end(),
                                             [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
                             return n;
                         });
