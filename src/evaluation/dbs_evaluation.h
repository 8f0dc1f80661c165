#pragma once

#include <QString>
#include <functional>

namespace vemor {

struct AppState;
class clsDialog;

// What the DBS evaluation needs of other windows.
struct DbsEvaluationHooks {
  // The DBS layout dialog: lays the file named by state.dataFilePath out into OSGECICI of
  // dbs.mdb on its own connection and commits. False when the user left it or it failed.
  std::function<bool(AppState&)> importSheets;
  // Opens the constants window of the current exam (after the constants message).
  std::function<void(AppState&)> openConstantsForm;
  // The main window's file dialog (remembers its last folder); a fresh one when null.
  clsDialog* fileDialog = nullptr;
};

// Texts of the DBS evaluation.
inline const QString kEvaluationDone = QStringLiteral("Değerlendirme işlemi tamamlandı. ");
inline const QString kLeftWithoutEvaluation = QStringLiteral("Değerlendirilmeden çıkıldı.");

// Evaluates the current DBS exam: constants, data file, re-evaluation question, import,
// key check, scoring, topic results and ranks, written in one transaction. Ends through the
// common end (main panels enabled, progress hidden) on every path.
void EvaluateDbsExam(AppState& state, const DbsEvaluationHooks& hooks);

}  // namespace vemor
