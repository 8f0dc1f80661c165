#pragma once

#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
struct ExamPlan;

// ÖSS: constants, data file (its records cut while their shape is checked), re-evaluation
// question, key check, scoring and the twelve ranks, with OSGECICI and "oss" + number written
// in one transaction.
const ExamPlan& ossPlan();
void EvaluateOssExam(AppState& state);

}  // namespace vemor
