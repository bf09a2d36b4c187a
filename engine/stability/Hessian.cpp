#include "engine/stability/Hessian.h"

#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Constants.h"
#include "engine/core/Mixture.h"
#include "engine/core/MixtureTerms.h"
#include "engine/core/PengRobinson.h"
#include "engine/core/State.h"

namespace Globals {

double AttractionSum(SpeciesIndex p, const Composition& x)
{
    double sum = 0.0;
    if (p < 0 || p >= kSpeciesCount) return sum;
    for (SpeciesIndex c = 0; c < kSpeciesCount; ++c)
        if (x[c] > 0.0) sum = sum + 2.0 * x[c] * ap[p][c];
    return sum;
}

HelmholtzPoint HelmholtzAt(const Composition& x, double T, double V)
{
    HelmholtzPoint s;
    s.x = x;
    s.T = T;
    s.V = V;
    const CompositionFluid& mixture = FluidOf(x, T);
    s.a = mixture.Attraction();
    s.b = mixture.CoVolume();
    s.D = AttractionDenominator(V, s.b);
    s.L = AttractionLog(V, s.b);
    // S runs over the species with a positive fraction only: those of the
    // mixture's fluid where no fraction is negative or no number.
    const PresentSpecies positive(x);
    if (positive.Count() == mixture.Fluid().Count()) {
        const MixtureSums& sums = mixture.Sums();
        for (int p = 0; p < positive.Count(); ++p) s.S[positive[p]] = sums.S[p];
        return s;
    }
    const PengRobinsonFluid present(positive, T, ap, bp);
    const auto S = present.AttractionSums(FractionsOf(present, x).data());
    for (int p = 0; p < present.Count(); ++p) s.S[present.Species(p)] = S[p];
    return s;
}

namespace {

// Factors of the amount element that depend on the state alone, each formed
// as the element's formula forms it.
struct PairFactors {
    double RT, Vb, Vb2, b, bb, bbbRoot8, a, L, V, D, DD, volumeTerm;
};

#if defined(__SSE2__)
// The amount element for two species j at once beside species i; every lane
// goes through the same operations in the same order as the scalar formula.
__m128d PairElements(const PairFactors& k, double bi, double Si, __m128d bj, __m128d Sj, __m128d aij)
{
    const __m128d RT = _mm_set1_pd(k.RT), b = _mm_set1_pd(k.b), bb = _mm_set1_pd(k.bb);
    const __m128d vbi = _mm_set1_pd(bi), vSi = _mm_set1_pd(Si), a = _mm_set1_pd(k.a);
    const __m128d two = _mm_set1_pd(2.0);
    __m128d e = _mm_div_pd(_mm_mul_pd(RT, _mm_add_pd(vbi, bj)), _mm_set1_pd(k.Vb));
    e = _mm_add_pd(e, _mm_div_pd(_mm_mul_pd(_mm_mul_pd(RT, vbi), bj), _mm_set1_pd(k.Vb2)));
    const __m128d bibj2a = _mm_mul_pd(_mm_mul_pd(_mm_mul_pd(two, vbi), bj), a);
    __m128d F = _mm_mul_pd(_mm_set1_pd(k.bb * 2.0), aij);
    F = _mm_sub_pd(F, _mm_mul_pd(b, _mm_add_pd(_mm_mul_pd(bj, vSi), _mm_mul_pd(vbi, Sj))));
    F = _mm_add_pd(F, bibj2a);
    e = _mm_add_pd(e, _mm_div_pd(_mm_mul_pd(F, _mm_set1_pd(k.L)), _mm_set1_pd(k.bbbRoot8)));
    __m128d G = _mm_div_pd(bibj2a, bb);
    G = _mm_sub_pd(G, _mm_div_pd(_mm_mul_pd(bj, vSi), b));
    G = _mm_sub_pd(G, _mm_div_pd(_mm_mul_pd(vbi, Sj), b));
    e = _mm_add_pd(e, _mm_div_pd(_mm_mul_pd(G, _mm_set1_pd(k.V)), _mm_set1_pd(k.D)));
    const __m128d H = _mm_div_pd(_mm_mul_pd(_mm_mul_pd(vbi, bj), a), bb);
    e = _mm_add_pd(e, _mm_div_pd(_mm_mul_pd(H, _mm_set1_pd(k.volumeTerm)), _mm_set1_pd(k.DD)));
    return e;
}
#endif

// The amount element for one pair, without the ideal-mixing term.
double PairElement(const PairFactors& k, double bi, double Si, double bj, double Sj, double aij)
{
    const double b = k.b;
    double e = k.RT * (bi + bj) / k.Vb;
    e = e + k.RT * bi * bj / k.Vb2;
    const double F = k.bb * 2.0 * aij - b * (bj * Si + bi * Sj) + 2.0 * bi * bj * k.a;
    e = e + F * k.L / k.bbbRoot8;
    const double G = 2.0 * bi * bj * k.a / k.bb - bj * Si / b - bi * Sj / b;
    e = e + G * k.V / k.D;
    e = e + (bi * bj * k.a / k.bb) * k.volumeTerm / k.DD;
    return e;
}

}  // namespace

Matrix SpinodalMatrix(const Composition& x, double T, double V)
{
    const HelmholtzPoint s = HelmholtzAt(x, T, V);
    const PresentSpecies present(x);
    const int m = present.Count() - 1;
    Matrix Q(m + 1);
    if (Q.Empty()) return Q;

    const double a = s.a, b = s.b, D = s.D, L = s.L;
    const double root8 = std::sqrt(8.0);

    Q(0, 0) = R * T / ((V - b) * (V - b)) - 2.0 * a * (V + b) / (D * D);

    // ∂²A/∂V∂n_i = −R·T/(V − b) − R·T·b_i/(V − b)² + (S_i − 2·b_i·a·(V − b)/D)/D,
    // from P = R·T·N/(V − B) − A_n/D with ∂D/∂n_i = 2·b_i·(V − B).
    for (int p = 1; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        const double bi = bp[i];
        const double v = -R * T / (V - b) - R * T * bi / ((V - b) * (V - b)) +
                         (s.S[i] - 2.0 * bi * a * (V - b) / D) / D;
        Q(0, p) = v;
        Q(p, 0) = v;
    }

    // The amount elements A_n_in_j (the first species present has no row or
    // column): R·T·(b_i + b_j)/(V − b) + R·T·b_i·b_j/(V − b)² + F·L/(b³·√8)
    // + G·V/D + (b_i·b_j·a/b²)·2b·V·(V − b)/D², and R·T/x_i where i = j.
    PairFactors k{};
    k.RT = R * T;
    k.Vb = V - b;
    k.Vb2 = (V - b) * (V - b);
    k.b = b;
    k.bb = b * b;
    k.bbbRoot8 = b * b * b * root8;
    k.a = a;
    k.L = L;
    k.V = V;
    k.D = D;
    k.DD = D * D;
    k.volumeTerm = 2.0 * b * V * (V - b);

    std::array<double, kSpeciesCount> bq{}, Sq{}, aq{};
    for (int q = 1; q <= m; ++q) {
        bq[q] = bp[present[q]];
        Sq[q] = s.S[present[q]];
    }
    for (int p = 1; p <= m; ++p) {
        const SpeciesIndex i = present[p];
        const double bi = bp[i], Si = s.S[i];
        for (int q = 1; q <= m; ++q) aq[q] = ap[i][present[q]];
        int q = 1;
#if defined(__SSE2__)
        for (; q + 1 <= m; q += 2) {
            double e[2];
            _mm_storeu_pd(e, PairElements(k, bi, Si, _mm_loadu_pd(&bq[q]), _mm_loadu_pd(&Sq[q]),
                                          _mm_loadu_pd(&aq[q])));
            Q(p, q) = e[0];
            Q(p, q + 1) = e[1];
        }
#endif
        for (; q <= m; ++q) Q(p, q) = PairElement(k, bi, Si, bq[q], Sq[q], aq[q]);
        Q(p, p) = Q(p, p) + k.RT / x[i];  // ideal mixing, ∂²(R·T·n_i·ln n_i)/∂n_i²
    }
    return Q;
}

}  // namespace Globals
