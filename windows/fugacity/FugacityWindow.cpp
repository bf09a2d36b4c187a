/*
 * Extends the roots window with a fugacity list. Each time FollowUp gets a root, it rebuilds the
 * list with the fugacity and coefficient of every species present at that molar volume, and
 * EmptyResults clears the list and the molar volume. The window is a fixed, centred 460 × 590
 * panel with no scrolling.
 */
#include "windows/fugacity/FugacityWindow.h"

#include "engine/engine.h"
#include "windows/fugacity/ComputedText.h"

FugacityWindow::FugacityWindow()
    : RootsWindow({.title = "Fugacities", .width = 460, .height = 590, .placement = Placement::Centred})
{
    std::vector<Control> table = {
        RoundRectangle("RoundRectangle1", 20, 330, 420, 35),
        StaticText("Result", "", 190, 335, 120, 25).Size(16).In("RoundRectangle1"),
        StaticText("StaticText7", "cm /mol", 330, 335, 75, 25).Size(16).In("RoundRectangle1"),
        Superscript("StaticText8", "3", "StaticText7", 16, 20).Size(12).In("RoundRectangle1"),
        StaticText("MolarVolume", "Molar Volume", 30, 335, 140, 25).Size(16).In("RoundRectangle1"),
    };
    const RootsBlock::Places roots = {.calculateText = "calculate molar volume", .calculateLeft = 115,
                                      .calculateTop = 120, .calculateWidth = 230, .pressureUnitWidth = 40};
    for (const Control& row : RootsBlock::Rows(roots)) table.push_back(row);
    table.push_back(GroupBox("GroupBox3", "Fugacities", 20, 380, 420, 190).Size(18));
    table.push_back(ListBox("ListBox1", 34, 415, 390, 140).In("GroupBox3").Columns("20% 40% 40%").Headings()
                        .Size(14).Italic());
    table.push_back(RootsBlock::ClearButton(roots));
    table.push_back(RootsBlock::Footnote(roots));
    Build(table);
    BindRootsBlock();
}

void FugacityWindow::EmptyResults()
{
    SetText("Result", QString());
    List("ListBox1")->DeleteAllRows();
}

void FugacityWindow::FollowUp(std::optional<double> V)
{
    using namespace Globals;
    ListBoxWidget* list = List("ListBox1");
    list->DeleteAllRows();
    if (!V) return;  // no state of the fluid: no φ = 1, f = 0 rows
    // Fugacities leaves the shared coefficients as every window expects; the
    // list shows them as computed, with no fallback to φ = 1.
    Fugacities(fraction, TempKelvin, PresMPa, *V);
    // The rows shown come from FugacitiesAsComputed, indexed by species.
    const auto rows = FugacitiesAsComputed(fraction, TempKelvin, PresMPa, *V);
    for (SpeciesIndex i = 0; i < kSpeciesCount; ++i) {
        // The `!(x > 0.0)` form also skips NaN and negative fractions.
        if (!(fraction[i] > 0.0)) continue;
        const int row = list->AddRow({QString::fromUtf8(SpeciesName(i).data(), qsizetype(SpeciesName(i).size()))});
        const ComputedFugacity& r = rows[static_cast<std::size_t>(i)];
        // An unrepresentable row shows the same words in both cells, "out of range" or "no number"
        // as r.number says.
        if (r.representable) {
            list->SetNumberCell(row, 1, r.fugacityMPa);
            list->SetNumberCell(row, 2, r.coefficient);
        } else {
            const QString words = OutOfRangeWords(r.number);
            list->SetCell(row, 1, words);
            list->SetCell(row, 2, words);
        }
    }
}

// Headings are set on activation, as in the activity window.
void FugacityWindow::Event_Activate()
{
    List("ListBox1")->SetHeadings({"gas", "fugacity (in MPa)", "coefficient"});
}
