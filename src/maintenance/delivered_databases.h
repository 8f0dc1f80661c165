#pragma once

#include <QString>
#include <optional>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// The delivered databases whole: data's tables with the all-exams tables, which the
// evaluation's plans lay out where data cannot reach them.

// Creates the four delivered databases in `folder` (an existing file is completed, never
// emptied).
bool createDeliveredDatabases(const QString& folder, QString* error = nullptr);
// Creates the missing tables and indexes of one delivered database, and its delivered rows.
bool createDeliveredTables(Database& db, const QString& fileName, QString* error = nullptr);
// One table of a delivered database (by its file name) by its name.
std::optional<TableLayout> deliveredLayout(const QString& fileName, const QString& table);

}  // namespace vemor
