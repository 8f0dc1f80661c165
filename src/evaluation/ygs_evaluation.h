#pragma once

#include <QString>
#include <functional>

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;

// The YGS evaluation uses importSheets: transferY, into YGGecici of vemor.mdb.
using YgsEvaluationHooks = ExamEvaluationHooks;

inline const QString& kYgsEvaluationDone = kEvaluationDone;

// Evaluates the current YGS exam: constants, data file, re-evaluation question, added points,
// the sheets through transferY, key check, scoring in either formula mode, topic results and
// the twelve ranks, with "ygs" and "MaddeY" + number written in one transaction. Ends through
// the common end (main panels enabled, progress hidden) on every path.
void EvaluateYgsExam(AppState& state, const YgsEvaluationHooks& hooks);

}  // namespace vemor
