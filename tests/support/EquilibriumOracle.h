#pragma once
// The tests' own reference for the phase equilibria of a feed, written from
// the textbook Peng-Robinson equation of state on the species constants, the
// k_ij table and the gas constant alone (no engine solver): cubic roots,
// ln φ, Michelsen's tangent-plane stability test, the phase boundaries of a
// feed by a fine scan with bisection on every change of stability, those of
// the feed with one incipient phase beside a third (a water phase, a second
// liquid) by following each stationary point of the distance, the flash at
// (T, P) and at (T, V), and a judge of what a search reports.
//
// Phase boundaries are told apart by mass density: at a bubble point the feed
// is the denser phase, at a dew point the lighter. A boundary bounds the
// two-phase region of the feed with its incipient phase: a small step to one
// side leaves the feed stable against phases like that one, to the other
// not; a third phase may make the feed unstable on both sides.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"

namespace oracle {

inline constexpr int kMaxSpecies = Globals::kSpeciesCount;
using Vec = std::array<double, kMaxSpecies>;  ///< per species present (local order)

/// Ωa and Ωb of Peng-Robinson, from its critical conditions.
inline constexpr double kOmegaA = 0.45723552892138218938, kOmegaB = 0.077796073903888455972;
/// Tangent-plane distance below which the feed is taken as unstable: well
/// above the rounding of a converged stationary point (~1e-13), well below
/// any distance a band of measurable width gives.
inline constexpr double kUnstableTm = -1e-10;
/// ln-fugacity difference the reported phases may show on recomputation:
/// above the engine's own 1e-9 test plus rounding, far below any real miss.
inline constexpr double kLnFugacityTolerance = 1e-8;
/// Successive substitution stops when ln W moves by less than this [-].
inline constexpr double kStationaryStep = 1e-12;

/// The species of a feed and their Peng-Robinson constants at one
/// temperature; compositions inside the oracle are in the local order.
struct Fluid {
    int n = 0;
    std::array<int, kMaxSpecies> species{};  ///< global species index of each local one
    double T = 0.0;                          ///< [K]
    Vec b{}, M{};                            ///< co-volume [cm³/mol], molar mass [g/mol]
    std::array<Vec, kMaxSpecies> aij{};      ///< (1 − k_ij)·√(a_i·a_j) [MPa·cm⁶/mol²]
};

inline Fluid MakeFluid(const Globals::Composition& z, double T)
{
    Fluid f;
    f.T = T;
    Vec sa{};
    for (int i = 0; i < kMaxSpecies; ++i) {
        if (!(z[i] > 0.0)) continue;
        const Globals::SpeciesData& d = Globals::kSpeciesData[static_cast<std::size_t>(i)];
        const double kappa = 0.37464 + 1.54226 * d.omega - 0.26992 * d.omega * d.omega;
        const double root = 1.0 + kappa * (1.0 - std::sqrt(T / d.Tc_K));
        const double a = kOmegaA * Globals::R * Globals::R * d.Tc_K * d.Tc_K / d.Pc_MPa * root * root;
        f.species[f.n] = i;
        sa[f.n] = std::sqrt(a);
        f.b[f.n] = kOmegaB * Globals::R * d.Tc_K / d.Pc_MPa;
        f.M[f.n] = d.M_gmol;
        ++f.n;
    }
    for (int i = 0; i < f.n; ++i)
        for (int j = 0; j < f.n; ++j)
            f.aij[i][j] = (1.0 - Globals::InteractionParameter(f.species[i], f.species[j])) * sa[i] * sa[j];
    return f;
}

/// Local composition of z over its sum.
inline Vec Local(const Fluid& f, const Globals::Composition& z)
{
    Vec w{};
    double s = 0.0;
    for (int i = 0; i < f.n; ++i) s += w[i] = z[f.species[i]];
    for (int i = 0; i < f.n; ++i) w[i] /= s;
    return w;
}

inline Globals::Composition Global(const Fluid& f, const Vec& w)
{
    Globals::Composition z{};
    for (int i = 0; i < f.n; ++i) z[f.species[i]] = w[i];
    return z;
}

/// Real roots above B of Z³ − (1 − B)Z² + (A − 3B² − 2B)Z − (AB − B² − B³),
/// ascending. The largest from the closed form, polished by Newton's method
/// in Z; the others from the cubic divided by that root, written in v = Z/B
/// (V/b), and polished in v: a liquid's root lies a fraction of B above B,
/// which the closed form in Z cannot resolve once B falls near the rounding
/// of 1 (B ≈ 1e-17 at a dew point of a heavy trace near 1e-12 MPa).
inline std::vector<double> CubicRoots(double A, double B)
{
    const double c2 = -(1.0 - B), c1 = A - 3.0 * B * B - 2.0 * B, c0 = -(A * B - B * B - B * B * B);
    const double p = c1 - c2 * c2 / 3.0, q = 2.0 * c2 * c2 * c2 / 27.0 - c2 * c1 / 3.0 + c0;
    const double disc = q * q / 4.0 + p * p * p / 27.0;
    double t = 0.0;
    if (disc > 0.0) {
        const double s = std::sqrt(disc);
        t = std::cbrt(-q / 2.0 + s) + std::cbrt(-q / 2.0 - s);
    } else {
        const double m = 2.0 * std::sqrt(-p / 3.0);
        t = m * std::cos(std::acos(std::clamp(3.0 * q / (p * m), -1.0, 1.0)) / 3.0);
    }
    double zMax = t - c2 / 3.0;
    for (int it = 0; it < 20; ++it) {
        const double fx = ((zMax + c2) * zMax + c1) * zMax + c0, dfx = (3.0 * zMax + 2.0 * c2) * zMax + c1;
        if (dfx == 0.0) break;
        const double dx = fx / dfx;
        zMax -= dx;
        if (std::fabs(dx) <= 1e-16 * std::fabs(zMax)) break;
    }
    std::vector<double> Z;
    if (zMax > B && std::isfinite(zMax)) Z.push_back(zMax);
    if (!(B > 0.0) || !(zMax > 0.0)) return Z;
    // In v the cubic is g(v) = B·v³ + (B − 1)v² + (α − 2 − 3B)v + (1 + B − α),
    // α = A/B = a/(bRT); it equals (v − zMax/B)(B·v² + B·e1·v + B·e0), the
    // quotient's coefficients taken from g's constant and linear terms.
    const double alpha = A / B;
    const double e0 = (alpha - 1.0 - B) / zMax, e1 = (2.0 + 3.0 * B - alpha + B * e0) / zMax;
    const double d = e1 * e1 - 4.0 * e0;
    if (d < 0.0) return Z;
    const double h = -0.5 * (e1 + std::copysign(std::sqrt(d), e1));
    for (double v : {h, h != 0.0 ? e0 / h : 0.0}) {
        for (int it = 0; it < 20; ++it) {
            const double gv = ((B * v + (B - 1.0)) * v + (alpha - 2.0 - 3.0 * B)) * v + (1.0 + B - alpha);
            const double dg = (3.0 * B * v + 2.0 * (B - 1.0)) * v + (alpha - 2.0 - 3.0 * B);
            if (dg == 0.0) break;
            const double dv = gv / dg;
            v -= dv;
            if (std::fabs(dv) <= 1e-16 * std::fabs(v)) break;
        }
        const double z = B * v;
        if (v > 1.0 && std::isfinite(z) && std::fabs(z - zMax) > 1e-12 * zMax) Z.push_back(z);
    }
    std::sort(Z.begin(), Z.end());
    return Z;
}

enum class Root { LeastGibbs, Smallest, Largest };

/// One phase of composition w (local, any positive sum) at the fluid's T and P.
struct Phase {
    bool ok = false;
    double Z = 0.0, V = 0.0;  ///< compressibility [-], molar volume [cm³/mol]
    double g = 0.0;           ///< residual Gibbs energy over R·T, Σ w·ln φ [-]
    double density = 0.0;     ///< [g/cm³]
    int roots = 0;            ///< real roots above B
    Vec lnPhi{};
};

/// The mixing sums of composition w (local, any positive sum, divided by it).
struct Mixing {
    Vec S{};                       ///< Σ_j w_j·a_ij [MPa·cm⁶/mol²]
    double a = 0.0, b = 0.0, M = 0.0;  ///< [MPa·cm⁶/mol²], [cm³/mol], [g/mol]
};

inline Mixing Mix(const Fluid& f, const Vec& w)
{
    Mixing m;
    double sum = 0.0;
    for (int i = 0; i < f.n; ++i) sum += w[i];
    for (int i = 0; i < f.n; ++i) {
        double s = 0.0;
        for (int j = 0; j < f.n; ++j) s += w[j] * f.aij[i][j];
        m.S[i] = s / sum;
        m.a += w[i] / sum * m.S[i];
        m.b += w[i] / sum * f.b[i];
        m.M += w[i] / sum * f.M[i];
    }
    return m;
}

/// ln φ_i of every species of the fluid on the compressibility root z at
/// A = a·P/(R·T)², B = b·P/(R·T).
inline Vec LnPhiOnRoot(const Fluid& f, const Mixing& m, double A, double B, double z)
{
    const double s2 = std::sqrt(2.0);
    const double L = std::log((z + (1.0 + s2) * B) / (z + (1.0 - s2) * B)), lzb = std::log(z - B);
    Vec lnPhi{};
    for (int i = 0; i < f.n; ++i)
        lnPhi[i] = f.b[i] / m.b * (z - 1.0) - lzb - A / (2.0 * s2 * B) * (2.0 * m.S[i] / m.a - f.b[i] / m.b) * L;
    return lnPhi;
}

/// P = R·T/(V − b) − a/(V² + 2·b·V − b²) [MPa] of the mixing sums m at V.
inline double Pressure(const Fluid& f, const Mixing& m, double V)
{
    return Globals::R * f.T / (V - m.b) - m.a / (V * V + 2.0 * m.b * V - m.b * m.b);
}

inline Phase Evaluate(const Fluid& f, const Vec& w, double P, Root which = Root::LeastGibbs)
{
    Phase ph;
    const Mixing m = Mix(f, w);
    const double RT = Globals::R * f.T, A = m.a * P / (RT * RT), B = m.b * P / RT;
    const std::vector<double> Z = CubicRoots(A, B);
    ph.roots = static_cast<int>(Z.size());
    if (Z.empty()) return ph;
    const double s2 = std::sqrt(2.0);
    auto gOf = [&](double z) {
        return z - 1.0 - std::log(z - B) -
               A / (2.0 * s2 * B) * std::log((z + (1.0 + s2) * B) / (z + (1.0 - s2) * B));
    };
    double z = Z.front();
    if (which == Root::Largest || (which == Root::LeastGibbs && Z.size() > 1 && gOf(Z.back()) < gOf(Z.front())))
        z = Z.back();
    ph.Z = z;
    ph.V = z * RT / P;
    ph.g = gOf(z);
    ph.density = m.M / ph.V;
    ph.lnPhi = LnPhiOnRoot(f, m, A, B, z);
    ph.ok = std::isfinite(ph.g);
    return ph;
}

inline double MolarMass(const Fluid& f, const Vec& w)
{
    double M = 0.0, s = 0.0;
    for (int i = 0; i < f.n; ++i) {
        M += w[i] * f.M[i];
        s += w[i];
    }
    return M / s;
}

/// Wilson's distribution coefficients K_i = (Pc_i/P)·exp(5.373(1 + ω_i)(1 − Tc_i/T)).
inline Vec Wilson(const Fluid& f, double P)
{
    Vec K{};
    for (int i = 0; i < f.n; ++i) {
        const Globals::SpeciesData& d = Globals::kSpeciesData[static_cast<std::size_t>(f.species[i])];
        K[i] = d.Pc_MPa / P * std::exp(5.373 * (1.0 + d.omega) * (1.0 - d.Tc_K / f.T));
    }
    return K;
}

/// A stationary point of the tangent-plane distance of the feed.
struct Stationary {
    bool converged = false;
    bool trivial = true;  ///< the feed itself: same composition on the same root
    double tm = 0.0;      ///< 1 − ΣW: negative where the feed is unstable [-]
    Vec w{};              ///< its composition (local, sums to 1)
    Phase phase;
};

/// The feed's reference d_i = ln z_i + ln φ_i(z) on its least-Gibbs root.
struct Feed {
    Vec z{}, d{};
    Phase phase;
};

inline Feed MakeFeed(const Fluid& f, const Vec& z, double P)
{
    Feed fd;
    fd.z = z;
    fd.phase = Evaluate(f, z, P);
    for (int i = 0; i < f.n; ++i) fd.d[i] = std::log(z[i]) + fd.phase.lnPhi[i];
    return fd;
}

/// Successive substitution u ← next(i) on a vector, with the last two steps
/// kept for the dominant-eigenvalue extrapolation u + Δ·λ/(1 − λ), where
/// λ = Δ·Δ / Δ·Δ_previous.
struct Substitution {
    Vec step{}, prevStep{};
    double dot1 = 0.0, dot2 = 0.0;

    /// One step over the first n elements; the largest move.
    template <class Next>
    double Step(int n, Vec& u, Next next)
    {
        double change = 0.0;
        dot1 = dot2 = 0.0;
        for (int i = 0; i < n; ++i) {
            const double v = next(i);
            prevStep[i] = step[i];
            step[i] = v - u[i];
            change = std::max(change, std::fabs(step[i]));
            dot1 += step[i] * step[i];
            dot2 += step[i] * prevStep[i];
            u[i] = v;
        }
        return change;
    }

    /// λ/(1 − λ) where the last steps contract by λ below `cap`; else 0.
    double Extrapolation(double cap) const
    {
        if (!(dot2 > 0.0)) return 0.0;
        const double lambda = dot1 / dot2;
        return lambda > 0.0 && lambda < cap ? lambda / (1.0 - lambda) : 0.0;
    }
};

/// Successive substitution W_i ← exp(d_i − ln φ_i(w)) from W (any positive
/// amounts), with the dominant-eigenvalue extrapolation every fifth step
/// where it lowers the modified tangent-plane distance.
inline Stationary StationaryPoint(const Fluid& f, const Feed& fd, double P, Vec W, int maxIter = 400)
{
    Stationary st;
    const int n = f.n;
    Vec lnW{};
    Substitution ss;
    for (int i = 0; i < n; ++i) lnW[i] = std::log(std::max(W[i], 1e-300));
    auto evalAt = [&](const Vec& lw, Phase& ph, double& tmMod) {
        Vec w{};
        double s = 0.0;
        for (int i = 0; i < n; ++i) s += w[i] = std::exp(lw[i]);
        for (int i = 0; i < n; ++i) w[i] /= s;
        ph = Evaluate(f, w, P);
        tmMod = 1.0;
        for (int i = 0; i < n; ++i) tmMod += std::exp(lw[i]) * (lw[i] + ph.lnPhi[i] - fd.d[i] - 1.0);
        return w;
    };
    Phase ph;
    double tmMod = 0.0;
    Vec w = evalAt(lnW, ph, tmMod);
    for (int it = 0; it < maxIter && ph.ok; ++it) {
        const double change = ss.Step(n, lnW, [&](int i) { return fd.d[i] - ph.lnPhi[i]; });
        double composition = 0.0;
        for (int i = 0; i < n; ++i) composition += (w[i] - fd.z[i]) * (w[i] - fd.z[i]);
        if (composition < 1e-14 && std::fabs(std::log(ph.V / fd.phase.V)) < 1e-4) {
            st.trivial = true;
            st.converged = true;
            st.w = w;
            st.phase = ph;
            st.tm = 0.0;
            return st;
        }
        if (change < kStationaryStep) {
            st.converged = true;
            break;
        }
        Vec cand = lnW;
        const double jump = it % 5 == 4 ? ss.Extrapolation(1.0) : 0.0;
        const bool accelerate = jump > 0.0 && std::isfinite(jump);
        if (accelerate)
            for (int i = 0; i < n; ++i) cand[i] = lnW[i] + ss.step[i] * jump;
        Phase phNext;
        double tmNext = 0.0;
        Vec wNext = evalAt(lnW, phNext, tmNext);
        if (accelerate) {
            Phase phAcc;
            double tmAcc = 0.0;
            const Vec wAcc = evalAt(cand, phAcc, tmAcc);
            if (phAcc.ok && tmAcc < tmNext) {
                lnW = cand;
                phNext = phAcc;
                tmNext = tmAcc;
                wNext = wAcc;
            }
        }
        ph = phNext;
        tmMod = tmNext;
        w = wNext;
    }
    if (!ph.ok) return st;
    double sumW = 0.0;
    for (int i = 0; i < n; ++i) sumW += std::exp(lnW[i]);
    st.w = w;
    st.phase = ph;
    st.tm = 1.0 - sumW;
    double composition = 0.0;
    for (int i = 0; i < n; ++i) composition = std::max(composition, std::fabs(w[i] - fd.z[i]));
    st.trivial = composition < 1e-6 && std::fabs(std::log(ph.V / fd.phase.V)) < 1e-4;
    if (!st.converged) st.converged = !st.trivial && std::fabs(st.tm) > 1e-6;  // sign known all the same
    return st;
}

struct Stability {
    bool stable = true;
    double tmMin = std::numeric_limits<double>::infinity();  ///< least tm of a non-trivial stationary point
    Stationary least;                                       ///< that stationary point
    std::vector<Vec> found;                                  ///< non-trivial stationary points, for warm starts
    Feed feed;
};

/// Michelsen's test of the feed z at the fluid's T and pressure P: stationary
/// points from Wilson's K both ways, from every `starts` composition, and,
/// with `pureTrials`, from a nearly pure phase of each species.
inline Stability TestStability(const Fluid& f, const Vec& z, double P, bool pureTrials,
                               const std::vector<Vec>& starts = {})
{
    Stability s;
    s.feed = MakeFeed(f, z, P);
    if (!s.feed.phase.ok) return s;
    std::vector<Vec> trials = starts;
    const Vec K = Wilson(f, P);
    Vec vap{}, liq{};
    for (int i = 0; i < f.n; ++i) {
        vap[i] = z[i] * K[i];
        liq[i] = z[i] / K[i];
    }
    trials.push_back(vap);
    trials.push_back(liq);
    // The feed's own composition on its other root, one substitution on: a
    // phase near the feed in composition but not in density (an H2S-rich
    // liquid below an H2S-rich vapour), which the trials above, on their
    // least-Gibbs root, fall back from to the feed.
    if (s.feed.phase.roots > 1) {
        const Phase small = Evaluate(f, z, P, Root::Smallest), large = Evaluate(f, z, P, Root::Largest);
        const Phase& other = s.feed.phase.Z == small.Z ? large : small;
        if (other.ok) {
            Vec w{};
            for (int i = 0; i < f.n; ++i) w[i] = std::exp(s.feed.d[i] - other.lnPhi[i]);
            trials.push_back(w);
        }
    }
    if (pureTrials && f.n > 1)
        for (int j = 0; j < f.n; ++j) {
            Vec w{};
            for (int i = 0; i < f.n; ++i) w[i] = i == j ? 1.0 - 1e-3 : 1e-3 * z[i] / (1.0 - z[j] + 1e-300) + 1e-12;
            trials.push_back(w);
        }
    for (const Vec& t : trials) {
        const Stationary st = StationaryPoint(f, s.feed, P, t);
        if (st.trivial || !st.phase.ok) continue;
        bool seen = false;
        for (const Vec& v : s.found) {
            double d = 0.0;
            for (int i = 0; i < f.n; ++i) d = std::max(d, std::fabs(v[i] - st.w[i]));
            seen = seen || d < 1e-7;
        }
        if (!seen) s.found.push_back(st.w);
        if (st.tm < s.tmMin) {
            s.tmMin = st.tm;
            s.least = st;
        }
    }
    s.stable = !(s.tmMin < kUnstableTm);
    return s;
}

enum class Kind { Bubble, Dew };

inline const char* KindName(Kind k) { return k == Kind::Bubble ? "bubble" : "dew"; }

/// A phase boundary of the feed: the feed stable on one side, an incipient
/// phase of equal fugacities at the point.
struct Boundary {
    double T = 0.0, P = 0.0;  ///< [K], [MPa]
    Kind kind = Kind::Bubble;
    Globals::Composition incipient{};
    double VmFeed = 0.0, VmIncipient = 0.0;            ///< [cm³/mol]
    double densityFeed = 0.0, densityIncipient = 0.0;  ///< [g/cm³]
};

/// Which quantity a scan runs over.
enum class Over { Pressure, Temperature };

/// Relative steps of P (or T) either side of a point at which the feed is
/// tested against phases like its incipient one: 1e-5 first, far above the
/// point's own error (ln f agreeing to 1e-8); the smaller ones for a band
/// narrower than that step (a feed of nearly one species).
inline constexpr double kSideSteps[] = {1e-5, 1e-6, 1e-7};

/// Shares of the pair's own separation that tell a stationary point from
/// the incipient phase: within the first, in composition and in molar
/// volume alike, it is a phase like it; beyond the second in either, a third
/// phase. A water phase or a second liquid differs from the incipient phase
/// in composition by more than the feed does, or, beside a drop, in molar
/// volume; the incipient phase one step on moves by some 1e-5. Between the
/// two the reference does not decide [-].
inline constexpr double kLikeAtMost = 0.3, kThirdAtLeast = 0.7;
/// Separation within which a stationary point is like the incipient phase
/// however near the feed that lies (a boundary near a critical point): fifty
/// times what the incipient phase moves over a side step (some 1e-5), far
/// below any third phase's distance from it [-].
inline constexpr double kLikeFloor = 5e-4;

/// Largest difference of two compositions (local) [-].
inline double CompositionGap(const Fluid& f, const Vec& a, const Vec& b)
{
    double d = 0.0;
    for (int i = 0; i < f.n; ++i) d = std::max(d, std::fabs(a[i] - b[i]));
    return d;
}

/// Σ|a_i − b_i| of two compositions (local) [-].
inline double CompositionDistance(const Fluid& f, const Vec& a, const Vec& b)
{
    double d = 0.0;
    for (int i = 0; i < f.n; ++i) d += std::fabs(a[i] - b[i]);
    return d;
}

/// Wilson's trial phase of the kind at the fluid's T and pressure P: the
/// bubble of a liquid feed, W = z·K; the drop of a vapour, W = z/K.
inline Vec WilsonTrial(const Fluid& f, const Vec& z, double P, Kind kind)
{
    const Vec K = Wilson(f, P);
    Vec W{};
    for (int i = 0; i < f.n; ++i) W[i] = kind == Kind::Bubble ? z[i] * K[i] : z[i] / K[i];
    return W;
}

enum class Side { Stable, Unstable, Undecided };

/// Why a point is not judged: a trial ended between a phase like the
/// incipient one and a third phase.
inline const std::string kUndecidedSide =
    "a trial phase neither like the incipient phase nor a third phase far from it";

/// The feed z at the fluid's T and pressure P against phases like the
/// incipient phase inc (local): Unstable where successive substitution from
/// inc or from Wilson's trial of the kind ends at a negative distance on a
/// phase like inc (kLikeAtMost, kLikeFloor); Stable where each collapses
/// onto the feed, ends at a distance ≥ 0, or ends on a third phase
/// (kThirdAtLeast); Undecided where one ends between.
inline Side SideOf(const Fluid& f, const Vec& z, double P, const Vec& inc, Kind kind)
{
    const Feed fd = MakeFeed(f, z, P);
    const Phase pi = Evaluate(f, inc, P);
    if (!fd.phase.ok || !pi.ok) return Side::Stable;
    const double pairW = CompositionDistance(f, z, inc), pairV = std::fabs(std::log(fd.phase.V / pi.V));
    bool undecided = false;
    for (const Vec& start : {inc, WilsonTrial(f, z, P, kind)}) {
        const Stationary st = StationaryPoint(f, fd, P, start, 2000);
        if (!st.phase.ok || st.trivial || !(st.tm < 0.0)) continue;
        const double dW = CompositionDistance(f, st.w, inc), dV = std::fabs(std::log(st.phase.V / pi.V));
        if (dW <= std::max(kLikeAtMost * pairW, kLikeFloor) && dV <= std::max(kLikeAtMost * pairV, kLikeFloor))
            return Side::Unstable;
        const bool third = (dW > kLikeFloor && dW >= kThirdAtLeast * pairW) ||
                           (dV > kLikeFloor && dV >= kThirdAtLeast * pairV);
        undecided = undecided || !third;
    }
    return undecided ? Side::Undecided : Side::Stable;
}

/// How the feed stands a step to one side of a point.
struct SideState {
    Side side = Side::Stable;
    /// The feed's least-Gibbs root there lies nearer the incipient phase's
    /// molar volume at the point than its own: it has passed through a band
    /// of two phases narrower than the step (a fluid of one species with
    /// traces), where alone its root jumps.
    bool passed = false;
    Fluid f;
    double P = 0.0;
};

/// The feed z (local) a relative step to the low (k = 0) or high side of the
/// point (T [K], P [MPa]) in P or T, against phases like inc (local), with
/// the feed's molar volume VmFeed and the incipient phase's VmInc there.
inline SideState SideAt(const Globals::Composition& zg, Over over, double T, double P, const Vec& z, const Vec& inc,
                        Kind kind, double step, int k, double VmFeed, double VmInc)
{
    // Molar volumes of the feed and the incipient phase at the point this
    // far apart lie on two roots: only then can the feed pass to the other.
    constexpr double kOtherRoot = 1e-3;
    SideState st;
    const double factor = k == 0 ? 1.0 - step : 1.0 + step;
    st.f = MakeFluid(zg, over == Over::Temperature ? T * factor : T);
    st.P = over == Over::Pressure ? P * factor : P;
    st.side = SideOf(st.f, z, st.P, inc, kind);
    const Phase feed = Evaluate(st.f, z, st.P);
    st.passed = feed.ok && std::fabs(std::log(VmInc / VmFeed)) > kOtherRoot &&
                std::fabs(std::log(feed.V / VmInc)) < std::fabs(std::log(feed.V / VmFeed));
    return st;
}

/// The sides of a point for each of kSideSteps; `bounds` where one side
/// (`beyond`) is stable against phases like inc with the feed on its own
/// branch, and the other unstable against them, or passed through a band
/// narrower than the step. Undecided where a side is.
struct PointSides {
    bool bounds = false, undecided = false, bothUnstable = false;
    SideState beyond;
};

inline PointSides SidesOf(const Globals::Composition& z, Over over, double T, double P, const Vec& zl, const Vec& wl,
                          Kind kind, double step)
{
    PointSides out;
    const Fluid f0 = MakeFluid(z, T);
    const Phase feed = Evaluate(f0, zl, P), inc = Evaluate(f0, wl, P);
    if (!feed.ok || !inc.ok) return out;
    SideState sides[2];
    for (int k = 0; k < 2; ++k) sides[k] = SideAt(z, over, T, P, zl, wl, kind, step, k, feed.V, inc.V);
    if (sides[0].side == Side::Undecided || sides[1].side == Side::Undecided) {
        out.undecided = true;
        return out;
    }
    out.bothUnstable = sides[0].side == Side::Unstable && sides[1].side == Side::Unstable;
    for (int k = 0; k < 2; ++k) {
        const SideState &b = sides[k], &i = sides[1 - k];
        if (b.side == Side::Stable && !b.passed && (i.side == Side::Unstable || i.passed)) {
            out.bounds = true;
            out.beyond = b;
            return out;
        }
    }
    return out;
}

/// Empty when the point (T [K], P [MPa]) of the feed z with its incipient
/// phase inc bounds the two-phase region of the feed with that phase: a
/// step of P (over Pressure) or T (over Temperature) to one side leaves the
/// feed stable against phases like inc on its own branch, the same step to
/// the other side unstable (or past a band narrower than the step), for one
/// of kSideSteps. Otherwise why not. A third phase may make the feed
/// unstable on both sides; the point stands all the same. A feed of one
/// species has no band: its saturation point stands alone.
inline std::string BoundsTheRegion(const Globals::Composition& z, Over over, double T, double P,
                                   const Globals::Composition& inc, Kind kind)
{
    const Fluid f0 = MakeFluid(z, T);
    if (f0.n < 2) return {};
    const Vec zl = Local(f0, z), wl = Local(f0, inc);
    std::string why;
    for (double step : kSideSteps) {
        const PointSides sides = SidesOf(z, over, T, P, zl, wl, kind, step);
        if (sides.undecided) {
            why = kUndecidedSide;
            continue;
        }
        if (sides.bounds) return {};
        if (why.empty())
            why = sides.bothUnstable
                      ? "inside the two-phase region: the feed unstable on both sides against the incipient phase"
                      : "no change of the feed's stability against the incipient phase";
    }
    return why;
}

/// Empty when the point (T [K], P [MPa]) of the feed z with its incipient
/// phase inc bounds the one-phase region of the feed: for one of kSideSteps,
/// BoundsTheRegion's sides, and the side beyond passes the full test too
/// (Wilson's trials both ways, every nearly pure species, inc itself).
/// Otherwise why not.
inline std::string BoundsTheOnePhaseRegion(const Globals::Composition& z, Over over, double T, double P,
                                           const Globals::Composition& inc, Kind kind)
{
    const Fluid f0 = MakeFluid(z, T);
    if (f0.n < 2) return {};
    const Vec zl = Local(f0, z), wl = Local(f0, inc);
    for (double step : kSideSteps) {
        const PointSides sides = SidesOf(z, over, T, P, zl, wl, kind, step);
        if (!sides.bounds) continue;
        if (TestStability(sides.beyond.f, zl, sides.beyond.P, true, {wl}).stable) return {};
        return "beside a third phase: just beyond it the feed is unstable against a phase far from both";
    }
    return "no change of the feed's stability against the incipient phase";
}

/// Scan of the feed z over u = ln P at fixed T (or ln T at fixed P) for the
/// boundaries of its two-phase regions with an incipient phase of one kind,
/// whatever third phase (a nearly pure water phase, a second liquid) makes
/// the feed unstable on both sides of them: every stationary point of the
/// tangent-plane distance reached from Wilson's trial of the kind is
/// followed from scan point to scan point, warm-started from its last
/// composition; where its distance changes sign (or dips below 0 between
/// two scan points) it is refined to the crossing, which counts when it is
/// of the kind by mass density and BoundsTheRegion holds there.
class PairScan {
public:
    PairScan(const Globals::Composition& z, Over over, double fixed, Kind kind, const std::vector<double>& us)
        : z_(z), over_(over), fixed_(fixed), kind_(kind)
    {
        if (over == Over::Pressure) fluid_ = MakeFluid(z, fixed);
        zl_ = Local(over == Over::Pressure ? fluid_ : MakeFluid(z, 300.0), z);
        Run(us);
    }

    const std::vector<Boundary>& Boundaries() const { return boundaries_; }

private:
    /// A followed stationary point at one scan point.
    struct Branch {
        Vec w{};
        double tm = 0.0;
        double tmBefore = std::numeric_limits<double>::quiet_NaN();  ///< at the scan point before
    };
    /// Branches followed at once: the lowest distances first.
    static constexpr std::size_t kMaxBranches = 8;
    /// Scan points between two starts from nearly pure phases; a branch
    /// they find already negative is followed back to its crossing.
    static constexpr std::size_t kPureEvery = 16;
    /// A distance that dips below this between scan points is looked at closely [-].
    static constexpr double kDipDepth = 1e-3;
    /// Scan points a branch first found negative is followed back, at most:
    /// a phase the trial reaches only well inside its region (a water-rich
    /// liquid under pressure) lies a few steps in.
    static constexpr std::size_t kWalkBack = 64;

    Fluid FluidAt(double u) const { return over_ == Over::Pressure ? fluid_ : MakeFluid(z_, std::exp(u)); }
    double PAt(double u) const { return over_ == Over::Pressure ? std::exp(u) : fixed_; }

    Stationary At(double u, const Vec& W) const
    {
        const Fluid f = FluidAt(u);
        const double P = PAt(u);
        return StationaryPoint(f, MakeFeed(f, zl_, P), P, W, 2000);
    }
    static bool Negative(const Stationary& st) { return st.phase.ok && !st.trivial && st.tm < 0.0; }

    void Run(const std::vector<double>& us)
    {
        std::vector<Branch> prev;
        for (std::size_t k = 0; k < us.size(); ++k) {
            const double u = us[k];
            const Fluid f = FluidAt(u);
            const double P = PAt(u);
            const Feed fd = MakeFeed(f, zl_, P);
            std::vector<Branch> now;
            auto keep = [&](const Stationary& st, double tmBefore) {
                if (!st.phase.ok || st.trivial) return false;
                for (const Branch& b : now)
                    if (CompositionGap(f, b.w, st.w) < 1e-7) return false;
                now.push_back({st.w, st.tm, tmBefore});
                return true;
            };
            if (fd.phase.ok) {
                for (const Branch& b : prev) {
                    const Stationary st = StationaryPoint(f, fd, P, b.w, 2000);
                    const bool was = b.tm < 0.0, is = Negative(st);
                    if (was != is) {
                        if (was)
                            Refine(u, us[k - 1], b.w);
                        else
                            Refine(us[k - 1], u, st.w);
                    } else if (!was && k >= 2 && st.phase.ok && !st.trivial && b.tm < b.tmBefore && b.tm < st.tm &&
                               b.tm < kDipDepth) {
                        Dip(us[k - 2], u, b.w);
                    }
                    keep(st, b.tm);
                }
                std::vector<Vec> seeds{WilsonTrial(f, zl_, P, kind_)};
                // Every few scan points a nearly pure phase of each species:
                // the second liquids (rich in water, NH3, CO2 or a heavy
                // alkane) that Wilson's trial never reaches, one of which may
                // be the incipient phase while another keeps the feed
                // unstable on both sides.
                if (k % kPureEvery == 0 && f.n > 1)
                    for (int j = 0; j < f.n; ++j) {
                        Vec w{};
                        for (int i = 0; i < f.n; ++i) w[i] = i == j ? 1.0 - 1e-3 : 1e-3 * zl_[i];
                        seeds.push_back(w);
                    }
                for (const Vec& seed : seeds) {
                    const Stationary st = StationaryPoint(f, fd, P, seed, 2000);
                    if (keep(st, std::numeric_limits<double>::quiet_NaN()) && st.tm < 0.0) WalkBack(us, k, st.w);
                }
            }
            std::sort(now.begin(), now.end(), [](const Branch& a, const Branch& b) { return a.tm < b.tm; });
            if (now.size() > kMaxBranches) now.resize(kMaxBranches);
            prev = now;
        }
        std::sort(boundaries_.begin(), boundaries_.end(), [&](const Boundary& x, const Boundary& y) {
            return over_ == Over::Pressure ? x.P < y.P : x.T < y.T;
        });
        std::vector<Boundary> unique;
        for (const Boundary& b : boundaries_) {
            const double v = over_ == Over::Pressure ? b.P : b.T;
            const double last = unique.empty() ? 0.0 : over_ == Over::Pressure ? unique.back().P : unique.back().T;
            if (!unique.empty() && std::fabs(v - last) <= 1e-9 * v) continue;
            unique.push_back(b);
        }
        boundaries_ = unique;
    }

    /// A negative branch the ones followed had not, at scan point k from W:
    /// followed back point by point, kWalkBack at most, to where it is not
    /// negative, and refined there.
    void WalkBack(const std::vector<double>& us, std::size_t k, Vec W)
    {
        for (std::size_t j = k; j > 0 && k - j < kWalkBack; --j) {
            const Stationary st = At(us[j - 1], W);
            if (!Negative(st)) {
                Refine(us[j - 1], us[j], W);
                return;
            }
            W = st.w;
        }
    }

    /// Golden-section search between ua and ub for the least distance of the
    /// branch from W; where it falls below 0, the crossings on either side.
    void Dip(double ua, double ub, Vec W)
    {
        const double g = 0.5 * (std::sqrt(5.0) - 1.0);
        double x1 = ua, x4 = ub, x2 = x4 - g * (x4 - x1), x3 = x1 + g * (x4 - x1);
        Stationary s2 = At(x2, W), s3 = At(x3, W);
        for (int it = 0; it < 60 && x4 - x1 > 1e-12 * std::max(1.0, std::fabs(x1)); ++it) {
            for (const auto& [x, s] : {std::pair{x2, &s2}, std::pair{x3, &s3}})
                if (Negative(*s)) {
                    Refine(ua, x, s->w);
                    Refine(ub, x, s->w);
                    return;
                }
            if (!s2.phase.ok || s2.trivial || !s3.phase.ok || s3.trivial) return;
            if (s2.tm < s3.tm) {
                x4 = x3;
                x3 = x2;
                s3 = s2;
                x2 = x4 - g * (x4 - x1);
                s2 = At(x2, s3.w);
            } else {
                x1 = x2;
                x2 = x3;
                s2 = s3;
                x3 = x1 + g * (x4 - x1);
                s3 = At(x3, s2.w);
            }
        }
    }

    /// The crossing between uS, where the branch is not negative, and uU,
    /// where it is (at W): bisection continuing the branch from its negative
    /// side; the point on the side of uS.
    void Refine(double uS, double uU, Vec W)
    {
        for (int it = 0; it < 200 && std::fabs(uS - uU) > 4e-16 * std::max(1.0, std::fabs(uU)); ++it) {
            const double um = 0.5 * (uS + uU);
            if (um == uS || um == uU) break;
            const Stationary st = At(um, W);
            if (Negative(st)) {
                uU = um;
                W = st.w;
            } else {
                uS = um;
            }
        }
        const Fluid f = FluidAt(uS);
        const double P = PAt(uS);
        const Feed fd = MakeFeed(f, zl_, P);
        const Stationary inc = StationaryPoint(f, fd, P, W, 2000);
        // Merged with the feed: a critical point, no boundary.
        if (!inc.phase.ok || inc.trivial || !fd.phase.ok) return;
        // A jump of the feed's root between its branches also turns the
        // distance's sign, with no equilibrium there.
        for (int i = 0; i < f.n; ++i)
            if (!(std::fabs(std::log(inc.w[i]) + inc.phase.lnPhi[i] - fd.d[i]) <= kLnFugacityTolerance)) return;
        Boundary bd;
        bd.T = f.T;
        bd.P = P;
        bd.incipient = Global(f, inc.w);
        bd.VmFeed = fd.phase.V;
        bd.VmIncipient = inc.phase.V;
        bd.densityFeed = fd.phase.density;
        bd.densityIncipient = inc.phase.density;
        bd.kind = bd.densityFeed > bd.densityIncipient ? Kind::Bubble : Kind::Dew;
        if (bd.kind != kind_ || !BoundsTheRegion(z_, over_, bd.T, bd.P, bd.incipient, kind_).empty()) return;
        boundaries_.push_back(bd);
    }

    Globals::Composition z_;
    Over over_;
    double fixed_;
    Kind kind_;
    Fluid fluid_;
    Vec zl_{};
    std::vector<Boundary> boundaries_;
};

/// Scan of the feed z over ln P at fixed T (or ln T at fixed P) for every
/// change of stability and every jump of the feed's least-Gibbs root between
/// its liquid-like and vapour-like branch, each refined to its boundary.
class BoundaryScan {
public:
    /// Pressure [MPa] from 1e-6 to 200, steps of 2.4 % by default, and
    /// below that down to 1e-16 in steps of 18 %: there a heavy trace's dew
    /// point lies orders of magnitude from the bubble point, so a band
    /// narrower than the coarse step does not occur. Temperature [K] from 50
    /// to 1500, steps of 0.57 %.
    BoundaryScan(const Globals::Composition& z, Over over, double fixed, int points = 0)
        : z_(z), over_(over), fixed_(fixed)
    {
        if (points <= 0) points = over == Over::Pressure ? 800 : 600;
        if (over == Over::Pressure) fluid_ = MakeFluid(z, fixed);
        zl_ = Local(over == Over::Pressure ? fluid_ : MakeFluid(z, 300.0), z);
        std::vector<double> us;
        if (over == Over::Pressure) {
            constexpr int kLowPoints = 128;
            const double floor = std::log(1e-16), lo = std::log(1e-6);
            for (int k = 0; k < kLowPoints; ++k) us.push_back(floor + (lo - floor) * k / kLowPoints);
            Grid(us, lo, std::log(200.0), points);
        } else {
            Grid(us, std::log(50.0), std::log(1500.0), points);
        }
        Run(us);
    }

    const std::vector<Boundary>& Boundaries() const { return boundaries_; }

    /// The boundary of this kind nearest to value (P or T), or null.
    const Boundary* Nearest(Kind kind, double value) const { return NearestIn(boundaries_, kind, value); }
    bool Has(Kind kind) const { return Nearest(kind, 1.0) != nullptr; }

    /// The boundaries of the kind with their own incipient phase, a third
    /// phase aside (PairScan over the same points), made on first use.
    const std::vector<Boundary>& Pairs(Kind kind) const
    {
        std::optional<std::vector<Boundary>>& p = pairs_[kind == Kind::Bubble ? 0 : 1];
        if (!p) p = PairScan(z_, over_, fixed_, kind, us_).Boundaries();
        return *p;
    }
    const Boundary* NearestPair(Kind kind, double value) const { return NearestIn(Pairs(kind), kind, value); }

    /// Intervals of u = ln P (ln T) where the feed is unstable, as scanned.
    const std::vector<std::pair<double, double>>& UnstableIntervals() const { return unstable_; }

private:
    const Boundary* NearestIn(const std::vector<Boundary>& list, Kind kind, double value) const
    {
        const Boundary* best = nullptr;
        for (const Boundary& b : list) {
            if (b.kind != kind) continue;
            const double v = over_ == Over::Pressure ? b.P : b.T;
            const double bv = best ? (over_ == Over::Pressure ? best->P : best->T) : 0.0;
            if (!best || std::fabs(std::log(v / value)) < std::fabs(std::log(bv / value))) best = &b;
        }
        return best;
    }

    struct Point {
        double u = 0.0;
        bool stable = true;
        double tmMin = 0.0;
        double lnV = 0.0;
        std::vector<Vec> found;
    };

    Fluid FluidAt(double u) const { return over_ == Over::Pressure ? fluid_ : MakeFluid(z_, std::exp(u)); }
    double PAt(double u) const { return over_ == Over::Pressure ? std::exp(u) : fixed_; }

    Point At(double u, bool pure, const std::vector<Vec>& starts) const
    {
        const Fluid f = FluidAt(u);
        const Stability s = TestStability(f, zl_, PAt(u), pure, starts);
        Point p;
        p.u = u;
        p.stable = s.stable;
        p.tmMin = s.tmMin;
        p.lnV = std::log(s.feed.phase.V);
        p.found = s.found;
        return p;
    }

    static void Grid(std::vector<double>& us, double lo, double hi, int points)
    {
        for (int k = 0; k < points; ++k) us.push_back(lo + (hi - lo) * k / (points - 1));
    }

    void Run(const std::vector<double>& us)
    {
        us_ = us;
        const int points = static_cast<int>(us.size());
        std::vector<Point> pts;
        std::vector<Vec> warm;
        for (int k = 0; k < points; ++k) {
            pts.push_back(At(us[static_cast<std::size_t>(k)], k % 10 == 0, warm));
            warm = pts.back().found;
        }
        for (int k = 0; k + 1 < points; ++k) {
            const Point &a = pts[k], &b = pts[k + 1];
            if (a.stable != b.stable) {
                Refine(a.stable ? a : b, a.stable ? b : a);
                continue;
            }
            // The feed's root jumps between branches only inside a two-phase
            // region (there its two roots have equal Gibbs energy): find the
            // jump and look on both sides of it.
            if (std::fabs(b.lnV - a.lnV) > 0.05 + 3.0 * (b.u - a.u)) JumpBetween(a, b);
            // A band narrower than a step with no jump of the root: the
            // stationary point's distance dips without changing sign.
            if (a.stable && b.stable && k > 0 && k + 2 < points && std::isfinite(a.tmMin) &&
                std::isfinite(b.tmMin) && std::isfinite(pts[k - 1].tmMin) && b.tmMin < a.tmMin &&
                b.tmMin < pts[k + 2].tmMin && b.tmMin < 1e-3 && pts[k + 2].stable)
                DipAround(pts[k], pts[k + 1], pts[k + 2]);
        }
        std::sort(boundaries_.begin(), boundaries_.end(), [&](const Boundary& x, const Boundary& y) {
            return over_ == Over::Pressure ? x.P < y.P : x.T < y.T;
        });
        // Drop repeats found from two directions.
        std::vector<Boundary> unique;
        for (const Boundary& b : boundaries_) {
            const double v = over_ == Over::Pressure ? b.P : b.T;
            if (!unique.empty()) {
                const double w = over_ == Over::Pressure ? unique.back().P : unique.back().T;
                if (std::fabs(v - w) <= 1e-9 * v && unique.back().kind == b.kind) continue;
            }
            unique.push_back(b);
        }
        boundaries_ = unique;
        // Runs of unstable points, as intervals.
        std::vector<std::pair<double, double>> merged;
        for (std::size_t k = 0; k < pts.size(); ++k) {
            if (pts[k].stable) continue;
            if (k > 0 && !pts[k - 1].stable)
                merged.back().second = pts[k].u;
            else
                merged.push_back({pts[k].u, pts[k].u});
        }
        unstable_ = merged;
    }

    void JumpBetween(Point a, Point b)
    {
        const Point a0 = a, b0 = b;
        for (int it = 0; it < 60 && b.u - a.u > 1e-13 * std::fabs(a.u) + 1e-15; ++it) {
            const Point m = At(0.5 * (a.u + b.u), false, a.found);
            if (m.stable != a0.stable) {
                if (a0.stable) {
                    Refine(a0, m);
                    Refine(b0, m);
                }
                return;
            }
            if (std::fabs(m.lnV - a.lnV) > std::fabs(b.lnV - m.lnV))
                b = m;
            else
                a = m;
        }
        if (!a0.stable || std::fabs(b.lnV - a.lnV) < 1e-3) return;  // steep but continuous
        // At the jump itself, tested in full: both sides stable only for a
        // pure fluid, whose band has no width.
        const Point left = At(a.u, true, a.found), right = At(b.u, true, b.found);
        if (!left.stable) Refine(a0, left);
        if (!right.stable) Refine(b0, right);
        if (left.stable && right.stable) PureJump(a.u, b.u);
    }

    /// A pure fluid's saturation point: its bubble and its dew point at once,
    /// the incipient phase its other root.
    void PureJump(double ua, double ub)
    {
        const double u = 0.5 * (ua + ub);
        const Fluid f = FluidAt(u);
        const double P = PAt(u);
        const Phase small = Evaluate(f, zl_, P, Root::Smallest), large = Evaluate(f, zl_, P, Root::Largest);
        if (small.roots < 2) return;
        for (Kind kind : {Kind::Bubble, Kind::Dew}) {
            const Phase& feed = kind == Kind::Bubble ? small : large;
            const Phase& inc = kind == Kind::Bubble ? large : small;
            Boundary bd;
            bd.T = f.T;
            bd.P = P;
            bd.kind = kind;
            bd.incipient = Global(f, zl_);
            bd.VmFeed = feed.V;
            bd.VmIncipient = inc.V;
            bd.densityFeed = feed.density;
            bd.densityIncipient = inc.density;
            boundaries_.push_back(bd);
        }
    }

    void DipAround(const Point& a, const Point& m, const Point& b)
    {
        // Golden-section search for the least distance of the stationary
        // point between a and b.
        const double g = 0.5 * (std::sqrt(5.0) - 1.0);
        double x1 = a.u, x4 = b.u;
        double x2 = x4 - g * (x4 - x1), x3 = x1 + g * (x4 - x1);
        std::vector<Vec> warm = m.found;
        Point p2 = At(x2, false, warm), p3 = At(x3, false, warm);
        for (int it = 0; it < 60 && x4 - x1 > 1e-12; ++it) {
            if (!p2.stable) {
                Refine(a, p2);
                Refine(b, p2);
                return;
            }
            if (!p3.stable) {
                Refine(a, p3);
                Refine(b, p3);
                return;
            }
            if (!(std::isfinite(p2.tmMin) && std::isfinite(p3.tmMin))) return;
            if (p2.tmMin < p3.tmMin) {
                x4 = x3;
                x3 = x2;
                p3 = p2;
                x2 = x4 - g * (x4 - x1);
                p2 = At(x2, false, p3.found);
            } else {
                x1 = x2;
                x2 = x3;
                p2 = p3;
                x3 = x1 + g * (x4 - x1);
                p3 = At(x3, false, p2.found);
            }
        }
    }

    /// The boundary between a stable point s and an unstable point u: the
    /// stationary point that is negative at u is continued to where its
    /// distance is zero, then the stable side is tested in full.
    void Refine(Point s, Point u)
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            const Fluid fu = FluidAt(u.u);
            Stability su = TestStability(fu, zl_, PAt(u.u), true, u.found);
            if (su.stable) return;
            Vec W = su.least.w;
            double us = s.u, uu = u.u;
            for (int it = 0; it < 200 && std::fabs(us - uu) > 4e-16 * std::max(1.0, std::fabs(uu)); ++it) {
                const double um = 0.5 * (us + uu);
                if (um == us || um == uu) break;
                const Fluid f = FluidAt(um);
                const Feed fd = MakeFeed(f, zl_, PAt(um));
                const Stationary st = StationaryPoint(f, fd, PAt(um), W, 2000);
                if (!st.trivial && st.phase.ok && st.tm < 0.0) {
                    uu = um;
                    W = st.w;
                } else {
                    us = um;
                    if (!st.trivial && st.phase.ok) W = st.w;
                }
            }
            // The point sits on the stable side of the change.
            const Fluid f = FluidAt(us);
            const double P = PAt(us);
            const Stability check = TestStability(f, zl_, P, true, {W});
            if (!check.stable) {
                // Another phase appears before this one: look again nearer
                // s; or s itself, whose test had found no phase, is
                // unstable: look beyond it, twice as far each time.
                if (std::fabs(us - s.u) <= 1e-12 * std::max(1.0, std::fabs(s.u)))
                    s.u = std::clamp(s.u + (s.u - u.u), us_.front(), us_.back());
                u = At(us, true, check.found);
                continue;
            }
            const Feed fd = MakeFeed(f, zl_, P);
            const Stationary inc = StationaryPoint(f, fd, P, W, 2000);
            Boundary bd;
            bd.T = f.T;
            bd.P = P;
            bd.incipient = Global(f, inc.trivial ? W : inc.w);
            const Vec wl = inc.trivial ? W : inc.w;
            const Phase phInc = Evaluate(f, wl, P);
            bd.VmFeed = fd.phase.V;
            bd.VmIncipient = phInc.V;
            bd.densityFeed = fd.phase.density;
            bd.densityIncipient = phInc.density;
            bd.kind = bd.densityFeed > bd.densityIncipient ? Kind::Bubble : Kind::Dew;
            boundaries_.push_back(bd);
            return;
        }
    }

    Globals::Composition z_;
    Over over_;
    double fixed_;
    Fluid fluid_;
    Vec zl_{};
    std::vector<Boundary> boundaries_;
    std::vector<std::pair<double, double>> unstable_;
    std::vector<double> us_;
    mutable std::array<std::optional<std::vector<Boundary>>, 2> pairs_;
};

/// A flash of the feed: one phase, or two phases in equilibrium (phase X the
/// denser by mass), with whether the split's phases are themselves stable.
struct Split {
    bool twoPhase = false;
    bool converged = false;
    bool phasesStable = true;  ///< false: a third phase would form
    double T = 0.0, P = 0.0, beta = 0.0;  ///< β: mole fraction of phase Y
    double VmX = 0.0, VmY = 0.0, V = 0.0; ///< [cm³/mol]; V the overall molar volume
    double densityX = 0.0, densityY = 0.0;
    Globals::Composition x{}, y{};
};

/// Rachford-Rice: Σ z(K − 1)/(1 + β(K − 1)) = 0 for β between its poles.
inline double RachfordRice(const Fluid& f, const Vec& z, const Vec& K)
{
    double kmin = K[0], kmax = K[0];
    for (int i = 0; i < f.n; ++i) {
        kmin = std::min(kmin, K[i]);
        kmax = std::max(kmax, K[i]);
    }
    double lo = 1.0 / (1.0 - kmax), hi = 1.0 / (1.0 - kmin);
    auto F = [&](double beta) {
        double s = 0.0;
        for (int i = 0; i < f.n; ++i) s += z[i] * (K[i] - 1.0) / (1.0 + beta * (K[i] - 1.0));
        return s;
    };
    if (!(kmin < 1.0 && kmax > 1.0)) return kmax <= 1.0 ? -1.0 : 2.0;
    double beta = 0.5 * (lo + hi);
    for (int it = 0; it < 200; ++it) {
        beta = 0.5 * (lo + hi);
        const double v = F(beta);
        if (v > 0.0)
            lo = beta;
        else
            hi = beta;
        if (hi - lo < 1e-15 * std::max(1.0, std::fabs(beta))) break;
    }
    return beta;
}

/// The split of phases x and y (local, summing to 1, each on its
/// least-Gibbs root) at the fluid's T and pressure P with phase-Y fraction
/// beta: phase X the denser by mass, with whether its phases are stable.
inline Split SplitOfPhases(const Fluid& f, Vec x, Vec y, double P, double beta)
{
    Phase px = Evaluate(f, x, P), py = Evaluate(f, y, P);
    if (px.density < py.density) {
        std::swap(x, y);
        std::swap(px, py);
        beta = 1.0 - beta;
    }
    Split sp;
    sp.T = f.T;
    sp.P = P;
    sp.converged = sp.twoPhase = true;
    sp.beta = beta;
    sp.x = Global(f, x);
    sp.y = Global(f, y);
    sp.VmX = px.V;
    sp.VmY = py.V;
    sp.densityX = px.density;
    sp.densityY = py.density;
    sp.V = beta * py.V + (1.0 - beta) * px.V;
    // Equal fugacities give both phases one tangent plane: testing one tests both.
    sp.phasesStable = TestStability(f, x, P, true, {y}).stable;
    return sp;
}

/// SplitOfPhases of x and y (local, summing to 1), evaluated on roots of
/// molar volumes Vx and Vy [cm³/mol], only where those roots are their
/// least-Gibbs ones.
inline std::optional<Split> SplitOnLeastGibbsRoots(const Fluid& f, const Vec& x, const Vec& y, double P, double beta,
                                                   double Vx, double Vy)
{
    const Phase lx = Evaluate(f, x, P), ly = Evaluate(f, y, P);
    if (!lx.ok || !ly.ok || std::fabs(lx.V - Vx) > 1e-9 * Vx || std::fabs(ly.V - Vy) > 1e-9 * Vy) return std::nullopt;
    return SplitOfPhases(f, x, y, P, beta);
}

/// Two-phase flash at the fluid's T and pressure P by successive
/// substitution on ln K (phase Y over phase X) with Rachford-Rice, from lnK,
/// phase X evaluated on the root rx and phase Y on ry; a split only where
/// each ends on its least-Gibbs root.
inline Split FlashOnRoots(const Fluid& f, const Vec& z, double P, Vec lnK, Root rx, Root ry)
{
    Split sp;
    sp.T = f.T;
    sp.P = P;
    sp.V = std::numeric_limits<double>::quiet_NaN();  // until a flash converges
    Substitution ss;
    Vec x{}, y{};
    double beta = 0.5;
    Phase px, py;
    bool done = false;
    for (int it = 0; it < 5000; ++it) {
        Vec K{};
        for (int i = 0; i < f.n; ++i) K[i] = std::exp(lnK[i]);
        beta = RachfordRice(f, z, K);
        // A negative flash on the way is allowed: its compositions stay positive.
        if (beta == -1.0 || beta == 2.0) break;
        for (int i = 0; i < f.n; ++i) {
            x[i] = z[i] / (1.0 + beta * (K[i] - 1.0));
            y[i] = K[i] * x[i];
        }
        px = Evaluate(f, x, P, rx);
        py = Evaluate(f, y, P, ry);
        if (!px.ok || !py.ok) break;
        const double change = ss.Step(f.n, lnK, [&](int i) { return px.lnPhi[i] - py.lnPhi[i]; });
        double spread = 0.0;
        for (int i = 0; i < f.n; ++i) spread = std::max(spread, std::fabs(lnK[i]));
        if (spread < 1e-6 && std::fabs(std::log(px.V / py.V)) < 1e-6) break;  // collapsed onto one phase
        if (change < 1e-13) {
            done = true;
            break;
        }
        if (it % 7 == 6)
            if (const double jump = ss.Extrapolation(0.95); jump > 0.0)
                for (int i = 0; i < f.n; ++i) lnK[i] += ss.step[i] * jump;
    }
    if (!done) return sp;
    // Last compositions from the converged K.
    Vec K{};
    for (int i = 0; i < f.n; ++i) K[i] = std::exp(lnK[i]);
    beta = RachfordRice(f, z, K);
    if (!(beta > 0.0 && beta < 1.0)) return sp;
    for (int i = 0; i < f.n; ++i) {
        x[i] = z[i] / (1.0 + beta * (K[i] - 1.0));
        y[i] = K[i] * x[i];
    }
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < f.n; ++i) {
        sx += x[i];
        sy += y[i];
    }
    for (int i = 0; i < f.n; ++i) {
        x[i] /= sx;
        y[i] /= sy;
    }
    px = Evaluate(f, x, P, rx);
    py = Evaluate(f, y, P, ry);
    if (std::optional<Split> onLeastGibbs = SplitOnLeastGibbsRoots(f, x, y, P, beta, px.V, py.V)) return *onLeastGibbs;
    return sp;
}

/// Two-phase flash at the fluid's T and pressure P from lnK, each phase on
/// its least-Gibbs root; where that falls onto one root (phases of nearly
/// one species, apart in their traces alone, stand on the same root by
/// least Gibbs energy until they are nearly the split's), phase X on the
/// smallest root and phase Y on the largest.
inline Split FlashFromK(const Fluid& f, const Vec& z, double P, const Vec& lnK)
{
    const Split sp = FlashOnRoots(f, z, P, lnK, Root::LeastGibbs, Root::LeastGibbs);
    if (sp.twoPhase) return sp;
    Vec swapped{};
    for (int i = 0; i < f.n; ++i) swapped[i] = -lnK[i];
    for (const Vec* start : {&lnK, &std::as_const(swapped)}) {
        const Split byKind = FlashOnRoots(f, z, P, *start, Root::Smallest, Root::Largest);
        if (byKind.twoPhase) return byKind;
    }
    return sp;
}

/// Two-phase flash at the fluid's T and pressure P from the unstable feed's
/// stationary point: successive substitution on ln K with Rachford-Rice.
inline Split FlashTP(const Fluid& f, const Vec& z, double P, const Stability* known = nullptr,
                     const std::vector<Vec>& starts = {})
{
    const Stability st = known ? *known : TestStability(f, z, P, true, starts);
    if (st.stable) {
        Split sp;
        sp.T = f.T;
        sp.P = P;
        sp.converged = true;
        sp.V = st.feed.phase.V;
        return sp;
    }
    Vec lnK{};
    // The stationary point's amounts W = w·(1 − tm), not w: Σ z·K then
    // exceeds 1 and Rachford-Rice starts inside (0, 1).
    for (int i = 0; i < f.n; ++i) lnK[i] = std::log(st.least.w[i] * (1.0 - st.least.tm) / z[i]);
    return FlashFromK(f, z, P, lnK);
}

/// Relative departure of the reference flash's overall molar volume from
/// the one sought within which it is the split at that volume: above what
/// the bisection leaves where two liquids' volume hardly changes with
/// pressure (some 5e-7), far below the volume's run across a band of a
/// fluid of one species with traces, which the bisection steps over [-].
inline constexpr double kBalanceVolume = 1e-6;

/// The split at the fluid's T and overall molar volume Vm [cm³/mol] nearest
/// the split `from`: Newton's method on u = (ln K_i, β, ln P) for
/// ln K_i + ln φ_i(y) − ln φ_i(x) = 0, Σ(y_i − x_i) = 0 and
/// ((1 − β)·VX + β·VY)/Vm = 1, its Jacobian by forward differences, each
/// phase on its least-Gibbs root, else X on the smallest and Y on the
/// largest, which then must be the least-Gibbs ones. For the band of a
/// fluid of one species with traces, where the overall volume runs from the
/// liquid's to the vapour's within some 1e-9 of ln P and β is the variable
/// that places it.
inline std::optional<Split> SplitAtVolume(const Fluid& f, const Vec& z, double Vm, const Split& from)
{
    const int n = f.n, m = n + 2;
    for (const auto& [rx, ry] : {std::pair{Root::LeastGibbs, Root::LeastGibbs}, std::pair{Root::Smallest, Root::Largest}}) {
        std::vector<double> u(static_cast<std::size_t>(m));
        bool finite = true;
        for (int i = 0; i < n; ++i) {
            u[i] = std::log(from.y[f.species[i]] / from.x[f.species[i]]);
            finite = finite && std::isfinite(u[i]);
        }
        if (!finite) return std::nullopt;
        u[n] = from.beta;
        u[n + 1] = std::log(from.P);
        Vec x{}, y{};
        Phase px, py;
        auto F = [&](const std::vector<double>& v, std::vector<double>& r) {
            const double beta = v[n], P = std::exp(v[n + 1]);
            double rr = 0.0;
            for (int i = 0; i < n; ++i) {
                const double K = std::exp(v[i]), d = 1.0 + beta * (K - 1.0);
                if (!(d > 0.0)) return false;
                x[i] = z[i] / d;
                y[i] = K * x[i];
                rr += y[i] - x[i];
            }
            px = Evaluate(f, x, P, rx);
            py = Evaluate(f, y, P, ry);
            if (!px.ok || !py.ok) return false;
            r.assign(static_cast<std::size_t>(m), 0.0);
            for (int i = 0; i < n; ++i) r[i] = v[i] + py.lnPhi[i] - px.lnPhi[i];
            r[n] = rr;
            r[n + 1] = ((1.0 - beta) * px.V + beta * py.V) / Vm - 1.0;
            return std::all_of(r.begin(), r.end(), [](double e) { return std::isfinite(e); });
        };
        auto norm = [](const std::vector<double>& r) {
            double s = 0.0;
            for (double e : r) s = std::max(s, std::fabs(e));
            return s;
        };
        std::vector<double> r;
        if (!F(u, r)) continue;
        for (int it = 0; it < 100 && norm(r) > 1e-13; ++it) {
            std::vector<std::vector<double>> J(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(m) + 1));
            bool ok = true;
            for (int j = 0; j < m && ok; ++j) {
                std::vector<double> v = u, g;
                const double h = 1e-7 * std::max(1.0, std::fabs(u[j]));
                v[j] += h;
                ok = F(v, g);
                for (int k = 0; ok && k < m; ++k) J[k][j] = (g[k] - r[k]) / h;
            }
            if (!ok) break;
            for (int k = 0; k < m; ++k) J[k][m] = -r[k];
            // Gaussian elimination with partial pivoting.
            for (int c = 0; c < m && ok; ++c) {
                int piv = c;
                for (int k = c + 1; k < m; ++k)
                    if (std::fabs(J[k][c]) > std::fabs(J[piv][c])) piv = k;
                if (J[piv][c] == 0.0) ok = false;
                std::swap(J[c], J[piv]);
                for (int k = c + 1; ok && k < m; ++k) {
                    const double q = J[k][c] / J[c][c];
                    for (int j = c; j <= m; ++j) J[k][j] -= q * J[c][j];
                }
            }
            if (!ok) break;
            std::vector<double> d(static_cast<std::size_t>(m));
            for (int k = m - 1; k >= 0; --k) {
                double sum = J[k][m];
                for (int j = k + 1; j < m; ++j) sum -= J[k][j] * d[j];
                d[k] = sum / J[k][k];
            }
            const double before = norm(r);
            bool moved = false;
            for (double scale = 1.0; scale > 1e-4 && !moved; scale *= 0.5) {
                std::vector<double> v = u, g;
                for (int k = 0; k < m; ++k) v[k] += scale * d[k];
                if (F(v, g) && norm(g) < before) {
                    u = v;
                    r = g;
                    moved = true;
                }
            }
            if (!moved) break;
        }
        if (!F(u, r) || norm(r) > 1e-11 || !(u[n] > 0.0 && u[n] < 1.0)) continue;
        const double P = std::exp(u[n + 1]);
        double sx = 0.0, sy = 0.0;
        for (int i = 0; i < n; ++i) sx += x[i], sy += y[i];
        for (int i = 0; i < n; ++i) x[i] /= sx, y[i] /= sy;
        if (std::optional<Split> onLeastGibbs = SplitOnLeastGibbsRoots(f, x, y, P, u[n], px.V, py.V))
            return onLeastGibbs;
    }
    return std::nullopt;
}

/// Flash at T [K] and overall molar volume Vm [cm³/mol]: the pressure at
/// which the stable equilibrium (one phase or a split) has that overall
/// molar volume, found by bisection on ln P (the equilibrium volume falls
/// as the pressure rises); where that leaves the volume off Vm, a band
/// narrower than the bisection resolves, the split there made exact at Vm
/// by SplitAtVolume from the flashes at the bracket's ends.
inline Split FlashTV(const Globals::Composition& zg, double T, double Vm)
{
    const Fluid f = MakeFluid(zg, T);
    const Vec z = Local(f, zg);
    double bmix = 0.0;
    for (int i = 0; i < f.n; ++i) bmix += z[i] * f.b[i];
    Split none;
    none.T = T;
    if (!(Vm > bmix) || !(T > 0.0)) return none;
    auto at = [&](double P) { return FlashTP(f, z, P); };
    // Bracket: a pressure whose volume is above Vm and one whose is below.
    double lo = std::log(0.5 * Globals::R * T / Vm), hi = lo;
    Split slo = at(std::exp(lo));
    for (int k = 0; k < 60 && !(slo.V > Vm); ++k) slo = at(std::exp(lo -= 1.0));
    Split shi = at(std::exp(hi));
    for (int k = 0; k < 200 && !(shi.V < Vm); ++k) shi = at(std::exp(hi += 0.5));
    if (!(slo.V > Vm && shi.V < Vm)) return none;
    Split mid;
    for (int it = 0; it < 200 && hi - lo > 1e-14 * std::max(1.0, std::fabs(hi)); ++it) {
        const double m = 0.5 * (lo + hi);
        if (m == lo || m == hi) break;
        mid = at(std::exp(m));
        if (mid.V > Vm)
            lo = m;
        else
            hi = m;
    }
    const Split out = at(std::exp(0.5 * (lo + hi)));
    if (!out.converged || std::fabs(out.V - Vm) <= kBalanceVolume * Vm) return out;
    for (const double u : {0.5 * (lo + hi), lo, hi}) {
        const Split from = at(std::exp(u));
        if (!from.twoPhase) continue;
        if (const std::optional<Split> sp = SplitAtVolume(f, z, Vm, from)) return *sp;
    }
    return out;
}

/// Shares of a split's own separation Σ|y_i − x_i| that tell a stationary
/// point below the phases' tangent plane: within the first it is one of the
/// phases displaced, the split itself not settled; beyond the second a third
/// phase of its own (a nearly pure water phase beside a hydrocarbon liquid
/// and vapour). Displaced phases met lie within a tenth of the separation,
/// third phases at some half of it or more; between the two the reference
/// does not decide [-].
inline constexpr double kDisplacedAtMost = 0.15, kThirdPhaseAtLeast = 0.35;

enum class SplitPhases {
    Stable,            ///< both phases pass the tangent-plane test
    BesideThirdPhase,  ///< unstable only against third phases far from both
    Unstable,          ///< a stationary point below the plane lies near a phase
    Undecided,         ///< one lies neither near a phase nor far from both
};

/// A split whose phases the reference takes as an answer: stable, or
/// unstable only against third phases far from both.
inline bool AnAnswer(SplitPhases p) { return p == SplitPhases::Stable || p == SplitPhases::BesideThirdPhase; }

/// Σ|w_i − x_i| within which a stationary point is a phase of the split
/// itself: the other phase, a distance of rounding below the tangent plane
/// of the one tested, the fugacities of the two agreeing only to 1e-9 [-].
inline constexpr double kSamePhase = 1e-6;

/// How the phases x and y (local) of a split at the fluid's T and pressure P
/// stand: every non-trivial stationary point of the test of either phase
/// (the other phase among the starts) other than the phases themselves is
/// followed to its end, and its distance below their common tangent plane
/// and from each phase told.
inline SplitPhases PhasesOfSplit(const Fluid& f, const Vec& x, const Vec& y, double P)
{
    const double separation = CompositionDistance(f, x, y);
    SplitPhases kind = SplitPhases::Stable;
    bool undecided = false;
    for (const Vec* phase : {&x, &y}) {
        const Stability s = TestStability(f, *phase, P, true, {phase == &x ? y : x});
        for (const Vec& w : s.found) {
            const Stationary st = StationaryPoint(f, s.feed, P, w, 2000);
            if (!st.phase.ok || !(st.tm < kUnstableTm)) continue;
            const double nearer = std::min(CompositionDistance(f, st.w, x), CompositionDistance(f, st.w, y));
            if (nearer < kSamePhase) continue;
            if (nearer <= kDisplacedAtMost * separation) return SplitPhases::Unstable;
            undecided = undecided || nearer < kThirdPhaseAtLeast * separation;
            kind = SplitPhases::BesideThirdPhase;
        }
    }
    return undecided ? SplitPhases::Undecided : kind;
}

inline SplitPhases PhasesOfSplit(const Globals::Composition& z, const Split& sp)
{
    const Fluid f = MakeFluid(z, sp.T);
    return PhasesOfSplit(f, Local(f, sp.x), Local(f, sp.y), sp.P);
}

/// Largest step of ln P between two flashes of one branch [-].
inline constexpr double kBranchStep = 0.05;
/// Relative departure from the overall molar volume sought of the split a
/// branch ends on: the bisection's own rounding, far below any jump [-].
inline constexpr double kBranchVolume = 1e-9;

/// The split at the fluid's T and overall molar volume Vm [cm³/mol] on the
/// branch of flashes that starts from ln K (local, Y over X) at P0 [MPa]:
/// followed in steps of ln P of at most kBranchStep, each flash from the
/// last one's K, until the overall molar volume crosses Vm, then narrowed by
/// bisection in ln P. None where the branch ends on one phase first, or
/// jumps across Vm.
inline std::optional<Split> FlashTVAlong(const Fluid& f, const Vec& z, double Vm, double P0, const Vec& lnK0)
{
    auto lnKOf = [&](const Split& sp) {
        Vec lnK{};
        for (int i = 0; i < f.n; ++i) lnK[i] = std::log(sp.y[f.species[i]] / sp.x[f.species[i]]);
        return lnK;
    };
    Split a = FlashFromK(f, z, P0, lnK0);
    if (!a.twoPhase) return std::nullopt;
    double ua = std::log(P0);
    const double dir = a.V > Vm ? 1.0 : -1.0;  // the volume too large: raise the pressure
    Split b;
    double ub = ua;
    for (int k = 0;; ++k) {
        if (k > 2000) return std::nullopt;
        ub = ua + dir * kBranchStep;
        b = FlashFromK(f, z, std::exp(ub), lnKOf(a));
        if (!b.twoPhase) return std::nullopt;
        if ((b.V > Vm) != (a.V > Vm)) break;
        a = b;
        ua = ub;
    }
    for (int it = 0; it < 100 && std::fabs(ub - ua) > 1e-14 * std::max(1.0, std::fabs(ua)); ++it) {
        const double um = 0.5 * (ua + ub);
        if (um == ua || um == ub) break;
        const Split m = FlashFromK(f, z, std::exp(um), lnKOf(a));
        if (!m.twoPhase) return std::nullopt;
        if ((m.V > Vm) == (a.V > Vm)) {
            a = m;
            ua = um;
        } else {
            b = m;
            ub = um;
        }
    }
    // Across a jump of the branch (a phase vanishing, a flash settling on
    // another split) the volume crosses Vm without reaching it.
    const Split& nearer = std::fabs(a.V - Vm) <= std::fabs(b.V - Vm) ? a : b;
    if (!(std::fabs(nearer.V - Vm) <= kBranchVolume * Vm)) return std::nullopt;
    return nearer;
}

/// A split of z at T [K] and Vm [cm³/mol] whose phases are stable or
/// unstable only against third phases far from both, reached from the
/// split `from` of phases that would split further: each stationary point
/// below its phases' tangent plane takes the place of either phase, and the
/// branch of flashes from there is followed to Vm. None where no start
/// leads to one.
inline std::optional<Split> RightSplitFrom(const Globals::Composition& zg, double T, double Vm, const Split& from)
{
    const Fluid f = MakeFluid(zg, T);
    const Vec z = Local(f, zg), x = Local(f, from.x), y = Local(f, from.y);
    const Stability s = TestStability(f, x, from.P, true, {y});
    for (const Vec& w : s.found) {
        const Stationary st = StationaryPoint(f, s.feed, from.P, w, 2000);
        if (!st.phase.ok || !(st.tm < kUnstableTm)) continue;
        for (const Vec* kept : {&x, &y}) {
            Vec lnK{};
            for (int i = 0; i < f.n; ++i) lnK[i] = std::log(st.w[i] / (*kept)[i]);
            const std::optional<Split> sp = FlashTVAlong(f, z, Vm, from.P, lnK);
            if (sp && AnAnswer(PhasesOfSplit(zg, *sp))) return sp;
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The judge of what a search reports.

enum class Verdict {
    Right,     ///< a true boundary of the kind asked, or the stable split
    Wrong,     ///< numbers shown that are none of these
    Missed,    ///< no numbers, but a boundary of that kind (or a split) exists
    None,      ///< no numbers, and there is none
    Excluded,  ///< three phases: no two-phase reference
};

inline const char* VerdictName(Verdict v)
{
    switch (v) {
        case Verdict::Right: return "right";
        case Verdict::Wrong: return "wrong";
        case Verdict::Missed: return "missed";
        case Verdict::None: return "none";
        case Verdict::Excluded: return "excluded";
    }
    return "?";
}

struct Judgement {
    Verdict verdict = Verdict::None;
    std::string why;         ///< Wrong: the first condition that fails; Missed: the point
    bool unscanned = false;  ///< Right, but no reference scan holds the point
};

/// Relative agreement of a reported P or T with the reference [-].
inline constexpr double kPointTolerance = 1e-6;

/// The reported phases recomputed here: each molar volume is the least-Gibbs
/// root of its phase, the fugacities agree, each sums to 1. Empty when so.
inline std::string CheckPhases(const Globals::Composition& z, const Globals::EquilibriumResult& r)
{
    const Fluid f = MakeFluid(z, r.T);
    if (!(r.P > 0.0) || !(r.T > 0.0)) return "no state";
    Vec x{}, y{};
    double sx = 0.0, sy = 0.0;
    for (int i = 0; i < kMaxSpecies; ++i) {
        sx += r.x[i];
        sy += r.y[i];
    }
    if (std::fabs(sx - 1.0) > 1e-10 || std::fabs(sy - 1.0) > 1e-10) return "a phase does not sum to 1";
    for (int i = 0; i < f.n; ++i) {
        x[i] = r.x[f.species[i]];
        y[i] = r.y[f.species[i]];
        if (!(x[i] >= 0.0) || !(y[i] >= 0.0)) return "a fraction that is no number or negative";
    }
    const Phase px = Evaluate(f, x, r.P), py = Evaluate(f, y, r.P);
    if (!px.ok || !py.ok) return "no root";
    if (std::fabs(px.V - r.VmX) > 1e-7 * px.V) return "VmX is not the stable root " + std::to_string(px.V);
    if (std::fabs(py.V - r.VmY) > 1e-7 * py.V) return "VmY is not the stable root " + std::to_string(py.V);
    for (int i = 0; i < f.n; ++i) {
        // A trace rounded to nothing in one phase: its fugacity in the other
        // must be as far below the double range.
        constexpr double kLnUnderflow = -700.0;
        if (x[i] == 0.0 || y[i] == 0.0) {
            const double other = x[i] == 0.0 ? std::log(y[i]) + py.lnPhi[i] : std::log(x[i]) + px.lnPhi[i];
            if (x[i] == y[i] || other < kLnUnderflow) continue;
            return "a species of the feed missing from a phase";
        }
        const double d = std::log(x[i]) + px.lnPhi[i] - std::log(y[i]) - py.lnPhi[i];
        if (!(std::fabs(d) <= kLnFugacityTolerance))
            return "fugacities of " + std::string(Globals::SpeciesName(f.species[i])) + " apart by " +
                   std::to_string(d);
    }
    if (std::fabs(r.densityX - px.density) > 1e-9 * px.density ||
        std::fabs(r.densityY - py.density) > 1e-9 * py.density)
        return "densities shown are not M/V";
    if (!(px.density > py.density)) return "phase X is not the denser by mass";
    return {};
}

/// Mass densities of the feed and incipient phase of a boundary within this
/// share of each other [-]: with the trivial-solution test's flag, a point
/// no search is held to show.
inline constexpr double kNearCopyDensity = 1e-2;

/// A boundary so near a critical point of the feed that the trivial-solution
/// test flags it (every fraction of the incipient phase within 1e-4 of the
/// feed's, or molar volumes within 1 %) and its mass densities lie within
/// kNearCopyDensity: no search can tell it from the feed itself.
inline bool NearCopy(const Globals::Composition& z, const Boundary& b)
{
    double zsum = 0.0, gap = 0.0;
    for (double v : z) zsum += v > 0.0 ? v : 0.0;
    for (int i = 0; i < kMaxSpecies; ++i)
        if (z[i] > 0.0) gap = std::max(gap, std::fabs(z[i] / zsum - b.incipient[i]));
    const bool flagged = gap < 1e-4 || std::fabs(b.VmFeed - b.VmIncipient) < 0.01 * b.VmFeed;
    return flagged && std::fabs(b.densityFeed - b.densityIncipient) <= kNearCopyDensity * b.densityFeed;
}

/// The first boundary of the kind that `scan` of z, over P or T, holds, a
/// change of the feed's stability or its PairScan's, that bounds the feed's
/// one-phase region and is no NearCopy; null where there is none. The
/// PairScan also holds the edge of a one-phase band narrower than the
/// stability scan's step, next to a two-phase region near a critical point.
inline const Boundary* OnePhaseEdge(const Globals::Composition& z, Over over, const BoundaryScan& scan, Kind kind)
{
    for (const std::vector<Boundary>* list : {&scan.Boundaries(), &scan.Pairs(kind)})
        for (const Boundary& b : *list)
            if (b.kind == kind && !NearCopy(z, b) &&
                BoundsTheOnePhaseRegion(z, over, b.T, b.P, b.incipient, kind).empty())
                return &b;
    return nullptr;
}

/// The phase boundary (bubble for Liquid, dew for Vapour) of z sought as the
/// window seeks it, at `given` T [K] (pressure sought) or P [MPa]
/// (temperature sought), against what the search reports, whatever its
/// outcome where it has numbers. A point shown is right when it is a checked
/// equilibrium (CheckPhases) of the kind asked, the feed its phase X at a
/// bubble point and its phase Y at a dew point, that bounds the feed's
/// one-phase region (BoundsTheOnePhaseRegion), and whose incipient phase is
/// the reference's where a reference boundary lies at it. A point that only
/// bounds the two-phase region with its incipient phase, a third phase far
/// from both beside it (BoundsTheRegion), is right only where the fluid has
/// no point of the kind that bounds its one-phase region. No point shown is
/// a miss (its `why` the point) where either reference scan has one of the
/// kind that is no NearCopy: `scan` (made here when null) or its PairScan.
/// The given value must come back unchanged.
inline Judgement JudgePoint(const Globals::Composition& z, Globals::Sought sought, Globals::BulkPhase bulk,
                            double given, const Globals::EquilibriumResult& r, const BoundaryScan* scan = nullptr)
{
    const Kind kind = bulk == Globals::BulkPhase::Vapour ? Kind::Dew : Kind::Bubble;
    const Over over = sought == Globals::Sought::Pressure ? Over::Pressure : Over::Temperature;
    std::unique_ptr<BoundaryScan> own;
    auto reference = [&]() -> const BoundaryScan& {
        if (!scan) {
            own = std::make_unique<BoundaryScan>(z, over, given);
            scan = own.get();
        }
        return *scan;
    };
    if (!r.HasNumbers()) {
        for (bool pairs : {false, true})
            for (const Boundary& b : pairs ? reference().Pairs(kind) : reference().Boundaries())
                if (b.kind == kind && !NearCopy(z, b))
                    return {Verdict::Missed, std::string(pairs ? "beside a third phase, " : "") + "the " +
                                                 KindName(kind) + " point at " +
                                                 std::to_string(over == Over::Pressure ? b.P : b.T)};
        return {Verdict::None, {}};
    }
    if ((over == Over::Pressure ? r.T : r.P) != given) return {Verdict::Wrong, "the given value is not kept"};
    if (r.answer != (over == Over::Pressure ? r.P : r.T)) return {Verdict::Wrong, "answer is not the point's"};
    const std::string phases = CheckPhases(z, r);
    if (!phases.empty()) return {Verdict::Wrong, phases};
    // The feed sits in phase X at a bubble point, in phase Y at a dew point.
    const Globals::Composition& feedPhase = kind == Kind::Bubble ? r.x : r.y;
    double zsum = 0.0;
    for (double v : z) zsum += v > 0.0 ? v : 0.0;
    for (int i = 0; i < kMaxSpecies; ++i)
        if (std::fabs(feedPhase[i] - (z[i] > 0.0 ? z[i] / zsum : 0.0)) > 1e-9)
            return {Verdict::Wrong, std::string("the feed is not phase ") + (kind == Kind::Bubble ? "X" : "Y")};
    const Globals::Composition& inc = kind == Kind::Bubble ? r.y : r.x;
    const std::string bounds = BoundsTheRegion(z, over, r.T, r.P, inc, kind);
    if (bounds == kUndecidedSide) return {Verdict::Excluded, bounds};
    if (!bounds.empty()) return {Verdict::Wrong, bounds};
    if (!BoundsTheOnePhaseRegion(z, over, r.T, r.P, inc, kind).empty())
        if (const Boundary* edge = OnePhaseEdge(z, over, reference(), kind))
            return {Verdict::Wrong, std::string("beside a third phase, where the ") + KindName(kind) + " point at " +
                                        std::to_string(over == Over::Pressure ? edge->P : edge->T) +
                                        " bounds the feed's one-phase region"};
    // Where a reference boundary lies at the point, its incipient phase is the one shown.
    const double value = r.answer;
    auto at = [&](const Boundary* b) {
        return b && std::fabs(value - (over == Over::Pressure ? b->P : b->T)) <= kPointTolerance * value;
    };
    auto same = [&](const Boundary* b) {
        for (int i = 0; i < kMaxSpecies; ++i)
            if (std::fabs(inc[i] - b->incipient[i]) > 1e-5) return false;
        return true;
    };
    const Boundary* full = reference().Nearest(kind, value);
    if (at(full) && same(full)) return {Verdict::Right, {}};
    const Boundary* pair = reference().NearestPair(kind, value);
    if (at(pair) && same(pair)) return {Verdict::Right, {}};
    if (at(full) || at(pair)) return {Verdict::Wrong, "incipient phase is not the boundary's"};
    return {Verdict::Right, {}, true};
}

/// Relative agreement of a split's pressure with the reference, and
/// absolute agreement of its fractions [-].
inline constexpr double kSplitTolerance = 1e-6;

/// Relative rounding of the overall molar volume of a split, (1 − β)·VmX +
/// β·VmY: a few roundings of each term [-].
inline constexpr double kVolumeRounding = 2e-15;

/// The relative agreement of a split's pressure with the reference's: its
/// overall molar volume fixes the pressure only as closely as the rounding
/// of that volume over d ln V/d ln P allows. Two liquids at a low pressure
/// change their volume by some 1e-9 over a doubling of the pressure, and a
/// few roundings of the volume then leave the pressure loose by 1e-6;
/// elsewhere kSplitTolerance.
inline double SplitPressureTolerance(const Globals::Composition& z, const Split& ref)
{
    constexpr double kStep = 1e-3;  // of ln P, either side of the reference
    const Fluid f = MakeFluid(z, ref.T);
    Vec lnK{};
    for (int i = 0; i < f.n; ++i) {
        lnK[i] = std::log(ref.y[f.species[i]] / ref.x[f.species[i]]);
        if (!std::isfinite(lnK[i])) return kSplitTolerance;
    }
    const Vec zl = Local(f, z);
    const Split up = FlashFromK(f, zl, ref.P * std::exp(kStep), lnK);
    const Split down = FlashFromK(f, zl, ref.P * std::exp(-kStep), lnK);
    if (!up.twoPhase || !down.twoPhase) return kSplitTolerance;
    const double slope = std::fabs(std::log(down.V / up.V)) / (2.0 * kStep);
    return std::max(kSplitTolerance, kVolumeRounding / slope);
}

/// What a split shown must be whatever the reference: the given temperature
/// kept, its phases a checked equilibrium each on its least-Gibbs root
/// (CheckPhases), fractions within [0, 1] that close the material and the
/// volume balance of the feed z at Vm [cm³/mol]. Empty when so.
inline std::string CheckSplit(const Globals::Composition& z, double T, double Vm, const Globals::EquilibriumResult& r)
{
    if (r.T != T) return "the given temperature is not kept";
    const std::string phases = CheckPhases(z, r);
    if (!phases.empty()) return phases;
    if (!(r.beta >= 0.0 && r.beta <= 1.0)) return "β outside [0, 1]";
    double zsum = 0.0;
    for (double v : z) zsum += v > 0.0 ? v : 0.0;
    for (int i = 0; i < kMaxSpecies; ++i)
        if (std::fabs((1.0 - r.beta) * r.x[i] + r.beta * r.y[i] - (z[i] > 0.0 ? z[i] / zsum : 0.0)) > 1e-9)
            return "material balance";
    if (std::fabs(r.beta * r.VmY + (1.0 - r.beta) * r.VmX - Vm) > 1e-9 * Vm) return "volume balance";
    if (std::fabs(r.alpha - r.beta * r.VmY / Vm) > 1e-9) return "volume fraction is not β·VmY/V";
    return {};
}

/// A split as a search would report it, from the split s of overall molar
/// volume Vm [cm³/mol].
inline Globals::EquilibriumResult ResultOfSplit(const Split& s, double Vm)
{
    Globals::EquilibriumResult r;
    r.outcome = Globals::EquilibriumOutcome::Solution;
    r.T = s.T;
    r.P = r.answer = s.P;
    r.x = s.x;
    r.y = s.y;
    r.VmX = s.VmX;
    r.VmY = s.VmY;
    r.densityX = s.densityX;
    r.densityY = s.densityY;
    r.beta = s.beta;
    r.alpha = s.beta * s.VmY / Vm;
    return r;
}

/// A split of z at T [K] and Vm [cm³/mol] where the reference flash `ref`
/// has phases that would split further (three phases): a split shown is
/// right where its phases are stable or unstable only against a third phase
/// far from both (PhasesOfSplit). A split of phases that would split
/// further shown, or none, where such a split exists (the reference itself,
/// or RightSplitFrom the reference or the split shown) is wrong or a miss;
/// otherwise the fluid has no two-phase answer and the case is Excluded.
/// The split a search reports, as the reference's splits are held.
inline Split SplitShown(const Globals::EquilibriumResult& r)
{
    Split shown;
    shown.T = r.T;
    shown.P = r.P;
    shown.beta = r.beta;
    shown.x = r.x;
    shown.y = r.y;
    return shown;
}

inline Judgement JudgeBesideThirdPhase(const Globals::Composition& z, double T, double Vm,
                                       const Globals::EquilibriumResult& r, const Split& ref)
{
    const Split shown = SplitShown(r);
    const SplitPhases phases = r.HasNumbers() ? PhasesOfSplit(z, shown) : SplitPhases::Unstable;
    if (AnAnswer(phases)) return {Verdict::Right, {}};
    if (phases == SplitPhases::Undecided)
        return {Verdict::Excluded, "a third phase neither near a phase of the split shown nor far from both"};
    std::optional<Split> right;
    if (AnAnswer(PhasesOfSplit(z, ref))) right = ref;
    if (!right) right = RightSplitFrom(z, T, Vm, ref);
    if (!right && r.HasNumbers()) right = RightSplitFrom(z, T, Vm, shown);
    if (!right) return {Verdict::Excluded, "three phases, and no split beside a far third phase"};
    const std::string at = "a split beside a far third phase at " + std::to_string(right->P);
    if (!r.HasNumbers()) return {Verdict::Missed, at};
    return {Verdict::Wrong, "phases that would split further where there is " + at};
}

/// A split of z at T [K] and overall molar volume Vm [cm³/mol] as reported,
/// against the stable split of the flash `ref` (made here when null). Where
/// the reference flash did not converge a split shown is still held to
/// CheckSplit, and otherwise Excluded; where its split's phases would split
/// further, JudgeBesideThirdPhase.
inline Judgement JudgeSplit(const Globals::Composition& z, double T, double Vm, const Globals::EquilibriumResult& r,
                            const Split* ref = nullptr)
{
    Split own;
    if (!ref) {
        own = FlashTV(z, T, Vm);
        ref = &own;
    }
    if (r.HasNumbers())
        if (const std::string why = CheckSplit(z, T, Vm, r); !why.empty()) return {Verdict::Wrong, why};
    // In the band of a fluid of one species with traces the overall volume
    // runs from the liquid's to the vapour's within some 1e-9 of ln P,
    // which the reference's bisection in ln P cannot pin. Where it misses
    // Vm, a checked split whose phases pass the full test is the fluid's
    // equilibrium all the same: no phase lies below their common tangent
    // plane, so no other split has a lower Gibbs energy.
    const bool refAtVm = ref->converged && std::fabs(ref->V - Vm) <= kBalanceVolume * Vm;
    if (!refAtVm && r.HasNumbers()) {
        const SplitPhases phases = PhasesOfSplit(z, SplitShown(r));
        if (phases == SplitPhases::Stable) return {Verdict::Right, {}};
        // Three phases, and no reference at Vm to tell whether a split of
        // stable phases exists there.
        if (AnAnswer(phases)) return {Verdict::Excluded, "the reference flash misses Vm beside a third phase"};
    }
    if (!ref->converged) return {Verdict::Excluded, "the reference flash did not converge"};
    if (ref->twoPhase && !ref->phasesStable) return JudgeBesideThirdPhase(z, T, Vm, r, *ref);
    if (!r.HasNumbers()) return {ref->twoPhase ? Verdict::Missed : Verdict::None, {}};
    if (!ref->twoPhase) return {Verdict::Wrong, "a split where the fluid is stable as one phase"};
    if (std::fabs(r.P - ref->P) > SplitPressureTolerance(z, *ref) * ref->P)
        return {Verdict::Wrong, "pressure " + std::to_string(r.P) + " is not the stable split's " +
                                    std::to_string(ref->P)};
    if (std::fabs(r.beta - ref->beta) > kSplitTolerance) return {Verdict::Wrong, "β is not the stable split's"};
    for (int i = 0; i < kMaxSpecies; ++i)
        if (std::fabs(r.x[i] - ref->x[i]) > kSplitTolerance || std::fabs(r.y[i] - ref->y[i]) > kSplitTolerance)
            return {Verdict::Wrong, "phases are not the stable split's"};
    return {Verdict::Right, {}};
}

}  // namespace oracle
