/*
 * Fills a new row from name and value pairs and adds it through Table.
 */
#include "support/table_rows.h"

#include <gtest/gtest.h>

#include "data/table.h"

namespace vemor::test {

void addTableRow(Database& db, const QString& table, const QVariantHash& values) {
  Table t(db, table);
  ASSERT_TRUE(t.isOpen()) << table.toStdString();
  Row r = t.newRow();
  for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
  QString error;
  // A failed ASSERT leaves only this function; the caller runs on.
  ASSERT_TRUE(t.add(r, &error)) << error.toStdString();
}

}  // namespace vemor::test
