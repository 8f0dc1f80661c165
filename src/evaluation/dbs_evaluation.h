#pragma once

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
struct ExamPlan;

// DBS: constants (the hooks' constants window), data file, re-evaluation question, the sheets
// through transferD, key check, scoring, topic results and ranks, with OSGECICI, "oss" and
// "Madde" + number of dbs.mdb written in one transaction.
const ExamPlan& dbsPlan();
void EvaluateDbsExam(AppState& state, const ExamEvaluationHooks& hooks);

}  // namespace vemor
