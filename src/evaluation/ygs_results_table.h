#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "data/database.h"
#include "data/layout.h"
#include "data/schema.h"
#include "evaluation/column_plan.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/ygs_scoring.h"

namespace vemor {

// A sheet as transferY stored it in YGGecici.
struct YgsSheet {
  QString name, group, number, booklet, department, identity, verbal, numeric;
};

// One scored sheet as its results row stores it.
struct YgsResultsRow {
  const QString& examNo;
  const YgsSheet& sheet;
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
