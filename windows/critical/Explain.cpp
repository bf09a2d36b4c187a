#include "windows/critical/Explain.h"

Explain::Explain() : Window({.title = "Explanation", .width = 500, .height = 710})
{
    using namespace PictureCatalogue;
    Build({
        StaticText("StaticText1", "Pseudo-critical Conditions", 20, 20, 230, 25).Size(18),
        StaticText("StaticText2", "Critical temperature is iteratively obtained from:", 30, 290, 300, 20).Size(12),
        StaticText("StaticText3", "The solution of these two equations:", 30, 205, 220, 15).Size(12),
        StaticText("StaticText4", "a and b values for pure gases are obtained from critical properties:", 30, 555,
                   396, 15)
            .Size(12),
        StaticText("StaticText5", "where", 115, 395, 50, 20).Size(12),
        StaticText("StaticText6", "Critical pressure:", 30, 445, 300, 20).Size(12),
        Canvas("Canvas1", 30, 60, 322, 60).Picture(dpdv_322),
        Canvas("Canvas2", 30, 130, 441, 60).Picture(dpdv2_441),
        Canvas("Canvas3", 115, 230, 249, 40).Picture(vc_249),
        Canvas("Canvas4", 115, 315, 204, 70).Picture(Tc_204),
        Canvas("Canvas5", 170, 395, 163, 30).Picture(S_163),
        Canvas("Canvas6", 115, 470, 232, 70).Picture(Pc_232),
        Canvas("Canvas7", 115, 580, 232, 50).Picture(a_232),
        Canvas("Canvas8", 115, 640, 158, 50).Picture(b_158),
    });
}
