/*
 * Checks how RunEvaluation picks the evaluator for the exam type in the state, and what it does to
 * the main window around it. Each test fills the hooks with lambdas that log to a shared list, or
 * leaves them empty, then runs the dispatch against a recording window and percent panel. The log
 * gives the order of calls, while the two fakes tell whether the window was handed back.
 */
#include <gtest/gtest.h>

#include "base/app_state.h"
#include "base/messages.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/exam_plans.h"
#include "main_window_fakes.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

using test::ProgressPanel;
using test::RecordingMainWindow;

struct Dispatch : ::testing::Test {
  void SetUp() override {
    state.messages = &messages;
    state.mainWindow = &main;
    state.progress.view = &panel;
  }
  // Declared before the state, which keeps plain pointers to these three, so they are destroyed
  // after it.
  ScriptedMessages messages;
  RecordingMainWindow main;
  ProgressPanel panel;
  AppState state;
  EvaluationHooks hooks;
  QStringList ran;  // evaluators and panels that ran, in order
};

TEST_F(Dispatch, EachTypeRunsItsEvaluator) {
  const struct {
    ExamType type;
    ExamType evaluator;
  } cases[] = {{ExamType::Oss, ExamType::Oss},   {ExamType::Ygs, ExamType::Ygs},
               {ExamType::Lys1, ExamType::Lys1}, {ExamType::Lys4, ExamType::Lys4},
               {ExamType::Fen, ExamType::Fen},   {ExamType::Sbs, ExamType::Fen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(examTypeMenuName(c.type).toStdString());
    // Only the expected evaluator is registered, so a type sent to another one leaves the log
    // empty instead of running an entry from an earlier case.
    hooks.evaluators.clear();
    hooks.evaluators[c.evaluator] = [&](AppState& s) {
      // The evaluator finds the main panels disabled and the percent panel shown.
      ran << QStringLiteral("%1 %2 %3").arg(int(c.evaluator)).arg(main.enabled).arg(panel.visible);
      finishEvaluation(s);
    };
    ran.clear();
    state.examType = c.type;
    RunEvaluation(state, hooks);
    EXPECT_EQ(ran, QStringList{QStringLiteral("%1 0 1").arg(int(c.evaluator))});
    EXPECT_TRUE(main.enabled);
    EXPECT_FALSE(panel.visible);
  }
}

// No evaluator is registered here, so even types that have one elsewhere must give the message,
// and exactly once.
TEST_F(Dispatch, TypesNotBuiltYetSayItAndRestoreTheWindow) {
  for (ExamType t : {ExamType::Oss, ExamType::Lys2, ExamType::Sbs, ExamType::Tani}) {
    messages.clear();
    state.examType = t;
    RunEvaluation(state, hooks);
    EXPECT_EQ(messages.shown, QStringList{kNotBuiltYet});
    EXPECT_TRUE(main.enabled);
    EXPECT_FALSE(panel.visible);
  }
}

// The panel hook gets the lesson count in every case. With 1 or 3 the run stops there and nothing
// calls finishEvaluation, so the window stays disabled; with 6, 2 or 0 the evaluator follows and
// restores it.
TEST_F(Dispatch, TaniLessonCountChoosesPanelOrEvaluation) {
  hooks.taniLessonChoice = [&](AppState&, int n) { ran << QStringLiteral("panel %1").arg(n); };
  hooks.evaluators[ExamType::Tani] = [&](AppState& s) {
    ran << "tani";
    finishEvaluation(s);
  };
  state.examType = ExamType::Tani;
  const struct {
    int lessons;
    QStringList ran;
    bool enabledAfter;
  } cases[] = {{1, {"panel 1"}, false},
               {3, {"panel 3"}, false},
               {6, {"panel 6", "tani"}, true},
               {2, {"panel 2", "tani"}, true},
               {0, {"panel 0", "tani"}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lessons);
    ran.clear();
    state.settings.taniLessonCount = c.lessons;
    RunEvaluation(state, hooks);
    EXPECT_EQ(ran, c.ran);
    // While the lesson choice is open the main panels stay disabled, the percent panel shown.
    EXPECT_EQ(main.enabled, c.enabledAfter);
    EXPECT_EQ(panel.visible, !c.enabledAfter);
  }
}

// Exam 5 has no constants row in the newly opened database, so the real DBS evaluator stops at its
// first message and must still restore the window.
TEST_F(Dispatch, DbsEndsThroughTheCommonEndAlsoWhenItStopsEarly) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  state.dbsDb = db.get();
  state.examType = ExamType::Dbs;
  state.setExamNo(ExamType::Dbs, "5");
  // The program's evaluators, without the windows they would open.
  hooks.evaluators = planEvaluators({});
  RunEvaluation(state, hooks);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.last().startsWith("Bu sınava ait sabit değerler girilmemiş"));
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);
}

}  // namespace
