#pragma once

#include <QRect>
#include <QVector>

#include "report_engine/report_pages.h"

namespace vemor {

// The flags a placed text is drawn with (alignment, top, one line or word wrap).
int placedTextFlags(const PlacedItem& item);

// Whether a placed text stands inside its box as it is drawn: one line no wider than the box,
// or wrapped lines no wider and no higher than the box.
bool placedTextFits(const PlacedItem& item);

// Makes a text fit its box instead of being cut at the box's edge: a text that is too wide
// wraps where the box holds more than one line, otherwise (and always for a number, whose
// digits must not part) its font shrinks until it fits.
void fitPlacedText(PlacedItem& item, bool number);

// A text box narrowed so that its text keeps clear of the vertical rules (`rules`, in the box's
// coordinates) that run along one of its sides, just outside it or just inside: a figure never
// runs into a column's rule.
QRect clearOfRules(QRect box, const QVector<QRect>& rules);

// A text that reads as a number ("100", "12,50", "%45", "(3)").
bool looksLikeNumber(const QString& text);

}  // namespace vemor
