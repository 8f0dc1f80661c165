#pragma once

#include <QString>
#include <functional>

#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
class clsDialog;

// The DBS evaluation uses importSheets (into OSGECICI of dbs.mdb), openConstantsForm and
// fileDialog.
using DbsEvaluationHooks = ExamEvaluationHooks;


// Evaluates the current DBS exam: constants, data file, re-evaluation question, import,
// key check, scoring, topic results and ranks, written in one transaction. Ends through the
// common end (main panels enabled, progress hidden) on every path.
void EvaluateDbsExam(AppState& state, const DbsEvaluationHooks& hooks);

}  // namespace vemor
