#include "app/Start1Window.h"

#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start1aWindow.h"

namespace {

// The two works that introduced the equation of state and first applied it.
const char* const kLiterature =
    "D.-Y. Peng, D. B. Robinson: A New Two-Constant Equation of State, "
    "Ind. Eng. Chem. Fundam. 15 (1976) 59\u201364.\n"
    "\n"
    "D. B. Robinson, D.-Y. Peng, H.-J. Ng: Applications of the Peng-Robinson Equation of State, "
    "in: Phase Equilibria and Fluid Properties in the Chemical Industry, ACS Symposium Series 60, "
    "Washington, D.C. (1977) 200\u2013220.\n";

}  // namespace

Start1Window::Start1Window() : Window({.title = "Start", .width = 540, .height = 595})
{
    using namespace PictureCatalogue;
    Build({
        StaticText("StaticText1", "Software Package Quandor, v.2", 155, 155, 255, 25).Size(18).Centred(),
        StaticText("StaticText2", "Tirvel PR", 220, 120, 100, 30).Size(24).Centred(),
        StaticText("StaticText3", kLiterature, 20, 200, 500, 99).Size(12).MultiLine(),
        PushButton("continue1", "continue", 445, 550, 75, 25).Size(12).Default(),
        ImageWell("ImageWell2", 1, 1, 368, 87).Picture(Logo10),
        Line("Line1", 0, 90, 540, 90),
        StaticText("StaticText19", "Equation:", 20, 310, 80, 20).Size(12),
        StaticText("StaticText20", "Fluid system:", 20, 500, 96, 20).Size(12),
        Canvas("Canvas1", 120, 310, 268, 50).Picture(EoS_268),
        Canvas("Canvas2", 120, 370, 228, 60).Picture(aT_228),
        Canvas("Canvas3", 120, 450, 293, 20).Picture(kappa_293),
        Canvas("Canvas4", 120, 500, 354, 50).Picture(gas_354),
    });
    OnAction("continue1", &Start1Window::continue1_Action);
}

void Start1Window::continue1_Action() { Instance<Start1aWindow>()->Show(); }
