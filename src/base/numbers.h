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
// otherwise, "." as decimal point. Null or an empty text gives an empty text.
QString countText(const QVariant& value);

// Writes a double the short way ("30", "2.5", "-1.25"), "." as decimal point.
QString plainNumber(double value);

// True when the text holds a whole number within [lo, hi] and nothing else but blanks.
bool parseWholeNumber(const QString& text, qint64 lo, qint64 hi, qint64* out);

}  // namespace vemor
