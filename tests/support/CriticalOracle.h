#pragma once
// The tests' own reference for the critical points of a mixture, written from
// the textbook Peng-Robinson equation of state on the species constants, the
// k_ij table and the gas constant alone, in long double (no engine solver).
//
// Heidemann and Khalil's two conditions at fixed total volume V with the
// amounts n = x: the Hessian Q_ij = ∂²A/∂n_i∂n_j has a null vector u, and the
// cubic form C = Σ_ijk ∂³A/∂n_i∂n_j∂n_k·u_i·u_j·u_k vanishes. At each volume
// the stability limit is the highest temperature at which Q stops being
// positive definite (told by its Cholesky pivots, so no determinant's
// rounding decides it); along that limit C, with u turned to agree with its
// neighbour's, changes sign at every critical point. A scan in V, refined
// where the limit jumps between branches and where |C| dips between
// neighbours of one sign, finds them all; each is refined by regula falsi.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/engine.h"

namespace critical_oracle {

using Real = long double;
inline constexpr int kMax = Globals::kSpeciesCount;
using Vec = std::array<Real, kMax>;

/// Highest temperature searched for the stability limit, and the lowest [K].
inline constexpr Real kTopK = 2000.0L, kBottomK = 0.5L;
/// Ratio between neighbouring volumes of the scan; bounds of the scan as
/// multiples of b and of the pseudo-critical volume (1 + X)·b.
inline constexpr Real kScanRatio = 1.02L, kScanLow = 1.005L, kScanHigh = 2.0L;
/// Neighbours whose null vectors agree to less than this (|u_a·u_b|), or
/// whose limits differ by more than this fraction of T, are split.
inline constexpr Real kSameBranchDot = 0.98L, kSameBranchT = 0.02L;

/// The species present and their Peng-Robinson constants.
struct Mixture {
    int m = 0;
    std::array<int, kMax> species{};
    Vec n{}, b{}, Tc{}, kappa{}, sqrtAc{};
    std::array<Vec, kMax> oneMinusK{};
    Real N = 0, B = 0;  ///< Σ n [mol], Σ n·b [cm³]
};

inline Real X()
{
    return std::cbrt(4.0L + std::sqrt(8.0L)) + std::cbrt(4.0L - std::sqrt(8.0L));
}
inline Real OmegaA()
{
    const Real x = X(), s = x * x + 4 * x + 2;
    return s * s * (x * x - 2) / (4 * x * x * x * x * (x + 2) * (x + 2));
}
inline Real OmegaB()
{
    const Real x = X();
    return (x * x - 2) / (2 * x * x * (x + 2));
}

inline Mixture MakeMixture(const Globals::Composition& x)
{
    Mixture f;
    const Real R = Globals::R;
    for (int i = 0; i < kMax; ++i) {
        if (!(x[i] > 0.0)) continue;
        const Globals::SpeciesData& d = Globals::kSpeciesData[static_cast<std::size_t>(i)];
        const Real w = d.omega;
        f.species[f.m] = i;
        f.n[f.m] = x[i];
        f.Tc[f.m] = d.Tc_K;
        f.kappa[f.m] = 0.37464L + 1.54226L * w - 0.26992L * w * w;
        f.sqrtAc[f.m] = std::sqrt(OmegaA() * R * R * f.Tc[f.m] * f.Tc[f.m] / static_cast<Real>(d.Pc_MPa));
        f.b[f.m] = OmegaB() * R * f.Tc[f.m] / static_cast<Real>(d.Pc_MPa);
        f.N += f.n[f.m];
        f.B += f.n[f.m] * f.b[f.m];
        ++f.m;
    }
    for (int i = 0; i < f.m; ++i)
        for (int j = 0; j < f.m; ++j)
            f.oneMinusK[i][j] = 1.0L - Globals::InteractionParameter(f.species[i], f.species[j]);
    return f;
}

/// Everything at (T, V) that the Hessian, the cubic form and the pressure use.
struct State {
    Real T = 0, V = 0, RT = 0;
    std::array<Vec, kMax> a{};  ///< a_ij(T) [MPa·cm⁶/mol²]
    Vec S{};                    ///< Σ_j a_ij·n_j
    Real D = 0;                 ///< Σ_ij n_i·n_j·a_ij
    /// h(B) = ln((V + (1 + √2)B)/(V + (1 − √2)B))/(2√2·B) and its first
    /// three derivatives in B at fixed V; the attraction part of A is −D·h.
    Real h0 = 0, h1 = 0, h2 = 0, h3 = 0;
};

inline State At(const Mixture& f, Real T, Real V)
{
    State s;
    s.T = T;
    s.V = V;
    s.RT = static_cast<Real>(Globals::R) * T;
    Vec sa{};
    for (int i = 0; i < f.m; ++i) sa[i] = f.sqrtAc[i] * (1 + f.kappa[i] * (1 - std::sqrt(T / f.Tc[i])));
    for (int i = 0; i < f.m; ++i) {
        for (int j = 0; j < f.m; ++j) {
            s.a[i][j] = f.oneMinusK[i][j] * sa[i] * sa[j];
            s.S[i] += s.a[i][j] * f.n[j];
        }
        s.D += f.n[i] * s.S[i];
    }
    const Real r2 = std::sqrt(2.0L), c1 = 1 + r2, c2 = 1 - r2, B = f.B;
    const Real p = V + c1 * B, q = V + c2 * B;
    const Real L0 = std::log(p / q), L1 = c1 / p - c2 / q, L2 = -c1 * c1 / (p * p) + c2 * c2 / (q * q),
               L3 = 2 * c1 * c1 * c1 / (p * p * p) - 2 * c2 * c2 * c2 / (q * q * q);
    const Real g0 = 1 / (2 * r2 * B), g1 = -g0 / B, g2 = 2 * g0 / (B * B), g3 = -6 * g0 / (B * B * B);
    s.h0 = g0 * L0;
    s.h1 = g1 * L0 + g0 * L1;
    s.h2 = g2 * L0 + 2 * g1 * L1 + g0 * L2;
    s.h3 = g3 * L0 + 3 * g2 * L1 + 3 * g1 * L2 + g0 * L3;
    return s;
}

/// P = N·R·T/(V − B) − D/(V² + 2BV − B²) [MPa].
inline Real Pressure(const Mixture& f, const State& s)
{
    return f.N * s.RT / (s.V - f.B) - s.D / (s.V * s.V + 2 * f.B * s.V - f.B * f.B);
}

/// A = R·T·Σ n_i·ln(n_i/V) − N·R·T·ln(1 − B/V) − D·h(B) [J] of the amounts
/// n [mol] at the state's T and V, up to terms linear in n: the function
/// whose derivatives Hessian and CubicForm are, written out to check them.
inline Real Helmholtz(const Mixture& f, const State& s, const Vec& n)
{
    Real N = 0, B = 0, D = 0, ideal = 0;
    for (int i = 0; i < f.m; ++i) {
        N += n[i];
        B += n[i] * f.b[i];
        ideal += n[i] * std::log(n[i] / s.V);
        for (int j = 0; j < f.m; ++j) D += n[i] * n[j] * s.a[i][j];
    }
    const Real r2 = std::sqrt(2.0L);
    return s.RT * ideal - N * s.RT * std::log(1 - B / s.V) -
           D * std::log((s.V + (1 + r2) * B) / (s.V + (1 - r2) * B)) / (2 * r2 * B);
}

using Square = std::array<Vec, kMax>;

/// Q_ij = ∂²A/∂n_i∂n_j at fixed T and V, with
/// A = R·T·Σ n_i·ln(n_i/V) − N·R·T·ln(1 − B/V) − D·h(B).
inline Square Hessian(const Mixture& f, const State& s)
{
    Square Q{};
    const Real VB = s.V - f.B;
    for (int i = 0; i < f.m; ++i)
        for (int j = 0; j < f.m; ++j)
            Q[i][j] = (i == j ? s.RT / f.n[i] : 0) + s.RT * (f.b[i] + f.b[j]) / VB +
                      f.N * s.RT * f.b[i] * f.b[j] / (VB * VB) - 2 * s.a[i][j] * s.h0 -
                      2 * (s.S[i] * f.b[j] + s.S[j] * f.b[i]) * s.h1 - s.D * f.b[i] * f.b[j] * s.h2;
    return Q;
}

/// C along u over its ideal-mixing scale R·T·Σ |u_i|³/n_i² [-].
inline Real CubicForm(const Mixture& f, const State& s, const Vec& u)
{
    Real bu = 0, su = 0, Su = 0, uau = 0, ideal = 0, scale = 0;
    for (int i = 0; i < f.m; ++i) {
        bu += f.b[i] * u[i];
        su += u[i];
        Su += s.S[i] * u[i];
        const Real cube = u[i] * u[i] * u[i] / (f.n[i] * f.n[i]);
        ideal += cube;
        scale += std::fabs(cube);
        for (int j = 0; j < f.m; ++j) uau += s.a[i][j] * u[i] * u[j];
    }
    const Real VB = s.V - f.B;
    const Real C = -s.RT * ideal + s.RT * (3 * su * bu * bu / (VB * VB) + 2 * f.N * bu * bu * bu / (VB * VB * VB)) -
                   (6 * uau * bu * s.h1 + 6 * Su * bu * bu * s.h2 + s.D * bu * bu * bu * s.h3);
    return C / (s.RT * scale);
}

/// Q = L·D·Lᵀ without exchanges: Q is positive definite exactly where every
/// pivot is positive, and the product of the pivots over that of Q's
/// diagonal, the determinant scaled, changes sign where one eigenvalue does.
/// Near the stability limit Q has one small eigenvalue at most, and only the
/// last pivots feel it.
struct Pivots {
    bool positiveDefinite = true;
    Real scaledDet = 1;
};

inline Pivots Factor(Square Q, int m)
{
    Pivots p;
    Vec diagonal{};
    for (int k = 0; k < m; ++k) diagonal[k] = std::fabs(Q[k][k]);
    for (int k = 0; k < m; ++k) {
        const Real d = Q[k][k];
        if (!(d > 0)) p.positiveDefinite = false;
        p.scaledDet *= d / diagonal[k];
        if (d == 0) return p;
        for (int i = k + 1; i < m; ++i) {
            const Real l = Q[i][k] / d;
            for (int j = k + 1; j <= i; ++j) Q[i][j] -= l * Q[j][k];
        }
    }
    return p;
}

inline Pivots FactorAt(const Mixture& f, Real T, Real V) { return Factor(Hessian(f, At(f, T, V)), f.m); }

/// A unit null vector of the (nearly) singular Q by two steps of inverse
/// iteration from `start`, turned to agree with it.
inline Vec NullVector(const Square& Q, int m, Vec start)
{
    Vec u = start;
    for (int pass = 0; pass < 2; ++pass) {
        Square M = Q;
        Vec y = u;
        for (int k = 0; k < m; ++k) {
            int p = k;
            for (int i = k + 1; i < m; ++i)
                if (std::fabs(M[i][k]) > std::fabs(M[p][k])) p = i;
            std::swap(M[p], M[k]);
            std::swap(y[p], y[k]);
            if (M[k][k] == 0) M[k][k] = 1e-300L;  // exactly singular: any huge multiple will do
            for (int i = k + 1; i < m; ++i) {
                const Real l = M[i][k] / M[k][k];
                for (int j = k; j < m; ++j) M[i][j] -= l * M[k][j];
                y[i] -= l * y[k];
            }
        }
        for (int i = m - 1; i >= 0; --i) {
            Real v = y[i];
            for (int j = i + 1; j < m; ++j) v -= M[i][j] * y[j];
            y[i] = v / M[i][i];
        }
        Real norm = 0, dot = 0;
        for (int i = 0; i < m; ++i) norm += y[i] * y[i], dot += y[i] * start[i];
        norm = std::sqrt(norm) * (dot < 0 ? -1 : 1);
        for (int i = 0; i < m; ++i) u[i] = y[i] / norm;
    }
    return u;
}

/// One point of the stability limit.
struct LimitPoint {
    bool ok = false;
    Real V = 0, T = 0, C = 0, P = 0;
    Vec u{};
};

/// The stability limit at V [cm³]: the highest T [K] below kTopK at which Q
/// stops being positive definite, bracketed by a walk from `hint` (or from
/// kTopK down), checked against a few temperatures above it,
/// and refined to `tolerance` relative by regula falsi on the scaled
/// determinant, the side of each trial decided by positive definiteness. 0
/// where Q stays positive definite down to kBottomK, or is not so at kTopK.
inline Real StabilityLimit(const Mixture& f, Real V, Real hint, Real tolerance)
{
    const auto stable = [&](Real T) { return FactorAt(f, T, V).positiveDefinite; };
    Real hi = 0, lo = 0;
    // Walks from T towards the other side of the limit in steps that start
    // at 0.2 % and double.
    const auto walk = [&](Real T) {
        Real step = 1.002L;
        if (stable(T)) {
            for (hi = T, T /= step; T > kBottomK; hi = T, step = std::min(step * step, 1.05L), T /= step)
                if (!stable(T)) return lo = T, true;
        } else {
            for (lo = T, T *= step; T <= kTopK; lo = T, step = std::min(step * step, 1.05L), T *= step)
                if (stable(T)) return hi = T, true;
        }
        return false;
    };
    bool bracketed = hint > 0 && hint < kTopK && walk(hint);
    // An unstable band above the one followed belongs to another branch.
    for (Real k : {1.2L, 2.0L})
        if (bracketed && hi * k < kTopK && !stable(hi * k)) bracketed = false;
    if (!bracketed && !(stable(kTopK) && walk(kTopK))) return 0;

    Real dhi = FactorAt(f, hi, V).scaledDet, dlo = FactorAt(f, lo, V).scaledDet;
    int side = 0;
    for (int it = 0; it < 300 && hi - lo > tolerance * hi; ++it) {
        Real T = (lo * dhi - hi * dlo) / (dhi - dlo);
        if (!(T > lo && T < hi) || (dhi > 0) == (dlo > 0) || it % 8 == 7) T = 0.5L * (lo + hi);
        const Pivots p = FactorAt(f, T, V);
        if (p.positiveDefinite) {
            hi = T, dhi = p.scaledDet;
            if (side == 1) dlo /= 2;
            side = 1;
        } else {
            lo = T, dlo = p.scaledDet;
            if (side == -1) dhi /= 2;
            side = -1;
        }
    }
    return 0.5L * (lo + hi);
}

/// The point of the stability limit at V, its null vector turned towards
/// `along` (any vector where none is given).
inline LimitPoint LimitAt(const Mixture& f, Real V, Real hint, const Vec* along, Real tolerance = 1e-13L)
{
    LimitPoint p;
    p.V = V;
    p.T = StabilityLimit(f, V, hint, tolerance);
    if (!(p.T > 0)) return p;
    const State s = At(f, p.T, V);
    Vec start{};
    if (along) {
        start = *along;
    } else {
        for (int i = 0; i < f.m; ++i) start[i] = 1.0L / (i + 1);
    }
    p.u = NullVector(Hessian(f, s), f.m, start);
    p.C = CubicForm(f, s, p.u);
    p.P = Pressure(f, s);
    p.ok = std::isfinite(p.C);
    return p;
}

inline Real Dot(const Vec& a, const Vec& b, int m)
{
    Real d = 0;
    for (int i = 0; i < m; ++i) d += a[i] * b[i];
    return d;
}

/// A critical point of the stability limit.
struct CriticalPoint {
    double V = 0, T = 0, P = 0;  ///< [cm³/mol], [K], [MPa]
};

class Scan {
public:
    explicit Scan(const Globals::Composition& x) : f_(MakeMixture(x)) {}

    /// Every critical point of the stability limit between kScanLow·b and
    /// kScanHigh·(1 + X)·b, in order of volume.
    std::vector<CriticalPoint> Run()
    {
        points_.clear();
        if (f_.m < 2) return points_;
        const Real low = kScanLow * f_.B, high = kScanHigh * (1 + X()) * f_.B;
        std::vector<LimitPoint> grid;
        LimitPoint prev;
        for (Real V = low; V <= high * (1 + 1e-12L); V *= kScanRatio) {
            LimitPoint p = LimitAt(f_, V, prev.ok ? prev.T : 0, prev.ok ? &prev.u : nullptr);
            if (p.ok && prev.ok) Between(prev, p, 0);
            grid.push_back(p);
            if (p.ok) prev = p;
        }
        // A pair of zeros of C closer than the grid: |C| dips between
        // neighbours of one sign.
        for (std::size_t k = 1; k + 1 < grid.size(); ++k) {
            const LimitPoint &a = grid[k - 1], &c = grid[k], &e = grid[k + 1];
            if (a.ok && c.ok && e.ok && SameBranch(a, c) && SameBranch(c, e) && (a.C > 0) == (c.C > 0) &&
                (c.C > 0) == (e.C > 0) && std::fabs(c.C) < std::fabs(a.C) && std::fabs(c.C) < std::fabs(e.C))
                Dip(a, e);
        }
        std::sort(points_.begin(), points_.end(), [](const CriticalPoint& p, const CriticalPoint& q) { return p.V < q.V; });
        return points_;
    }

private:
    bool SameBranch(const LimitPoint& a, const LimitPoint& b) const
    {
        return std::fabs(Dot(a.u, b.u, f_.m)) >= kSameBranchDot && std::fabs(a.T - b.T) <= kSameBranchT * a.T;
    }

    /// Splits [a, b] until each piece lies on one branch, and refines each
    /// sign change of C there.
    void Between(const LimitPoint& a, LimitPoint b, int depth)
    {
        if (!b.ok) return;
        if (!SameBranch(a, b)) {
            if (depth > 40) return;  // a jump of the limit between branches
            const Real mid = std::sqrt(a.V * b.V);
            const LimitPoint m = LimitAt(f_, mid, a.T, &a.u);
            if (!m.ok) return;
            Between(a, m, depth + 1);
            Between(m, Turned(b, m), depth + 1);
            return;
        }
        b = Turned(b, a);
        if ((a.C > 0) != (b.C > 0)) Refine(a, b);
    }

    LimitPoint Turned(LimitPoint p, const LimitPoint& towards) const
    {
        if (Dot(p.u, towards.u, f_.m) < 0) {
            p.C = -p.C;
            for (Real& v : p.u) v = -v;
        }
        return p;
    }

    /// Regula falsi with the Illinois rule on C (each trial's u turned
    /// towards its lower end's) down to a few units in the last place of a
    /// double, every fourth trial a bisection.
    void Refine(LimitPoint a, LimitPoint b)
    {
        Real Ca = a.C, Cb = b.C;
        int side = 0;
        for (int it = 0; it < 200 && b.V - a.V > 1e-15L * b.V; ++it) {
            Real V = (a.V * Cb - b.V * Ca) / (Cb - Ca);
            if (!(V > a.V && V < b.V) || it % 4 == 3) V = 0.5L * (a.V + b.V);
            const Real T = a.T + (b.T - a.T) * (V - a.V) / (b.V - a.V);
            const LimitPoint m = LimitAt(f_, V, T, &a.u, 1e-17L);
            if (!m.ok || !SameBranch(a, m)) return;
            if ((m.C > 0) == (a.C > 0)) {
                a = m, Ca = m.C;
                if (side == -1) Cb /= 2;
                side = -1;
            } else {
                b = m, Cb = m.C;
                if (side == 1) Ca /= 2;
                side = 1;
            }
        }
        const LimitPoint& p = std::fabs(a.C) <= std::fabs(b.C) ? a : b;
        points_.push_back({static_cast<double>(p.V), static_cast<double>(p.T), static_cast<double>(p.P)});
    }

    /// A pair of zeros of C inside [a, e], where |C| dips at the grid point
    /// between them: eight points evenly inside, and again around the one
    /// nearest 0, until one crosses or the interval is 1e-5 of V; both
    /// crossings are refined.
    void Dip(LimitPoint a, LimitPoint e)
    {
        constexpr int kInside = 8;
        const Real sign = a.C > 0 ? 1 : -1;
        for (int round = 0; round < 8 && e.V - a.V > 1e-5L * e.V; ++round) {
            std::array<LimitPoint, kInside + 2> p;
            p[0] = a;
            p[kInside + 1] = e;
            for (int k = 1; k <= kInside; ++k) {
                const Real V = a.V + (e.V - a.V) * k / (kInside + 1);
                p[k] = Turned(LimitAt(f_, V, a.T + (e.T - a.T) * k / (kInside + 1), &a.u), a);
                if (!p[k].ok || !SameBranch(a, p[k])) return;
            }
            int nearest = 1;
            for (int k = 1; k <= kInside; ++k) {
                if (p[k].C * sign < 0) {
                    int back = k + 1;  // where C has its sign again
                    while (back <= kInside && p[back].C * sign < 0) ++back;
                    Refine(p[k - 1], p[k]);
                    if (back <= kInside + 1) Refine(p[back - 1], p[back]);
                    return;
                }
                if (p[k].C * sign < p[nearest].C * sign) nearest = k;
            }
            a = p[nearest - 1];
            e = p[nearest + 1];
        }
    }

    Mixture f_;
    std::vector<CriticalPoint> points_;
};

/// Every critical point of x on its stability limit between just above b and
/// twice the pseudo-critical volume.
inline std::vector<CriticalPoint> CriticalPoints(const Globals::Composition& x) { return Scan(x).Run(); }

/// Whether (T [K], V [cm³/mol]) is a critical point of x by the oracle's
/// conditions, on any branch of the spinodal: Q changes from positive
/// definite to not within T·(1 ± 1e-7), or its scaled determinant changes
/// sign there, and C along the null vector changes sign between the
/// branch's points at V·(1 ± 1e-5) and is smaller at V than at either.
inline bool IsCriticalPoint(const Globals::Composition& x, double T, double V)
{
    const Mixture f = MakeMixture(x);
    if (f.m < 2 || !(V > f.B)) return false;
    const auto det = [&](Real t, Real v) { return FactorAt(f, t, v).scaledDet; };
    const Real Tr = T, Vr = V;
    if ((det(Tr * (1 - 1e-7L), Vr) > 0) == (det(Tr * (1 + 1e-7L), Vr) > 0)) return false;
    // The branch's temperature at a neighbouring volume by bisection on the
    // determinant's sign within 1 % of T.
    const auto branchT = [&](Real v) -> std::optional<Real> {
        Real lo = Tr * 0.99L, hi = Tr * 1.01L;
        Real dlo = det(lo, v);
        if ((dlo > 0) == (det(hi, v) > 0)) return std::nullopt;
        for (int it = 0; it < 100; ++it) {
            const Real mid = 0.5L * (lo + hi), d = det(mid, v);
            if ((d > 0) == (dlo > 0)) lo = mid, dlo = d;
            else hi = mid;
        }
        return 0.5L * (lo + hi);
    };
    Vec start{};
    for (int i = 0; i < f.m; ++i) start[i] = 1.0L / (i + 1);
    const Vec u = NullVector(Hessian(f, At(f, Tr, Vr)), f.m, start);
    const Real C = CubicForm(f, At(f, Tr, Vr), u);
    Real side[2];
    for (int k = 0; k < 2; ++k) {
        const Real v = Vr * (k == 0 ? 1 - 1e-5L : 1 + 1e-5L);
        const std::optional<Real> t = branchT(v);
        if (!t) return false;
        const State s = At(f, *t, v);
        side[k] = CubicForm(f, s, NullVector(Hessian(f, s), f.m, u));
    }
    return (side[0] > 0) != (side[1] > 0) && std::fabs(C) < std::fabs(side[0]) && std::fabs(C) < std::fabs(side[1]);
}

}  // namespace critical_oracle
