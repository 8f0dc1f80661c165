#pragma once

#include <QString>
#include <QVariant>

namespace vemor {

// The numeric value of a text: blanks, tabs and line feeds anywhere are ignored, then the
// longest leading decimal number is read ("." is the only decimal point, E or D exponent);
// a text without a leading number gives 0. A comma is never a decimal point here.
double numericValue(const QString& text);

// A number written the Turkish way: "," decimal separator, "." thousands separator.
double parseTurkishNumber(const QString& text);

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);

// A value as the original's Str() writes it: a leading blank for zero or more, a minus sign
// otherwise, "." as decimal point, at most `significantDigits` digits (15 for a double, 7 for
// a value held as a Single: 13.333333 gives " 13.33333"), no trailing zeros, a zero before
// the point below 1 (" 0.5"). Null or an empty text gives an empty text.
QString countText(const QVariant& value, int significantDigits = 15);

// Writes a double the short way ("30", "2.5", "-1.25"), "." as decimal point, with at most
// `significantDigits` significant digits.
QString plainNumber(double value, int significantDigits = 15);

// True when the text holds a whole number within [lo, hi] and nothing else but blanks.
bool parseWholeNumber(const QString& text, qint64 lo, qint64 hi, qint64* out);

}  // namespace vemor
