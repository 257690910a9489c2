#pragma once

#include "platform/numbers.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace lumivex::browse {

using platform::parseNumber;
using platform::roundHalfToEven;

/// Rounds to a whole number, halves away from zero (0.5 -> 1, -0.5 -> -1).
qint64 roundHalfAwayFromZero(double value);

// File-list index arithmetic. Every function returns the index to select, or
// -1 when nothing new is selected (selecting past either end does nothing).

/// One step forward: the entry after the selected one, entry 0 when nothing
/// is selected; with wrap-around, entry 0 after the last one.
int nextIndex(int selected, int count, bool wrap);

/// One step back: the entry before the selected one, nothing when nothing is
/// selected; with wrap-around, the last entry before the first one.
int previousIndex(int selected, int count, bool wrap);

/// Go to Middle: m = (count - 1) / 2 rounded with halves away from zero, and
/// entry m - 1 (10 entries give index 4, 11 give 4, 3 and 2 give 0, 1 gives
/// nothing).
int middleIndex(int count);

/// What an answer to "Image between 1 and N" asks for.
struct JumpChoice {
    enum class Kind { Cancel, AskAgain, Select };
    Kind kind = Kind::Cancel;
    int index = -1; // with Select
};

/// An empty answer cancels; a number n with 1 <= n <= count selects n - 1
/// rounded with halves to even ("2.5" gives index 2, "1.5" index 0); anything
/// else (a word, 0, a number above the count) asks again.
JumpChoice jumpChoice(const QString &answer, int count, const QLocale &locale);

} // namespace lumivex::browse
