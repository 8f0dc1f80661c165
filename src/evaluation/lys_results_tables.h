#pragma once

#include <QString>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// The results table of an LYS exam: "lys1" to "lys4" + exam number in vemor.mdb, one row per
// evaluated sheet. The four families share their field groups (identity, subject counts,
// reserved ranks, marks and keys, the eleven scores, subject ranks, score ranks) and the head
// of their index lists; they differ in their subjects and rank indexes. 57, 64, 57 and 64
// fields; 29, 19, 22 and 19 indexes.
TableLayout lysResultsLayout(int lysType, const QString& name);

// Each creates its table under the name as given, with its indexes; an existing table is left
// as it is.
bool CreateLys1ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys2ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys3ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys4ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
