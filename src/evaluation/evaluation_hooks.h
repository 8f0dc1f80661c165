#pragma once

#include <functional>

namespace vemor {

struct AppState;
class clsDialog;

// What an evaluation needs of the windows above it; each exam type uses the hooks it needs and
// leaves the others empty.
struct ExamEvaluationHooks {
  // The type's layout dialog (transferY, transferS2, the DBS one): lays the file named by
  // state.dataFilePath out into the type's sheet table on its own connection and commits.
  // False when the user left it (then state.dataFilePath may be empty) or it failed.
  std::function<bool(AppState&)> importSheets;
  // "Diğer Sınavlar" (LYS): fills the linked exam numbers and returns relatedExamsCancelled.
  std::function<int(AppState&)> pickRelatedExams;
  // Opens the constants window of the current exam after the constants message (DBS).
  std::function<void(AppState&)> openConstantsForm;
  // The main window's file dialog (remembers its last folder); a fresh one when null.
  clsDialog* fileDialog = nullptr;
  // Hides Frame17 (FEN/SBS) at the common end; may be empty.
  std::function<void()> hideChoicePanel;
};

}  // namespace vemor
