#include "data/schema.h"

namespace vemor {

QList<TableLayout> masterShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  Q_UNUSED(dbFile);
  return t;
}

}  // namespace vemor
