#pragma once

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
struct ExamPlan;

// LYS type 1 to 4: constants, data file, re-evaluation question, the related exams, the
// records, the key check, the linked nets, scoring and the ranks, with L1Gecici.. and
// "lys1".. + number written in one transaction. The status line ends as "Değerlendirme işlemi
// tamamlandı. " after the commit and as "Değerlendirilmeden çıkıldı." on every other way out.
const ExamPlan& lysPlan(int lysType);
void EvaluateLysExam(AppState& state, int lysType, const ExamEvaluationHooks& hooks);

}  // namespace vemor
