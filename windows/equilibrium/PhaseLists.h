#pragma once
// What the two phase-equilibrium windows share: the editable first-approach
// lists of phase X and phase Y, and the result block of both phases (molar
// volume, density, composition and fugacities, one column per phase) with
// its status line.

#include <QString>

#include "app/Window.h"
#include "engine/engine.h"

namespace PhaseLists {

/// Row of a two-column list of species and values (40 % / 60 %, grid lines,
/// italic 14 points), 190 × 80, on `parent`.
Control SpeciesList(const char* name, int left, int top, const char* parent);

/// Row of a one-column list of one value (16 points, no scroll bar),
/// 190 × 25, on the panel `Rectangle1`.
Control ValueList(const char* name, int left, int top);

/// The status texts of the two equilibrium windows, named once.
extern const QString kNoSolution;          ///< "No solution, adjust First Approach and try again"
extern const QString kTrivialSolution;     ///< "Possible trivial solution, optional: ..."
extern const QString kFractionsOutOfRange; ///< "The fractions must have a number between 0 and 1"
extern const QString kNoState;             ///< "Molar Volume and Temperature must be positive numbers"
/// The status line of a split that is no state of the fluid: where T [K]
/// is a positive number and the molar volume Vm [cm³/mol] is the cause (at
/// or below the co-volume b of z), "Molar Volume must exceed the co-volume, "
/// b " cm³/mol", b with as many digits as the status line holds; where T is
/// the cause, kNoState. Rewrites bp.
QString NoStateText(const Window& w, const Globals::Composition& z, double Vm, double T);
/// "Solution after " n " iterations".
QString SolutionText(int iterations);

/// Fills ListBoxPhaseX and ListBoxPhaseY anew: one row for each species whose
/// overall fraction is not 0, its name and its fraction in x or y.
void FillFirstApproach(Window& w, const Globals::Composition& z, const Globals::Composition& x,
                       const Globals::Composition& y);

/// Cell click on a first-approach list: opens the value cell of that row for
/// editing, whichever column was clicked; the click is not consumed.
bool OpenValueCell(Window& w, const char* list, int row);

/// Cell text change on a first-approach list: stores the row's value as its
/// species' element of `phase` (xgas or ygas), and nothing else.
void StoreValueCell(Window& w, const char* list, int row, Globals::Composition& phase);

/// Empties the eight result lists of both phases (molar volume, density,
/// composition, fugacity).
void ClearResults(Window& w);

/// Shows a result: Answer, molar volumes, densities, compositions and
/// fugacities of both phases, and the status line. A result without numbers
/// shows its message alone, with Answer and the eight result lists empty.
void ShowResults(Window& w, const Globals::EquilibriumResult& r);

/// The status line of a result.
QString StatusText(const Globals::EquilibriumResult& r);

/// One value as the only row of a one-column list.
void ShowValue(Window& w, const char* list, double value);

}  // namespace PhaseLists
