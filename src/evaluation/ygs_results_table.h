#pragma once

#include <QString>
#include <array>

#include "data/database.h"
#include "data/layout.h"
#include "data/schema.h"
#include "evaluation/column_plan.h"
#include "evaluation/ranking.h"
#include "evaluation/ygs_scoring.h"
#include "sheets/held_sheets.h"

namespace vemor {

// YGGecici's fields, as transferY reads them.
enum YgsSheetField { kYgsName, kYgsGroup, kYgsNumber, kYgsBooklet, kYgsDepartment, kYgsIdentity,
                     kYgsVerbal, kYgsNumeric };

// One scored sheet as its results row stores it.
struct YgsResultsRow {
  const QString& examNo;
  HeldSheets::Sheet sheet;
  const YgsSheetScore& score;
  const std::array<QString, kYgsSides>& keys;  // the booklet's, by side
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The values of the YGS results table. Its layout (ygsResultsLayout) and subjects
// (ygsSubjects) come from data/schema.h, which ships the all-exams table ygsgenel in it.
const ColumnPlan<YgsResultsRow>& ygsResultsPlan();

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool CreateYgsResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
