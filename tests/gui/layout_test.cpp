// Every window of the program as laid out: its title and content size, and
// every control of its table where the table puts it, with its text, font,
// picture and container, and its text inside it.
#include <gtest/gtest.h>

#include "app/Start1Window.h"
#include "app/Start1aWindow.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/LayoutChecks.h"
#include "support/WindowTesting.h"
#include "windows/critical/CriticalPointWindow.h"
#include "windows/critical/Explain.h"
#include "windows/critical/MathAnal.h"
#include "windows/critical/SpinodalWindow.h"
#include "windows/equilibrium/BubbleDewPoint.h"
#include "windows/equilibrium/LiquidVapourEq.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/thermo/EnergyWindow.h"
#include "windows/thermo/EnthalpyWindow.h"
#include "windows/thermo/EntropyWindow.h"
#include "windows/thermo/GibbsWindow.h"
#include "windows/thermo/HelmholtzWindow.h"
#include "windows/volumetric/Isochore.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"
#include "windows/volumetric/VolumeWindow.h"

using testing_support::kInkOfLastLine;
using testing_support::kNoAllowance;
using testing_support::kResultsAtOpening;
using testing_support::WindowLayout;
using testing_support::WindowTest;

namespace {

const WindowLayout kWindows[] = {
    {"Start1Window", Accessor<Start1Window>, "Start", {540, 595}, 12},
    {"Start1aWindow", Accessor<Start1aWindow>, "van der Waals constants a and b", {520, 410}, 10},
    {"Start2Window", Accessor<Start2Window>, "Fluid", {545, 585}, 52},
    {"Start3Window", Accessor<Start3Window>, "Procedures", {300, 570}, 17},
    {"PressureWindow", Accessor<PressureWindow>, "Pressures", {470, 290}, 17},
    // The isochore window shows the shared molar volume and its density on every activation.
    {"Isochore", Accessor<Isochore>, "Isochore", {300, 480}, 21, kResultsAtOpening},
    {"TemperatureWindow", Accessor<TemperatureWindow>, "Temperatures", {470, 270}, 16},
    {"VolumeWindow", Accessor<VolumeWindow>, "Molar Volumes", {460, 470}, 32},
    {"FugacityWindow", Accessor<FugacityWindow>, "Fugacities", {460, 590}, 26},
    // Return calculates; the standard-state box keeps its own default "continue".
    {"ActivityWindow", Accessor<ActivityWindow>, "Activities", {480, 700}, 39, kNoAllowance, "calculate"},
    {"EntropyWindow", Accessor<EntropyWindow>, "Entropy", {455, 650}, 37},
    {"HelmholtzWindow", Accessor<HelmholtzWindow>, "Helmholtz Energy", {460, 650}, 38},
    {"EnergyWindow", Accessor<EnergyWindow>, "Internal Energy", {455, 650}, 38},
    {"EnthalpyWindow", Accessor<EnthalpyWindow>, "Enthalpy", {455, 620}, 38},
    {"GibbsWindow", Accessor<GibbsWindow>, "Gibbs Free Energy", {470, 610}, 38},
    {"ChemPotWindow", Accessor<ChemPotWindow>, "Chemical Potentials", {450, 715}, 30},
    {"BubbleDewPoint", Accessor<BubbleDewPoint>, "Bubble-Dew point", {635, 700}, 49},
    {"LiquidVapourEq", Accessor<LiquidVapourEq>, "Liquid-Vapour Equilibrium", {615, 700}, 49},
    // "Spinodal\ndefinition": the line box of its descender-free last line ends below the label.
    {"SpinodalWindow", Accessor<SpinodalWindow>, "Untitled", {460, 510}, 25, kInkOfLastLine},
    // The pseudo-critical block shows its values, or "no solution", on every activation.
    {"CriticalPointWindow", Accessor<CriticalPointWindow>, "Critical Point", {450, 670}, 42, kResultsAtOpening},
    {"MathAnal", Accessor<MathAnal>, "Mathematical Analysis", {460, 315}, 4},
    {"Explain", Accessor<Explain>, "Explanation", {500, 710}, 14},
};

using Layout = WindowTest;

TEST_F(Layout, EveryControlOfEveryWindowStandsAsItsTableSaysWithItsTextInside)
{
    for (const WindowLayout& w : kWindows) testing_support::ExpectLayout(w);
}

}  // namespace
