#pragma once

#include <QString>

namespace vemor {

struct AppState;

// "Sınav Sil": asks for the number of an exam of the checked type, refuses the current one,
// asks for confirmation, then drops its results table and deletes its key and constants rows
// in one transaction, and says what was deleted.
void deleteExam(AppState& state);

// The deletion itself, once the number is known and confirmed. False with a message when the
// database refused it; then nothing was deleted.
struct DeletionOutcome {
  bool ok = false;
  bool hadResultsTable = false;
  bool hadKeyRow = false;
  QString error;
};
DeletionOutcome deleteExamRecords(AppState& state, const QString& examNo);

}  // namespace vemor
