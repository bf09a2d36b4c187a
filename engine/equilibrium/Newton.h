#pragma once
// Newton's method with a forward-difference Jacobian, shared by every
// equilibrium search that finishes a point: the saturation point on
// (ln K, ln P or ln T), the flash on ln K and the split on (ln K, β, ln P).

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

#include "engine/core/Species.h"

namespace Globals {

/// Unknowns of the largest system: ln K of every species, β and ln P.
inline constexpr int kMaxUnknowns = kSpeciesCount + 2;
using NewtonVector = std::array<double, kMaxUnknowns>;
using NewtonMatrix = std::array<NewtonVector, kMaxUnknowns>;

/// The options of one Newton solve.
struct NewtonOptions {
    /// max |F| of a finished point [-]: a residual in ln f and in sums of
    /// fractions, a few hundred roundings of 1.
    double tolerance = 1e-13;
    /// max |F| a point may keep when the steps have stopped moving: rounding
    /// of the forward differences near the point keeps a few more digits
    /// than the tolerance out of reach.
    double stalledTolerance = 1e-11;
    /// Below this max |Δu| the steps have stopped moving [-].
    double stalledStep = 1e-15;
    /// A cut step is taken where it lowers max |F| below this, even if not
    /// below the last value: it has left the start's basin of rounding.
    double acceptedResidual = 1e-9;
    /// Relative size of a forward-difference step [-]: about the square root
    /// of the rounding of the residual.
    double differenceStep = 1e-7;
    int iterations = 60;  ///< Jacobians formed at most
    /// Jacobians over which max |F| must fall by a tenth at least: a
    /// Newton's method that hardly moves along a valley of |F| above its
    /// floor has found a minimum of the residual, no root, and stops. One
    /// that crawls by a few per cent a step near a critical point, its steps
    /// cut, still gets there.
    int stallWindow = 8;
    double stallFactor = 0.9;
    int cuts = 8;         ///< halvings of a step that does not lower max |F|
    NewtonVector limit{};  ///< |Δu_k| at most limit[k] in one step

    /// The step limits of a system of n ln K and the unknowns after them:
    /// lnK for each ln K, `rest` in order for the others.
    static NewtonOptions Limited(int n, double lnK, std::initializer_list<double> rest = {})
    {
        NewtonOptions opt;
        for (int k = 0; k < n; ++k) opt.limit[static_cast<std::size_t>(k)] = lnK;
        int k = n;
        for (double r : rest) opt.limit[static_cast<std::size_t>(k++)] = r;
        return opt;
    }
};

/// Solves J·d = r for d in place, J of order m; false where J is singular.
bool SolveNewtonStep(const NewtonMatrix& J, NewtonVector& r, int m);

/// max_k |v_k| over the first m elements.
double MaxAbs(const NewtonVector& v, int m);

/// Newton's method on F(u) = 0 of m unknowns, F(u, f) returning false where
/// F has no value. Steps are cut to |Δu_k| ≤ limit[k] and halved while they do
/// not lower max |F|. `jacobians` counts each Jacobian formed, the method's
/// iterations. True where max |F| ends within the tolerance.
template <class Residual>
bool Newton(Residual&& F, NewtonVector& u, int m, const NewtonOptions& opt, int& jacobians)
{
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    NewtonVector f{};
    if (!F(u, f)) return false;
    std::array<double, 64> history{};
    for (int it = 0; it < opt.iterations; ++it) {
        const double norm = MaxAbs(f, m);
        if (norm <= opt.tolerance) return true;
        const std::size_t slot = static_cast<std::size_t>(it) % history.size();
        if (it >= opt.stallWindow &&
            !(norm < opt.stallFactor * history[static_cast<std::size_t>(it - opt.stallWindow) % history.size()]))
            return norm <= opt.stalledTolerance;
        history[slot] = norm;
        ++jacobians;
        NewtonMatrix J{};
        for (int j = 0; j < m; ++j) {
            NewtonVector v = u, g{};
            double h = opt.differenceStep * std::max(1.0, std::fabs(u[at(j)]));
            v[at(j)] = u[at(j)] + h;
            if (!F(v, g)) {
                h = -h;
                v[at(j)] = u[at(j)] + h;
                if (!F(v, g)) return false;
            }
            for (int k = 0; k < m; ++k) J[at(k)][at(j)] = (g[at(k)] - f[at(k)]) / h;
        }
        NewtonVector d{};
        for (int k = 0; k < m; ++k) d[at(k)] = -f[at(k)];
        if (!SolveNewtonStep(J, d, m)) return false;
        double scale = 1.0;
        for (int k = 0; k < m; ++k)
            if (std::fabs(d[at(k)]) * scale > opt.limit[at(k)]) scale = opt.limit[at(k)] / std::fabs(d[at(k)]);
        bool accepted = false;
        for (int cut = 0; cut < opt.cuts && !accepted; ++cut, scale *= 0.5) {
            NewtonVector v = u, g{};
            for (int k = 0; k < m; ++k) v[at(k)] = u[at(k)] + scale * d[at(k)];
            if (F(v, g) && (MaxAbs(g, m) < norm || cut == opt.cuts - 1)) {
                accepted = MaxAbs(g, m) < norm || MaxAbs(g, m) < opt.acceptedResidual;
                if (accepted) u = v, f = g;
            }
        }
        if (!accepted) return MaxAbs(f, m) <= opt.tolerance;
        if (MaxAbs(d, m) * scale < opt.stalledStep) return MaxAbs(f, m) <= opt.stalledTolerance;
    }
    return MaxAbs(f, m) <= opt.tolerance;
}

}  // namespace Globals
