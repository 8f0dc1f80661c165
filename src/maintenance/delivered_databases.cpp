/*
 * Hands one callback, allExamsTables, to data's shipped-database functions, so creating a folder,
 * completing one database and looking up a layout work from the same extra tables.
 */
#include "maintenance/delivered_databases.h"

#include "data/schema.h"
#include "evaluation/ygs_results_table.h"

namespace vemor {
namespace {

// Each in the layout of one exam's results.
QList<TableLayout> allExamsTables(const QString& dbFile) {
  // The name must match exactly; for another file the empty list adds nothing.
  if (dbFile == QString::fromUtf16(kVemorDb)) return {ygsResultsLayout(QStringLiteral("ygsgenel"))};
  return {};
}

}  // namespace

bool createDeliveredDatabases(const QString& folder, QString* error) {
  return createShippedDatabases(folder, allExamsTables, error);
}

bool createDeliveredTables(Database& db, const QString& fileName, QString* error) {
  return createShippedTables(db, fileName, allExamsTables, error);
}

std::optional<TableLayout> deliveredLayout(const QString& fileName, const QString& table) {
  return shippedLayout(fileName, table, allExamsTables);
}

}  // namespace vemor
