#pragma once

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "data/layout.h"
#include "data/sheet_tables.h"
#include "evaluation/column_plan.h"
#include "evaluation/oss_scoring.h"
#include "evaluation/ranking.h"
#include "sheets/held_sheets.h"

namespace vemor {

// Where a sheet holds its fields: OSGECICI's places (vemor.mdb).
enum OssSheetField {
  kOssName = sheet_tables::OSGECICI.at("E_Adi"),
  kOssGroup = sheet_tables::OSGECICI.at("E_Grno"),
  kOssNumber = sheet_tables::OSGECICI.at("E_DERNO"),
  kOssBooklet = sheet_tables::OSGECICI.at("E_Kt"),
  kOssDepartment = sheet_tables::OSGECICI.at("E_Bolum"),
  kOssIdentity = sheet_tables::OSGECICI.at("E_Kimlik"),
  kOssSoz1 = sheet_tables::OSGECICI.at("E_CevSoz1"),
  kOssSay1 = sheet_tables::OSGECICI.at("E_CevSay1"),
  kOssSoz2 = sheet_tables::OSGECICI.at("E_CEVSOZ2"),
  kOssSay2 = sheet_tables::OSGECICI.at("E_CEVSAY2"),
};

// One scored sheet as its results row stores it.
struct OssResultsRow {
  const QString& examNo;
  HeldSheets::Sheet sheet;  // OSGECICI's fields
  const OssSheetScore& score;
  const std::array<QString, kOssBlocks>& keys;  // the booklet's, by block
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The ÖSS results table: "oss" + exam number in vemor.mdb, and the all-exams table ossgenel.
// 109 fields and 20 indexes; every count, net, score and rank a Single.
const ColumnPlan<OssResultsRow>& ossResultsPlan();
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<OssResultsRow> ossResultsDeclaration();
TableLayout ossResultsLayout(const QString& name);

// Creates the table with its indexes; an existing table is left as it is.
bool CreateOssResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

// The subjects of each part in question order, and the block totals.
// The six scores in the scoring's order: SAY1PUAN SOZ1PUAN EA1PUAN SAY2PUAN SOZ2PUAN EA2PUAN.
QStringList ossScoreFields();
QStringList ossPart1Subjects();  // MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1
QStringList ossPart2Subjects();  // MAT2 ... MAN2

}  // namespace vemor
