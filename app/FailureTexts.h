#pragma once
// What a window shows in place of a result that has no answer: no state of
// the fluid, or a search that found none. The program's own words, each
// written once.

#include <QString>

/// A result line with no state or point behind it.
inline const QString kNoSolutionText = QStringLiteral("no solution");
/// The spinodal window's temperature line, in its own spelling.
inline const QString kNoSolutonText = QStringLiteral("no soluton");
