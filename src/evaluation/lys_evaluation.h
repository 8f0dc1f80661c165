#pragma once

#include <QString>
#include <functional>

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;

inline const QString& kLysEvaluationDone = kEvaluationDone;
inline const QString& kEvaluationLeft = kLeftWithoutEvaluation;

// An LYS evaluation uses pickRelatedExams ("Diğer Sınavlar").
using LysEvaluationHooks = ExamEvaluationHooks;

// Evaluates the current exam of LYS type 1 to 4: constants, data file, re-evaluation
// question, the related exams, the records, the key check, the linked nets, scoring and the
// ranks, with L1Gecici.. and "lys1".. + number written in one transaction. The status line
// ends as "Değerlendirme işlemi tamamlandı. " after the commit and as "Değerlendirilmeden
// çıkıldı." on every other way out; the common end follows every path.
void EvaluateLysExam(AppState& state, int lysType, const LysEvaluationHooks& hooks);
void EvaluateLys1Exam(AppState& state, const LysEvaluationHooks& hooks);
void EvaluateLys2Exam(AppState& state, const LysEvaluationHooks& hooks);
void EvaluateLys3Exam(AppState& state, const LysEvaluationHooks& hooks);
void EvaluateLys4Exam(AppState& state, const LysEvaluationHooks& hooks);

}  // namespace vemor
