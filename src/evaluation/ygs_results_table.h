#pragma once

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// The YGS results table: "ygs" + exam number in vemor.mdb, one row per evaluated sheet.
// 72 fields in a fixed order (the all-exams summary copies them by position) and 26 indexes;
// every count, net, score and rank a Single, the marks and key strings Text 100.
TableLayout ygsResultsLayout(const QString& name);

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool createYgsResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

// The nine subjects in the table's order: MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1.
QStringList ygsSubjects();

}  // namespace vemor
