/*
 * Gives constants saves one shared write step: open the table, find the exam, let the caller fill
 * the row, then store it.
 */
#include "constants/constants_store.h"

#include "constants/constants_rules.h"

namespace vemor {

SaveOutcome storeConstantsRow(Database& db, const QString& table, const QString& examNo,
                              const std::function<void(Row&)>& fill, QString* message) {
  Table t(db, table);
  if (!t.isOpen()) {
    if (message) *message = saveFailedMessage(QStringLiteral("%1 tablosu açılamadı.").arg(table));
    return SaveOutcome::Failed;
  }
  const auto found = t.seek(QStringLiteral("S_NO"), {examNo});
  Row row = found ? *found : t.newRow();
  // An existing row keeps fields the callback leaves alone. For a new row the callback must also
  // set the exam number, or later seeks miss it.
  fill(row);
  QString error;
  const bool ok = found ? t.update(row, &error) : t.add(row, &error);
  if (!ok) {
    if (message)
      *message = saveFailedMessage(error.isEmpty() ? databaseErrorText(db.lastError()) : error);
    return SaveOutcome::Failed;
  }
  return SaveOutcome::Saved;
}

}  // namespace vemor
