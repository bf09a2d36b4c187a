// The three windows that carry the Roots block (molar volume, fugacity,
// activity), used as a user uses them and compared with the engine; and the
// activity window's scrolling panel.
#include <QScrollBar>
#include <algorithm>
#include <QTest>
#include <gtest/gtest.h>

#include "app/NumberText.h"
#include "app/Registry.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/EngineFixtures.h"
#include "support/ProcedureWindows.h"
#include "support/WindowTesting.h"
#include "windows/fugacity/ActivityWindow.h"
#include "windows/fugacity/FugacityWindow.h"
#include "windows/volumetric/VolumeWindow.h"


namespace {

const QString kNoSolution = QStringLiteral("no solution");

void Type(Window* w, const char* field, const char* text) { testing_support::TypeInto(w, field, text); }
void Press(Window* w, const char* button) { testing_support::Click(w, button); }
void Choose(Window* w, const char* radio) { testing_support::Click(w, radio); }
QString Shown(Window* w, const char* label, double value) { return testing_support::ShownFor(w, label, value); }
/// The text a root label shows for the root re + im·i, fitted to its width.
QString RootShown(Window* w, const char* label, double re, double im)
{
    const QWidget* control = w->Find<QWidget>(label);
    return QString::fromStdString(RootText(re, im, TextFits(control->font(), TextRoom(control))));
}

QString Name(int i)
{
    const std::string_view name = Globals::SpeciesName(i);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

class RootsWindows : public testing_support::ProcedureWindowTest {
protected:
    // Three real roots: a liquid-like, a middle and a gas-like one.
    RootsWindows() : ProcedureWindowTest(fixtures::Mix({{fixtures::C3H8, 0.9}, {fixtures::CH4, 0.1}})) {}
    /// Types P [MPa] and T [K] and presses Return in the temperature field.
    void Roots(Window* w, const char* P, const char* T)
    {
        Type(w, "dataEntry", P);
        Type(w, "dataEntry1", T);
        QTest::keyClick(w->Field("dataEntry1"), Qt::Key_Return);
    }
};

/// The Roots block as each of its windows shows it.
TEST_F(RootsWindows, RootsBlockInItsThreeWindows)
{
    using namespace Globals;
    for (Window* w : std::initializer_list<Window*>{Open<VolumeWindow>("MolarVolumes"),
                                                    Open<FugacityWindow>("Fugacities"),
                                                    Open<ActivityWindow>("Activities")}) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        fraction = x;
        Roots(w, "1", "300");
        RootTable R = Volume(x, 300.0, 1.0);
        for (int k = 0; k < 3; ++k) {
            const std::string name = "TextChoice" + std::to_string(k);
            ASSERT_EQ(R[1][k], 0.0);
            EXPECT_EQ(MolarVolumes[k], R[0][k]);
            EXPECT_EQ(w->Text(name.c_str()), Shown(w, name.c_str(), R[0][k]));
        }
        EXPECT_LT(MolarVolumes[1], MolarVolumes[0]);
        EXPECT_LT(MolarVolumes[0], MolarVolumes[2]);

        // A root choice leaves the unit pair alone; "calculate" unchecks and empties.
        Choose(w, "Choice2");
        EXPECT_TRUE(w->IsOn("Kelvin"));
        EXPECT_EQ(w->Text("Result"), Shown(w, "Result", MolarVolumes[2]));
        Press(w, "calculate");
        EXPECT_FALSE(w->IsOn("Choice2"));
        EXPECT_TRUE(w->Text("Result").isEmpty());

        // Pure CO2 near its critical point: one real root and a complex pair.
        fraction = fixtures::Pure(fixtures::CO2);
        Choose(w, "Celsius");
        Roots(w, "5", "25");
        EXPECT_EQ(TempKelvin, 298.15);
        R = Volume(fraction, 298.15, 5.0);
        ASSERT_NE(R[1][1], 0.0);
        EXPECT_EQ(MolarVolumes[1], 0.0);
        EXPECT_EQ(MolarVolumes[2], 0.0);
        for (const char* name : {"TextChoice1", "TextChoice2"}) {
            const QString text = w->Text(name);
            EXPECT_TRUE(text.contains(" and ")) << text.toStdString();
            EXPECT_TRUE(text.endsWith(QString::fromUtf8("\u00B7i"))) << text.toStdString();
        }
        EXPECT_EQ(w->Text("TextChoice1").section(" and ", 0, 0), w->Text("TextChoice2").section(" and ", 0, 0));
        // A complex root is no state of the fluid.
        Choose(w, "Choice1");
        EXPECT_EQ(w->Text("Result"), kNoSolution);
        Choose(w, "Kelvin");
        Press(w, "Clear");
        EXPECT_TRUE(w->Text("TextChoice0").isEmpty() && w->Text("dataEntry").isEmpty());
        EXPECT_FALSE(w->IsOn("Choice1"));
        EXPECT_TRUE(w->Text("Result").isEmpty());

        // An empty composition, cleared in the composition window while the
        // chooser is open: its cubic has only noise for roots, none a state.
        Press(Instance<Start2Window>(), "Clear");
        ASSERT_EQ(fraction, Composition{});
        Roots(w, "5", "250");
        for (int k = 0; k < 3; ++k) {
            const std::string name = "TextChoice" + std::to_string(k);
            EXPECT_EQ(w->Text(name.c_str()), kNoSolution) << name;  // not RT/P nor rounding
            EXPECT_EQ(MolarVolumes[k], 0.0);
        }
        for (const char* choice : {"Choice0", "Choice1", "Choice2"}) {
            SCOPED_TRACE(choice);
            Choose(w, choice);
            EXPECT_EQ(w->Text("Result"), kNoSolution);
            for (const char* result : {"ExcessVol", "DensityResult"}) {
                if (w->findChild<QLabel*>(result)) {
                    EXPECT_TRUE(w->Text(result).isEmpty()) << result;
                }
            }
            if (auto* list = w->findChild<ListBoxWidget*>("ListBox1")) {
                EXPECT_EQ(list->RowCount(), 0);
            }
        }

        // An empty or unreadable temperature reads as 0, as any other text
        // without a number: 0 K with "in K" on, where the roots of propane +
        // n-butane at 1.5 MPa are the co-volume b and a complex pair, none a
        // state; 273.15 K with "in ˚C" on, where the liquid root is one.
        fraction = fixtures::Mix({{fixtures::C3H8, 0.4}, {fixtures::nC4H10, 0.6}});
        for (const char* unit : {"Kelvin", "Celsius"}) {
            const double T = std::string(unit) == "Kelvin" ? 0.0 : 273.15;
            const RootTable R0 = Volume(fraction, T, 1.5);
            Choose(w, unit);
            for (const char* typed : {"", "abc"}) {
                SCOPED_TRACE(std::string(unit) + " \"" + typed + "\"");
                Roots(w, "1.5", typed);
                EXPECT_EQ(TempKelvin, T);
                for (int k = 0; k < 3; ++k) {
                    const std::string name = "TextChoice" + std::to_string(k);
                    EXPECT_EQ(w->Text(name.c_str()), RootShown(w, name.c_str(), R0[0][k], R0[1][k])) << name;
                    EXPECT_EQ(MolarVolumes[k], R0[1][k] != 0.0 ? 0.0 : R0[0][k]) << name;
                }
                Choose(w, "Choice0");
                if (T == 0.0) {
                    EXPECT_EQ(w->Text("TextChoice0"), Shown(w, "TextChoice0", bMixture(fraction)));
                    EXPECT_TRUE(w->Text("TextChoice1").endsWith(QString::fromUtf8("\u00B7i")));
                    EXPECT_EQ(w->Text("Result"), kNoSolution);
                } else {
                    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", R0[0][0]));
                }
            }
        }
        Choose(w, "Kelvin");
    }
}

/// The controls Tab visits, from the pressure field once round the window.
QStringList TabOrder(Window* w)
{
    QStringList names;
    for (const Control& row : w->ControlTable()) names << row.name;
    QStringList order;
    QWidget* first = w->Field("dataEntry");
    QWidget* focus = first;
    do {
        if ((focus->focusPolicy() & Qt::TabFocus) && names.contains(focus->objectName()))
            order << focus->objectName();
        focus = focus->nextInFocusChain();
    } while (focus != first && order.size() < 100);
    return order;
}

TEST_F(RootsWindows, TabFollowsEachWindowsCreationOrder)
{
    const QStringList block = {"dataEntry", "dataEntry1", "calculate", "Kelvin", "Celsius",
                               "Choice0",   "Choice2",    "Choice1"};
    EXPECT_EQ(TabOrder(Open<VolumeWindow>("MolarVolumes")), block + QStringList({"Clear"}));
    EXPECT_EQ(TabOrder(Open<FugacityWindow>("Fugacities")), block + QStringList({"ListBox1", "Clear"}));
    EXPECT_EQ(TabOrder(Open<ActivityWindow>("Activities")),
              block + QStringList({"ListBox1", "StandardChoice0", "StandardChoice2", "StandardChoice1", "dataEntry2",
                                   "PushButton1", "Clear", "ScrollBar1"}));
}

TEST_F(RootsWindows, MolarVolumeDensityAndExcess)
{
    using namespace Globals;
    VolumeWindow* w = Open<VolumeWindow>("MolarVolumes");
    Roots(w, "1", "300");
    Choose(w, "Choice2");
    const double V = MolarVolumes[2];
    const double density = Density(x, V);
    double mass = 0.0;
    MolecularMasses();
    for (int i = 0; i < kSpeciesCount; ++i) mass += x[i] * MM[i];
    EXPECT_NEAR(density * V, mass, mass * 1e-12);
    EXPECT_EQ(w->Text("DensityResult"), Shown(w, "DensityResult", density));
    // Excess volume: V less the pure species' volumes on their own roots.
    double ideal = 0.0;
    for (int i : {fixtures::C3H8, fixtures::CH4}) {
        RootTable R = Volume(fixtures::Pure(i), 300.0, 1.0);
        ideal += x[i] * VolumeChoice(R, 1.0 < SaturationPressure(i, 300.0) ? 0 : 2);
    }
    EXPECT_NEAR(Vexcess, V - ideal, std::abs(V) * 1e-12);
    EXPECT_EQ(w->Text("ExcessVol"), Shown(w, "ExcessVol", Vexcess));

    // A pure fluid has no excess volume.
    fraction = fixtures::Pure(fixtures::CH4);
    Roots(w, "5", "250");
    Choose(w, "Choice0");
    EXPECT_EQ(w->Text("ExcessVol"), "0");
    EXPECT_EQ(Vexcess, 0.0);

    // Pure H2 at 300 K and 0.1 MPa: the roots 4.16 and -27.5 are no states.
    fraction = fixtures::Pure(fixtures::H2);
    Roots(w, "0.1", "300");
    struct Pick {
        const char* radio;
        bool state;
    };
    for (Pick pick : {Pick{"Choice0", false}, Pick{"Choice1", false}, Pick{"Choice2", true}}) {
        SCOPED_TRACE(pick.radio);
        Choose(w, pick.radio);
        const int k = pick.radio[6] - '0';
        if (pick.state) {
            EXPECT_NEAR(MolarVolumes[k], 24950.0, 5.0);
            EXPECT_EQ(w->Text("Result"), Shown(w, "Result", MolarVolumes[k]));
            EXPECT_EQ(w->Text("DensityResult"), Shown(w, "DensityResult", Density(fraction, MolarVolumes[k])));
            EXPECT_FALSE(w->Text("ExcessVol").isEmpty());
        } else {
            EXPECT_EQ(w->Text("Result"), kNoSolution);
            EXPECT_TRUE(w->Text("DensityResult").isEmpty()) << "no density of a root that is no state";
            EXPECT_TRUE(w->Text("ExcessVol").isEmpty());
        }
    }
}

/// Roots at pressures and temperatures far from ordinary ones: a complex
/// pair stays complex at low pressure, and a root beyond the double range
/// reads "no solution", as does choosing it.
TEST_F(RootsWindows, RootsFarFromOrdinaryStates)
{
    using namespace Globals;
    VolumeWindow* w = Open<VolumeWindow>("MolarVolumes");
    struct Case {
        const char* name;
        Composition x;
        const char *P, *T;
        int outOfRange;  // the root shown as "no solution", or -1
    };
    const Composition gas = fixtures::Mix({{fixtures::N2, 0.01}, {fixtures::CO2, 0.02}, {fixtures::CH4, 0.85},
                                           {fixtures::C2H6, 0.07}, {fixtures::C3H8, 0.03}, {fixtures::nC4H10, 0.02}});
    const Case cases[] = {
        {"water at 600 K, 2e-6 MPa", fixtures::Pure(fixtures::H2O), "2e-6", "600", -1},
        {"natural gas at 280 K, 1e-14 MPa", gas, "1e-14", "280", -1},
        {"natural gas at 1e300 K, 1e-300 MPa", gas, "1e-300", "1e300", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fraction = c.x;
        Roots(w, c.P, c.T);
        if (c.outOfRange < 0) {
            // One real root, the vapour, and the complex pair of the liquid.
            EXPECT_TRUE(w->Text("TextChoice1").contains(" and "));
            EXPECT_TRUE(w->Text("TextChoice2").contains(" and "));
            Choose(w, "Choice0");
            EXPECT_EQ(w->Text("Result"), Shown(w, "Result", MolarVolumes[0]));
            EXPECT_NEAR(Pressure(fraction, TempKelvin, MolarVolumes[0]), PresMPa, PresMPa * 1e-12);
        } else {
            const std::string text = "TextChoice" + std::to_string(c.outOfRange);
            const std::string choice = "Choice" + std::to_string(c.outOfRange);
            EXPECT_EQ(w->Text(text.c_str()), kNoSolution);
            Choose(w, choice.c_str());
            EXPECT_EQ(w->Text("Result"), kNoSolution);
            EXPECT_TRUE(w->Text("DensityResult").isEmpty());
        }
        for (const char* label : {"TextChoice0", "TextChoice1", "TextChoice2", "Result"})
            EXPECT_FALSE(w->Text(label).contains("nan")) << label;
    }
}

TEST_F(RootsWindows, FugacityListsEverySpeciesPresent)
{
    using namespace Globals;
    fraction = x = fixtures::Mix({{fixtures::CO2, 0.1}, {fixtures::CH4, 0.85}, {fixtures::nC10H22, 0.05}});
    FugacityWindow* w = Open<FugacityWindow>("Fugacities");
    ListBoxWidget* list = w->List("ListBox1");
    EXPECT_EQ(list->Heading(1), "fugacity (in MPa)");
    Roots(w, "5", "300");
    Choose(w, "Choice0");
    const double V = MolarVolumes[0];
    const SpeciesTable f = Fugacities(x, 300.0, 5.0, V);
    ASSERT_EQ(list->RowCount(), 3);
    const int species[] = {fixtures::CO2, fixtures::CH4, fixtures::nC10H22};
    for (int r = 0; r < 3; ++r) {
        const int i = species[r];
        EXPECT_EQ(list->Cell(r, 0), Name(i));
        EXPECT_NEAR(f[i], x[i] * Coefficient[i] * 5.0, f[i] * 1e-12);
        EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, f[i]));
        EXPECT_EQ(list->Cell(r, 2), list->FittedCell(2, Coefficient[i]));
    }
    // The same root again lists once.
    Choose(w, "Choice1");
    Choose(w, "Choice0");
    EXPECT_EQ(list->RowCount(), 3);
    // Activation sets the headings again and keeps the rows.
    Instance<Start3Window>()->Show();
    w->Show();
    EXPECT_EQ(list->RowCount(), 3);

    // A complex root: "no solution" and no rows of φ = 1, f = 0.
    fraction = fixtures::Pure(fixtures::CO2);
    Roots(w, "5", "298.15");
    Choose(w, "Choice1");
    EXPECT_EQ(w->Text("Result"), kNoSolution);
    EXPECT_EQ(list->RowCount(), 0);
    // So is a state another window left without temperature.
    Roots(w, "5", "298.15");
    TempKelvin = 0.0;
    Choose(w, "Choice0");
    EXPECT_EQ(w->Text("Result"), kNoSolution);
    EXPECT_EQ(list->RowCount(), 0);
}

class ActivityWindowTest : public RootsWindows {
protected:
    /// Roots at P and T, root k chosen, a standard state and Pref, "continue".
    void Activities(const char* choice, const char* standard, const char* Pref)
    {
        Choose(w, choice);
        Choose(w, standard);
        if (Pref) Type(w, "dataEntry2", Pref);
        Press(w, "PushButton1");
    }
    std::vector<std::pair<QString, QString>> Rows() const
    {
        std::vector<std::pair<QString, QString>> rows;
        ListBoxWidget* list = w->List("ListBox1");
        for (int r = 0; r < list->RowCount(); ++r) rows.emplace_back(list->Cell(r, 1), list->Cell(r, 2));
        return rows;
    }
    ActivityWindow* w = nullptr;
};

TEST_F(ActivityWindowTest, ActivitiesAgainstTheThreeStandardStates)
{
    using namespace Globals;
    fraction = x = fixtures::Mix({{fixtures::CH4, 0.7}, {fixtures::CO2, 0.2}, {fixtures::nC4H10, 0.1}});
    w = Open<ActivityWindow>("Activities");
    ListBoxWidget* list = w->List("ListBox1");
    EXPECT_EQ(list->Heading(0), "gas");
    Roots(w, "3", "320");
    int gas = 0;
    while (!(MolarVolumes[gas] > 0 && MolarVolumes[gas] >= MolarVolumes[(gas + 1) % 3] &&
             MolarVolumes[gas] >= MolarVolumes[(gas + 2) % 3]))
        ++gas;
    const std::string choice = "Choice" + std::to_string(gas);

    Activities(choice.c_str(), "StandardChoice0", nullptr);
    EXPECT_EQ(w->Text("dataEntry2"), "  no entry  ");
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->Cell(0, 0), "CO2");  // species order
    EXPECT_EQ(list->Cell(1, 0), "CH4");
    EXPECT_EQ(list->Cell(2, 0), "n-C4H10");
    const auto state0 = Rows();
    const SpeciesTable a0 = Activity;

    // State 1 at Pref = P lists state 0 again.
    Activities(choice.c_str(), "StandardChoice1", "3");
    EXPECT_EQ(Rows(), state0);
    EXPECT_EQ(Activity, a0);

    // State 2 at Pref = P: φ_i and φ_i/x_i.
    Activities(choice.c_str(), "StandardChoice2", "3");
    Fugacities(x, 320.0, 3.0, MolarVolumes[gas]);
    for (int r = 0, i = 0; i < kSpeciesCount; ++i) {
        if (x[i] == 0.0) continue;
        EXPECT_NEAR(Activity[i], Coefficient[i], 1e-15);
        EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, Activity[i]));
        EXPECT_EQ(list->Cell(r, 2), list->FittedCell(2, Activity[i] / x[i]));
        ++r;
    }
    // Return anywhere in the activity block presses "continue", not "calculate
    // molar volume", which would empty the choices just made.
    for (const char* focus : {"dataEntry2", choice.c_str(), "StandardChoice2", "PushButton1"}) {
        SCOPED_TRACE(focus);
        list->DeleteAllRows();
        QTest::keyClick(w->Find<QWidget>(focus), Qt::Key_Return);
        EXPECT_EQ(list->RowCount(), 3);
        EXPECT_TRUE(w->IsOn(choice.c_str()));
        EXPECT_TRUE(w->IsOn("StandardChoice2"));
        EXPECT_EQ(w->Text("dataEntry2"), "3");
    }
    // Return in the pressure and temperature fields still calculates the roots.
    QTest::keyClick(w->Field("dataEntry1"), Qt::Key_Return);
    EXPECT_FALSE(w->IsOn(choice.c_str()));
    Activities(choice.c_str(), "StandardChoice2", "3");

    // "calculate molar volume" undoes the choices.
    Press(w, "calculate");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_FALSE(w->IsOn("StandardChoice2"));
    EXPECT_TRUE(w->Text("dataEntry2").isEmpty());
}

TEST_F(ActivityWindowTest, PureGasOnTheRulesRootHasActivityOne)
{
    using namespace Globals;
    fraction = fixtures::Pure(fixtures::CH4);
    w = Open<ActivityWindow>("Activities");
    Roots(w, "5", "250");
    RootTable R = Volume(fraction, 250.0, 5.0);
    const double Vrule = VolumeChoice(R, 5.0 < SaturationPressure(fixtures::CH4, 250.0) ? 0 : 2);
    int k = 0;
    while (MolarVolumes[k] != Vrule) ++k;
    Activities(("Choice" + std::to_string(k)).c_str(), "StandardChoice0", nullptr);
    EXPECT_EQ(Activity[fixtures::CH4], 1.0);
    EXPECT_EQ(w->List("ListBox1")->Cell(0, 1), "1");
    EXPECT_EQ(w->List("ListBox1")->Cell(0, 2), "1");
}

TEST_F(ActivityWindowTest, RefusedContinueListsNothingAndKeepsActivity)
{
    using namespace Globals;
    fraction = x;
    w = Open<ActivityWindow>("Activities");
    ListBoxWidget* list = w->List("ListBox1");
    struct Case {
        const char* name;
        const char* choice;    // nullptr: none
        const char* standard;  // nullptr: none
        const char* Pref;
        const char* field;     // dataEntry2 afterwards
    };
    const Case cases[] = {
        {"no root chosen", nullptr, "StandardChoice0", nullptr, "  no entry  "},
        {"no standard state", "Choice2", nullptr, nullptr, ""},
        {"empty reference pressure", "Choice2", "StandardChoice1", "", "put number"},
        {"reference pressure 0", "Choice2", "StandardChoice2", "0", "put number"},
        {"negative reference pressure", "Choice2", "StandardChoice1", "-2", "put number"},
        {"infinite reference pressure", "Choice2", "StandardChoice2", "1e400", "put number"},
        {"subnormal reference pressure", "Choice2", "StandardChoice2", "1e-310", "put number"},
        {"reference past every pure root", "Choice2", "StandardChoice1", "1e300", "put number"},
        {"no state: the middle root", "Choice0", "StandardChoice0", nullptr, "  no entry  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roots(w, "1", "300");
        // A good listing first, so a refusal has something to leave alone.
        Activities("Choice2", "StandardChoice0", nullptr);
        ASSERT_EQ(list->RowCount(), 2);
        const SpeciesTable before = Activity;
        Press(w, "calculate");
        // Another writer leaves a volume below the co-volume in the middle root's place.
        if (std::string(c.name) == "no state: the middle root") MolarVolumes[0] = 1.0;
        if (c.choice) Choose(w, c.choice);
        if (c.standard) Choose(w, c.standard);
        if (c.Pref) Type(w, "dataEntry2", c.Pref);
        Press(w, "PushButton1");
        EXPECT_EQ(list->RowCount(), 0);
        EXPECT_EQ(Activity, before);
        EXPECT_EQ(w->Text("dataEntry2"), QString::fromUtf8(c.field));
    }
    // "put number" is refused again, not read as 0.
    Press(w, "PushButton1");
    EXPECT_EQ(list->RowCount(), 0);
}

/// A natural gas near its co-volume: coefficients past exp(227) are listed
/// as computed (never as 1), and where no double holds them the row says so.
TEST_F(RootsWindows, FugacityCoefficientsAsComputed)
{
    using namespace Globals;
    fraction = x = fixtures::Mix({{fixtures::N2, 0.01}, {fixtures::CO2, 0.02}, {fixtures::CH4, 0.85},
                                  {fixtures::C2H6, 0.07}, {fixtures::C3H8, 0.03}, {fixtures::nC4H10, 0.02}});
    FugacityWindow* w = Open<FugacityWindow>("Fugacities");
    ListBoxWidget* list = w->List("ListBox1");
    for (const char* P : {"2e4", "1e5"}) {
        SCOPED_TRACE(P);
        Roots(w, P, "280");
        // The one root above b: the largest real one.
        const int k = int(std::max_element(MolarVolumes.begin(), MolarVolumes.begin() + 3) - MolarVolumes.begin());
        Choose(w, ("Choice" + std::to_string(k)).c_str());
        const auto rows = FugacitiesAsComputed(x, 280.0, PresMPa, MolarVolumes[k]);
        ASSERT_EQ(list->RowCount(), 6);
        for (int r = 0, i = 0; i < kSpeciesCount; ++i) {
            if (x[i] == 0.0) continue;
            if (rows[i].representable) {
                EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, rows[i].fugacityMPa));
                EXPECT_EQ(list->Cell(r, 2), list->FittedCell(2, rows[i].coefficient));
            } else {
                EXPECT_EQ(list->Cell(r, 1), "out of range");
                EXPECT_EQ(list->Cell(r, 2), "out of range");
            }
            EXPECT_NE(list->Cell(r, 2), "1") << Name(i).toStdString();
            ++r;
        }
    }
    EXPECT_EQ(list->Cell(2, 2), "out of range");  // CH4 at 1e5 MPa
}

TEST_F(RootsWindows, FugacitiesOfADiluteGasDownToTheSmallestPressureOfARoot)
{
    // Down the pressure range the gas becomes ideal: each row shows φ = 1
    // and f = x·P, until the root V ≈ R·T/P itself passes the double range
    // (about 1.7e-305 MPa at 350 K), where the root reads "no solution".
    using namespace Globals;
    fraction = x = fixtures::Mix({{fixtures::CH4, 0.9}, {fixtures::nC10H22, 0.1}});
    FugacityWindow* w = Open<FugacityWindow>("Fugacities");
    ListBoxWidget* list = w->List("ListBox1");
    for (const char* P : {"1e-200", "1e-300", "2e-305"}) {
        SCOPED_TRACE(P);
        Roots(w, P, "350");
        Choose(w, "Choice0");  // the one real root
        ASSERT_EQ(w->Text("Result"), Shown(w, "Result", MolarVolumes[0]));
        const auto rows = FugacitiesAsComputed(x, 350.0, PresMPa, MolarVolumes[0]);
        ASSERT_EQ(list->RowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            const int i = r == 0 ? fixtures::CH4 : fixtures::nC10H22;
            EXPECT_TRUE(rows[i].representable) << Name(i).toStdString();
            EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, rows[i].fugacityMPa));
            EXPECT_EQ(list->Cell(r, 2), "1");
            EXPECT_NEAR(ReadNumber(list->Cell(r, 1).toStdString()) / (x[i] * PresMPa), 1.0, 1e-3);
        }
    }
    Roots(w, "1e-306", "350");
    EXPECT_EQ(w->Text("TextChoice0"), kNoSolution);
    Choose(w, "Choice0");
    EXPECT_EQ(w->Text("Result"), kNoSolution);
    EXPECT_EQ(list->RowCount(), 0);
}

/// Reference pressures far from the mixture's: activities as computed, where
/// a double holds them, else in words; never 0 or a ratio on φ° = 1.
TEST_F(ActivityWindowTest, FarReferencePressures)
{
    using namespace Globals;
    fraction = x = fixtures::Mix({{fixtures::CH4, 0.7}, {fixtures::CO2, 0.2}, {fixtures::nC4H10, 0.1}});
    w = Open<ActivityWindow>("Activities");
    ListBoxWidget* list = w->List("ListBox1");
    struct Case {
        const char* Pref;
        const char* words;  // nullptr: numbers as the engine gives them
    };
    for (const Case& c : {Case{"1e-100", nullptr}, Case{"1e5", "out of range"}}) {
        SCOPED_TRACE(c.Pref);
        Roots(w, "3", "320");
        Activities("Choice0", "StandardChoice1", c.Pref);
        ASSERT_EQ(list->RowCount(), 3);
        for (int r = 0, i = 0; i < kSpeciesCount; ++i) {
            if (x[i] == 0.0) continue;
            if (c.words) {
                EXPECT_EQ(list->Cell(r, 1), c.words);
                EXPECT_EQ(list->Cell(r, 2), c.words);
            } else {
                EXPECT_GT(Activity[i], 1e90);
                EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, Activity[i]));
                EXPECT_EQ(list->Cell(r, 2), list->FittedCell(2, Activity[i] / x[i]));
            }
            ++r;
        }
    }
}

TEST_F(ActivityWindowTest, ScrollingPanelFollowsTheRule)
{
    w = Open<ActivityWindow>("Activities");
    QScrollBar* bar = w->Scroll("ScrollBar1");
    QWidget* panel = w->Find<QWidget>("Rectangle1");
    QWidget* activities = w->Find<QWidget>("GroupBox3");
    const auto resize = [&](int h) {
        w->Content()->resize(480, h);
        w->resize(480, h + w->height() - w->ContentHeight());
        QCoreApplication::processEvents();
        EXPECT_EQ(w->ContentHeight(), h);
    };
    EXPECT_EQ(w->width(), 480);
    EXPECT_EQ(bar->geometry(), QRect(465, 0, 15, 685));
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->pageStep(), 700);
    EXPECT_FALSE(bar->hasTracking());
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 465, 800));
    resize(700);
    EXPECT_EQ(bar->height(), 685);
    EXPECT_EQ(bar->maximum(), 100);

    resize(400);
    EXPECT_EQ(bar->height(), 385);
    EXPECT_EQ(bar->maximum(), 400);
    bar->setValue(400);
    EXPECT_EQ(panel->y(), -400);
    EXPECT_EQ(activities->mapTo(w->Content(), QPoint(0, 0)).y(), 210);
    EXPECT_EQ(panel->geometry().bottom() + 1, 400);

    resize(800);
    EXPECT_EQ(bar->height(), 785);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(panel->y(), 0) << "the bar's value fell to its new maximum, and the panel with it";

    // Resizing moves neither the panel nor the bar's value.
    resize(400);
    bar->setValue(100);
    resize(600);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(panel->y(), -100);
    resize(400);
    EXPECT_EQ(bar->value(), 100);
    EXPECT_EQ(panel->y(), -100);
}

}  // namespace
