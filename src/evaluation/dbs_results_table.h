#pragma once

#include <QString>

#include "data/database.h"
#include "data/layout.h"
#include "data/sheet_tables.h"
#include "evaluation/column_plan.h"
#include "evaluation/ranking.h"
#include "sheets/held_sheets.h"

namespace vemor {

// Where a sheet holds its fields: the places of OSGECICI (dbs.mdb).
enum DbsSheetField {
  kDbsName = sheet_tables::dbsOSGECICI.at("E_ADI"),
  kDbsGroup = sheet_tables::dbsOSGECICI.at("E_GRNO"),
  kDbsNumber = sheet_tables::dbsOSGECICI.at("E_DERNO"),
  kDbsBooklet = sheet_tables::dbsOSGECICI.at("E_KT"),
  kDbsAnswers = sheet_tables::dbsOSGECICI.at("E_CEVSOS"),
};

// One sheet, scored.
struct DbsResult {
  QString name;
  QString answers;
  int booklet = 0;
  float correct = 0, wrong = 0, blank = 0, netScore = 0, score = 0;
};

// One scored sheet as its results row stores it.
struct DbsResultsRow {
  const QString& examNo;
  HeldSheets::Sheet sheet;
  const DbsResult& result;
  const QString& key;  // the booklet's
  const Ranking& ranking;
  int index;  // the sheet's row in the ranking
};

// The DBS results table: "oss" + exam number in dbs.mdb, and the all-exams table ossgenel.
// 53 fields and the six indexes E_Adi, E_SOSPUAN, E_DERNO, der_sos, GrupSos, GrupNo.
const ColumnPlan<DbsResultsRow>& dbsResultsPlan();
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<DbsResultsRow> dbsResultsDeclaration();
TableLayout dbsResultsLayout(const QString& name);

// Creates the table with its indexes; an existing table is left as it is.
bool CreateDbsResultsTable(Database& dbsDb, const QString& name, QString* error = nullptr);
// Drops "oss" + exam number; a missing table (or an invalid number) changes nothing.
bool dropDbsResultsTable(Database& dbsDb, const QString& examNo, QString* error = nullptr);

// The per-exam topic results tables (Madde, MaddeT, MaddeY + number): the same body for both
// databases; an existing table is left as it is.
bool CreateTopicResultsTable(Database& db, const QString& name, QString* error = nullptr);
inline bool CreateDbsTopicResultsTable(Database& dbsDb, const QString& name,
                                       QString* error = nullptr) {
  return CreateTopicResultsTable(dbsDb, name, error);
}

}  // namespace vemor
