#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "data/database.h"
#include "data/layout.h"
#include "data/sheet_tables.h"
#include "evaluation/column_plan.h"
#include "evaluation/ranking.h"
#include "sheets/held_sheets.h"
#include "evaluation/lys_scoring.h"

namespace vemor {

// What the results tables of an LYS type hold beside the shared field groups.
struct LysFamily {
  QStringList stems;    // subject count stems: MAT, GEO ...
  QList<int> nets;      // the net (LysNet) of each subject
  QList<int> widths;    // marks and key widths by subject
  QString letters;      // subject rank letters
  QList<int> scores;    // score types (LysScoreType) the evaluation ranks, in rank order
  bool rankIndexes;     // LYS1 also indexes each overall rank on its own
};
const LysFamily& lysFamily(int lysType);

// One scored sheet as its results row stores it.
struct LysResultsRow {
  const QString& examNo;
  HeldSheets::Sheet identity;  // the sheet, read for its head (sheet_tables::lysHead)
  const std::array<LysSubjectResult, kMaxLysSubjects>& subjects;
  const LysNets& nets;
  const std::array<QString, kMaxLysSubjects>& keys;  // the booklet's, as stored
  const std::array<double, kLysScoreTypes>& scores;  // by the family's rank order
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The results table of an LYS exam: "lys1" to "lys4" + exam number in vemor.mdb, one row per
// evaluated sheet. The four families share their field groups (identity, subject counts,
// reserved ranks, marks and keys, the eleven scores, subject ranks, score ranks) and the head
// of their index lists; they differ in their subjects and rank indexes. 57, 64, 57 and 64
// fields; 29, 19, 22 and 19 indexes.
const ColumnPlan<LysResultsRow>& lysResultsPlan(int lysType);
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<LysResultsRow> lysResultsDeclaration(int lysType);
// The field of an LYS score (kMF1 ...): "LYS" + its suffix.
QString lysScoreField(int score);
TableLayout lysResultsLayout(int lysType, const QString& name);

// Each creates its table under the name as given, with its indexes; an existing table is left
// as it is.
bool CreateLys1ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys2ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys3ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);
bool CreateLys4ResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
