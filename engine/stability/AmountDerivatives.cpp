#include "engine/stability/AmountDerivatives.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/State.h"

namespace Globals {

namespace {

bool IsPresent(const HelmholtzPoint& s, SpeciesIndex i)
{
    return i >= 0 && i < kSpeciesCount && s.x[i] > 0.0;
}

}  // namespace

double PairDerivative(const HelmholtzPoint& s, SpeciesIndex i, SpeciesIndex j)
{
    if (!IsPresent(s, i) || !IsPresent(s, j)) return 0.0;
    const double T = s.T, V = s.V, a = s.a, b = s.b, D = s.D;
    const double bi = bp[i], bj = bp[j], Si = s.S[i], Sj = s.S[j];

    // The amount element is F·L/(b³·√8) + G·V/D + H·2b·V·(V − b)/D²
    // + R·T·(b_i + b_j)/(V − b) + R·T·b_i·b_j/(V − b)² (+ R·T/x_i), and
    // ∂L/∂V = √8·b/D, ∂D/∂V = 2·(V + b).
    const double F = 2.0 * (b * b) * ap[i][j] - b * (bi * Sj + bj * Si) + 2.0 * bi * bj * a;
    const double G = 2.0 * bi * bj * a / (b * b) - bi * Sj / b - bj * Si / b;
    const double H = bi * bj * a / (b * b);

    double d = F / ((b * b) * D);
    d = d + G / D;
    d = d - 2.0 * G * V * (V + b) / std::pow(D, 2);
    d = d + 2.0 * H * b * (2.0 * V - b) / std::pow(D, 2);
    d = d - 8.0 * H * b * V * (V - b) * (V + b) / std::pow(D, 3);
    d = d - R * T * (bi + bj) / std::pow(V - b, 2);
    d = d - 2.0 * bi * bj * R * T / std::pow(V - b, 3);
    return d;
}

double TripleDerivative(const HelmholtzPoint& s, SpeciesIndex i, SpeciesIndex j, SpeciesIndex l)
{
    if (!IsPresent(s, i) || !IsPresent(s, j) || !IsPresent(s, l)) return 0.0;
    const double T = s.T, V = s.V, a = s.a, b = s.b, D = s.D;
    const double bi = bp[i], bj = bp[j], bl = bp[l];
    const double Si = s.S[i], Sj = s.S[j], Sl = s.S[l];
    const double aij = ap[i][j], ail = ap[i][l], ajl = ap[j][l];
    const double b2 = b * b, b3 = b * b * b, b4 = b * b * b * b;
    const double Vb = V - b;

    const double U1 = -b * b * (2.0 * bl * aij + 2.0 * bj * ail + 2.0 * bi * ajl);
    const double U2 = 2.0 * b * (bl * bj * Si + bl * bi * Sj + bi * bj * Sl);
    const double U3 = -6.0 * a * bi * bj * bl;
    const double W1 = 2.0 * bl * aij / b + 2.0 * bj * ail / b + 2.0 * bi * ajl / b;
    const double W2 = -2.0 * bl * bj * Si / b2 - 2.0 * bl * bi * Sj / b2 - 2.0 * bi * bj * Sl / b2;
    const double W3 = 6.0 * bi * bj * bl * a / b3;
    const double Y1 = bj * bl * Si / b2 + bi * bl * Sj / b2 + bi * bj * Sl / b2;
    const double Y2 = bi * bj * bl * a / b3;

    // Attraction term (A_n/(√8·B))·L, then −N·R·T·ln(V − B), then the ideal
    // mixing part R·T·Σ n_i·ln n_i.
    double d = (U1 + U2 + U3) * s.L / (b4 * std::sqrt(8.0));
    d = d - (W1 + W2 + W3) * V / D;
    d = d + 2.0 * (Y1 - 3.0 * Y2) * b * V * Vb / std::pow(D, 2);
    d = d - 2.0 * Y2 * V * b2 / std::pow(D, 2);
    d = d - 8.0 * Y2 * V * b2 * (Vb * Vb) / std::pow(D, 3);
    d = d + R * T * (bi * bj + bi * bl + bj * bl) / (Vb * Vb);
    d = d + 2.0 * R * T * bi * bj * bl / (Vb * Vb * Vb);
    if (i == j && j == l) d = d - R * T / (s.x[i] * s.x[i]);
    return d;
}

}  // namespace Globals
