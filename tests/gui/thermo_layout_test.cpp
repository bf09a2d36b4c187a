// The six thermodynamic-function windows as laid out: the places, names and
// texts that distinguish the members, and no result clipped, the longest
// included (the tables themselves are walked in layout_test.cpp).
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

#include "app/Registry.h"
#include "support/EngineFixtures.h"
#include "support/LayoutChecks.h"
#include "support/WindowTesting.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/thermo/EnergyWindow.h"
#include "windows/thermo/EnthalpyWindow.h"
#include "windows/thermo/EntropyWindow.h"
#include "windows/thermo/GibbsWindow.h"
#include "windows/thermo/HelmholtzWindow.h"

using testing_support::Clipped;
using testing_support::InContent;
using testing_support::TextOf;
using testing_support::WindowTest;

namespace {

// One control to check: its object name, its rectangle relative to the content area as InContent
// reports it, and optionally its text.
struct Place {
    const char* name;
    QRect rect;
    // An empty string is not the same as nullptr here: "" means the text is checked and must be
    // empty, as for the result labels and GroupBox1.
    const char* text;  ///< nullptr: not checked here
};

struct Member {
    WindowAccessor open;
    // The entries list the controls whose places or texts differ between the windows; controls
    // that are identical in all six are checked separately in the test body.
    std::vector<Place> places;  ///< what differs between the windows
};

// The trailing newline is part of the prefix, so the first line of each footnote must match this
// text exactly and be followed by more lines.
const char* const kNoteStart = "Standard state conditions: 298.15 K and 0.1 MPa\n";

// The six windows in order: entropy, Helmholtz, internal energy, enthalpy, Gibbs, chemical
// potentials. The last place in each list must be the footnote label, because the test reads the
// footnote through places.back(); that label is StaticText15, StaticText16 or StaticText11
// depending on the window.
std::vector<Member> Members()
{
    return {
        {Accessor<EntropyWindow>,
         {{"StaticText10", {20, 20, 170, 25}, "Maxwell Relations"},
          {"Canvas1", {220, 20, 148, 55}, nullptr},
          {"StaticText12", {240, 85, 130, 10}, nullptr},
          {"calculate", {115, 225, 230, 30}, "calculate molar volume"},
          {"GroupBox1", {365, 155, 70, 54}, ""},
          {"GroupBox2", {100, 275, 260, 110}, "select mathematical solution*"},
          {"Choice1", {113, 330, 20, 20}, ""},
          {"TextChoice2", {138, 355, 200, 20}, ""},
          {"StaticText1", {240, 390, 195, 30}, nullptr},
          {"RoundRectangle1", {20, 435, 415, 155}, nullptr},
          {"StaticText8", {331, 442, 16, 20}, "3"},
          {"EntropyText", {30, 483, 130, 25}, "Entropy"},
          {"StaticText9", {310, 483, 75, 25}, "J /mol·K"},
          {"IdealEntropyText", {30, 518, 130, 25}, "Ideal Entropy"},
          {"Result2", {175, 518, 120, 25}, ""},
          {"ExcessEntropyText", {30, 553, 130, 25}, "Excess Entropy"},
          {"StaticText14", {310, 553, 75, 25}, "J /mol·K"},
          {"StaticText15", {165, 595, 270, 42}, nullptr}}},
        {Accessor<HelmholtzWindow>,
         {{"StaticText10", {20, 20, 160, 25}, "Differential Form"},
          {"Canvas1", {205, 20, 127, 55}, nullptr},
          {"StaticText12", {205, 85, 130, 10}, nullptr},
          {"calculate", {110, 225, 230, 30}, nullptr},
          {"GroupBox2", {95, 275, 260, 110}, nullptr},
          {"StaticText2", {240, 390, 195, 30}, nullptr},
          {"RoundRectangle1", {20, 430, 420, 155}, nullptr},
          {"Result", {235, 438, 120, 25}, ""},
          {"StaticText8", {386, 437, 16, 20}, "3"},
          {"StaticText1", {30, 474, 20, 30}, "∆"},
          {"EntropyText", {55, 478, 160, 25}, "Helmholtz Energy"},
          {"IdealHelmholtzText", {30, 513, 200, 25}, "Ideal Helmholtz Energy"},
          {"Result2", {235, 513, 120, 20}, ""},
          {"StaticText14", {365, 513, 70, 20}, "J /mol"},
          {"Result3", {235, 548, 120, 25}, ""},
          {"StaticText15", {365, 548, 70, 20}, "J /mol"},
          {"ExcessHelmholtzText", {30, 548, 200, 25}, "Excess Helmholtz Energy"},
          {"StaticText16", {170, 590, 270, 42}, nullptr}}},
        {Accessor<EnergyWindow>,
         {{"StaticText10", {20, 20, 155, 25}, "Differential Form"},
          {"Canvas1", {195, 20, 215, 55}, nullptr},
          {"StaticText12", {280, 84, 130, 10}, nullptr},
          {"GroupBox1", {365, 160, 70, 54}, ""},
          {"Celsius", {372, 188, 56, 20}, "in ˚C"},
          {"calculate", {105, 225, 230, 30}, nullptr},
          {"StaticText7", {350, 443, 80, 25}, "cm /mol"},
          {"StaticText1", {30, 479, 20, 30}, "∆"},
          {"IntEnergyText", {55, 483, 140, 25}, "Internal Energy"},
          {"StaticText9", {350, 483, 70, 25}, "J /mol"},
          {"IdealInternalText", {30, 518, 180, 25}, "Ideal Internal Energy"},
          {"ExcessInternalText", {30, 553, 180, 25}, "Excess Internal Energy"},
          {"Result3", {220, 553, 120, 25}, ""},
          {"StaticText15", {170, 595, 270, 42}, nullptr}}},
        {Accessor<EnthalpyWindow>,
         {{"StaticText10", {20, 20, 100, 25}, "Definition"},
          {"Canvas1", {155, 20, 161, 25}, nullptr},
          {"StaticText12", {188, 50, 130, 10}, nullptr},
          {"Pressure", {20, 90, 130, 25}, "Pressure"},
          {"Clear", {380, 90, 50, 20}, "clear"},
          {"dataEntry1", {155, 130, 120, 25}, ""},
          {"calculate", {105, 195, 230, 30}, nullptr},
          {"GroupBox2", {90, 245, 260, 110}, nullptr},
          {"RoundRectangle1", {20, 405, 415, 155}, nullptr},
          {"MolarVolume", {30, 412, 140, 25}, "Molar Volume"},
          {"StaticText1", {30, 448, 20, 30}, "∆"},
          {"EnthalpyText", {55, 452, 100, 25}, "Enthalpy"},
          {"Result1", {190, 452, 120, 25}, ""},
          {"IdealEnthalpyText", {30, 487, 140, 25}, "Ideal Enthalpy"},
          {"StaticText14", {325, 522, 75, 25}, "J /mol"},
          {"StaticText15", {170, 565, 270, 42}, nullptr}}},
        // On the enthalpy window's grid, the picture where the catalogue puts it.
        {Accessor<GibbsWindow>,
         {{"StaticText10", {20, 20, 100, 25}, "Definition"},
          {"Canvas1", {150, 20, 214, 25}, nullptr},
          {"calculate", {105, 195, 230, 30}, nullptr},
          {"GroupBox2", {90, 245, 260, 110}, nullptr},
          {"StaticText1", {30, 448, 20, 30}, "∆"},
          {"GibbsText", {55, 452, 110, 25}, "Gibbs Energy"},
          {"GibbsExcessText", {30, 487, 165, 25}, "Ideal Gibbs Energy"},
          {"GibbsExcessText1", {30, 522, 165, 25}, "Excess Gibbs Energy"},
          {"StaticText2", {240, 360, 195, 30}, nullptr},
          {"StaticText15", {170, 565, 270, 42}, nullptr}}},
        // On the entropy window's grid, the list below a one-row result frame.
        {Accessor<ChemPotWindow>,
         {{"StaticText10", {20, 20, 170, 25}, "Partial Derivative"},
          {"Canvas1", {200, 20, 129, 60}, nullptr},
          {"calculate", {115, 225, 230, 30}, nullptr},
          {"GroupBox2", {100, 275, 260, 110}, nullptr},
          {"StaticText1", {240, 390, 195, 30}, nullptr},
          {"RoundRectangle1", {20, 435, 410, 40}, nullptr},
          {"Result", {175, 443, 120, 25}, ""},
          {"GroupBox3", {20, 485, 410, 180}, "Chemical Potentials"},
          {"ListBox1", {30, 515, 390, 140}, nullptr},
          {"StaticText11", {165, 670, 270, 42}, nullptr}}},
    };
}

// Clears the field first so that the typed keys replace the old text instead of being added to it.
// keyClicks then sends one key event per character, as a user's typing would.
void Type(Window* window, const char* field, const char* text)
{
    window->Field(field)->clear();
    QTest::keyClicks(window->Field(field), QString::fromUtf8(text));
}

using ThermoLayout = WindowTest;

}  // namespace

TEST_F(ThermoLayout, EachMemberStandsWhereItsWindowPutsIt)
{
    for (const Member& w : Members()) {
        // w.open() returns the single instance, so the windows built here are the same objects
        // that the final cross-window comparisons read through Instance.
        Window* window = w.open();
        SCOPED_TRACE(window->metaObject()->className());
        // Shown before measuring, so each rectangle is the one the displayed window uses.
        window->Show();

        for (const Place& place : w.places) {
            SCOPED_TRACE(place.name);
            QWidget* control = window->Find<QWidget>(place.name);
            // For example, EntropyWindow's calculate button must sit at x 115, y 225 in its
            // content area, and be 230 wide and 30 high.
            EXPECT_EQ(InContent(*window, control), place.rect);
            // Entries with a null text are checked for place only.
            if (place.text) {
                EXPECT_EQ(TextOf(control), QString::fromUtf8(place.text));
            }
        }
        // Shared by all six: the notes, the footnote, the unit of row 0.
        const QString note = window->Text(w.places.back().name);
        EXPECT_TRUE(note.startsWith(QString::fromUtf8(kNoteStart)));
        // Splitting on '\n' must give exactly three lines: the standard-state line, the ideal-gas
        // line and the data-source line. A fourth line or a trailing newline would fail this
        // check.
        EXPECT_EQ(note.split('\n').size(), 3);
        EXPECT_TRUE(note.split('\n')[1] == "Ideal Gas Mixture between 298.15 and T (at 0.1 MPa)");
        EXPECT_TRUE(note.split('\n')[2].startsWith("Thermodynamic data: "));
        // Only the start and end of the reference are pinned, so the names in the middle may
        // differ between windows.
        EXPECT_TRUE(window->Text("StaticText12").startsWith("see ") &&
                    window->Text("StaticText12").endsWith(" et al. (1986)"));
        // These names exist in every window, whether or not its place list mentions them, and
        // Kelvin starts as the selected unit.
        EXPECT_EQ(window->Text("StaticText7"), "cm /mol");
        EXPECT_EQ(window->Text("Kelvin"), "in K");
        EXPECT_EQ(window->Text("StaticText3"), "Kelvin");
        EXPECT_TRUE(window->IsOn("Kelvin"));
    }
    // The standard-state note and the reference read alike in every window.
    EXPECT_EQ(Instance<EntropyWindow>()->Text("StaticText15"), Instance<HelmholtzWindow>()->Text("StaticText16"));
    EXPECT_EQ(Instance<GibbsWindow>()->Text("StaticText15"), Instance<ChemPotWindow>()->Text("StaticText11"));
    EXPECT_EQ(Instance<EnergyWindow>()->Text("StaticText12"), Instance<ChemPotWindow>()->Text("StaticText12"));
}

TEST_F(ThermoLayout, LongestResultsAndRootsFitTheirLabels)
{
    // Long negative energies, small excess parts and a complex pair: each
    // result and root text inside its label, "·i" included.
    const struct {
        // Assigned straight to Globals::fraction below, with no composition window involved.
        Globals::Composition x;
        const char *P, *T;
        // Whether the third root text ends in "·i", which the test expects only for these states.
        bool complexPair;
    } states[] = {
        {fixtures::Mix({{fixtures::N2, 0.79}, {fixtures::O2, 0.21}}), "5", "300", true},
        {fixtures::AllSpecies(), "2", "190", false},
        {fixtures::Mix({{fixtures::CH4, 0.999999}, {fixtures::C2H6, 0.000001}}), "0.1", "300", true},
    };
    for (const auto& s : states) {
        Globals::fraction = s.x;
        for (WindowAccessor open : {Accessor<EntropyWindow>, Accessor<HelmholtzWindow>, Accessor<EnergyWindow>,
                                    Accessor<EnthalpyWindow>, Accessor<GibbsWindow>, Accessor<ChemPotWindow>}) {
            Window* window = open();
            SCOPED_TRACE(window->metaObject()->className());
            // dataEntry takes the pressure and dataEntry1 the temperature, both typed as text.
            Type(window, "dataEntry", s.P);
            Type(window, "dataEntry1", s.T);
            window->Button("calculate")->click();
            // All three root labels are measured after calculate and before any root is chosen.
            for (const char* text : {"TextChoice0", "TextChoice1", "TextChoice2"}) {
                // Clipped returning an empty result means the whole text fits its label; on
                // failure the text is printed so the overflowing value can be seen.
                EXPECT_TRUE(Clipped(window->Label(text)).isEmpty()) << window->Text(text).toStdString();
            }
            EXPECT_EQ(window->Text("TextChoice2").endsWith(QString::fromUtf8("·i")), s.complexPair);
            for (const char* choice : {"Choice0", "Choice1", "Choice2"}) {
                // Each root choice fills the results again, so clipping is checked once per
                // choice, for all three roots.
                window->Radio(choice)->click();
                for (const char* result : {"Result", "Result1", "Result2", "Result3"}) {
                    // findChild returns null for a name the window does not have, so only the
                    // result labels that exist are measured.
                    if (window->findChild<QLabel*>(result)) {
                        EXPECT_TRUE(Clipped(window->Label(result)).isEmpty()) << window->Text(result).toStdString();
                    }
                }
            }
        }
    }
}
