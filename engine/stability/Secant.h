#pragma once
// The secant rule of the spinodal and critical-point searches: full secant
// steps, each cut to a fixed fraction of the current abscissa, from the
// start point with the larger residual.

#include <cmath>
#include <optional>

namespace Globals {

/// Constants of one secant search.
struct SecantRule {
    double stepDivisor;        ///< a step is cut to ±|x_c|/stepDivisor
    double relativeTolerance;  ///< converged when |s/x_c| is below this
    double stepBound;          ///< failed when |s| reaches this (or s is not a number)
    int lastPass;              ///< passes 0..lastPass, then the search is exhausted
    /// Relative step at or below which the iterate counts as settled, whatever
    /// relativeTolerance asks: about 450 ulps. A determinant of many species
    /// computed in doubles stops resolving its iterates within a few ulps of
    /// its root, where its rounding noise makes the secant hop among
    /// neighbouring doubles for ever.
    double resolution = 1e-13;
};

/// Abscissa and residual of one point of a search.
struct SecantPoint {
    double x = 0.0;
    double f = 0.0;
};

enum class SecantStatus {
    Converged,
    Failed,
    Exhausted,
    /// The step fell below the relative tolerance while the residual stayed
    /// above the residual tolerance: no solution, but the point the search
    /// came to rest at, from which an exact one may be sought.
    Stalled,
};

struct SecantResult {
    SecantStatus status = SecantStatus::Failed;
    SecantPoint last;  ///< the current point when the search stopped
    int passes = 0;    ///< passes run (each evaluates the residual once)
};

/// The step from the current point c, with p the previous one:
/// s = (x_p − x_c)·f_c/(f_c − f_p), cut to ±|x_c|/stepDivisor with the sign
/// of s. Where f_c = f_p the secant has no slope, and the step is 0 only when
/// the residual is 0; equal non-zero residuals, as at two start points on a
/// flat residual or at two equal start points, give no step. No step either
/// when a residual is not finite. No step means the search fails.
std::optional<double> SecantStep(const SecantPoint& c, const SecantPoint& p, const SecantRule& rule);

/// Verdict on the new current point c reached by the step s.
/// Failed: |s| ≥ stepBound, s not a number, x_c = 0, or f_c not finite.
/// Converged: |s/x_c| < relativeTolerance, |s| ≤ resolution·|x_c|, or f_c
/// exactly 0.
/// Otherwise no verdict yet (nullopt).
std::optional<SecantStatus> SecantVerdict(double s, const SecantPoint& c, const SecantRule& rule);

/// Runs the search on the residual f (double → double) from the start
/// abscissas x0 and x1, evaluated in this order. The start point with the
/// larger |f| is the current one, x0 winning a tie.
template <class Residual>
SecantResult SecantSearch(Residual&& f, double x0, double x1, const SecantRule& rule)
{
    const SecantPoint a{x0, f(x0)};
    const SecantPoint b{x1, f(x1)};
    SecantPoint c = b, p = a;
    if (std::fabs(a.f) >= std::fabs(b.f)) c = a, p = b;

    for (int pass = 0; pass <= rule.lastPass; ++pass) {
        const std::optional<double> s = SecantStep(c, p, rule);
        if (!s) return {SecantStatus::Failed, c, pass};
        p = c;
        c.x = c.x + *s;
        c.f = f(c.x);
        if (const std::optional<SecantStatus> verdict = SecantVerdict(*s, c, rule))
            return {*verdict, c, pass + 1};
    }
    return {SecantStatus::Exhausted, c, rule.lastPass + 1};
}

/// True where g takes non-zero values of opposite signs at x·(1 − relative)
/// and x·(1 + relative): a residual that came out as exactly 0 at x (a
/// determinant below its zero threshold) marks a root there only then.
template <class Probe>
bool ChangesSignAround(Probe&& g, double x, double relative)
{
    const double below = g(x * (1.0 - relative));
    const double above = g(x * (1.0 + relative));
    return (below < 0.0 && above > 0.0) || (below > 0.0 && above < 0.0);
}

}  // namespace Globals
