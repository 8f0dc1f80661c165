#include "evaluation/evaluation_dispatch.h"

#include "base/app_state.h"
#include "base/messages.h"

namespace vemor {
namespace {

void notBuilt(AppState& state) {
  if (state.messages) state.messages->show(kNotBuiltYet);
  finishEvaluation(state);
}

void runOrNotBuilt(AppState& state, const EvaluationHooks& hooks, ExamType type) {
  const auto it = hooks.evaluators.constFind(type);
  if (it != hooks.evaluators.constEnd() && *it) (*it)(state);
  else notBuilt(state);
}

}  // namespace

void finishEvaluation(AppState& state) {
  if (state.mainWindow) state.mainWindow->enableMainFrames();
  state.progress.hide();
}

void RunEvaluation(AppState& state, const EvaluationHooks& hooks) {
  if (state.mainWindow) state.mainWindow->disableMainFrames();
  state.progress.reset(state.examType);
  switch (state.examType) {
    case ExamType::None:
      // No exam type checked: nothing runs, the window must not stay disabled.
      finishEvaluation(state);
      return;
    case ExamType::Tani: {
      const int lessons = state.settings.taniLessonCount;
      if (hooks.taniLessonChoice) hooks.taniLessonChoice(state, lessons);
      // For one or three lessons the panel's buttons start (or cancel) the evaluation.
      if (lessons == 1 || lessons == 3) {
        if (!hooks.taniLessonChoice) notBuilt(state);
        return;
      }
      break;
    }
    default:
      break;
  }
  // SBS is evaluated as FEN.
  runOrNotBuilt(state, hooks, state.examType == ExamType::Sbs ? ExamType::Fen : state.examType);
}

}  // namespace vemor
