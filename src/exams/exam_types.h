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
// The ten types in the order of the menu "Sinav".
const QList<ExamType>& menuExamTypes();
// The database an exam type's tables lie in; nullptr when it is not open.
Database* examDatabase(const AppState& state, ExamType type);

// Enabled states that a switch gives the per-type commands. FEN takes SBS's.
struct CommandStates {
  bool allExamsLists;     // grbbaz_tum, ogrbaztum
  int command73;          // 1 on, 0 off, -1 unchanged
  bool label9, label15, label40, label50_0, label50_1, label51, label52, label53;
};
CommandStates commandStatesFor(ExamType type);

}  // namespace vemor
