/*
 * Holds the display code shared by the two phase-equilibrium windows, working on controls by name
 * through the Window passed in, so each window must carry lists and labels with the names used
 * here. ShowResults either fills Answer, the molar volume, density, composition and fugacity lists
 * and the status line from one result, or empties them and shows StatusText alone.
 * FillFirstApproach lists the start compositions, and OpenValueCell with StoreValueCell carries
 * hand edits back into a phase composition.
 */
#include "windows/equilibrium/PhaseLists.h"

#include <cmath>

#include "app/NumberText.h"
#include "engine/core/Mixture.h"
#include "windows/fugacity/ComputedText.h"

namespace PhaseLists {

const QString kNoSolution = QStringLiteral("No solution, adjust First Approach and try again");
const QString kTrivialSolution =
    QStringLiteral("Possible trivial solution, optional: adjust First Approach and try again");
const QString kFractionsOutOfRange = QStringLiteral("The fractions must have a number between 0 and 1");
const QString kNoState = QStringLiteral("Molar Volume and Temperature must be positive numbers");

QString NoStateText(const Window& w, const Globals::Composition& z, double Vm, double T)
{
    const double b = Globals::bMixture(z);
    // The `!(x > 0.0)` tests also send a NaN temperature or co-volume to kNoState.
    if (!(T > 0.0) || !std::isfinite(T) || !std::isfinite(Vm) || !(b > 0.0) || Vm > b) return kNoState;
    const std::string head = "Molar Volume must exceed the co-volume, ", unit = " cm³/mol";
    const QLabel* line = w.Label("ResultText");
    // FittedNumberText chooses the digits of b so that the whole sentence, head and unit included,
    // fits the status label's font and width.
    const auto fits = TextFits(line->font(), TextRoom(line));
    const std::string value =
        FittedNumberText(b, [&](std::string_view text) { return fits(head + std::string(text) + unit); });
    return QString::fromStdString(head + value + unit);
}

QString SolutionText(int iterations) { return QStringLiteral("Solution after %1 iterations").arg(iterations); }

Control SpeciesList(const char* name, int left, int top, const char* parent)
{
    return ListBox(name, left, top, 190, 80).Columns("40% 60%").Grid().Size(14).Italic().In(parent);
}

Control ValueList(const char* name, int left, int top)
{
    return ListBox(name, left, top, 190, 25).NoScrollBar().Size(16).In("Rectangle1");
}

namespace {

QString Name(Globals::SpeciesIndex i)
{
    // SpeciesName gives a string_view, which need not end in a null, so its data and size are
    // passed together.
    const std::string_view name = Globals::SpeciesName(i);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

/// Rows of name and value for every species of z that is not 0; a value no
/// double holds shows the fugacity window's words for it.
template <class Value>
void FillSpecies(ListBoxWidget* list, const Globals::Composition& z, Value value)
{
    list->DeleteAllRows();
    for (Globals::SpeciesIndex i = 0; i < Globals::kSpeciesCount; ++i) {
        // Species absent from the overall mixture get no row, so row numbers need not match
        // species indices.
        if (z[i] == 0.0) continue;
        const double v = value(i);
        list->AddRow({Name(i), std::isfinite(v) ? list->NumberCell(1, v) : OutOfRangeWords(std::isinf(v))});
    }
}

}  // namespace

void FillFirstApproach(Window& w, const Globals::Composition& z, const Globals::Composition& x,
                       const Globals::Composition& y)
{
    w.List("ListBoxPhaseX")->DeleteAllRows();
    w.List("ListBoxPhaseY")->DeleteAllRows();
    FillSpecies(w.List("ListBoxPhaseX"), z, [&](int i) { return x[i]; });
    FillSpecies(w.List("ListBoxPhaseY"), z, [&](int i) { return y[i]; });
}

bool OpenValueCell(Window& w, const char* list, int row)
{
    ListBoxWidget* box = w.List(list);
    // Column 1, the value, is always the one made editable and opened.
    box->SetCellEditable(row, 1);
    box->EditCell(row, 1);
    return false;
}

void StoreValueCell(Window& w, const char* list, int row, Globals::Composition& phase)
{
    const ListBoxWidget* box = w.List(list);
    // The species is found by the name in column 0, because rows skip absent species.
    Globals::StorePhaseFraction(phase, box->Cell(row, 0).toStdString(), ReadNumber(box->Cell(row, 1).toStdString()));
}

void ClearResults(Window& w)
{
    for (const char* list : {"ListBoxVmX", "ListBoxDX", "ListBoxPhaseX1", "ListBoxPhaseX2", "ListBoxVmY",
                             "ListBoxDY", "ListBoxPhaseY1", "ListBoxPhaseY2"})
        w.List(list)->DeleteAllRows();
}

void ShowValue(Window& w, const char* list, double value)
{
    ListBoxWidget* box = w.List(list);
    box->DeleteAllRows();
    box->AddRow({box->NumberCell(0, value)});
}

QString StatusText(const Globals::EquilibriumResult& r)
{
    using Globals::EquilibriumOutcome;
    // NoSolution, and any outcome not listed, falls through to kNoSolution.
    switch (r.outcome) {
    case EquilibriumOutcome::Solution:
        return SolutionText(r.lastIteration);
    case EquilibriumOutcome::TrivialSolution:
        return kTrivialSolution;
    case EquilibriumOutcome::FractionsOutOfRange:
        return kFractionsOutOfRange;
    case EquilibriumOutcome::NoState:
        return kNoState;
    case EquilibriumOutcome::NoSolution:
        break;
    }
    return kNoSolution;
}

void ShowResults(Window& w, const Globals::EquilibriumResult& r)
{
    // Without numbers, Answer and the eight lists are emptied first, so no earlier result stays
    // beside the message.
    if (!r.HasNumbers()) {
        w.SetText("Answer", QString());
        ClearResults(w);
        w.SetText("ResultText", StatusText(r));
        return;
    }
    w.SetNumber("Answer", r.answer);
    ShowValue(w, "ListBoxVmX", r.VmX);
    ShowValue(w, "ListBoxDX", r.densityX);
    ShowValue(w, "ListBoxVmY", r.VmY);
    ShowValue(w, "ListBoxDY", r.densityY);
    // Rows follow the overall composition Globals::fraction, so each phase lists the same species
    // in the same order as the first-approach lists.
    const Globals::Composition& z = Globals::fraction;
    FillSpecies(w.List("ListBoxPhaseX1"), z, [&](int i) { return r.x[i]; });
    FillSpecies(w.List("ListBoxPhaseY1"), z, [&](int i) { return r.y[i]; });
    FillSpecies(w.List("ListBoxPhaseX2"), z, [&](int i) { return r.FugacityX(i); });
    FillSpecies(w.List("ListBoxPhaseY2"), z, [&](int i) { return r.FugacityY(i); });
    w.SetText("ResultText", StatusText(r));
}

}  // namespace PhaseLists
