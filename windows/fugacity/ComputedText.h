#pragma once
// The words a result row shows in place of a value that no double holds.

#include <QString>

/// "out of range" for a value computed as a number beyond the double range
/// (or rounded to 0 from below it), "no number" for one that is none.
inline QString OutOfRangeWords(bool number)
{
    return number ? QStringLiteral("out of range") : QStringLiteral("no number");
}
