#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vemor {

struct AppState;
class clsDialog;

inline const QString kFenEvaluationDone = QStringLiteral("Değerlendirilme işlemi tamamlandı. ");

// What the FEN/SBS evaluation needs of other windows.
struct FenSbsEvaluationHooks {
  // The layout dialog transferS2: lays the file named by state.dataFilePath out into FNGECICI
  // on its own connection and commits. False when the user left it (or it failed).
  std::function<bool(AppState&)> importSheets;
  // The main window's file dialog; a fresh one when null.
  clsDialog* fileDialog = nullptr;
  // Frame17, hidden at the common end; may be null.
  QWidget* choicePanel = nullptr;
};

// Evaluates the current FEN/SBS exam: constants, data file, re-evaluation question, added
// points, transferS2, key check, scoring, topic results and the fourteen ranks, with "fen"
// and "Madde" + number written in one transaction. Ends through the common end (main panels
// enabled, progress and Frame17 hidden) on every path.
void EvaluateFenSbsExam(AppState& state, const FenSbsEvaluationHooks& hooks);

// The FEN/SBS evaluator of "Değerlendirme" as the main window wires it: transferS2 over
// `owner`, and the hidden panel Frame17 "OKS Değerlendirme şeklini seçin" built in `client`,
// whose two start buttons run the same evaluation.
std::function<void(AppState&)> fenSbsEvaluator(AppState& state, QWidget* client, QWidget* owner);

}  // namespace vemor
