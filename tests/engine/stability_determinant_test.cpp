// Determinants by LU decomposition and cofactor matrices, checked against
// cofactor (Laplace) expansion.

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/stability/LinearSolver.h"
#include "support/EngineFixtures.h"

using namespace Globals;
using fixtures::LaplaceDeterminant;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Hadamard's bound Π‖row‖: a backward-stable LU determinant is off by at most
// a small multiple of n·ε times this.
double Hadamard(const Matrix& M)
{
    double bound = 1.0;
    for (int r = 0; r < M.Order(); ++r) {
        double s = 0.0;
        for (int c = 0; c < M.Order(); ++c) s += M(r, c) * M(r, c);
        bound *= std::sqrt(s);
    }
    return bound;
}

}  // namespace

TEST(Determinant, ReferenceCases)
{
    struct Case {
        std::string name;
        Matrix M;
        double expected;
    };
    const std::vector<Case> cases = {
        {"empty matrix: empty product", Matrix{}, 1.0},
        {"1x1 above threshold", Matrix{{5.0}}, 5.0},
        {"1x1 negative above threshold", Matrix{{-3e-12}}, -3e-12},
        {"1x1 at threshold", Matrix{{1e-12}}, 0.0},
        {"1x1 zero: pivot 1e-30, then threshold", Matrix{{0.0}}, 0.0},
        {"row interchange", Matrix{{0.0, 1.0}, {1.0, 0.0}}, -1.0},
        {"singular", Matrix{{1.0, 2.0}, {2.0, 4.0}}, 0.0},
        {"zero pivot replaced by 1e-30", Matrix{{1e20, 0.0}, {0.0, 0.0}}, 1e-10},
        {"true 5e-13 below threshold", Matrix{{1e-6, 0.0}, {0.0, 5e-7}}, 0.0},
        {"2e-12 above threshold", Matrix{{1e-6, 0.0}, {0.0, 2e-6}}, 2e-12},
        // A subnormal element: its reciprocal is ∞, and ∞·0 must not make an
        // exactly zero determinant NaN, nor a plain one.
        {"subnormal row, zero row", Matrix{{1e-310, 0.0}, {0.0, 0.0}}, 0.0},
        {"smallest subnormal, zero below it", Matrix{{4.9e-324, 0.0}, {0.0, 1.0}}, 0.0},
        {"subnormal pivot above a zero", Matrix{{1e-310, 1.0}, {0.0, 1.0}}, 0.0},
        {"subnormal beside ordinary elements", Matrix{{1e-310, 1.0}, {1.0, 1.0}}, -1.0},
        {"subnormal row in a 3x3", Matrix{{2.0, 0.0, 1.0}, {0.0, 1e-310, 0.0}, {1.0, 0.0, 3.0}}, 0.0},
        {"subnormal first column", Matrix{{1e-310, 2.0, 0.0}, {1e-310, 0.0, 3.0}, {0.0, 1.0, 1.0}}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix M = c.M;
        // One rounding of a product of two decimal constants at most.
        EXPECT_REL(Det_LU_Decomposition(M), c.expected, 1e-15);
    }
}

TEST(Determinant, LeavesRowPermutedLuFactors)
{
    Matrix swap{{0.0, 1.0}, {1.0, 0.0}};
    Det_LU_Decomposition(swap);
    EXPECT_EQ(swap, (Matrix{{1.0, 0.0}, {0.0, 1.0}}));

    // Both rows scale to a pivot candidate of 1: the later row is the pivot
    // row, so it moves up and the determinant picks up the sign of the swap.
    Matrix tie{{2.0, 1.0}, {2.0, 2.0}};
    EXPECT_EQ(Det_LU_Decomposition(tie), 2.0);
    EXPECT_EQ(tie, (Matrix{{2.0, 2.0}, {1.0, -1.0}}));

    // L·U reproduces the rows of the original in some order.
    std::mt19937 gen(7);
    const Matrix A = fixtures::RandomMatrix(5, gen);
    Matrix LU = A;
    Det_LU_Decomposition(LU);
    std::vector<bool> used(5, false);
    for (int r = 0; r < 5; ++r) {
        std::vector<double> row(5, 0.0);
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k <= std::min(r, c); ++k) row[c] += (k == r ? 1.0 : LU(r, k)) * LU(k, c);
        int match = -1;
        for (int s = 0; s < 5; ++s) {
            bool same = !used[s];
            for (int c = 0; c < 5 && same; ++c) same = std::fabs(row[c] - A(s, c)) < 1e-14;
            if (same) match = s;
        }
        ASSERT_GE(match, 0) << "row " << r << " of L·U is no row of the matrix";
        used[match] = true;
    }
}

// The solver's scaled-row pivoting is the determinant's factorisation: the
// same factors, the rows it moved recorded, and a solve through them.
TEST(Determinant, ScaledRowFactorsSolveTheSystem)
{
    std::mt19937 gen(11);
    for (int n : {1, 4, 7, 40}) {  // 40: beyond the orders kept on the stack
        SCOPED_TRACE(n);
        const Matrix A = fixtures::RandomMatrix(n, gen);
        Matrix M = A;
        const double det = Det_LU_Decomposition(M);
        const LuFactors F(A, Pivoting::ScaledRows);
        double product = F.Sign();
        for (int r = 0; r < n; ++r) {
            product = product * F(r, r);
            for (int c = 0; c < n; ++c) ASSERT_EQ(F(r, c), M(r, c));
        }
        EXPECT_EQ(product, det);
        std::vector<double> x(static_cast<std::size_t>(n)), b(x);
        for (int r = 0; r < n; ++r) b[r] = std::uniform_real_distribution<double>(-1.0, 1.0)(gen);
        x = b;
        ASSERT_TRUE(F.Solve(x));
        for (int r = 0; r < n; ++r) {
            double ax = 0.0;
            for (int c = 0; c < n; ++c) ax += A(r, c) * x[c];
            // A well-conditioned random system: a few hundred ε, where a lost
            // interchange leaves a residual of order 1.
            EXPECT_NEAR(ax, b[r], 1e-12);
        }
    }
}

TEST(Determinant, AgreesWithCofactorExpansion)
{
    std::mt19937 gen(2024);
    std::vector<std::pair<std::string, Matrix>> cases;
    for (int n = 1; n <= 5; ++n)
        for (int k = 0; k < 4; ++k) cases.emplace_back("random order " + std::to_string(n), fixtures::RandomMatrix(n, gen));
    cases.emplace_back("zero leading element", Matrix{{0, 2, 1}, {3, 0, 4}, {5, 6, 0}});
    cases.emplace_back("zero diagonal, needs every pivot moved",
                       Matrix{{0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 0, 0, 0}});
    cases.emplace_back("badly scaled rows", Matrix{{1e-8, 1, 2}, {1e8, 3e8, 1e8}, {4, 5, 7}});
    cases.emplace_back("zero row", Matrix{{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
    cases.emplace_back("row sum of two others",
                       Matrix{{1, 2, 3, 4}, {2, 0, 1, 5}, {3, 2, 4, 9}, {7, 1, 1, 2}});
    cases.emplace_back("rank one", Matrix{{1, 2, 3}, {2, 4, 6}, {3, 6, 9}});

    for (const auto& [name, A] : cases) {
        SCOPED_TRACE(name);
        const double expected = LaplaceDeterminant(A);
        Matrix M = A;
        const double det = Det_LU_Decomposition(M);
        if (std::fabs(expected) <= 1e-12) {
            EXPECT_EQ(det, 0.0);
        } else {
            // Sized to rounding (16·n·ε of Hadamard's bound); a wrong sign or a
            // lost interchange is off by 2·|det| or more.
            EXPECT_NEAR(det, expected, 16 * A.Order() * 2.3e-16 * Hadamard(A));
        }
    }
}

TEST(Determinant, UndefinedElementsGiveNaNNotZero)
{
    // A state outside its domain is no root: its determinant must not pass as 0.
    const std::vector<std::pair<std::string, Matrix>> cases = {
        {"1x1 NaN", Matrix{{kNaN}}},
        {"NaN inside", Matrix{{1, 2, 3}, {4, kNaN, 6}, {7, 8, 10}}},
        {"NaN in the last pivot", Matrix{{2, 1}, {1, kNaN}}},
        {"infinities that cancel", Matrix{{kInf, kInf}, {1, 1}}},
    };
    for (const auto& [name, A] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(std::isnan(LaplaceDeterminant(A)));
        Matrix M = A;
        EXPECT_TRUE(std::isnan(Det_LU_Decomposition(M)));
    }
    Matrix inf{{kInf}};
    EXPECT_EQ(Det_LU_Decomposition(inf), kInf);
}

TEST(Cofactors, ReferenceCases)
{
    struct Case {
        std::string name;
        Matrix M;
        Matrix expected;
    };
    const std::vector<Case> cases = {
        {"2x2", Matrix{{1, 2}, {3, 4}}, Matrix{{4, -3}, {-2, 1}}},
        // The element 0 at (0,0) still has the cofactor det[4] = 4: a cofactor
        // does not depend on its own element.
        {"2x2 with a zero element", Matrix{{0, 2}, {3, 4}}, Matrix{{4, -3}, {-2, 0}}},
        {"1x1: the empty minor has determinant 1", Matrix{{7}}, Matrix{{1}}},
        {"1x1 zero", Matrix{{0}}, Matrix{{1}}},
        {"empty", Matrix{}, Matrix{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Matrix before = c.M;
        EXPECT_EQ(CofactorMatrix(c.M), c.expected);
        EXPECT_EQ(c.M, before);
    }
}

TEST(Cofactors, AdjugateTimesMatrixIsDeterminant)
{
    // A·Cᵀ = det(A)·I, also with elements that are exactly 0.
    std::mt19937 gen(11);
    for (int n = 2; n <= 5; ++n) {
        Matrix A = fixtures::RandomMatrix(n, gen);
        A(0, 0) = 0.0;
        A(n - 1, 1) = 0.0;
        A(1, n - 1) = 0.0;
        SCOPED_TRACE("order " + std::to_string(n));
        const Matrix C = CofactorMatrix(A);
        const double det = LaplaceDeterminant(A);
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < n; ++k) {
                double sum = 0.0;
                for (int j = 0; j < n; ++j) sum += A(i, j) * C(k, j);
                EXPECT_NEAR(sum, i == k ? det : 0.0, 1e-13 * Hadamard(A));
            }
        }
    }
}
