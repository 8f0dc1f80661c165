#pragma once

#include <QString>
#include <functional>

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

class QWidget;

namespace vemor {

struct AppState;
class clsDialog;

inline const QString& kFenEvaluationDone = kEvaluationCompleted;

// The FEN/SBS evaluation uses importSheets (transferS2, into FNGECICI), fileDialog and
// hideChoicePanel.
using FenSbsEvaluationHooks = ExamEvaluationHooks;

// Evaluates the current FEN/SBS exam: constants, data file, re-evaluation question, added
// points, transferS2, key check, scoring, topic results and the fourteen ranks, with "fen"
// and "Madde" + number written in one transaction. Ends through the common end (main panels
// enabled, progress and Frame17 hidden) on every path.
void EvaluateFenSbsExam(AppState& state, const FenSbsEvaluationHooks& hooks);

// The FEN/SBS evaluator of "Değerlendirme" as the main window wires it: transferS2 over
// `owner`, and the hidden panel Frame17 "OKS Değerlendirme şeklini seçin" built in `client`,
// whose two start buttons run the same evaluation (Frame17.cpp).
std::function<void(AppState&)> fenSbsEvaluator(AppState& state, QWidget* client, QWidget* owner);

}  // namespace vemor
