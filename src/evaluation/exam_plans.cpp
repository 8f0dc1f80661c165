/*
 * Turns an exam type into its evaluation plan and wraps that plan in a closure which runs the
 * evaluation on the application state. The lookup only picks among the exams' own plan functions,
 * and the table of evaluators is built by wrapping one looked-up plan per listed type with the
 * same hooks.
 */
#include "evaluation/exam_plans.h"

#include "evaluation/dbs_evaluation.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/fen_evaluation.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/oss_evaluation.h"
#include "evaluation/tani_evaluation.h"
#include "evaluation/ygs_evaluation.h"

namespace vemor {

const ExamPlan* examPlan(ExamType type) {
  switch (type) {
    case ExamType::Oss: return &ossPlan();
    case ExamType::Ygs: return &ygsPlan();
    case ExamType::Lys1: return &lysPlan(1);
    case ExamType::Lys2: return &lysPlan(2);
    case ExamType::Lys3: return &lysPlan(3);
    case ExamType::Lys4: return &lysPlan(4);
    case ExamType::Fen:
    case ExamType::Sbs: return &fenSbsPlan();
    case ExamType::Dbs: return &dbsPlan();
    case ExamType::Tani: return &taniPlan();
    case ExamType::None: break;
  }
  return nullptr;
}

namespace {

// The plan is looked up here, once, and the hooks are copied into the closure, so it does not
// depend on the caller's object. The pointer is used untested when the closure runs, so the type
// must have a plan.
std::function<void(AppState&)> evaluatorOf(ExamType type, const ExamEvaluationHooks& windows) {
  const ExamPlan* plan = examPlan(type);
  return [plan, windows](AppState& s) { runEvaluation(s, *plan, windows); };
}

}  // namespace

Evaluators planEvaluators(const ExamEvaluationHooks& windows) {
  Evaluators e;
  for (ExamType t : {ExamType::Oss, ExamType::Ygs, ExamType::Lys1, ExamType::Lys2, ExamType::Lys3,
                     ExamType::Lys4, ExamType::Fen, ExamType::Dbs, ExamType::Tani})
    e[t] = evaluatorOf(t, windows);
  return e;
}

}  // namespace vemor
