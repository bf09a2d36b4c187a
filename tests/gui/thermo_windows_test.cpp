// The six thermodynamic-function windows as a user works them: compose the
// mixture, choose the procedure, type pressure and temperature, press Return,
// choose each root and read the labels or the list, compared with the engine;
// the identities between the windows' labels; the roots that are no state of
// the fluid; and the shared state that a root choice reads.
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "app/NumberText.h"
#include "app/Registry.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/EngineFixtures.h"
#include "support/WindowTesting.h"
#include "windows/thermo/ChemPotWindow.h"
#include "windows/thermo/EnergyWindow.h"
#include "windows/thermo/EnthalpyWindow.h"
#include "windows/thermo/EntropyWindow.h"
#include "windows/thermo/GibbsWindow.h"
#include "windows/thermo/HelmholtzWindow.h"

using namespace Globals;
using namespace fixtures;
using testing_support::CloseByUser;
using testing_support::WindowTest;

namespace {

struct Member {
    const char* radio;  ///< of the procedure chooser
    WindowAccessor open;
    int kind;           ///< Excess kind of its state function
};

const Member kEntropy = {"Entropy", Accessor<EntropyWindow>, kExcessEntropy};
const Member kHelmholtz = {"HelmholtzEnergy", Accessor<HelmholtzWindow>, kExcessHelmholtz};
const Member kEnergy = {"InternalEnergy", Accessor<EnergyWindow>, kExcessEnergy};
const Member kEnthalpy = {"Enthalpy", Accessor<EnthalpyWindow>, kExcessEnthalpy};
const Member kGibbs = {"GibbsEnergy", Accessor<GibbsWindow>, kExcessGibbs};
const Member kFamily[] = {kEntropy, kHelmholtz, kEnergy, kEnthalpy, kGibbs};
const Member kChemPot = {"ChemicalPotentials", Accessor<ChemPotWindow>, -1};

const char* const kChoice[] = {"Choice0", "Choice1", "Choice2"};
const char* const kChoiceText[] = {"TextChoice0", "TextChoice1", "TextChoice2"};
const char* const kResults[] = {"Result1", "Result2", "Result3"};

/// Replaces the text of a field by typing, one key at a time.
void Type(Window* window, const char* field, const std::string& text)
{
    QLineEdit* edit = window->Field(field);
    edit->setFocus();
    edit->selectAll();
    if (text.empty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, QString::fromStdString(text));
    }
}

void Press(Window* window, const char* button) { QTest::mouseClick(window->Button(button), Qt::LeftButton); }

/// Clicks a radio button on its indicator, as a user does.
void Click(Window* window, const char* radio)
{
    QRadioButton* button = window->Radio(radio);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(7, button->height() / 2));
}

/// Types the mixture into the composition window and presses "continue".
void Compose(const Composition& x)
{
    Window* fluid = Instance<Start2Window>();
    Press(fluid, "Clear");
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        if (x[i] == 0.0) continue;
        std::string field(SpeciesName(i));
        std::erase(field, '-');
        Type(fluid, (field + "number").c_str(), NumberText(x[i]));
    }
    Press(fluid, "continue2");
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) ASSERT_DOUBLE_EQ(fraction[i], x[i]) << i;
}

/// Opens a window by the procedure chooser.
Window* Open(const Member& m)
{
    Window* chooser = Instance<Start3Window>();
    chooser->Show();
    Click(chooser, m.radio);
    Press(chooser, "PushButton1");
    return m.open();
}

/// Types pressure and temperature and presses Return in the temperature field.
void Calculate(Window* window, const std::string& P, const std::string& T)
{
    Type(window, "dataEntry", P);
    Type(window, "dataEntry1", T);
    QTest::keyClick(window->Field("dataEntry1"), Qt::Key_Return);
}

/// Half a unit of the last digit a number's text shows.
double HalfUnit(const QString& text)
{
    const QString mantissa = text.section(QLatin1Char('e'), 0, 0);
    const int exponent = text.contains(QLatin1Char('e')) ? text.section(QLatin1Char('e'), 1).toInt() : 0;
    const int point = int(mantissa.indexOf(QLatin1Char('.')));
    const int decimals = point < 0 ? 0 : int(mantissa.size()) - point - 1;
    return 0.5 * std::pow(10.0, exponent - decimals);
}

/// The text is a number that rounds `expected` to the digits it shows.
::testing::AssertionResult Shows(const QString& text, double expected)
{
    const double shown = ReadNumber(text.toStdString());
    if (text.isEmpty() || text == QLatin1String("no solution"))
        return ::testing::AssertionFailure() << "shows \"" << text.toStdString() << "\" for " << expected;
    // A little above half a unit: the conversion rounds the double, not the real.
    if (std::fabs(shown - expected) <= HalfUnit(text) * (1 + 1e-9) + 1e-12 * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << text.toStdString() << "\" for " << NumberText(expected);
}

/// The text a label shows as a number.
double Shown(Window* window, const char* label) { return ReadNumber(window->Text(label).toStdString()); }

/// After a choice of root k: the molar volume and the results as the engine
/// gives them at the shared state, or "no solution" and empty results when
/// `state` says the root is none.
void ExpectChoice(Window* window, const Member& m, int k, bool state)
{
    const double V = MolarVolumes[k];
    for (int j = 0; j < 3; ++j) EXPECT_EQ(window->IsOn(kChoice[j]), j == k) << j;
    if (!state) {
        EXPECT_EQ(window->Text("Result"), "no solution");
        if (m.kind < 0) {
            EXPECT_EQ(window->List("ListBox1")->RowCount(), 0);
        } else {
            for (const char* result : kResults) EXPECT_EQ(window->Text(result), "") << result;
        }
        return;
    }
    EXPECT_TRUE(Shows(window->Text("Result"), V));
    if (m.kind < 0) {
        ListBoxWidget* list = window->List("ListBox1");
        int row = 0;
        for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
            if (!(fraction[i] > 0.0)) continue;
            ASSERT_LT(row, list->RowCount());
            EXPECT_EQ(list->Cell(row, 0).toStdString(), SpeciesName(i));
            EXPECT_TRUE(Shows(list->Cell(row, 1), ChemicalPotential(i, fraction, TempKelvin, V))) << i;
            ++row;
        }
        EXPECT_EQ(list->RowCount(), row);
        return;
    }
    const StateFunctionParts parts = StateFunctionAtRoot(m.kind, fraction, TempKelvin, PresMPa, V);
    ASSERT_TRUE(parts.state);
    EXPECT_TRUE(Shows(window->Text("Result1"), parts.total));
    if (parts.split) {
        EXPECT_TRUE(Shows(window->Text("Result2"), parts.ideal));
        EXPECT_TRUE(Shows(window->Text("Result3"), parts.excess));
    } else {
        EXPECT_EQ(window->Text("Result2"), "no solution");
        EXPECT_EQ(window->Text("Result3"), "no solution");
    }
}

using ThermoWindows = WindowTest;

}  // namespace

TEST_F(ThermoWindows, EveryRootInEveryWindow)
{
    // Which roots are states of the fluid: real and above the co-volume.
    const struct {
        const char* name;
        Composition x;
        const char *P, *T;
        bool state[3];
        bool complexPair;
    } cases[] = {
        {"three real roots", Mix({{C3H8, 0.4}, {nC4H10, 0.6}}), "1.5", "350", {true, true, true}, false},
        {"one real root, gas-like", Mix({{N2, 0.79}, {O2, 0.21}}), "5", "300", {true, false, false}, true},
        {"one real root, liquid-like", Mix({{CH4, 0.2}, {nC10H22, 0.8}}), "10", "300", {true, false, false}, true},
        {"21 species, three roots", AllSpecies(), "2", "190", {true, true, true}, false},
        // An empty temperature with "in K" on reads as 0 K, where the roots
        // are the co-volume b and a complex pair, none a state.
        {"empty temperature, 0 K", Mix({{C3H8, 0.4}, {nC4H10, 0.6}}), "1.5", "", {false, false, false}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Compose(c.x);
        for (const Member& m : {kEntropy, kHelmholtz, kEnergy, kEnthalpy, kGibbs, kChemPot}) {
            SCOPED_TRACE(m.radio);
            Window* window = Open(m);
            Calculate(window, c.P, c.T);
            EXPECT_EQ(TempKelvin, ReadNumber(c.T));
            EXPECT_EQ(PresMPa, ReadNumber(c.P));
            const RootTable roots = Volume(fraction, TempKelvin, PresMPa);
            for (int k = 0; k < 3; ++k) {
                const QString text = window->Text(kChoiceText[k]);
                EXPECT_EQ(text.endsWith(QString::fromUtf8("·i")), c.complexPair && k > 0) << k;
                EXPECT_TRUE(Shows(text.section(QLatin1Char(' '), 0, 0), roots[0][k])) << k;
                EXPECT_EQ(MolarVolumes[k], roots[1][k] != 0.0 ? 0.0 : roots[0][k]) << k;
            }
            // Top row, bottom row, middle row: each choice replaces the last.
            for (int k : {0, 2, 1}) {
                SCOPED_TRACE(k);
                Click(window, kChoice[k]);
                ExpectChoice(window, m, k, c.state[k]);
            }
        }
    }
}

TEST_F(ThermoWindows, ListsThePresentSpeciesInSpeciesOrder)
{
    // 25 ˚C typed with "in ˚C" on.
    Compose(Mix({{nC4H10, 0.3}, {CH4, 0.7}}));
    Window* window = Open(kChemPot);
    EXPECT_EQ(window->List("ListBox1")->Heading(0), "gas");
    EXPECT_EQ(window->List("ListBox1")->Heading(1), "J/mol");
    Click(window, "Celsius");
    Calculate(window, "5", "25");
    EXPECT_EQ(TempKelvin, 298.15);
    Click(window, "Choice0");
    ListBoxWidget* list = window->List("ListBox1");
    ASSERT_EQ(list->RowCount(), 2);
    EXPECT_EQ(list->Cell(0, 0), "CH4");
    EXPECT_EQ(list->Cell(1, 0), "n-C4H10");
    ExpectChoice(window, kChemPot, 0, true);
    // Every activation sets the headings and keeps the rows.
    list->SetHeading(0, "x");
    window->Show();
    EXPECT_EQ(list->Heading(0), "gas");
    EXPECT_EQ(list->RowCount(), 2);

    // Every species: 21 rows.
    Compose(AllSpecies());
    Calculate(window, "10", "300");
    EXPECT_EQ(list->RowCount(), 0);
    Click(window, "Choice0");
    EXPECT_EQ(list->RowCount(), 21);
    ExpectChoice(window, kChemPot, 0, true);
}

TEST_F(ThermoWindows, PureFluidHasNoExcessPart)
{
    Compose(Pure(CO2));
    for (const Member& m : kFamily) {
        SCOPED_TRACE(m.radio);
        Window* window = Open(m);
        Calculate(window, "5", "280");
        for (int k = 0; k < 3; ++k) {
            Click(window, kChoice[k]);
            EXPECT_NE(window->Text("Result1"), "");
            EXPECT_EQ(window->Text("Result2"), window->Text("Result1")) << k;
            EXPECT_EQ(window->Text("Result3"), "0") << k;
        }
    }
}

TEST_F(ThermoWindows, LabelsOfTheFiveWindowsAgreeWithEachOther)
{
    // Identities between the state functions, read from the labels at the
    // same x, T, P and root; each label is good to half a unit of its last
    // digit, so the tolerance adds up those of the labels involved.
    Compose(Mix({{C3H8, 0.4}, {nC4H10, 0.6}}));
    const double T = 350.0;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        struct Read {
            double total, ideal, excess;
            double dTotal, dExcess;  // half units
        } r[5];
        for (int j = 0; j < 5; ++j) {
            Window* window = Open(kFamily[j]);
            Calculate(window, "1.5", "350");
            Click(window, kChoice[k]);
            r[j] = {Shown(window, "Result1"), Shown(window, "Result2"), Shown(window, "Result3"),
                    HalfUnit(window->Text("Result1")), HalfUnit(window->Text("Result3"))};
        }
        // Each window keeps its own choice and results.
        for (int j = 0; j < 5; ++j) {
            EXPECT_TRUE(kFamily[j].open()->IsOn(kChoice[k])) << j;
            EXPECT_EQ(Shown(kFamily[j].open(), "Result1"), r[j].total) << j;
        }
        const Read &S = r[0], &A = r[1], &U = r[2], &H = r[3], &G = r[4];
        const double PV = Pressure(fraction, T, MolarVolumes[k]) * MolarVolumes[k];
        EXPECT_NEAR(U.total, A.total + T * S.total, U.dTotal + A.dTotal + T * S.dTotal);
        EXPECT_NEAR(H.total, U.total + PV, H.dTotal + U.dTotal + 1e-9 * std::fabs(PV));
        EXPECT_NEAR(G.total, A.total + PV, G.dTotal + A.dTotal + 1e-9 * std::fabs(PV));
        EXPECT_NEAR(A.excess, U.excess - T * S.excess, A.dExcess + U.dExcess + T * S.dExcess);
        EXPECT_NEAR(G.excess, H.excess - T * S.excess, G.dExcess + H.dExcess + T * S.dExcess);

        // Σ x_k·μ_k from the list is the Gibbs energy.
        Window* chemPot = Open(kChemPot);
        Calculate(chemPot, "1.5", "350");
        Click(chemPot, kChoice[k]);
        ListBoxWidget* list = chemPot->List("ListBox1");
        ASSERT_EQ(list->RowCount(), 2);
        double sum = 0.0, dSum = 0.0;
        const SpeciesIndex species[] = {C3H8, nC4H10};
        for (int row = 0; row < 2; ++row) {
            sum += fraction[species[row]] * ReadNumber(list->Cell(row, 1).toStdString());
            dSum += fraction[species[row]] * HalfUnit(list->Cell(row, 1));
        }
        EXPECT_NEAR(sum, G.total, dSum + G.dTotal);
    }
}

TEST_F(ThermoWindows, RootsThatAreNoStateShowNoSolution)
{
    // Each case right after a valid choice in the same window. The roots of
    // ammonia-synthesis gas at 500 K and 30 MPa are 2.116 (below the
    // co-volume 18.07), −26.62 and 145.0 cm³/mol.
    const Composition synthesis = Mix({{NH3, 0.25}, {H2, 0.75}});
    const struct {
        const char* name;
        Composition x;  // all zero: the composition window's "clear"
        const char *P, *T;
        int root;
    } cases[] = {
        {"complex root", Mix({{N2, 0.79}, {O2, 0.21}}), "5", "300", 1},
        {"root below the co-volume", synthesis, "30", "500", 0},
        {"negative root", synthesis, "30", "500", 1},
        {"empty pressure", synthesis, "", "500", 0},
        {"empty temperature in K", synthesis, "30", "", 0},
        {"cleared composition", Composition{}, "5", "300", 2},
    };
    for (const Member& m : {kEntropy, kHelmholtz, kEnergy, kEnthalpy, kGibbs, kChemPot}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(m.radio) + ", " + c.name);
            Compose(synthesis);
            Window* window = Open(m);
            Calculate(window, "30", "500");
            Click(window, "Choice2");
            ExpectChoice(window, m, 2, true);

            if (c.x != synthesis) Compose(c.x);
            if (c.P != std::string("30") || c.T != std::string("500") || c.x != synthesis)
                Calculate(window, c.P, c.T);
            Click(window, kChoice[c.root]);
            ExpectChoice(window, m, c.root, false);
        }
    }
}

TEST_F(ThermoWindows, NegativePressureShowsTheTotalButNoSplit)
{
    // n-decane keeps a liquid root under tension, hydrogen has no state of
    // its own at −1 MPa: the ideal and excess parts do not exist.
    Compose(Mix({{nC10H22, 0.95}, {H2, 0.05}}));
    for (const Member& m : {kEntropy, kHelmholtz, kEnergy, kEnthalpy, kGibbs, kChemPot}) {
        SCOPED_TRACE(m.radio);
        Window* window = Open(m);
        Calculate(window, "-1", "300");
        ASSERT_NEAR(MolarVolumes[0], 203.5, 0.1);
        Click(window, "Choice0");
        ExpectChoice(window, m, 0, true);
        if (m.kind > 0) {
            EXPECT_TRUE(Shows(window->Text("Result1"),
                              StateFunctionAtRoot(m.kind, fraction, 300.0, -1.0, MolarVolumes[0]).total));
            EXPECT_EQ(window->Text("Result2"), "no solution");
            EXPECT_EQ(window->Text("Result3"), "no solution");
        }
    }
}

TEST_F(ThermoWindows, UnitsCalculateClearAndTheSharedState)
{
    Compose(Mix({{C3H8, 0.4}, {nC4H10, 0.6}}));
    for (const Member& m : {kEntropy, kHelmholtz, kEnergy, kEnthalpy, kGibbs, kChemPot}) {
        SCOPED_TRACE(m.radio);
        Window* window = Open(m);
        // "in ˚C": 25 is 298.15 K; the unit pair alone only relabels.
        Click(window, "Celsius");
        EXPECT_EQ(window->Text("StaticText3"), QString::fromUtf8("˚Celsius"));
        Calculate(window, "1.5", "25");
        EXPECT_EQ(TempKelvin, 298.15);
        Click(window, "Choice2");
        EXPECT_TRUE(window->IsOn("Celsius"));  // two radio sets
        const QString chosen = window->Text("Result");
        const QString first = m.kind < 0 ? window->List("ListBox1")->Cell(0, 1) : window->Text("Result1");
        Click(window, "Kelvin");
        EXPECT_EQ(window->Text("StaticText3"), "Kelvin");
        EXPECT_EQ(window->Text("dataEntry1"), "25");
        EXPECT_EQ(TempKelvin, 298.15);
        EXPECT_EQ(window->Text("Result"), chosen);
        EXPECT_EQ(m.kind < 0 ? window->List("ListBox1")->Cell(0, 1) : window->Text("Result1"), first);
        EXPECT_TRUE(window->IsOn("Choice2"));

        // "calculate" after a choice: no root chosen, every result empty.
        Calculate(window, "1.5", "350");
        EXPECT_EQ(TempKelvin, 350.0);
        for (const char* choice : kChoice) EXPECT_FALSE(window->IsOn(choice));
        EXPECT_EQ(window->Text("Result"), "");
        if (m.kind < 0) {
            EXPECT_EQ(window->List("ListBox1")->RowCount(), 0);
        } else {
            for (const char* result : kResults) EXPECT_EQ(window->Text(result), "");
        }

        // "clear", then a choice: the stored root at the stored T and P.
        Click(window, "Choice1");
        const QString before = window->Text("Result");
        Press(window, "Clear");
        EXPECT_EQ(window->Text("dataEntry"), "");
        EXPECT_EQ(window->Text("dataEntry1"), "");
        for (const char* text : kChoiceText) EXPECT_EQ(window->Text(text), "");
        EXPECT_EQ(window->Text("Result"), "");
        EXPECT_TRUE(window->IsOn("Kelvin"));
        Click(window, "Choice1");
        EXPECT_EQ(window->Text("Result"), before);
        ExpectChoice(window, m, 1, true);

        // Another window's calculation: this window's choice follows it.
        Window* other = Open(m.kind == kExcessGibbs ? kEntropy : kGibbs);
        Calculate(other, "0.5", "330");
        Click(window, "Choice0");
        EXPECT_EQ(TempKelvin, 330.0);
        ExpectChoice(window, m, 0, true);
        EXPECT_TRUE(Shows(window->Text("Result"), Volume(fraction, 330.0, 0.5)[0][0]));

        // Closed and asked for again: the initial contents.
        CloseByUser(window);
        window = Open(m);
        for (const char* field : {"dataEntry", "dataEntry1"}) EXPECT_EQ(window->Text(field), "");
        EXPECT_TRUE(window->IsOn("Kelvin"));
        EXPECT_FALSE(window->IsOn("Celsius"));
        EXPECT_EQ(window->Text("StaticText3"), "Kelvin");
        for (int k = 0; k < 3; ++k) {
            EXPECT_FALSE(window->IsOn(kChoice[k]));
            EXPECT_EQ(window->Text(kChoiceText[k]), "");
        }
        EXPECT_EQ(window->Text("Result"), "");
        if (m.kind < 0) {
            EXPECT_EQ(window->List("ListBox1")->RowCount(), 0);
        } else {
            for (const char* result : kResults) EXPECT_EQ(window->Text(result), "");
        }
    }
}
