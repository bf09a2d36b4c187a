// Every window of the program as laid out: its title and content size, and
// every control of its table where the table puts it, with its text, font,
// picture and container, and its text inside it.
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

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

struct PicturePlace {
    int id;
    WindowAccessor window;
    const char* control;
    QRect place;  // in the window's content area [px]
};

// The pictures of the procedure windows where the picture catalogue puts them.
const PicturePlace kPicturePlaces[] = {
    {197, Accessor<BubbleDewPoint>, "ImageWell4", {156, 185, 120, 45}},
    {199, Accessor<SpinodalWindow>, "Canvas1", {130, 20, 295, 100}},
    {200, Accessor<SpinodalWindow>, "Canvas2", {65, 140, 161, 60}},
    {201, Accessor<SpinodalWindow>, "Canvas3", {235, 140, 161, 60}},
    {202, Accessor<Explain>, "Canvas1", {30, 60, 322, 60}},
    {203, Accessor<Explain>, "Canvas2", {30, 130, 441, 60}},
    {204, Accessor<Explain>, "Canvas3", {115, 230, 249, 40}},
    {205, Accessor<Explain>, "Canvas4", {115, 315, 204, 70}},
    {206, Accessor<Explain>, "Canvas5", {170, 395, 163, 30}},
    {207, Accessor<Explain>, "Canvas6", {115, 470, 232, 70}},
    {208, Accessor<Explain>, "Canvas7", {115, 580, 232, 50}},
    {209, Accessor<Explain>, "Canvas8", {115, 640, 158, 50}},
    {210, Accessor<EntropyWindow>, "Canvas1", {220, 20, 148, 55}},
    {211, Accessor<HelmholtzWindow>, "Canvas1", {205, 20, 127, 55}},
    {212, Accessor<EnergyWindow>, "Canvas1", {195, 20, 215, 55}},
    {213, Accessor<EnthalpyWindow>, "Canvas1", {155, 20, 161, 25}},
    {214, Accessor<GibbsWindow>, "Canvas1", {150, 20, 214, 25}},
    {215, Accessor<ChemPotWindow>, "Canvas1", {200, 20, 129, 60}},
};

TEST_F(Layout, PicturesOfTheProcedureWindowsStandWhereTheCatalogueSays)
{
    for (const PicturePlace& p : kPicturePlaces) {
        SCOPED_TRACE(p.id);
        Window* window = p.window();
        PictureArea* area = window->Picture(p.control);
        EXPECT_EQ(area->Picture(), PictureCatalogue::Picture(p.id));
        EXPECT_EQ(testing_support::InContent(*window, area), p.place);
    }
}

TEST_F(Layout, SpinodalControlsLeaveItsPicturesClear)
{
    // By design: the footnote mark in the heading's box, the raised 3 in the
    // unit's gap, the frame drawn around the unit pair.
    const QStringList allowed = {"Kelvin/GroupBox1", "Celsius/GroupBox1", "StaticText1/StaticText7",
                                 "StaticText2/StaticText3"};
    EXPECT_EQ(testing_support::Overlapping(*Instance<SpinodalWindow>(), allowed), QStringList());
}

/// The dark pixels of a label drawn alone at device pixel ratio `ratio`, in
/// an image of `box` (content-area coordinates): ink[y][x].
std::vector<std::vector<bool>> Ink(const Window& window, QLabel* label, QRect box, qreal ratio)
{
    QImage image(box.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    label->render(&image, testing_support::InContent(window, label).topLeft() - box.topLeft());
    std::vector<std::vector<bool>> ink(image.height(), std::vector<bool>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink[y][x] = qGray(image.pixel(x, y)) < 160;
    return ink;
}

/// The leftmost and rightmost columns with ink, or nothing.
std::optional<std::pair<int, int>> InkColumns(const std::vector<std::vector<bool>>& ink)
{
    std::optional<std::pair<int, int>> columns;
    for (const auto& row : ink)
        for (int x = 0; x < int(row.size()); ++x)
            if (row[x])
                columns = {std::min(columns ? columns->first : x, x), std::max(columns ? columns->second : x, x)};
    return columns;
}

/// The lowest row with ink, or -1.
int LowestInkRow(const std::vector<std::vector<bool>>& ink)
{
    for (int y = int(ink.size()) - 1; y >= 0; --y)
        for (bool dark : ink[y])
            if (dark) return y;
    return -1;
}

TEST_F(Layout, TheRaisedThreeOfCubicCentimetresSitsInItsUnitsGapAtOneAndTwoTimes)
{
    int raised = 0;
    // How high each 3 stands above its unit's baseline, in units of the
    // unit's size: the same in every window.
    double lowestRise = 1e9, highestRise = -1e9;
    for (const WindowLayout& w : kWindows) {
        Window* window = w.open();
        window->Show();
        for (QLabel* three : window->Content()->findChildren<QLabel*>()) {
            if (three->text() != "3") continue;
            const QRect threePlace = testing_support::InContent(*window, three);
            // Its unit: the label of cm³ or g/cm³ it overlaps.
            QLabel* unit = nullptr;
            for (QLabel* label : window->Content()->findChildren<QLabel*>())
                if (label->text().contains("cm") && testing_support::InContent(*window, label).intersects(threePlace))
                    unit = label;
            SCOPED_TRACE(std::string(w.className) + " " + three->objectName().toStdString());
            ASSERT_NE(unit, nullptr);
            ++raised;
            // The text before the gap, drawn alone where the unit is.
            QLabel before(unit->text().section(' ', 0, 0), unit->parentWidget());
            before.setFont(unit->font());
            before.setAlignment(unit->alignment());
            before.setGeometry(unit->geometry());
            const QRect box = testing_support::InContent(*window, unit).united(threePlace);
            for (qreal ratio : {1.0, 2.0}) {
                SCOPED_TRACE(ratio);
                const auto unitInk = Ink(*window, unit, box, ratio);
                const auto threeInk = Ink(*window, three, box, ratio);
                const auto beforeColumns = InkColumns(Ink(*window, &before, box, ratio));
                const auto threeColumns = InkColumns(threeInk);
                ASSERT_TRUE(beforeColumns && threeColumns);
                // Right after "cm", a pixel or two of white between ...
                EXPECT_GT(threeColumns->first, beforeColumns->second + 1);
                EXPECT_LE(threeColumns->first, beforeColumns->second + 3 * ratio);
                // ... and clear of the unit's own ink (the slash): no pixel
                // of the 3 on or beside one of the unit's.
                const int h = int(threeInk.size()), wide = int(threeInk[0].size());
                int touching = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < wide; ++x)
                        for (int dy = -1; dy <= 1 && threeInk[y][x]; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) {
                                const int yy = y + dy, xx = x + dx;
                                if (yy >= 0 && yy < h && xx >= 0 && xx < wide && unitInk[yy][xx]) ++touching;
                            }
                EXPECT_EQ(touching, 0);
                if (ratio == 1.0) {
                    // The foot of an "m" drawn as the unit is its baseline
                    // (the g of "g/cm" reaches below it).
                    TextLabel m("m", unit->parentWidget());
                    m.setFont(unit->font());
                    m.setAlignment(unit->alignment());
                    m.setGeometry(unit->geometry());
                    const int foot = LowestInkRow(Ink(*window, &m, box, ratio));
                    const double rise = double(foot - LowestInkRow(threeInk)) / unit->font().pixelSize();
                    lowestRise = std::min(lowestRise, rise);
                    highestRise = std::max(highestRise, rise);
                }
            }
        }
    }
    EXPECT_EQ(raised, 21);  // every cm³ and g/cm³ of the program
    // Within a pixel of a 14-pixel unit of each other.
    EXPECT_LE(highestRise - lowestRise, 1.0 / 14) << lowestRise << " to " << highestRise;
}

}  // namespace
