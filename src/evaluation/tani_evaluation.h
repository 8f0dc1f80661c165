#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

struct AppState;

enum class TaniRunResult {
  Completed,  // results stored and ranked
  Stopped,    // a message or an answer ended the run before anything was written
  Failed,     // writing failed: everything stored before the run is as it was
};

// The evaluation of the current TANI exam: constants, data file, re-evaluation question,
// sheets into TGecici, scoring, results into "vem" + number, topic results into "MaddeT" +
// number, ranks. `lessonBoxes` are the texts of the three lesson boxes (read on one- and
// three-lesson sheets). The caller has disabled the main panels and shown the percent panel;
// every way out enables the panels again and hides the percent panel. Everything the run
// writes lands in one transaction.
TaniRunResult EvaluateTaniExam(AppState& state, const QStringList& lessonBoxes = {});

}  // namespace vemor
