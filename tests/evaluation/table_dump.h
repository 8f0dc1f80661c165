#pragma once

#include <QStringList>

#include "data/database.h"
#include "data/table.h"

namespace vemor::test {

// Every value of a table, row by row, for comparing before and after.
inline QStringList dumpTable(Database& db, const QString& table) {
  QStringList out;
  for (const Row& r : Table(db, table).rows()) {
    QStringList v;
    for (const QVariant& x : r.values()) v << (x.isNull() ? QStringLiteral("<null>") : x.toString());
    out << v.join(u'|');
  }
  return out;
}

}  // namespace vemor::test
