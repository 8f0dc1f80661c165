#pragma once

#include <QList>
#include <QString>

#include "base/exam_type.h"

namespace vemor {

struct AppState;
class Database;

// What each exam type keeps where: its register (the constants table), keys and results.
struct ExamTypeInfo {
  ExamType type;
  QString captionPrefix;      // ends with one blank
  bool inDbs;                 // dbs.mdb rather than vemor.mdb
  QString constantsTable;     // also the exam register
  QString descriptionField;   // shown in the caption and the exam list; empty: none
  bool captionDescription;    // the caption shows the description
  QString keysTable;
  QString resultsPrefix;
};

const ExamTypeInfo& examTypeInfo(ExamType type);
// How a message names an exam of the type, before its number ("ÖSS 52", "TANI 45"): the
// caption's prefix, but for TANI, whose caption names the program.
QString examNamePrefix(ExamType type);
// The ten types in the order of the menu "Sinav".
const QList<ExamType>& menuExamTypes();
// The database an exam type's tables lie in; nullptr when it is not open.
Database* examDatabase(const AppState& state, ExamType type);

}  // namespace vemor
