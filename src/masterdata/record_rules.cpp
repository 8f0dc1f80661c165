/*
 * Checks whether a key is already taken, testing the shown row first because a search from the top
 * could stop at an older row sharing its key.
 */
#include "masterdata/record_rules.h"

#include "sheets/check/sheet_record_set.h"

namespace vemor {

bool keyHeldElsewhere(const SheetRecordSet& records, const QString& keyField, const QString& key,
                      bool newRow) {
  const int pos = records.position();
  if (!newRow && records.hasCurrent() && records.findEqual(keyField, key, pos) == pos) return false;
  return records.findEqual(keyField, key) >= 0;
}

}  // namespace vemor
