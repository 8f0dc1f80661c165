#pragma once

#include <QString>

#include "data/database.h"
#include "data/layout.h"
#include "evaluation/column_plan.h"
#include "evaluation/ranking.h"
#include "evaluation/fen_scoring.h"

namespace vemor {

// The scores a FEN/SBS run ranks, in the scoring's order: the lessons' E_FENPUAN E_MATPUAN
// E_TURPUAN E_SOSPUAN E_INGPUAN, then E_TOPPUAN and E_TOPPUANT.
QStringList fenScoreFields();

// One scored sheet as its results row stores it.
struct FenResultsRow {
  const QString& examNo;
  const QString& name;  // the register's, when it is asked for and has one
  QStringView group;
  QStringView number;
  QStringView phone;
  QStringView identity;
  const QString& booklet;  // upper-cased, a blank one "A"
  QStringView group2;
  const QString& groupName;
  const FenSheetScore& score;
  const std::array<QString, kFenLessons>& keys;  // the booklet's
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The FEN/SBS results table: "fen" + exam number in vemor.mdb, and the all-exams table
// fengenel. 103 fields in a fixed order (the section counts and the spreadsheet export go by
// position) and 24 indexes; every count, net, score, percentage and rank a Single.
const ColumnPlan<FenResultsRow>& fenResultsPlan();
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<FenResultsRow> fenResultsDeclaration();
TableLayout fenResultsLayout(const QString& name);

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool CreateFenResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
