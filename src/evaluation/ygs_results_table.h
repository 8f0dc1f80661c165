#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "data/database.h"
#include "data/layout.h"
#include "data/sheet_tables.h"
#include "evaluation/column_plan.h"
#include "evaluation/ranking.h"
#include "evaluation/ygs_scoring.h"
#include "sheets/held_sheets.h"

namespace vemor {

// Where a sheet holds its fields: YGGecici's places.
enum YgsSheetField {
  kYgsName = sheet_tables::YGGecici.at("E_Adi"),
  kYgsGroup = sheet_tables::YGGecici.at("E_Grno"),
  kYgsNumber = sheet_tables::YGGecici.at("E_DERNO"),
  kYgsBooklet = sheet_tables::YGGecici.at("E_Kt"),
  kYgsDepartment = sheet_tables::YGGecici.at("E_Bolum"),
  kYgsIdentity = sheet_tables::YGGecici.at("E_Kimlik"),
  kYgsVerbal = sheet_tables::YGGecici.at("E_CevSoz1"),
  kYgsNumeric = sheet_tables::YGGecici.at("E_CevSay1"),
};

// One scored sheet as its results row stores it.
struct YgsResultsRow {
  const QString& examNo;
  HeldSheets::Sheet sheet;
  const YgsSheetScore& score;
  const std::array<QString, kYgsSides>& keys;  // the booklet's, by side
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The YGS results table: "ygs" + exam number in vemor.mdb, one row per evaluated sheet, and
// the all-exams table ygsgenel. 72 fields in a fixed order (the all-exams summary copies them
// by position) and 26 indexes; every count, net, score and rank a Single, the marks and key
// strings Text 100.
const ColumnPlan<YgsResultsRow>& ygsResultsPlan();
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<YgsResultsRow> ygsResultsDeclaration();
TableLayout ygsResultsLayout(const QString& name);
// The six scores in the scoring's order: YGS1P ... YGS6P.
QStringList ygsScoreFields();
// The nine subjects in the table's order: MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1.
QStringList ygsSubjects();

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool CreateYgsResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
