#include "app/Start1aWindow.h"

#include "app/PictureCatalogue.h"
#include "app/Registry.h"
#include "app/Start2Window.h"

namespace {

// Where the binary interaction parameters k_ij come from.
const char* const kInteractionSource =
    "Binary interaction parameters:\n"
    "\n"
    "A data compilation of vapour-liquid equilibria for mixtures of low-boiling substances, "
    "part 1: binary systems (chemistry data series, 1986)\n";

}  // namespace

Start1aWindow::Start1aWindow()
    : Window({.title = "van der Waals constants a and b", .width = 520, .height = 410})
{
    using namespace PictureCatalogue;
    // a in the left column, b in the right; the mixture picture of b is made
    // before that of a.
    Build({
        PushButton("PushButton1", "Continue", 410, 360, 75, 25).Size(12).Default(),
        StaticText("StaticText3", "Pure gases: a and b parameter are obtained from critical point conditions",
                   20, 20, 450, 20).Size(12).MultiLine(),
        StaticText("StaticText5", kInteractionSource, 20, 280, 480, 80).Size(12).MultiLine(),
        StaticText("StaticText6", "geometric average\nwith random mixing rule", 50, 130, 160, 33).Size(12)
            .MultiLine(),
        StaticText("StaticText8", "arithmetic average", 300, 130, 137, 20).Size(12).MultiLine(),
        Canvas("Canvas1", 50, 65, 186, 50).Picture(Acrit_186),
        Canvas("Canvas2", 300, 65, 168, 45).Picture(Bcrit_168),
        Canvas("Canvas3", 300, 170, 121, 45).Picture(Bmix_121),
        Canvas("Canvas4", 50, 170, 155, 45).Picture(Amix_155),
        Canvas("Canvas5", 50, 230, 153, 30).Picture(Aij_153),
    });
    OnAction("PushButton1", &Start1aWindow::PushButton1_Action);
}

void Start1aWindow::PushButton1_Action() { Instance<Start2Window>()->Show(); }
