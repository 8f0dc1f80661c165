#pragma once

#include <QHash>
#include <functional>

#include "base/messages.h"
#include "base/exam_type.h"

namespace vemor {

struct AppState;

using Evaluators = QHash<ExamType, std::function<void(AppState&)>>;

// The evaluators "Değerlendirme" hands over to, by exam type.
struct EvaluationHooks {
  // The evaluator of each type (TANI, ÖSS, YGS, LYS1 to LYS4, FEN for FEN and SBS, DBS).
  // Each ends through finishEvaluation itself; a type without one is not built yet.
  Evaluators evaluators;
  // The TANI lesson choice Frame26: shown for 1 or 3 lessons, hidden for any other count.
  std::function<void(AppState&, int lessonCount)> taniLessonChoice;
};

// "Değerlendirme": disables the main panels, resets the percent display and runs the
// evaluator of the checked exam type (for TANI sheets of one or three lessons it opens the
// lesson choice instead). It restores nothing itself: the evaluators do.
void RunEvaluation(AppState& state, const EvaluationHooks& hooks);

// The common end of every evaluation: main panels enabled, percent display hidden.
void finishEvaluation(AppState& state);

}  // namespace vemor
