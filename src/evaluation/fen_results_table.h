#pragma once

#include <QString>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// The FEN/SBS results table: "fen" + exam number in vemor.mdb, and the all-exams table
// fengenel. 103 fields in a fixed order (the section counts and the spreadsheet export go by
// position) and 24 indexes; every count, net, score, percentage and rank a Single.
TableLayout fenResultsLayout(const QString& name);

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool createFenResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
