#include "data/schema.h"

namespace vemor {

QList<TableLayout> sheetShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  Q_UNUSED(dbFile);
  return t;
}

}  // namespace vemor
