// The pressure, isochore and temperature windows, used as a user uses them:
// opened from the procedure chooser, typed into, pressed, read, and compared
// with the engine.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <clocale>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#include "app/Controls.h"
#include "app/NumberText.h"
#include "app/Registry.h"
#include "app/Start2Window.h"
#include "app/Start3Window.h"
#include "support/EngineFixtures.h"
#include "support/ProcedureWindows.h"
#include "support/WindowTesting.h"
#include "windows/volumetric/Isochore.h"
#include "windows/volumetric/PressureWindow.h"
#include "windows/volumetric/TemperatureWindow.h"


namespace {

const QString kNoSolution = QStringLiteral("no solution");
const QString kPutNumber = QStringLiteral("put number");

void Type(Window* w, const char* field, const char* text) { testing_support::TypeInto(w, field, text); }
void Press(Window* w, const char* button) { testing_support::Click(w, button); }
QString Shown(Window* w, const char* label, double value) { return testing_support::ShownFor(w, label, value); }

class VolumetricWindows : public testing_support::ProcedureWindowTest {
protected:
    VolumetricWindows() : ProcedureWindowTest(fixtures::Mix({{fixtures::CH4, 0.8}, {fixtures::CO2, 0.2}})) {}
};

TEST_F(VolumetricWindows, PressureFromTypedVolumeAndTemperature)
{
    using namespace Globals;
    PressureWindow* w = Open<PressureWindow>("Pressures");
    Type(w, "dataEntry", "500");
    Type(w, "dataEntry1", "25");
    QTest::mouseClick(w->Radio("Celsius"), Qt::LeftButton);
    EXPECT_EQ(w->Text("StaticText3"), QString::fromUtf8("˚Celsius"));
    QTest::keyClick(w->Field("dataEntry"), Qt::Key_Return);  // Return presses "calculate"
    EXPECT_EQ(TempKelvin, 25.0 + 273.15);
    EXPECT_EQ(MolarVolumes[0], 500.0);
    const double P = Pressure(x, 298.15, 500.0);
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", P));
    EXPECT_NEAR(ReadNumber(w->Text("Result").toStdString()), P, P * 1e-6);

    // The unit pair only relabels.
    QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);
    EXPECT_EQ(w->Text("StaticText3"), "Kelvin");
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", P));
    EXPECT_EQ(w->Text("dataEntry1"), "25");

    // Decimals written with a comma are read as with a point.
    Type(w, "dataEntry", "500,5");
    Type(w, "dataEntry1", "300,25");
    Press(w, "calculate");
    EXPECT_EQ(TempKelvin, 300.25);
    EXPECT_EQ(MolarVolumes[0], 500.5);
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", Pressure(x, 300.25, 500.5)));

    Press(w, "Clear");
    EXPECT_TRUE(w->Text("dataEntry").isEmpty() && w->Text("dataEntry1").isEmpty() && w->Text("Result").isEmpty());
    EXPECT_EQ(MolarVolumes[0], 500.5);
}

TEST_F(VolumetricWindows, PressureRefusesWhatIsNoStateOfTheFluid)
{
    using namespace Globals;
    struct Case {
        const char* name;
        const char* V;
        const char* T;
        bool celsius;
        bool solution;
        double storedT, storedV;
    };
    const Case cases[] = {
        {"both fields empty", "", "", false, false, 0.0, 0.0},
        {"V below the co-volume", "20", "300", false, false, 300.0, 20.0},
        {"V equal to nothing typed", "abc", "300", false, false, 300.0, 0.0},
        {"below 0 K", "500", "-5", false, false, -5.0, 500.0},
        {"below absolute zero in Celsius", "500", "-300", true, false, -300.0 + 273.15, 500.0},
        {"infinite volume", "1e400", "300", false, false, 300.0, HUGE_VAL},
        {"infinite temperature", "500", "1e400", false, false, HUGE_VAL, 500.0},
        // At 0 K the attraction alone gives a negative pressure.
        {"0 K", "500", "0", false, true, 0.0, 500.0},
        {"-273.15 °C is 0 K", "500", "-273.15", true, true, 0.0, 500.0},
        {"just below 0 K", "500", "-1e-300", false, false, -1e-300, 500.0},
        {"0 K below the co-volume", "20", "0", false, false, 0.0, 20.0},
        {"just above 0 K", "500", "1e-300", false, true, 1e-300, 500.0},
        // An empty or unreadable temperature reads as 0: 0 K with "in K" on,
        // and 0 ˚C with "in ˚C"; the pressure is computed at either.
        {"empty temperature in K", "500", "", false, true, 0.0, 500.0},
        {"unreadable temperature in K", "500", "abc", false, true, 0.0, 500.0},
        {"empty temperature in Celsius", "500", "", true, true, 273.15, 500.0},
        {"unreadable temperature in Celsius", "500", "abc", true, true, 273.15, 500.0},
    };
    PressureWindow* w = Open<PressureWindow>("Pressures");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(w, "dataEntry", "500");
        Type(w, "dataEntry1", "300");
        Press(w, "calculate");
        ASSERT_NE(w->Text("Result"), kNoSolution);
        QTest::mouseClick(w->Radio(c.celsius ? "Celsius" : "Kelvin"), Qt::LeftButton);
        Type(w, "dataEntry", c.V);
        Type(w, "dataEntry1", c.T);
        Press(w, "calculate");
        EXPECT_EQ(TempKelvin, c.storedT);
        EXPECT_EQ(MolarVolumes[0], c.storedV);
        if (c.solution) EXPECT_EQ(w->Text("Result"), Shown(w, "Result", Pressure(x, c.storedT, c.storedV)));
        else EXPECT_EQ(w->Text("Result"), kNoSolution);
        if (c.solution && c.storedT == 0.0) {
            EXPECT_LT(ReadNumber(w->Text("Result").toStdString()), 0.0);
        }
        // The typed text stays for the user to correct.
        EXPECT_EQ(w->Text("dataEntry"), QString::fromUtf8(c.V));
    }
}

class IsochoreWindow : public VolumetricWindows {
protected:
    /// The isochore window on molar volume V, opened from the pressure window.
    Isochore* OpenOn(const char* V)
    {
        pressure = Open<PressureWindow>("Pressures");
        Type(pressure, "dataEntry", V);
        Type(pressure, "dataEntry1", "300");
        Press(pressure, "calculate");
        Press(pressure, "PushButton1");
        auto* w = Instance<Isochore>();
        EXPECT_TRUE(w->isVisible());
        return w;
    }
    void Grid(Window* w, const char* tmin, const char* tmax, const char* step)
    {
        Type(w, "minimum", tmin);
        Type(w, "maximum", tmax);
        Type(w, "interval", step);
    }
    PressureWindow* pressure = nullptr;
};

TEST_F(IsochoreWindow, TablesThePressureAlongTheStoredVolume)
{
    Isochore* w = OpenOn("500");
    EXPECT_EQ(w->Text("ResultV"), "500");
    EXPECT_EQ(w->Text("ResultV1"), Shown(w, "ResultV1", Globals::Density(x, 500.0)));
    ListBoxWidget* list = w->List("ListBox1");
    EXPECT_EQ(list->Heading(0), QString::fromUtf8("Temperature (˚C)"));
    EXPECT_EQ(list->Heading(1), "Pressure (MPa)");

    struct Case {
        const char *tmin, *tmax, *step;
        int rows;
        const char* last;
    };
    // Each row is T − 273.15 with the digits of the running sum T in kelvin
    // (0.100000000000023, not 0.1); the sum for the maximum may lie just
    // past it (1 °C, 0.5 °C), and its row is then not listed.
    for (const Case& c : {Case{"0", "100", "10", 11, "100"}, Case{"0", "100", "5", 21, "100"},
                          Case{"0", "1", "0.1", 10, "0.900000000000205"},
                          Case{"-0.5", "0.5", "0.1", 10, "0.400000000000205"}}) {
        SCOPED_TRACE(c.step);
        Grid(w, c.tmin, c.tmax, c.step);
        QTest::keyClick(w->Field("interval"), Qt::Key_Return);  // Return presses "calculate"
        ASSERT_EQ(list->RowCount(), c.rows);
        EXPECT_EQ(list->Cell(c.rows - 1, 0), c.last);
        const double step = ReadNumber(c.step);
        double T = (ReadNumber(c.tmin) + 273.15) - step;
        for (int r = 0; r < c.rows; ++r) {
            T += step;
            EXPECT_EQ(list->item(r, 0)->text(), QString::fromStdString(NumberText(T - 273.15))) << r;
            EXPECT_EQ(list->Cell(r, 1), list->FittedCell(1, Globals::Pressure(x, T, 500.0))) << r;
            EXPECT_EQ(list->item(r, 1)->text(), QString::fromStdString(NumberText(Globals::Pressure(x, T, 500.0))));
        }
    }
    Grid(w, "0", "1", "0.1");
    Press(w, "calculate");
    // Every digit the conversion gives (a narrow column shows fewer, rounded).
    EXPECT_EQ(list->item(0, 0)->text(), "0");
    EXPECT_EQ(list->item(1, 0)->text(), "0.100000000000023");
    EXPECT_EQ(list->item(2, 0)->text(), "0.200000000000045");

    // Every activation empties the table and rereads the shared volume.
    Globals::MolarVolumes[0] = 750.0;
    pressure->Show();
    w->Show();
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(w->Text("ResultV"), "750");
    EXPECT_EQ(list->Heading(1), "Pressure (MPa)");

    // After "clear" in the composition window there is no fluid: no molar
    // volume, density or table, whatever the pressure window left.
    Window* fluid = Instance<Start2Window>();
    fluid->Show();
    Press(fluid, "Clear");
    ASSERT_EQ(Globals::fraction, Globals::Composition{});
    Globals::MolarVolumes[0] = -8.743e-14;  // a root of the cubic of nothing
    pressure->Show();
    w->Show();
    EXPECT_EQ(w->Text("ResultV"), kNoSolution);
    EXPECT_EQ(w->Text("ResultV1"), kNoSolution);
    Grid(w, "0", "100", "10");
    Press(w, "calculate");
    EXPECT_EQ(list->RowCount(), 0);
    EXPECT_EQ(w->Text("ResultV"), kNoSolution);
}

TEST_F(IsochoreWindow, AtZeroKelvinThePressureWindowShowsTheFirstRow)
{
    // At 0 K the attraction alone is left: both windows show the same
    // negative pressure.
    x = fixtures::Mix({{fixtures::CH4, 0.5}, {fixtures::C2H6, 0.5}});
    Globals::fraction = x;
    Isochore* w = OpenOn("1000");
    Grid(w, "-273.15", "-263.15", "10");
    Press(w, "calculate");
    ListBoxWidget* list = w->List("ListBox1");
    ASSERT_EQ(list->RowCount(), 2);
    const double P = Globals::Pressure(x, 0.0, 1000.0);
    ASSERT_LT(P, 0.0);
    EXPECT_EQ(list->item(0, 1)->text(), QString::fromStdString(NumberText(P)));
    pressure->Show();
    Type(pressure, "dataEntry1", "0");
    Press(pressure, "calculate");
    EXPECT_EQ(pressure->Text("Result"), Shown(pressure, "Result", P));
}

TEST_F(IsochoreWindow, TheLargestMolarVolumeIsRoundedNotCut)
{
    // The largest double in a label of a few digits: rounded, to as many
    // digits as stay within the double range (1.8e+308 would read back as
    // infinity), never cut to 1e+308 or 1.7e+308.
    Isochore* w = OpenOn("1.7976931348623157e308");
    const QString shown = w->Text("ResultV");
    EXPECT_TRUE(shown.startsWith("1.79769")) << shown.toStdString();
    const double back = ReadNumber(shown.toStdString());
    EXPECT_TRUE(std::isfinite(back)) << shown.toStdString();
    EXPECT_NEAR(back / std::numeric_limits<double>::max(), 1.0, 1e-5) << shown.toStdString();
}

TEST_F(IsochoreWindow, RefusedFieldsSayPutNumberAndKeepTheTable)
{
    struct Case {
        const char* name;
        const char *tmin, *tmax, *step;
        bool minimum, maximum, interval;
    };
    const Case cases[] = {
        {"below absolute zero", "-300", "100", "10", true, false, false},
        {"minimum at maximum", "50", "50", "10", false, true, false},
        {"empty step", "0", "100", "", false, false, true},
        {"all empty", "", "", "", false, true, true},
        {"negative step", "0", "100", "-1", false, false, true},
        {"step that does not raise T", "0", "100", "1e-14", false, false, true},
        {"more than 100 000 temperatures", "0", "1e9", "0.001", false, false, true},
        {"infinite maximum", "0", "1e400", "10", false, true, false},
    };
    Isochore* w = OpenOn("500");
    ListBoxWidget* list = w->List("ListBox1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid(w, "0", "100", "10");
        Press(w, "calculate");
        ASSERT_EQ(list->RowCount(), 11);
        Grid(w, c.tmin, c.tmax, c.step);
        QElapsedTimer clock;
        clock.start();
        Press(w, "calculate");
        EXPECT_LT(clock.elapsed(), 2000) << "refused at once, not after a grid without end";
        EXPECT_EQ(w->Text("minimum"), c.minimum ? kPutNumber : QString::fromUtf8(c.tmin));
        EXPECT_EQ(w->Text("maximum"), c.maximum ? kPutNumber : QString::fromUtf8(c.tmax));
        EXPECT_EQ(w->Text("interval"), c.interval ? kPutNumber : QString::fromUtf8(c.step));
        EXPECT_EQ(list->RowCount(), 11) << "the earlier table stays";
        EXPECT_EQ(list->Cell(10, 0), "100");
    }
    // A field that still says "put number" is refused again, not read as 0.
    Grid(w, "-300", "100", "10");
    Press(w, "calculate");
    ASSERT_EQ(w->Text("minimum"), kPutNumber);
    Press(w, "calculate");
    EXPECT_EQ(w->Text("minimum"), kPutNumber);
    EXPECT_EQ(list->RowCount(), 11);
}

TEST_F(IsochoreWindow, NoRowsAtAVolumeThatIsNoState)
{
    for (const char* V : {"", "20", "1e400"}) {
        SCOPED_TRACE(V);
        Isochore* w = OpenOn(V);
        EXPECT_EQ(w->Text("ResultV1"), kNoSolution);
        Grid(w, "0", "100", "10");
        Press(w, "calculate");
        EXPECT_EQ(w->List("ListBox1")->RowCount(), 0);
        EXPECT_EQ(w->Text("ResultV1"), kNoSolution);
    }
}

class IsochoreExport : public IsochoreWindow {
protected:
    void SetUp() override
    {
        IsochoreWindow::SetUp();
        ASSERT_TRUE(folder.isValid());
        saved = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(saved);
        IsochoreWindow::TearDown();
    }
    QByteArray File(const QString& name) const
    {
        QFile file(QDir(folder.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
    /// The file's lines as the engine computes them, on the export's own sum
    /// from (tmin − step) + 273.15.
    QByteArray Expected(double V, double tmin, double tmax, double step) const
    {
        QByteArray text = "Peng-Robinson equation of state\n"
                          "reference: Peng and Robinson (1976)\n"
                          "Temperature, Pressure\n"
                          "(Celsius), (MPa)\n";
        for (double T = (tmin - step) + 273.15 + step; !(T > tmax + 273.15); T += step) {
            text += QByteArray::fromStdString(NumberText(T - 273.15) + ", " +
                                              NumberText(Globals::Pressure(x, T, V)) + "\n");
        }
        return text;
    }
    QTemporaryDir folder;
    QString saved;
};

TEST_F(IsochoreExport, WritesTheGridIntoTheWorkingFolder)
{
    Isochore* w = OpenOn("500");
    Grid(w, "0", "100", "10");
    Press(w, "Export");
    EXPECT_EQ(Files(), QStringList{"500.txt"});
    EXPECT_EQ(File("500.txt"), Expected(500.0, 0, 100, 10));
    EXPECT_EQ(File("500.txt").count('\n'), 4 + 11);
    const QString path = QDir(folder.path()).absoluteFilePath("500.txt");
    EXPECT_EQ(w->Text("StaticText11"), "written: " + QDir::toNativeSeparators(path));
    // The table is not touched; Return in a field still means "calculate".
    EXPECT_EQ(w->List("ListBox1")->RowCount(), 0);

    // A second export replaces the first: one file, the second grid.
    Grid(w, "10", "20", "5");
    Press(w, "Export");
    EXPECT_EQ(Files(), QStringList{"500.txt"});
    EXPECT_EQ(File("500.txt"), Expected(500.0, 10, 20, 5));

    // Header only when the first temperature lies above the maximum.
    Grid(w, "60", "50", "10");
    Press(w, "Export");
    EXPECT_EQ(File("500.txt"), Expected(500.0, 60, 50, 10));
    EXPECT_EQ(File("500.txt").count('\n'), 4);

    // Under a decimal-comma locale the file is the same, byte for byte.
    Grid(w, "0", "1", "0.1");
    Press(w, "Export");
    const QByteArray pointFile = File("500.txt");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    QFile::remove(QDir(folder.path()).filePath("500.txt"));
    Press(w, "Export");
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(before);
    EXPECT_EQ(File("500.txt"), pointFile);
    EXPECT_EQ(pointFile, Expected(500.0, 0, 1, 0.1));
    EXPECT_EQ(pointFile.count('\n'), 4 + 10);
    EXPECT_TRUE(pointFile.contains("\n0.900000000000205, ")) << "the last line, at the sum's 0.9 °C";

    // The table's sum and the export's agree in value; now and then they
    // differ in whether the temperature at the maximum is taken: here the
    // table lists -3.7 °C as -3.69999999999999, the export stops before it.
    Grid(w, "-4.6", "-3.7", "0.3");
    Press(w, "calculate");
    ASSERT_EQ(w->List("ListBox1")->RowCount(), 4);
    EXPECT_EQ(w->List("ListBox1")->item(3, 0)->text(), "-3.69999999999999");
    Press(w, "Export");
    EXPECT_EQ(File("500.txt"), Expected(500.0, -4.6, -3.7, 0.3));
    EXPECT_EQ(File("500.txt").count('\n'), 4 + 3);
}

TEST_F(IsochoreExport, TheLargestAdmittedGrid)
{
    Isochore* w = OpenOn("500");
    Grid(w, "0", "99999", "1");
    Press(w, "calculate");
    ListBoxWidget* list = w->List("ListBox1");
    ASSERT_EQ(list->RowCount(), 100000);
    EXPECT_EQ(list->Cell(99999, 0), "99999");
    Press(w, "Export");
    EXPECT_EQ(File("500.txt").count('\n'), 4 + 100000);
    // One temperature more is refused.
    Type(w, "maximum", "100000");
    Press(w, "calculate");
    EXPECT_EQ(w->Text("interval"), kPutNumber);
    EXPECT_EQ(list->RowCount(), 100000);
}

TEST_F(IsochoreExport, RefusalsAndFailuresWriteNothing)
{
    Isochore* w = OpenOn("500");
    Grid(w, "0", "100", "10");
    Press(w, "Export");
    const QByteArray first = File("500.txt");

    struct Case {
        const char* name;
        const char *tmin, *tmax, *step;
        const char* field;  // the one that says "put number"
    };
    const Case cases[] = {
        {"zero step that never ends", "", "", "", "interval"},
        {"negative step that never ends", "0", "100", "-5", "interval"},
        {"step that does not raise T", "0", "100", "1e-14", "interval"},
        {"more than 100 000 temperatures", "0", "1e9", "0.001", "interval"},
        {"below absolute zero", "-300", "100", "10", "minimum"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid(w, c.tmin, c.tmax, c.step);
        QElapsedTimer clock;
        clock.start();
        Press(w, "Export");
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(w->Text(c.field), kPutNumber);
        EXPECT_TRUE(w->Text("StaticText11").startsWith("not written: "));
        EXPECT_EQ(File("500.txt"), first);
        EXPECT_EQ(Files().size(), 1);
    }

    // A name taken by a folder: the export fails, reports it, leaves no part.
    QDir(folder.path()).mkpath("750.txt/kept");
    Globals::MolarVolumes[0] = 750.0;
    w->Show();
    Grid(w, "0", "100", "10");
    Press(w, "Export");
    EXPECT_TRUE(w->Text("StaticText11").startsWith("not written: ")) << w->Text("StaticText11").toStdString();
    EXPECT_TRUE(QFileInfo(QDir(folder.path()).filePath("750.txt/kept")).isDir());
    EXPECT_EQ(Files(), (QStringList{"500.txt", "750.txt"}));

    // At a molar volume that is no state, no file.
    Globals::MolarVolumes[0] = 0.0;
    w->Show();
    Press(w, "Export");
    EXPECT_EQ(w->Text("ResultV1"), kNoSolution);
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("0.txt")));
}

/// The report of an export in its one-line label: the file name whole, the
/// folder elided in its middle where it does not fit, the full path as the
/// tooltip; a failure names the folder too.
TEST_F(IsochoreExport, ReportShowsTheFileNameWholeAndTheFolder)
{
    Isochore* w = OpenOn("500");
    auto* label = w->Find<QLabel>("StaticText11");
    const auto fits = TextFits(label->font(), TextRoom(label));
    struct Case {
        const char* name;
        const char* subfolder;  // the working folder under the temporary one
        bool blocked;           // a folder already holds the file's name
    };
    const Case cases[] = {
        {"short folder", "", false},
        {"long folder", "a-folder-whose-name-is-long/and-a-second-level-that-is-longer-still", false},
        {"long folder, not written", "another-folder-with-a-long-name/and-its-own-long-subfolder-name", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = QDir(folder.path()).filePath(c.subfolder);
        QDir().mkpath(dir);
        if (c.blocked) QDir(dir).mkpath("500.txt/kept");
        QDir::setCurrent(dir);
        Grid(w, "0", "100", "10");
        Press(w, "Export");
        const QString path = QDir::toNativeSeparators(QDir(dir).absoluteFilePath("500.txt"));
        const QString shown = label->text();
        EXPECT_EQ(label->toolTip(), path);
        // Hovering the report shows it: the label, not the window beneath,
        // is what the mouse finds there.
        const QPoint at = label->rect().center();
        QWidget* hovered = w->childAt(label->mapTo(w, at));
        EXPECT_EQ(hovered, label);
        if (hovered) {
            QHelpEvent hover(QEvent::ToolTip, hovered->mapFrom(label, at), label->mapToGlobal(at));
            QApplication::sendEvent(hovered, &hover);
            EXPECT_EQ(QToolTip::text(), path);
            QToolTip::hideText();
        }
        EXPECT_TRUE(fits(shown.toStdString())) << shown.toStdString();
        const QString nativeDir = QDir::toNativeSeparators(QDir(dir).absolutePath());
        const bool elided = shown.contains(QStringLiteral("\u2026"));
        EXPECT_EQ(elided, std::string(c.subfolder).size() > 0);
        // The folder's first and last characters stand on each side of the ellipsis.
        EXPECT_TRUE(shown.contains(nativeDir.left(3)));
        if (c.blocked) {
            EXPECT_TRUE(shown.startsWith("not written: ")) << shown.toStdString();
            EXPECT_TRUE(shown.contains(" in ")) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(nativeDir.right(3))) << shown.toStdString();
        } else {
            EXPECT_TRUE(shown.startsWith("written: "));
            EXPECT_TRUE(shown.endsWith(QDir::separator() + QStringLiteral("500.txt"))) << shown.toStdString();
            if (!elided) {
                EXPECT_EQ(shown, "written: " + path);
            }
        }
    }
    // A refusal carries no stale path.
    Grid(w, "-300", "100", "10");
    Press(w, "Export");
    EXPECT_TRUE(label->toolTip().isEmpty());
}

TEST_F(IsochoreExport, ReadOnlyFolderKeepsTheOldFile)
{
    Isochore* w = OpenOn("500");
    Grid(w, "0", "100", "10");
    Press(w, "Export");
    const QByteArray first = File("500.txt");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(QDir(folder.path()).filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GTEST_SKIP() << "this user writes into read-only folders";
    }
    Grid(w, "0", "50", "10");
    Press(w, "Export");
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(w->Text("StaticText11").startsWith("not written: "));
    EXPECT_EQ(File("500.txt"), first);
    EXPECT_EQ(Files(), QStringList{"500.txt"});
}

TEST_F(VolumetricWindows, TemperatureFromTypedVolumeAndPressure)
{
    using namespace Globals;
    TemperatureWindow* w = Open<TemperatureWindow>("Temperatures");
    // Before any calculation anywhere the shared 0 K is no temperature (it
    // would read −273.15 ˚C): the unit pair shows none.
    QTest::mouseClick(w->Radio("Celsius"), Qt::LeftButton);
    EXPECT_EQ(w->Text("Result"), "");
    EXPECT_EQ(w->Text("StaticText4"), QString::fromUtf8("˚Celsius"));
    QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);
    EXPECT_EQ(w->Text("Result"), "");

    Type(w, "dataEntry", "500");
    Type(w, "dataEntry1", "3");
    QTest::keyClick(w->Field("dataEntry1"), Qt::Key_Return);
    const double T = TempKelvin;
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", T));
    EXPECT_NEAR(Pressure(x, T, 500.0), 3.0, 3e-9) << "the result put back gives P";
    QTest::mouseClick(w->Radio("Celsius"), Qt::LeftButton);
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", T - 273.15));
    Press(w, "calculate");
    EXPECT_EQ(w->Text("Result"), Shown(w, "Result", T - 273.15));
    QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);

    // No temperature found: "no solution", and TempKelvin keeps its value,
    // which the unit pair then shows as it shows any stored temperature.
    struct Case {
        const char* name;
        const char *V, *P;
        Composition fluid;
    };
    const Case cases[] = {
        {"V below the co-volume", "20", "5", x},
        {"empty fields", "", "", x},
        {"pure CH4 at 10 MPa and 20 cm³/mol", "20", "10", fixtures::Pure(fixtures::CH4)},
        // No ideal-gas temperature of nothing (216.49 K) after "clear" in
        // the composition window.
        {"no species", "100", "18", Composition{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fraction = c.fluid;
        Type(w, "dataEntry", c.V);
        Type(w, "dataEntry1", c.P);
        Press(w, "calculate");
        EXPECT_EQ(w->Text("Result"), kNoSolution);
        EXPECT_EQ(TempKelvin, T);
        QTest::mouseClick(w->Radio("Celsius"), Qt::LeftButton);
        EXPECT_EQ(w->Text("Result"), Shown(w, "Result", T - 273.15));
        QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);
        EXPECT_EQ(w->Text("Result"), Shown(w, "Result", T));
    }
    Press(w, "Clear");
    EXPECT_TRUE(w->Text("Result").isEmpty());
    EXPECT_TRUE(w->IsOn("Kelvin"));
}

TEST_F(VolumetricWindows, TemperatureUnitsShowTheTemperatureAnyWindowStored)
{
    // The pressure window stores the temperature typed there. The unit pair
    // shows it here where it is a temperature, and no number where it is
    // none: not even this window's own result, which would then stand under
    // the other unit's name.
    struct Case {
        const char* name;
        const char* typed;
        bool celsius;
        const char* inKelvin;   // "": no number
        const char* inCelsius;
    };
    const Case cases[] = {
        {"25 ˚C", "25", true, "298.15", "25"},
        {"0 K", "0", false, "", ""},
        {"below 0 K", "-5", false, "", ""},
        {"beyond the double range", "1e400", false, "", ""},
    };
    PressureWindow* pressure = Open<PressureWindow>("Pressures");
    TemperatureWindow* w = Open<TemperatureWindow>("Temperatures");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);
        Type(w, "dataEntry", "500");
        Type(w, "dataEntry1", "3");
        Press(w, "calculate");
        ASSERT_NE(w->Text("Result"), kNoSolution);

        pressure->Show();
        QTest::mouseClick(pressure->Radio(c.celsius ? "Celsius" : "Kelvin"), Qt::LeftButton);
        Type(pressure, "dataEntry", "500");
        Type(pressure, "dataEntry1", c.typed);
        Press(pressure, "calculate");

        w->Show();
        QTest::mouseClick(w->Radio("Celsius"), Qt::LeftButton);
        EXPECT_EQ(w->Text("StaticText4"), QString::fromUtf8("˚Celsius"));
        EXPECT_EQ(w->Text("Result"), QString::fromUtf8(c.inCelsius));
        QTest::mouseClick(w->Radio("Kelvin"), Qt::LeftButton);
        EXPECT_EQ(w->Text("Result"), QString::fromUtf8(c.inKelvin));
    }
}

}  // namespace
