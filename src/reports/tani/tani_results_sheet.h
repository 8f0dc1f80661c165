#pragma once

#include <QDateTime>
#include <QString>

#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {

struct AppState;
class Database;

inline const QString kSheetName = QStringLiteral("TARVOK");

struct TaniSheetOutcome {
  bool ok = false;
  QString path;     // the workbook written
  QString message;  // why not
};

// Writes the results of the current TANI exam, in student-number order, into a new workbook
// in the folder "Excel" of the program folder, named by the exam number and `now`; an
// earlier workbook is never replaced.
TaniSheetOutcome writeTaniResultsSheet(const AppState& state, Database& db, const QDateTime& now);

}  // namespace vemor
