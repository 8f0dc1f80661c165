#pragma once

#include "base/exam_type.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_hooks.h"

namespace vemor {

struct ExamPlan;

// The plan of every exam type the program evaluates (FEN and SBS share one); null for none.
// Adding a type is its plan file and its line here.
const ExamPlan* examPlan(ExamType type);

// "Değerlendirme"'s evaluator of every planned type, run with the windows' hooks.
Evaluators planEvaluators(const ExamEvaluationHooks& windows);

}  // namespace vemor
