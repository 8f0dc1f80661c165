#include <QApplication>

#include "analysis/AnalysisCommands.h"
#include "analysis/analysis_register.h"
#include "analysis_fixture.h"

using namespace vemor;

namespace {

class AnalysisCommands : public test::AnalysisEnv {
 protected:
  AnalysisHost host() {
    AnalysisHost h;
    h.comboText = [this](const QString& name) { return combos.value(name); };
    return h;
  }
  static ReportPreviewForm* preview(const QString& window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->objectName() == window && f->isVisible()) return f;
    return nullptr;
  }
  void taniWithOneStudent(const QString& no) {
    taniExam(no, {2});
    taniStudent(no, "A", {{"E_CEVMAT", "AB"}, {"DMAT", "AC"}});
  }
  QHash<QString, QString> combos;
};

}  // namespace

TEST_F(AnalysisCommands, YesComputesAndShowsTheGeneralPreview) {
  taniWithOneStudent("12");
  state.examTitle[ExamType::Tani] = "DENEME";
  state.examDate[ExamType::Tani] = "01.02.2024";
  RunGeneralQuestionAnalysis(state, host());
  ASSERT_EQ(messages.shown, QStringList({kComputeQuestion}));
  EXPECT_EQ(window.status, QStringList({kAnalysisRunning, "Yüzdeler hesaplanıyor...", "", kAnalysisDone}));
  EXPECT_TRUE(window.enabled);
  EXPECT_FALSE(panel.visible);
  EXPECT_FALSE(QApplication::overrideCursor());
  ReportPreviewForm* p = preview("preFrekans");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->windowTitle(), "Soru Analizi (Genel)");
  EXPECT_EQ(p->pages()->allTexts("AltBaslik").value(0), "01.02.2024 tarihinde yapılan 12 numaralı Sınav");
  EXPECT_EQ(p->pages()->allTexts("SoruNo"), QStringList({"1", "2"}));
}

TEST_F(AnalysisCommands, NoShowsOnlyAnAnalysisOfTheCurrentExam) {
  taniWithOneStudent("12");
  taniWithOneStudent("13");
  messages.answers = {MsgAnswer::Yes};
  RunGeneralQuestionAnalysis(state, host());  // exam 13 analysed
  preview("preFrekans")->close();

  messages.clear();
  messages.answers = {MsgAnswer::No};
  RunGeneralQuestionAnalysis(state, host());
  EXPECT_EQ(messages.shown, QStringList({kComputeQuestion}));
  EXPECT_TRUE(preview("preFrekans"));
  preview("preFrekans")->close();

  // Another exam: its analysis was never made; the table holds exam 13's.
  state.setExamNo(ExamType::Tani, "12");
  messages.clear();
  messages.answers = {MsgAnswer::No};
  window.status.clear();
  RunGeneralQuestionAnalysis(state, host());
  EXPECT_EQ(messages.shown, QStringList({kComputeQuestion, kNoAnalysisMessage}));
  EXPECT_FALSE(preview("preFrekans"));
  EXPECT_TRUE(window.status.isEmpty());
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "13"));
}

TEST_F(AnalysisCommands, CancelAndFailedRunsOpenNothing) {
  struct Case {
    const char* name;
    ExamType type;
    QString no;
    MsgAnswer answer;
    void (*command)(AppState&, const AnalysisHost&);
    QStringList shown;
  };
  taniWithOneStudent("12");
  const QList<Case> cases = {
      {"cancel", ExamType::Tani, "12", MsgAnswer::Cancel, RunGeneralQuestionAnalysis, {kComputeQuestion}},
      {"no DBS exam", ExamType::Dbs, "", MsgAnswer::Yes, RunGeneralQuestionAnalysis, {kComputeQuestion, kNoExamNoMessage}},
      {"not evaluated", ExamType::Dbs, "4", MsgAnswer::Yes, RunGroupQuestionAnalysis,
       {kComputeQuestion, kNotAnalysedYetMessage}},
      {"TANI has no group analysis", ExamType::Tani, "12", MsgAnswer::Yes, RunGroupQuestionAnalysis, {kComputeQuestion}},
      {"ÖSS comes later", ExamType::Oss, "3", MsgAnswer::Yes, RunGeneralQuestionAnalysis, {kComputeQuestion, kNotBuiltYet}},
      {"mixed needs DBS", ExamType::Tani, "12", MsgAnswer::Yes, RunMixedGeneralAnalysis, {}},
      {"student listing of TANI", ExamType::Tani, "12", MsgAnswer::Yes, ShowStudentQuestionAnalysis, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.examType = c.type;
    state.setExamNo(c.type, c.no);
    messages.clear();
    messages.answers = {c.answer};
    window.status.clear();
    panel.visible = true;
    c.command(state, host());
    EXPECT_EQ(messages.shown, c.shown);
    EXPECT_TRUE(window.status.isEmpty() || window.status.last().isEmpty());
    EXPECT_TRUE(window.enabled);
    EXPECT_FALSE(QApplication::overrideCursor());
    for (const char* w : {"preFrekans", "preFrekans1", "preFrekans2", "PreFrekOgrD"}) EXPECT_FALSE(preview(w)) << w;
  }
  EXPECT_TRUE(rows(*main, "FrekansY").isEmpty());
}

TEST_F(AnalysisCommands, MixedAndGroupCommandsShowTheirTables) {
  dbsExam("5", 3, "Fen", "", {"ABC", "CAB"});
  points("5", 1, "3");
  points("5", 2, "1");
  points("5", 3, "2");
  dbsStudent("5", "101", "1", "A", "ABC");
  dbsStudent("5", "101", "2", "B", "CAB");
  combos["Combo6_1"] = "B";
  RunMixedGeneralAnalysis(state, host());
  EXPECT_TRUE(messages.shown.isEmpty());  // no question
  EXPECT_EQ(window.status.last(), kAnalysisDone);
  ReportPreviewForm* p = preview("preFrekans2");
  ASSERT_TRUE(p);
  // Rows in booklet B's order: A's question 2 is B's first.
  EXPECT_EQ(p->pages()->allTexts("SoruNo"), QStringList({"2", "3", "1"}));
  EXPECT_EQ(p->pages()->allTexts("SoruNoB"), QStringList({"1", "2", "3"}));
  EXPECT_EQ(p->pages()->allTexts("C"), QStringList({"1", "1", "0"}));

  messages.answers = {MsgAnswer::Yes};
  RunGroupQuestionAnalysis(state, host());
  ASSERT_TRUE(preview("preFrekans1"));
  EXPECT_EQ(preview("preFrekans1")->windowTitle(), "Soru Analizi (Grup)");
  RunMixedGroupAnalysis(state, host());
  ASSERT_TRUE(preview("preFrekans3"));
  EXPECT_EQ(preview("preFrekans3")->pages()->allTexts("Grup").value(0), "101");

  // The student listing maps the DBS sort box first.
  combos["Combo6_0"] = "Öğrenci No";
  ShowStudentQuestionAnalysis(state, host());
  EXPECT_EQ(state.reportSortIndex, "E_DERNO");
  ASSERT_TRUE(preview("PreFrekOgrD"));
  EXPECT_EQ(preview("PreFrekOgrD")->windowTitle(), "Soru Analizi");
}
