#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace lumivex::platform {

/// A number the user typed: a sign, digits, one decimal separator and an
/// exponent, in the user's number format or in the "." form; surrounding
/// blanks are ignored. Nothing for any other text, an empty one, or a value
/// too large to hold.
std::optional<double> parseNumber(const QString &text, const QLocale &locale = QLocale::system());

/// Rounds to the nearest integer, halves to the even neighbour (300.5 -> 300,
/// 301.5 -> 302), as scroll bars and whole pixels take fractional values.
qint64 roundHalfToEven(double value);

/// A number as the program writes it into pages and files: "." as the
/// decimal point in every locale, at most `significantDigits` significant
/// digits, no trailing zeros (66.6666666666667, 75, 0.5).
QString fileNumberText(double value, int significantDigits);

/// The same number in the user's number format (decimal separator of
/// `locale`, no group separators), for texts the user reads or edits.
QString userNumberText(double value, int significantDigits, const QLocale &locale = QLocale::system());

/// Significant digits of the two precisions the program's numbers have:
/// sizes of the shown picture (single precision) and computed ratios.
inline constexpr int singlePrecisionDigits = 7;
inline constexpr int doublePrecisionDigits = 15;

/// A file length in kilobytes (bytes / 1024) with at most one decimal, no
/// leading zero and the decimal separator always written: "12.3", ".5",
/// "12.", "." for an empty file.
QString kilobytesText(qint64 bytes, const QLocale &locale = QLocale::system());

/// A file length in whole kilobytes (bytes / 1024, halves rounded up) with
/// the user's thousands separator: "1,500" for 1,536,000 bytes; an empty
/// text under half a kilobyte.
QString wholeKilobytesText(qint64 bytes, const QLocale &locale = QLocale::system());

/// `folder` followed by "/" unless it already ends with one ("/" stays "/").
QString withFinalSlash(const QString &folder);

} // namespace lumivex::platform
