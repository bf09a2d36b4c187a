#pragma once
// The family of state-function windows: entropy, Helmholtz energy, internal
// energy, enthalpy and Gibbs energy of the mixture at a chosen root of the
// cubic, as total, ideal part and excess part. The five windows are one
// design; a row of the member table (ThermoFunctionWindow.cpp) gives each its
// title, size, heading, picture, captions, unit, the names of the controls
// that differ, the places of its blocks and its state function:
//
//   Result  cm³/mol   the chosen root ("no solution" when it is no state)
//   Result1           total X = F(fraction, TempKelvin, V)
//   Result2           ideal part X − E ("no solution" when a species present
//   Result3           excess part E     has no state of its own at (T, P))
//
// with E = Excess(kind, fraction, TempKelvin, PresMPa, X).

#include "windows/thermo/ThermoRootsWindow.h"

class ThermoFunctionWindow : public ThermoRootsWindow {
    Q_OBJECT
public:
    enum class Member { Entropy, Helmholtz, Energy, Enthalpy, Gibbs };

protected:
    explicit ThermoFunctionWindow(Member member);

private:
    void EmptyValues() override;
    bool ShowAt(double V) override;

    int kind_;  ///< the state function, as Excess numbers it
};
