#include "data/schema.h"

namespace vemor {

QList<TableLayout> guidanceShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  Q_UNUSED(dbFile);
  return t;
}

}  // namespace vemor
