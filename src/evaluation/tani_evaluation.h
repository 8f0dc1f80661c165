#pragma once

#include <QString>
#include <QStringList>

#include "evaluation/evaluation_run.h"

namespace vemor {

struct AppState;

using TaniRunResult = RunOutcome;

// TANI: constants, data file, re-evaluation question, keys, sheets into TGecici, scoring,
// results into "vem" + number, topic results into "MaddeT" + number, ranks, all in one
// transaction. `lessonBoxes` are the texts of the three lesson boxes (read on one- and
// three-lesson sheets). The caller has disabled the main panels and shown the percent panel;
// every way out enables the panels again and hides the percent panel.
const ExamPlan& taniPlan();
TaniRunResult EvaluateTaniExam(AppState& state, const QStringList& lessonBoxes = {});

}  // namespace vemor
