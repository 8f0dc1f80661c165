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
    case ExamType::Oss:
    case ExamType::Ygs:
    case ExamType::Lys1:
    case ExamType::Lys2:
    case ExamType::Lys3:
    case ExamType::Lys4:
    case ExamType::Dbs:
      runOrNotBuilt(state, hooks, state.examType);
      break;
    case ExamType::Fen:
    case ExamType::Sbs:
      runOrNotBuilt(state, hooks, ExamType::Fen);
      break;
    case ExamType::Tani: {
      const int lessons = state.settings.taniLessonCount;
      if (lessons == 1 || lessons == 3) {
        // The panel's buttons start (or cancel) the evaluation.
        if (hooks.taniLessonChoice) hooks.taniLessonChoice(state, lessons);
        else notBuilt(state);
        return;
      }
      if (hooks.taniLessonChoice) hooks.taniLessonChoice(state, lessons);
      runOrNotBuilt(state, hooks, ExamType::Tani);
      break;
    }
    case ExamType::None:
      // No exam type checked: nothing runs, the window must not stay disabled.
      finishEvaluation(state);
      break;
  }
}

}  // namespace vemor
