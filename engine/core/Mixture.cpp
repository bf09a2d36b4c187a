#include "engine/core/Mixture.h"

#include <cmath>

#include "engine/core/Constants.h"
#include "engine/core/State.h"

namespace Globals {

double PengRobinsonX()
{
    static const double X =
        std::pow(4.0 + std::sqrt(8.0), 1.0 / 3.0) + std::pow(4.0 - std::sqrt(8.0), 1.0 / 3.0);
    return X;
}

double OmegaA()
{
    static const double omegaA = [] {
        const double X = PengRobinsonX();
        const double n = X * X + 4.0 * X + 2.0;
        return n * n * (X * X - 2.0) / (4.0 * X * X * X * X * ((X + 2.0) * (X + 2.0)));
    }();
    return omegaA;
}

double OmegaB()
{
    static const double omegaB = [] {
        const double X = PengRobinsonX();
        return (X * X - 2.0) / (2.0 * X * X * (X + 2.0));
    }();
    return omegaB;
}

namespace {

// κ of the Peng-Robinson temperature function from the acentric factor.
double Kappa(double omega)
{
    return (0.37464 + 1.54226 * omega) - 0.26992 * omega * omega;
}

// Attraction parameter of species i at its critical point [MPa·cm⁶/mol²].
double CriticalAttraction(int i)
{
    return OmegaA() * R * R * Tcrit[i] * Tcrit[i] / Pcrit[i];
}

bool HasCriticalConstants(int i)
{
    return Pcrit[i] > 0.0 && Tcrit[i] > 0.0;
}

}  // namespace

double aMixture(const Composition& x, double T)
{
    double a = 0.0;
    CriticalValues();
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (HasCriticalConstants(i)) {
            // Below 0 K (a start point of the temperature inversion at negative
            // pressure) √(T/Tc) is taken as 0, so a stays finite there.
            const double t = T / Tcrit[i];
            const double s = 1.0 + Kappa(Acentric[i]) * (1.0 - std::sqrt(t < 0.0 ? 0.0 : t));
            ap[i][i] = CriticalAttraction(i) * s * s;
        } else {
            ap[i][i] = 0.0;
        }
    }
    // a_ij = a_ji exactly, so each pair's square root is taken once; on the
    // diagonal √(a_ii·a_ii) is a_ii itself.
    for (int i = 0; i < kSpeciesCount; ++i) {
        for (int j = i + 1; j < kSpeciesCount; ++j) {
            ap[i][j] = (1.0 - kij[i][j]) * std::sqrt(ap[i][i] * ap[j][j]);
            ap[j][i] = ap[i][j];
        }
    }
    for (int i = 0; i < kSpeciesCount; ++i)
        for (int j = 0; j < kSpeciesCount; ++j) a = a + (x[i] * x[j]) * ap[i][j];
    return a;
}

double bMixture(const Composition& x)
{
    CriticalValues();
    for (int i = 0; i < kSpeciesCount; ++i)
        bp[i] = Pcrit[i] > 0.0 ? OmegaB() * R * Tcrit[i] / Pcrit[i] : 0.0;
    double b = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) b = b + x[i] * bp[i];
    return b;
}

double Pressure(const Composition& x, double T, double V)
{
    const double b = bMixture(x);
    if (b < V) {
        const double a = aMixture(x, T);
        return (R * T) / (V - b) - a / (V * (V + b) + b * (V - b));
    }
    return 0.0;
}

double Temperature(const Composition& x, double P, double V, bool* converged)
{
    const double b = bMixture(x);
    const double tA = P * (V - b) / R;
    const double fA = P - Pressure(x, tA, V);
    const double tB = tA + 10.0;
    const double fB = P - Pressure(x, tB, V);

    double tC, fC, tP, fP;
    if (std::fabs(fA) < std::fabs(fB)) {
        tC = tA, fC = fA, tP = tB, fP = fB;
    } else {
        tC = tB, fC = fB, tP = tA, fP = fA;
    }
    double dT = (tC - tP) / 2.0;

    for (int n = 0; n < 500; ++n) {
        if (fC == fP && fC != 0.0) {
            dT = tC == tP ? 2.0 * dT : (tC - tP) / 2.0;
        } else {
            dT = 0.5 * (tP - tC) * fC / (fC - fP);
        }
        tP = tC;
        fP = fC;
        tC = tC + dT;
        if (!(tC > 0.0)) tC = (tC - dT) / 2.0;
        fC = P - Pressure(x, tC, V);
        if (std::fabs(dT) > 1e300) break;
        if (std::fabs(dT / tC) < 1e-12 || fC == 0.0) break;
    }
    // A vanishing step alone proves nothing: below the co-volume the residual is
    // P at every temperature, and at huge pressures T + 10 K rounds back to T.
    // The result is a solution only where the pressure there gives back P, to
    // 1e-9 of the size of the equation's terms.
    if (converged)
        *converged = V > b && std::isfinite(tC) && tC > 0.0 &&
                     std::fabs(fC) <= 1e-9 * (std::fabs(P) + R * tC / (V - b));
    return tC;
}

double dadT(const Composition& x, double T)
{
    SpeciesTable aPrime{};
    CriticalValues();
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (HasCriticalConstants(i)) {
            const double ac = CriticalAttraction(i);
            const double kappa = Kappa(Acentric[i]);
            const double root = std::sqrt(T / Tcrit[i]);
            const double s = 1.0 + kappa * (1.0 - root);
            ap[i][i] = (ac * s) * s;
            // ds/dT = −κ/(2·Tc·√(T/Tc)), so d(a_c·s²)/dT = −a_c·κ·s/(Tc·√(T/Tc)).
            aPrime[i] = (-(ac * kappa) / Tcrit[i]) * s / root;
        } else {
            ap[i][i] = 0.0;
            aPrime[i] = 0.0;
        }
    }
    double sum = 0.0;
    for (int i = 0; i < kSpeciesCount; ++i) {
        if (!(x[i] > 0.0)) continue;
        for (int j = 0; j < kSpeciesCount; ++j) {
            if (!(x[j] > 0.0) || !(ap[i][i] > 0.0) || !(ap[j][j] > 0.0)) continue;
            const double k = InteractionParameter(i, j);
            sum = sum + (x[i] * x[j] * (1.0 - k)) * (ap[i][i] * aPrime[j] + ap[j][j] * aPrime[i]) /
                            (2.0 * std::sqrt(ap[i][i] * ap[j][j]));
        }
    }
    return sum;
}

}  // namespace Globals
