#pragma once

#include <QString>

namespace vemor {

class SheetRecordSet;

// Whether `key` is held by a row other than the one being edited: in a new row any row holding
// it counts; a shown row keeps its own key even when an older row shares it.
bool keyHeldElsewhere(const SheetRecordSet& records, const QString& keyField, const QString& key,
                      bool newRow);

}  // namespace vemor
