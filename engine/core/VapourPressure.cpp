#include "engine/core/VapourPressure.h"

#include <cmath>
#include <initializer_list>

#include "engine/core/State.h"

namespace Globals {

namespace {

struct Term {
    double a;  ///< coefficient
    double t;  ///< exponent of τ or θ
};

// start + Σ a_k·y^(t_k), term by term in the given order; first-degree terms
// as plain products.
double Series(std::initializer_list<Term> terms, double y, double start = 0.0)
{
    double s = start;
    for (const Term& term : terms) s = s + (term.t == 1.0 ? term.a * y : term.a * std::pow(y, term.t));
    return s;
}

double Decadic(double A, double B, double T)
{
    return std::pow(10.0, A - B / T);
}

double Exponential(double A, double B, double C, double T)
{
    return std::exp((A - B / T) - C / (T * T));
}

// Straight line in T and P through the triple point at 0.1 MPa and the
// critical point.
double TripleToCriticalLine(double Ttr, double Tc, double Pc, double T)
{
    return (0.1 * Tc - Pc * Ttr) / (Tc - Ttr) + T * (Pc - 0.1) / (Tc - Ttr);
}

}  // namespace

double SaturationPressure(SpeciesIndex i, double T)
{
    CriticalValues();
    if (i < 0 || i >= kSpeciesCount) return 0.0;
    double P = 0.1;
    const double Tc = Tcrit[i];
    const double Pc = Pcrit[i];
    const double Ttr = Ttrip[i];
    const double tau = 1.0 - T / Tc;
    const bool inRange = Ttr <= T && T <= Tc;

    switch (i) {
    case 0:  // H2O
        P = inRange ? Pc * std::exp(Series({{-7.85951783, 1}, {1.84408259, 1.5}, {-11.7866497, 3},
                                            {22.6807411, 3.5}, {-15.9618719, 4}, {1.80122502, 7.5}},
                                           tau) * Tc / T)
                    : Decadic(4.6637, 2125.7, T);
        break;
    case 1:  // CO2
        P = inRange ? Pc * std::exp(Series({{-7.057346, 1}, {1.932188, 1.5}, {-1.636312, 2}, {-3.31247, 4}},
                                           tau) * Tc / T)
                    : Decadic(3.8871, 918.2444, T);
        break;
    case 2:  // N2
        if (inRange) {
            const double theta = Tc / T - 1.0;
            const double S = Series({{-5.072183802, 1}, {13.67990776, 1.9}, {-11.94002133, 2.4},
                                     {2.641788411, 3.5}, {-0.3781265428, 5.5}, {0.07593697713, 7}},
                                    theta, 1.0);
            P = ((S * Pc) * T) / Tc;
        } else {
            P = Decadic(2.9428, 304.98, T);
        }
        break;
    case 3:  // H2S
        P = inRange ? Pc * std::exp(Series({{-5.7856, 1}, {-9.4242, 2}, {16.381, 3}, {-48.551, 4}}, tau))
                    : Exponential(7.4204, 1806.2, 55558, T);
        break;
    case 4:  // NH3
        P = inRange ? Pc * std::exp(Series({{-6.6722, 1}, {-9.6203, 2}, {16.201, 3}, {-55.553, 4}}, tau))
                    : Exponential(8.4513, 2271.3, 73160, T);
        break;
    case 5:  // H2
        if (T >= Ttr) P = std::exp((4.9017 - 167.65 / T) + 441.17 / (T * T));
        break;
    case 6:  // O2
        P = inRange ? Pc * std::exp(Series({{-6.043938, 1}, {1.175627, 1.5}, {-0.994086, 3},
                                            {-3.456781, 7}, {3.361499, 9}},
                                           tau) * Tc / T)
                    : Exponential(6.75, 773.12, 3879.5, T);
        break;
    case 7:  // CO: series in the reduced temperature, in bar
        if (inRange) {
            const double Tr = 1.0 - tau;
            double S = -7.461267899 / Tr;
            S = S + 16.516128685;
            S = S + -12.217914523 * Tr;
            S = S + 9.048182735 * std::pow(Tr, 2.0);
            S = S + -2.331639377 * std::pow(Tr, 3.0);
            S = S + 0.892713142 * std::pow(1.0 - Tr, 1.25);
            P = std::exp(S) / 10.0;
        } else {
            P = Exponential(6.5881, 690.21, 2875.4, T);
        }
        break;
    case 9:  // CH4
        P = inRange ? Pc * std::exp(Series({{-6.036219, 1}, {1.409353, 1.5}, {-0.4945199, 2}, {-1.443048, 4.5}},
                                           tau) * Tc / T)
                    : Decadic(3.2462, 492.3749, T);
        break;
    case 10:  // C2H6
        if (inRange) {
            const double S = Series({{1.532027, 1}, {14.78068, 1.9}, {-13.43179, 2}, {4.704891, 3}}, tau,
                                    (-7.955315 * tau) / (1.0 - tau));
            P = Pc * std::exp(S);
        } else {
            P = Decadic(3.43391, 838.52005, T);
        }
        break;
    default:  // Ar and the alkanes from C3H8 on
        P = TripleToCriticalLine(Ttr, Tc, Pc, T);
        break;
    }
    return P;
}

}  // namespace Globals
