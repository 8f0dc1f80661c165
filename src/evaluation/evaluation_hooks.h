#pragma once

#include <QStringList>
#include <functional>
#include <optional>

#include "sheets/held_sheets.h"
#include "sheets/sheet_layout.h"

namespace vemor {

struct AppState;
class clsDialog;

// What an evaluation needs of the windows above it; each exam type's plan uses the hooks its
// steps name and leaves the others alone.
struct ExamEvaluationHooks {
  // The layout dialog of the kind (transferY, transferS2, transferD) over the data file: its
  // plan chosen and kept, the sheets read by it. Nothing when the user left it. The dialog
  // stores nothing.
  std::function<std::optional<HeldSheets>(AppState&, SheetLayoutKind, const QString& dataFile)> layOutSheets;
  // "Diğer Sınavlar" (LYS): fills the linked exam numbers and returns relatedExamsCancelled.
  std::function<int(AppState&)> pickRelatedExams;
  // Opens the constants window of the current exam after the constants message (DBS).
  std::function<void(AppState&)> openConstantsForm;
  // The main window's file dialog (remembers its last folder); a fresh one when null.
  clsDialog* fileDialog = nullptr;
  // Hides Frame17 (FEN/SBS) at the common end; may be empty.
  std::function<void()> hideChoicePanel;
  // The texts of the TANI lesson choice's three boxes (read on one- and three-lesson sheets).
  QStringList taniLessonBoxes;
};

}  // namespace vemor
