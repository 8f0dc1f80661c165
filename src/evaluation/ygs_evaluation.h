#pragma once

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
struct ExamPlan;

// YGS: constants, data file, re-evaluation question, added points, the sheets through
// transferY, key check, scoring in either formula mode, topic results and the twelve ranks,
// with YGGecici, "ygs" and "MaddeY" + number written in one transaction.
const ExamPlan& ygsPlan();
void EvaluateYgsExam(AppState& state, const ExamEvaluationHooks& hooks);

}  // namespace vemor
