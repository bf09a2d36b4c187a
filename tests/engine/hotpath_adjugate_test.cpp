// Cofactors from one LU factorisation against the expansion into minors,
// and the critical matrix built on them.

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/stability/Adjugate.h"
#include "support/EngineFixtures.h"

using namespace Globals;
using namespace fixtures;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Largest difference of two cofactor matrices of M, each element weighed by
// the row scale of its row and the column scale of its column of M (the
// largest element there), relative to the largest weighed cofactor. Scaling
// row r of M by s scales every cofactor outside row r by s, so this measure
// does not depend on how the rows and columns of M are scaled, and is the
// one in which a backward-stable adjugate is accurate to a few n·ε.
double ScaledDifference(const Matrix& M, const Matrix& expected, const Matrix& actual)
{
    const int n = M.Order();
    std::vector<double> row(static_cast<std::size_t>(n), 0.0), col(static_cast<std::size_t>(n), 0.0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) row[r] = std::max(row[r], std::fabs(M(r, c)));
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < n; ++r) col[c] = std::max(col[c], std::fabs(M(r, c) / row[r]));
    double largest = 0.0, difference = 0.0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double w = row[r] * col[c];
            largest = std::max(largest, std::fabs(expected(r, c)) * w);
            difference = std::max(difference, std::fabs(actual(r, c) - expected(r, c)) * w);
        }
    }
    return largest == 0.0 ? difference : difference / largest;
}

// The critical matrix with its cofactors by expansion into minors, the
// definition that the factorised route stands in for.
Matrix CriticalMatrixByExpansion(const Composition& x, double T, double V)
{
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q = SpinodalMatrix(x, T, V);
    const Matrix C = CofactorMatrix(Q);
    for (int p = 0; p <= m; ++p) {
        const Matrix dQ = DerivativeMatrix(p == 0 ? -1 : present[p], x, T, V);
        double g = 0.0;
        for (int r = 0; r <= m; ++r)
            for (int c = 0; c <= m; ++c) g = g + C(r, c) * dQ(r, c);
        Q(m, p) = g;
    }
    return Q;
}

struct HessianCase {
    std::string name;
    Composition x;
    double T;       // [K]; 0 asks for the spinodal temperature at V
    double VoverB;  // V/b
};

// Mixtures of 2, 3, 10 and 21 species at the temperatures and volumes of the
// windows, and on their spinodal, where the Hessian is singular.
std::vector<HessianCase> HessianCases()
{
    const Composition pair = Mix({{CO2, 0.3}, {CH4, 0.7}});
    const Composition three = Mix({{N2, 0.2}, {CH4, 0.5}, {C2H6, 0.3}});
    const Composition trace = Mix({{CO2, 0.1}, {CH4, 0.6}, {C3H8, 0.299}, {nC7H16, 0.001}});
    return {
        {"pair, gas-like", pair, 300.0, 8.0},
        {"pair, liquid-like", pair, 220.0, 1.3},
        {"pair on its spinodal", pair, 0.0, 3.0},
        {"three species", three, 200.0, 2.5},
        {"four species with a trace", trace, 300.0, 4.0},
        {"ten species, gas-like", TenSpecies(), 350.0, 10.0},
        {"ten species, liquid-like", TenSpecies(), 250.0, 1.4},
        {"ten species on the spinodal", TenSpecies(), 0.0, 3.0},
        {"21 species, gas-like", AllSpecies(), 280.0, 20.0},
        {"21 species, liquid-like", AllSpecies(), 200.0, 1.3},
        {"21 species on the spinodal", AllSpecies(), 0.0, 3.0},
        {"21 species on the spinodal, dense", AllSpecies(), 0.0, 2.0},
    };
}

// The case's molar volume [cm³/mol] and temperature [K].
std::pair<double, double> CaseState(const HessianCase& c)
{
    const double V = c.VoverB * bMixture(c.x);
    if (c.T > 0.0) return {V, c.T};
    const double starts[] = {1000.0, 600.0, 300.0};
    const double T = SpinodalTemperature(c.x, V, starts);
    EXPECT_GT(T, 0.0) << "no spinodal to test at";
    return {V, T};
}

}  // namespace

TEST(FactorisedCofactors, SmallOrdersAreTheExpansionItself)
{
    const std::vector<Matrix> cases = {
        Matrix{}, Matrix{{7}}, Matrix{{0}}, Matrix{{1e-13}}, Matrix{{1, 2}, {3, 4}}, Matrix{{0, 2}, {3, 4}},
        Matrix{{1e-7, 0}, {0, 1e-6}},
    };
    for (const Matrix& M : cases) {
        SCOPED_TRACE("order " + std::to_string(M.Order()));
        EXPECT_EQ(CofactorsByFactorisation(M), CofactorMatrix(M));
    }
}

TEST(FactorisedCofactors, AgreeWithExpansion)
{
    std::mt19937 gen(2024);
    std::vector<std::pair<std::string, Matrix>> cases;
    for (int n = 3; n <= 9; n += 2)
        for (int k = 0; k < 3; ++k) cases.emplace_back("random order " + std::to_string(n), RandomMatrix(n, gen));
    cases.emplace_back("zero leading element", Matrix{{0, 2, 1}, {3, 0, 4}, {5, 6, 0}});
    cases.emplace_back("zero diagonal, needs every pivot moved",
                       Matrix{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}});
    cases.emplace_back("badly scaled rows", Matrix{{1e-8, 1, 2}, {1e8, 3e8, 1e8}, {4, 5, 7}});
    cases.emplace_back("badly scaled columns", Matrix{{1e-8, 1e5, 2}, {3e-8, 3e5, 1}, {4e-8, 5e5, 7}});
    cases.emplace_back("zero row", Matrix{{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    // Singular of rank n − 1: the adjugate is of rank one and not zero.
    cases.emplace_back("row sum of two others", Matrix{{1, 2, 3, 4}, {2, 0, 1, 5}, {3, 2, 4, 9}, {7, 1, 1, 2}});
    cases.emplace_back("rank one", Matrix{{1, 2, 3}, {2, 4, 6}, {3, 6, 9}});
    cases.emplace_back("cofactors at the zero threshold", Matrix{{1e-6, 0, 0}, {0, 1e-6, 0}, {0, 0, 1e-6}});
    cases.emplace_back("cofactors below the zero threshold", Matrix{{1e-7, 0, 0}, {0, 1e-6, 0}, {0, 0, 1e-6}});

    for (const auto& [name, M] : cases) {
        SCOPED_TRACE(name);
        const Matrix before = M;
        const Matrix expected = CofactorMatrix(M);
        const Matrix actual = CofactorsByFactorisation(M);
        EXPECT_EQ(M, before);
        ASSERT_EQ(actual.Order(), M.Order());
        EXPECT_LE(ScaledDifference(M, expected, actual), 1e-10);
        // Zeros of the threshold stay zeros.
        for (int r = 0; r < M.Order(); ++r)
            for (int c = 0; c < M.Order(); ++c) {
                if (expected(r, c) == 0.0) {
                    EXPECT_EQ(actual(r, c), 0.0) << r << "," << c;
                }
            }
    }
}

TEST(FactorisedCofactors, ElementsThatAreNoNumbersGiveTheExpansion)
{
    const Matrix M{{1, 2, 3}, {4, kNaN, 6}, {7, 8, 10}};
    const Matrix expected = CofactorMatrix(M);
    const Matrix actual = CofactorsByFactorisation(M);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            if (std::isnan(expected(r, c))) {
                EXPECT_TRUE(std::isnan(actual(r, c)));
            } else {
                EXPECT_EQ(actual(r, c), expected(r, c));
            }
        }
    }
}

TEST(FactorisedCofactors, AgreeWithExpansionOnHessians)
{
    for (const HessianCase& c : HessianCases()) {
        SCOPED_TRACE(c.name);
        const auto [V, T] = CaseState(c);
        const Matrix Q = SpinodalMatrix(c.x, T, V);
        EXPECT_LE(ScaledDifference(Q, CofactorMatrix(Q), CofactorsByFactorisation(Q)), 1e-10);
    }
}

TEST(CriticalMatrix, AgreesWithExpansionIntoMinors)
{
    for (const HessianCase& c : HessianCases()) {
        SCOPED_TRACE(c.name);
        const auto [V, T] = CaseState(c);
        const Matrix expected = CriticalMatrixByExpansion(c.x, T, V);
        const Matrix actual = CriticalMatrix(c.x, T, V);
        const int m = expected.Order() - 1;
        ASSERT_EQ(actual.Order(), m + 1);
        for (int r = 0; r < m; ++r)
            for (int col = 0; col <= m; ++col) EXPECT_EQ(actual(r, col), expected(r, col));
        double worst = 0.0;
        for (int col = 0; col <= m; ++col) {
            const double rel = std::fabs(actual(m, col) - expected(m, col)) / std::fabs(expected(m, col));
            worst = std::max(worst, rel);
        }
        EXPECT_LE(worst, 1e-10);
    }
}
