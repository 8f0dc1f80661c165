#pragma once

#include <functional>

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

class QWidget;

namespace vemor {

struct AppState;
struct ExamPlan;

// FEN/SBS: constants, data file, re-evaluation question, added points, the sheets through
// transferS2, key check, scoring, topic results and the fourteen ranks, with FNGECICI, "fen"
// and "Madde" + number written in one transaction; Frame17 hidden at the end.
const ExamPlan& fenSbsPlan();
void EvaluateFenSbsExam(AppState& state, const ExamEvaluationHooks& hooks);

// The hidden panel Frame17 "OKS Değerlendirme şeklini seçin", built in `client` on first use,
// whose two start buttons run the FEN/SBS evaluation with `hooks` (Frame17.cpp). What hides it
// at the end of an evaluation.
std::function<void()> fenSbsChoicePanel(AppState& state, QWidget* client,
                                        const ExamEvaluationHooks& hooks);

}  // namespace vemor
