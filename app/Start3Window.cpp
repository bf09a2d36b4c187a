#include "app/Start3Window.h"

#include "app/Procedures.h"

namespace {

Control ProcedureRadio(const char* name, const char* caption, int top, int width)
{
    return RadioButton(name, caption, 40, top, width, 20).Size(14).Set("procedures");
}

}  // namespace

Start3Window::Start3Window() : Window({.title = "Procedures", .width = 300, .height = 570})
{
    // Created in this order: the critical point and the spinodal come last,
    // whatever their places on the screen.
    Build({
        StaticText("StaticText1", "Calculation procedure", 20, 20, 200, 22).Size(18),
        PushButton("PushButton1", "continue", 205, 525, 75, 25).Size(12).Default(),
        ProcedureRadio("MolarVolumes", "Molar Volumes", 60, 130),
        ProcedureRadio("Pressures", "Pressures", 90, 100),
        ProcedureRadio("Temperatures", "Temperatures", 120, 125),
        ProcedureRadio("Fugacities", "Fugacities", 148, 100),
        ProcedureRadio("Activities", "Activities", 180, 90),
        ProcedureRadio("Homogenisation", "Homogenization", 210, 145),
        ProcedureRadio("LiquidVapour", "Liquid-Vapour equilibria", 240, 200),
        ProcedureRadio("InternalEnergy", "Relative internal energy (U)", 330, 210),
        ProcedureRadio("Enthalpy", "Relative enthalpy (H)", 360, 170),
        ProcedureRadio("Entropy", "Entropy (S)", 390, 105),
        ProcedureRadio("HelmholtzEnergy", "Relative Helmholtz energy (A)", 420, 230),
        ProcedureRadio("GibbsEnergy", "Relative Gibbs energy (G)", 450, 230),
        ProcedureRadio("ChemicalPotentials", "Chemical potentials", 480, 160),
        ProcedureRadio("CriticalPoint", "Critical Point", 300, 115),
        ProcedureRadio("Spinodal", "Spinodal", 270, 90),
    });
    OnAction("PushButton1", &Start3Window::PushButton1_Action);
}

void Start3Window::PushButton1_Action()
{
    // Every row is tested; with one set, at most one is on.
    for (const Procedure& procedure : Procedures()) {
        if (IsOn(procedure.radio)) procedure.window()->Show();
    }
}
