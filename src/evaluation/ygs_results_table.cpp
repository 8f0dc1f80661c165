#include "evaluation/ygs_results_table.h"

namespace vemor {

bool createYgsResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(ygsResultsLayout(name), error);
}

}  // namespace vemor
