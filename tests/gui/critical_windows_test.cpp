// The spinodal, critical-point, analysis and explanation windows as a user
// works them: type, press Return or the buttons, read the labels, and compare
// with the engine.
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/NumberText.h"
#include "app/Registry.h"
#include "support/CriticalOracle.h"
#include "support/EngineFixtures.h"
#include "support/WindowTesting.h"
#include "windows/critical/CriticalPointWindow.h"
#include "windows/critical/Explain.h"
#include "windows/critical/MathAnal.h"
#include "windows/critical/SpinodalWindow.h"

using testing_support::CloseByUser;
using testing_support::VisibleWindows;
using testing_support::WindowTest;

namespace {

constexpr int CO2 = 1, CH4 = 9, C2H6 = 10;

Globals::Composition Mix(std::initializer_list<std::pair<int, double>> parts)
{
    Globals::Composition x{};
    for (auto [i, v] : parts) x[i] = v;
    return x;
}

/// Replaces the text of a field by typing, one key at a time.
void Type(Window* window, const char* field, const char* text)
{
    QLineEdit* edit = window->Field(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

void Return(Window* window, const char* field) { QTest::keyClick(window->Field(field), Qt::Key_Return); }

void Press(Window* window, const char* button) { QTest::mouseClick(window->Button(button), Qt::LeftButton); }

void Click(Window* window, const char* radio) { QTest::mouseClick(window->Radio(radio), Qt::LeftButton); }

double Shown(Window* window, const char* label) { return ReadNumber(window->Text(label).toStdString()); }

/// A number shown in a label: the value to the digits that fit, at least 7
/// significant ones in these labels, and never "nan" or "inf".
void ExpectShows(Window* window, const char* label, double value)
{
    SCOPED_TRACE(label);
    const QString text = window->Text(label);
    EXPECT_FALSE(text.contains(QLatin1String("nan")) || text.contains(QLatin1String("inf"))) << text.toStdString();
    EXPECT_NEAR(Shown(window, label), value, 1e-7 * std::fabs(value) + 1e-12) << text.toStdString();
}

/// The critical-point window for the composition x, as after the user has
/// left it and come back: its activation writes the guesses of x.
CriticalPointWindow* CriticalPointWindowFor(const Globals::Composition& x)
{
    Globals::fraction = x;
    Instance<Explain>()->Show();
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    return w;
}

int CountOf(const char* title)
{
    int n = 0;
    for (Window* w : VisibleWindows())
        if (w->windowTitle() == QString::fromUtf8(title)) ++n;
    return n;
}

using CriticalWindows = WindowTest;

}  // namespace

TEST_F(CriticalWindows, SpinodalFromATypedVolume)
{
    Globals::fraction = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    SpinodalWindow* w = Instance<SpinodalWindow>();
    w->Show();
    EXPECT_EQ(w->windowTitle(), "Untitled");
    // Before any calculation here the unit pair shows the temperature that
    // another window stored.
    Globals::TempKelvin = 298.15;
    Click(w, "Celsius");
    ExpectShows(w, "ResultT", 25.0);
    Click(w, "Kelvin");
    ExpectShows(w, "ResultT", 298.15);

    Type(w, "dataEntry", "100");
    Return(w, "dataEntry");
    const double T = Globals::SpinodalTemperature(Globals::fraction, 100.0, Globals::kSpinodalWindowStarts);
    ASSERT_GT(T, 0.1);
    ExpectShows(w, "ResultT", T);
    ExpectShows(w, "ResultP", Globals::Pressure(Globals::fraction, T, 100.0));
    EXPECT_EQ(Globals::TempKelvin, T);
    EXPECT_EQ(Globals::PresMPa, Globals::Pressure(Globals::fraction, T, 100.0));
    EXPECT_EQ(w->Text("StaticText4"), "Kelvin");

    Click(w, "Celsius");
    EXPECT_EQ(w->Text("StaticText4"), "˚Celsius");
    ExpectShows(w, "ResultT", T - 273.15);
    Click(w, "Kelvin");
    EXPECT_EQ(w->Text("StaticText4"), "Kelvin");
    ExpectShows(w, "ResultT", T);

    // A calculation while "in ˚C" is selected comes back in kelvin.
    Click(w, "Celsius");
    Press(w, "calculate");
    EXPECT_TRUE(w->IsOn("Kelvin"));
    EXPECT_EQ(w->Text("StaticText4"), "Kelvin");
    ExpectShows(w, "ResultT", T);

    Press(w, "Clear");
    EXPECT_EQ(w->Text("dataEntry"), "");
    EXPECT_EQ(w->Text("ResultT"), "");
    EXPECT_EQ(w->Text("ResultP"), "");
    EXPECT_EQ(w->Text("StaticText4"), "Kelvin");
    Click(w, "Celsius");
    ExpectShows(w, "ResultT", T - 273.15);
}

TEST_F(CriticalWindows, SpinodalVolumesThatAreNoState)
{
    struct Case {
        const char* name;
        Globals::Composition x;
        std::string typed;
    };
    // 17 digits read back as the same double.
    const auto nearCoVolume = [](const Globals::Composition& x, double above) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", Globals::bMixture(x) * (1.0 + above));
        return std::string(text);
    };
    const Globals::Composition half = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    const std::vector<Case> cases = {
        {"empty field", Mix({{CH4, 1.0}}), ""},
        {"text", Mix({{CH4, 1.0}}), "abc"},
        {"negative", Mix({{CH4, 1.0}}), "-5"},
        {"at or below b", Mix({{CH4, 1.0}}), "26"},
        {"beyond the double range", Mix({{CH4, 1.0}}), "1e400"},
        {"spinodal below 0.1 K", Mix({{CH4, 1.0}}), "1e9"},
        {"mixture below b", Mix({{CO2, 0.5}, {CH4, 0.5}}), "10"},
        {"no species", Globals::Composition{}, "100"},
        // The Hessian determinant is rounding there at every temperature.
        {"1e-15·b above the co-volume", half, nearCoVolume(half, 1e-15)},
        {"1e-14·b above the co-volume", half, nearCoVolume(half, 1e-14)},
    };
    SpinodalWindow* w = Instance<SpinodalWindow>();
    w->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::fraction = c.x;
        // An earlier result must not stand as the new one.
        Globals::fraction = Mix({{CH4, 1.0}});
        Type(w, "dataEntry", "100");
        Return(w, "dataEntry");
        ASSERT_NE(w->Text("ResultT"), "no soluton");
        Globals::fraction = c.x;
        Globals::PresMPa = 7.5;
        Click(w, "Celsius");
        Type(w, "dataEntry", c.typed.c_str());
        Return(w, "dataEntry");
        EXPECT_EQ(w->Text("ResultT"), "no soluton");
        EXPECT_EQ(w->Text("ResultP"), "no solution");
        EXPECT_EQ(Globals::TempKelvin, 0.0);
        EXPECT_EQ(Globals::PresMPa, 7.5);
        EXPECT_TRUE(w->IsOn("Kelvin"));
        EXPECT_EQ(w->Text("StaticText4"), "Kelvin");
    }
    // After a failure neither unit turns the 0 K left behind into a
    // temperature (−273.15 ˚C); "clear" then leaves nothing to convert.
    Click(w, "Celsius");
    EXPECT_EQ(w->Text("StaticText4"), "˚Celsius");
    EXPECT_EQ(w->Text("ResultT"), "no soluton");
    Click(w, "Kelvin");
    EXPECT_EQ(w->Text("ResultT"), "no soluton");
    EXPECT_EQ(w->Text("ResultP"), "no solution");
    Press(w, "Clear");
    Click(w, "Celsius");
    EXPECT_EQ(w->Text("ResultT"), "");
    // A temperature that another window stores since is shown.
    Globals::TempKelvin = 298.15;
    Click(w, "Kelvin");
    ExpectShows(w, "ResultT", 298.15);
    Click(w, "Celsius");
    ExpectShows(w, "ResultT", 25.0);
    EXPECT_EQ(w->Text("ResultP"), "");
}

TEST_F(CriticalWindows, CriticalPointFromThePseudoCriticalGuesses)
{
    Globals::fraction = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    EXPECT_EQ(w->windowTitle(), "Critical Point");

    const Globals::PseudoCriticalPoint pc = Globals::PseudoCriticalConditions(Globals::fraction);
    ExpectShows(w, "ResultPseudoV", pc.Vpc);
    ExpectShows(w, "ResultPseudoT", pc.Tpc);
    ExpectShows(w, "ResultPseudoP", pc.Ppc);
    ExpectShows(w, "dataEntry1", pc.FirstGuess1());
    ExpectShows(w, "dataEntry2", pc.FirstGuess2());

    // Before any calculation here the unit pair shows the temperature that
    // another window stored.
    Globals::TempKelvin = 298.15;
    Click(w, "Celsius");
    EXPECT_EQ(w->Text("StaticText8"), "˚Celsius");
    ExpectShows(w, "ResultT", 25.0);
    Return(w, "dataEntry2");
    const Globals::CriticalPoint cp = Globals::CriticalPointSearch(
        Globals::fraction, Shown(w, "ResultPseudoV"), Shown(w, "dataEntry1"), Shown(w, "dataEntry2"));
    ASSERT_TRUE(cp.converged);
    EXPECT_EQ(w->Text("StaticText8"), "Kelvin");
    EXPECT_TRUE(w->IsOn("Kelvin"));
    ExpectShows(w, "ResultT", cp.T);
    ExpectShows(w, "ResultV", cp.V);
    ExpectShows(w, "ResultP", Globals::Pressure(Globals::fraction, cp.T, cp.V));
    EXPECT_EQ(Globals::TempKelvin, cp.T);
    EXPECT_EQ(Globals::PresMPa, Globals::Pressure(Globals::fraction, cp.T, cp.V));

    // Typed guesses are lost when the window is left and activated again.
    Type(w, "dataEntry1", "120");
    Type(w, "dataEntry2", "120");
    Press(w, "Analysis");
    w->Show();
    ExpectShows(w, "dataEntry1", pc.FirstGuess1());
    ExpectShows(w, "dataEntry2", pc.FirstGuess2());

    // The analysis leaves the shared temperature and pressure alone.
    MathAnal* table = Instance<MathAnal>();
    table->Show();
    Press(table, "calculate");
    EXPECT_EQ(Globals::TempKelvin, cp.T);
    w->Show();
    Click(w, "Celsius");
    ExpectShows(w, "ResultT", cp.T - 273.15);
}

TEST_F(CriticalWindows, CriticalPointsShownAreCriticalPoints)
{
    // From the window's own guesses the secant lands where the critical
    // determinant vanishes without a critical point (275.53 K at 70.65
    // cm³/mol, and 340.80 K at 76.80): the window shows the point itself.
    // Water, argon and i-pentane have none along their spinodal.
    // Equal first guesses give the secant no slope; the point is then
    // sought along the spinodal.
    struct Case {
        const char* name;
        Globals::Composition x;
        double T, V, P;  // 0: "no solution"
        const char *V1, *V2;  // typed first guesses; nullptr: the window's own
    };
    const Globals::Composition methanePentane = Mix({{CH4, 0.5}, {15, 0.5}});
    const std::vector<Case> cases = {
        {"CO2 0.9 + C3H8 0.1", Mix({{CO2, 0.9}, {11, 0.1}}), 304.486, 118.201, 6.7984, nullptr, nullptr},
        {"H2S 0.915 + i-C4H10 0.085", Mix({{3, 0.915}, {12, 0.085}}), 373.234, 124.412, 8.0208, nullptr, nullptr},
        {"H2O 0.164 + Ar 0.63469 + i-C5H12 0.20131", Mix({{0, 0.164}, {8, 0.63469}, {14, 0.20131}}), 0, 0, 0,
         nullptr, nullptr},
        {"CH4 0.5 + n-C5H12 0.5 from 150 and 200", methanePentane, 420.283, 188.188, 10.3438, "150", "200"},
        {"CH4 0.5 + n-C5H12 0.5 from 188 twice", methanePentane, 420.283, 188.188, 10.3438, "188", "188"},
        {"CH4 0.5 + n-C5H12 0.5 from 100 twice", methanePentane, 420.283, 188.188, 10.3438, "100", "100"},
        // Twenty traces carry the Hessian's determinant past the double
        // range (Π R·T/x_i); the point stays the pure fluid's.
        {"H2O with 1e-12 of every other species", fixtures::WithEveryTrace(fixtures::H2O, 1), 647.130, 74.9937, 22.0550,
         nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CriticalPointWindow* w = CriticalPointWindowFor(c.x);
        if (c.V1) {
            Type(w, "dataEntry1", c.V1);
            Type(w, "dataEntry2", c.V2);
        }
        Press(w, "calculate");
        if (c.T > 0.0) {
            EXPECT_NEAR(Shown(w, "ResultT"), c.T, 5e-4);
            EXPECT_NEAR(Shown(w, "ResultV"), c.V, 5e-4);
            EXPECT_NEAR(Shown(w, "ResultP"), c.P, 5e-5);
        } else {
            for (const char* label : {"ResultT", "ResultV", "ResultP"}) EXPECT_EQ(w->Text(label), "no solution");
        }
    }
}

TEST_F(CriticalWindows, NearlyPureFluidsShowTheirCriticalPoint)
{
    // The fluids whose critical determinant changes sign twice between the
    // spinodal route's first samples (EngineFixtures.h): the secant from the
    // window's own guesses fails, and the route along the spinodal finds
    // the point.
    for (const fixtures::NamedFluid& c : fixtures::NearlyPureFluids()) {
        SCOPED_TRACE(c.name);
        CriticalPointWindow* w = CriticalPointWindowFor(c.x);
        Press(w, "calculate");
        const std::vector<critical_oracle::CriticalPoint> points = critical_oracle::CriticalPoints(c.x);
        ASSERT_EQ(points.size(), 1u);
        const critical_oracle::CriticalPoint& p = points[0];
        const Globals::CriticalPoint cp = Globals::CriticalPointSearch(
            c.x, Shown(w, "ResultPseudoV"), Shown(w, "dataEntry1"), Shown(w, "dataEntry2"));
        ASSERT_TRUE(cp.converged);
        EXPECT_NEAR(cp.V, p.V, 1e-6 * p.V);
        EXPECT_NEAR(cp.T, p.T, 1e-8 * p.T);
        ExpectShows(w, "ResultV", cp.V);
        ExpectShows(w, "ResultT", cp.T);
        ExpectShows(w, "ResultP", Globals::Pressure(c.x, cp.T, cp.V));
        // The labels hold some eleven digits: the tests' own critical point.
        EXPECT_NEAR(Shown(w, "ResultV"), p.V, 1e-6 * p.V);
        EXPECT_NEAR(Shown(w, "ResultT"), p.T, 1e-8 * p.T);
        EXPECT_NEAR(Shown(w, "ResultP"), p.P, 1e-6 * p.P);
    }
}

TEST_F(CriticalWindows, CriticalPointOfAPureFluidIgnoresTheGuesses)
{
    Globals::fraction = Mix({{CH4, 1.0}});
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    Type(w, "dataEntry1", "");
    Type(w, "dataEntry2", "");
    Press(w, "calculate");
    ExpectShows(w, "ResultV", Shown(w, "ResultPseudoV"));
    ExpectShows(w, "ResultT",
                Globals::SpinodalTemperature(Globals::fraction, Shown(w, "ResultPseudoV"), Globals::kCriticalStarts));
    EXPECT_NEAR(Shown(w, "ResultT"), 190.56, 0.01);
}

TEST_F(CriticalWindows, FirstGuessesThatGiveNoSearch)
{
    const Globals::Composition x = Mix({{CH4, 0.5}, {C2H6, 0.5}});
    Globals::fraction = x;
    const Globals::PseudoCriticalPoint pc = Globals::PseudoCriticalConditions(x);
    const Globals::CriticalPoint truth =
        Globals::CriticalPointSearch(x, pc.Vpc, pc.FirstGuess1(), pc.FirstGuess2());
    ASSERT_TRUE(truth.converged);
    struct Case {
        const char* name;
        const char* V1;
        const char* V2;
        bool found;
    };
    const std::vector<Case> cases = {
        {"both empty", "", "", false},
        {"equal", "120", "120", true},
        {"both at or below b", "20", "10", false},
        {"one negative", "-5", "120", true},
        {"one beyond the double range", "120", "1e400", true},
    };
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->Show();
        Press(w, "calculate");  // from the default guesses first: a result stands
        ASSERT_NE(w->Text("ResultT"), "no solution");
        Type(w, "dataEntry1", c.V1);
        Type(w, "dataEntry2", c.V2);
        Return(w, "dataEntry1");
        if (c.found) {
            EXPECT_NEAR(Shown(w, "ResultT"), truth.T, 1e-6 * truth.T);
            EXPECT_NEAR(Shown(w, "ResultV"), truth.V, 1e-6 * truth.V);
        } else {
            for (const char* label : {"ResultT", "ResultV", "ResultP"}) EXPECT_EQ(w->Text(label), "no solution");
            EXPECT_EQ(Globals::TempKelvin, 0.0);
            EXPECT_EQ(Globals::PresMPa, 0.0);
            // The 0 K a failed search leaves is no temperature in either unit.
            Click(w, "Celsius");
            EXPECT_EQ(w->Text("StaticText8"), "˚Celsius");
            EXPECT_EQ(w->Text("ResultT"), "no solution");
            Click(w, "Kelvin");
            EXPECT_EQ(w->Text("ResultT"), "no solution");
            EXPECT_EQ(w->Text("ResultV"), "no solution");
        }
    }
}

TEST_F(CriticalWindows, NoSpeciesNoPseudoCriticalPoint)
{
    Globals::fraction = Globals::Composition{};
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    for (const char* label : {"ResultPseudoV", "ResultPseudoT", "ResultPseudoP"})
        EXPECT_EQ(w->Text(label), "no solution");
    EXPECT_EQ(w->Text("dataEntry1"), "");
    EXPECT_EQ(w->Text("dataEntry2"), "");
    Press(w, "calculate");
    for (const char* label : {"ResultT", "ResultV", "ResultP"}) EXPECT_EQ(w->Text(label), "no solution");

    Press(w, "Analysis");
    MathAnal* table = Instance<MathAnal>();
    Press(table, "calculate");
    ListBoxWidget* list = table->List("ListBox1");
    ASSERT_EQ(list->RowCount(), 250);
    EXPECT_EQ(list->Cell(0, 0), "6");
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(list->Cell(0, c), "-");
}

TEST_F(CriticalWindows, AnAnalysisRowShowsNoValueADoubleDoesNotHold)
{
    // Water with 1e-12 of every other species: the spinodal is found at
    // every row, the critical determinant, which grows as the Hessian's
    // determinant over a trace's fraction, at none.
    Globals::fraction = fixtures::WithEveryTrace(fixtures::H2O, 1);
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();
    Press(w, "Analysis");
    MathAnal* table = Instance<MathAnal>();
    Press(table, "calculate");
    ListBoxWidget* list = table->List("ListBox1");
    ASSERT_EQ(list->RowCount(), 250);
    const std::vector<Globals::AnalysisRow> rows = Globals::CriticalAnalysis(Globals::fraction);
    for (int r = 0; r < 250; r += 50) {
        SCOPED_TRACE(r);
        ASSERT_TRUE(rows[r].found);
        EXPECT_FALSE(std::isfinite(rows[r].D));
        EXPECT_NEAR(ReadNumber(list->Cell(r, 1).toStdString()), rows[r].T, 1e-5 * rows[r].T);
        EXPECT_EQ(list->Cell(r, 3), std::isinf(rows[r].D) ? "out of range" : "no number");
    }
}

TEST_F(CriticalWindows, AnalysisTableAndExplanationOpenOnce)
{
    const Globals::Composition x = Mix({{CH4, 0.5}, {C2H6, 0.3}, {11, 0.2}});
    Globals::fraction = x;
    Globals::TempKelvin = 123.0;
    Globals::PresMPa = 4.5;
    CriticalPointWindow* w = Instance<CriticalPointWindow>();
    w->Show();

    Press(w, "Analysis");
    Press(w, "Analysis");
    EXPECT_EQ(CountOf("Mathematical Analysis"), 1);
    MathAnal* table = Instance<MathAnal>();
    ListBoxWidget* list = table->List("ListBox1");
    EXPECT_EQ(list->Heading(0), "Molar Volume");
    EXPECT_EQ(list->Heading(3), "Zero Funktion");

    QTest::keyClick(table, Qt::Key_Return);
    ASSERT_EQ(list->RowCount(), 250);
    const std::vector<Globals::AnalysisRow> rows = Globals::CriticalAnalysis(x);
    const int V0 = static_cast<int>(std::lround(Globals::bMixture(x) + 4.0));
    for (int r = 0; r < 250; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(list->Cell(r, 0), QString::number(V0 + 2 * (r + 1)));
        ASSERT_TRUE(rows[r].found);
        EXPECT_NEAR(ReadNumber(list->Cell(r, 1).toStdString()), rows[r].T, 1e-5 * rows[r].T);
        EXPECT_NEAR(ReadNumber(list->Cell(r, 3).toStdString()), rows[r].D, 1e-4 * std::fabs(rows[r].D));
    }
    Press(table, "calculate");
    EXPECT_EQ(list->RowCount(), 500);
    EXPECT_EQ(list->Cell(250, 0), list->Cell(0, 0));
    EXPECT_EQ(Globals::TempKelvin, 123.0);
    EXPECT_EQ(Globals::PresMPa, 4.5);

    // Activation empties it.
    w->Show();
    Press(w, "Analysis");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(list->Heading(1), "Temp. Spinodal");

    Press(w, "pseudo");
    Press(w, "pseudo");
    EXPECT_EQ(CountOf("Explanation"), 1);
    QPointer<Explain> sheet = Instance<Explain>();
    CloseByUser(sheet);
    EXPECT_TRUE(sheet.isNull());
    Press(w, "pseudo");
    EXPECT_EQ(CountOf("Explanation"), 1);

    QPointer<MathAnal> closed = table;
    CloseByUser(table);
    EXPECT_TRUE(closed.isNull());
    Press(w, "Analysis");
    EXPECT_EQ(CountOf("Mathematical Analysis"), 1);
    EXPECT_EQ(Instance<MathAnal>()->List("ListBox1")->RowCount(), 0);
}
