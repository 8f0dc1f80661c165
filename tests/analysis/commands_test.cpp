/*
 * Drives the question-analysis commands from the question to the opened window. A test fills the
 * exam tables through the fixture, queues the message-box answer in messages.answers, and runs a
 * command with the shared state and a host built by host(). It then reads back the recorded
 * messages and status texts, and looks up the resulting window with preview(). The recorders and
 * open windows carry over between runs inside one test, so they are cleared or closed before the
 * next command where a later check depends on them.
 */
#include <QApplication>

#include "analysis/AnalysisCommands.h"
#include "analysis/analysis_register.h"
#include "analysis_fixture.h"

using namespace vemor;

namespace {

class AnalysisCommands : public test::AnalysisEnv {
 protected:
  // The lambda reads combos at the moment a command asks, so a test sets the box texts before
  // running the command. A name that was not set yields an empty text. The lambda captures this,
  // so a host must not outlive the fixture.
  AnalysisHost host() {
    AnalysisHost h;
    h.comboText = [this](const QString& name) { return combos.value(name); };
    return h;
  }
  // Searches the top-level widgets because the commands hand no window back. The isVisible test
  // skips closed windows, so after a close() a hit means that a new preview was opened. Null means
  // none is showing.
  static ReportPreviewForm* preview(const QString& window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->objectName() == window && f->isVisible()) return f;
    return nullptr;
  }
  // The newest exam becomes the current one: after calls for 12 and then 13, a command works on
  // 13. The two-character texts end up as questions 1 and 2 in the preview.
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
  // No answer is queued here, so this run relies on the message recorder's reply to an unprepared
  // question letting the analysis go ahead.
  RunGeneralQuestionAnalysis(state, host());
  ASSERT_EQ(messages.shown, QStringList({kComputeQuestion}));
  // The whole list is compared, so order counts: running, percentages, an empty text that clears
  // the line, then the completion text.
  EXPECT_EQ(window.status, QStringList({kAnalysisRunning, "Yüzdeler hesaplanıyor...", "", kAnalysisDone}));
  EXPECT_TRUE(window.enabled);
  EXPECT_FALSE(panel.visible);
  // Qt keeps override cursors on a stack; one that is not restored would stay on for the whole
  // application, so null is required after the run.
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
  // Closed so that the next preview() call can find nothing but a window opened by the No answer.
  preview("preFrekans")->close();

  messages.clear();
  messages.answers = {MsgAnswer::No};
  // With No nothing is computed; the window opens on the rows stored by the run above, because
  // they belong to the current exam 13.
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
  // The refusal comes before any work starts, so not even the running text is written.
  EXPECT_TRUE(window.status.isEmpty());
  // The refused request leaves the register as it was: FrekansY still counts as exam 13's.
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "13"));
}

TEST_F(AnalysisCommands, CancelAndFailedRunsOpenNothing) {
  // One row per way of ending without a preview. The shown list holds the expected messages in
  // order, so an empty list means the command stops without a word, and a lone kComputeQuestion
  // means it stops silently after the question.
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
      {"no ÖSS exam", ExamType::Oss, "", MsgAnswer::Yes, RunGeneralQuestionAnalysis, {kComputeQuestion, kNoExamNoMessage}},
      {"four lessons of a TANI exam not evaluated", ExamType::Tani, "12", MsgAnswer::Yes, RunFourLessonTaniAnalysis,
       {kNotAnalysedYetMessage}},
      {"mixed needs DBS", ExamType::Tani, "12", MsgAnswer::Yes, RunMixedGeneralAnalysis, {}},
      {"student listing of TANI", ExamType::Tani, "12", MsgAnswer::Yes, ShowStudentQuestionAnalysis, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state.examType = c.type;
    // Set after the type for the type's own number; an empty text stands for no exam chosen.
    state.setExamNo(c.type, c.no);
    messages.clear();
    messages.answers = {c.answer};
    window.status.clear();
    panel.visible = true;
    c.command(state, host());
    EXPECT_EQ(messages.shown, c.shown);
    // A run may stop before its first status text or after it. In the second case the last text
    // must be empty, otherwise a stale running message would stay in the window.
    EXPECT_TRUE(window.status.isEmpty() || window.status.last().isEmpty());
    EXPECT_TRUE(window.enabled);
    EXPECT_FALSE(QApplication::overrideCursor());
    for (const char* w : {"preFrekans", "preFrekans1", "preFrekans2", "PreFrekOgrD"}) EXPECT_FALSE(preview(w)) << w;
  }
  // Exam 12 has a student who could be analysed, so an empty table shows that no case computed
  // anything on the way.
  EXPECT_TRUE(rows(*main, "FrekansY").isEmpty());
}

TEST_F(AnalysisCommands, MixedAndGroupCommandsShowTheirTables) {
  dbsExam("5", 3, "Fen", "", {"ABC", "CAB"});
  // Links booklet A's questions to their places in booklet B: A's 1 is B's 3, A's 2 is B's 1, A's
  // 3 is B's 2. The keys ABC and CAB agree with this.
  points("5", 1, "3");
  points("5", 2, "1");
  points("5", 3, "2");
  dbsStudent("5", "101", "1", "A", "ABC");
  dbsStudent("5", "101", "2", "B", "CAB");
  // The mixed analysis takes the booklet whose order it prints from this box, so it has to be set
  // before the command runs.
  combos["Combo6_1"] = "B";
  RunMixedGeneralAnalysis(state, host());
  EXPECT_TRUE(messages.shown.isEmpty());  // no question
  EXPECT_EQ(window.status.last(), kAnalysisDone);
  ReportPreviewForm* p = preview("preFrekans2");
  ASSERT_TRUE(p);
  // Rows in booklet B's order: A's question 2 is B's first.
  EXPECT_EQ(p->pages()->allTexts("SoruNo"), QStringList({"2", "3", "1"}));
  EXPECT_EQ(p->pages()->allTexts("SoruNoB"), QStringList({"1", "2", "3"}));
  // Marks of option C, joined through the links. A's question 2 is B's 1, where student 2 marked
  // C; on A's 3 student 1 marked C; on A's 1 the marks are A and B, which gives 1, 1, 0.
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
  // The box text is translated into a field name, which the listing then sorts by.
  EXPECT_EQ(state.reportSortIndex, "E_DERNO");
  ASSERT_TRUE(preview("PreFrekOgrD"));
  EXPECT_EQ(preview("PreFrekOgrD")->windowTitle(), "Soru Analizi");
}

// The ÖSS, FEN/SBS and YGS routes: each its own completion text, preview and heading.
TEST_F(AnalysisCommands, EachExamTypeRunsItsOwnAnalysis) {
  struct Case {
    const char* name;
    ExamType type;
    void (*command)(AppState&, const AnalysisHost&);
    const char* done;
    const char* window;
    const char* subtitle;
  };
  const Case cases[] = {
      {"ÖSS", ExamType::Oss, RunGeneralQuestionAnalysis, "ÖSS Soru Analizi yapıldı.", "preFrekans",
       "01.02.2024 Tarihinde yapılan 4 numaralı ÖSS Deneme Sınavı Genel Soru Analizi"},
      {"ÖSS group", ExamType::Oss, RunGroupQuestionAnalysis, "Soru Analizi yapıldı.", "preFrekans1",
       "01.02.2024 Tarihinde yapılan 4 numaralı ÖSS Deneme Sınavı Grup Soru Analizi"},
      {"SBS", ExamType::Sbs, RunGeneralQuestionAnalysis, "Soru Analizi yapıldı.", "preFrekans",
       "01.02.2024 Tarihinde yapılan 4 numaralı FEN Deneme Sınavı Genel Soru Analizi"},
      {"FEN group", ExamType::Fen, RunGroupQuestionAnalysis, "Soru Analizi yapıldı.", "preFrekans1",
       "01.02.2024 Tarihinde yapılan 4 numaralı FEN Deneme Sınavı Grup Soru Analizi"},
      {"YGS", ExamType::Ygs, RunGeneralQuestionAnalysis, "YGS Soru Analizi yapıldı.", "preFrekans",
       "01.02.2024 tarihinde yapılan 4 numaralı Sınav"},
      {"YGS group", ExamType::Ygs, RunGroupQuestionAnalysis, "Soru Analizi yapıldı.", "preFrekans1",
       "01.02.2024 Tarihinde yapılan 4 numaralı YGS Deneme Sınavı Grup Soru Analizi"},
  };
  // The exams share number 4 but have separate results tables. These calls also set the current
  // numbers, which the loop relies on.
  resultsExam(ExamType::Oss, "4");
  student("oss4", {{"KT", "A"}, {"Grno", "101"}, {"C_Soz1", "A"}});
  resultsExam(ExamType::Fen, "4");
  // The general FEN analysis makes as many rows as this table states for a subject. Without the
  // two Matematik questions the SBS case would open a preview with no question rows.
  add(*main, "sabit1", {{"S_No", "4"}, {"MatSS", 2}});
  student("fen4", {{"E_KT", "A"}, {"E_Grno", "101"}, {"E_CEVMAT", "A"}});
  resultsExam(ExamType::Ygs, "4");
  student("ygs4", {{"KT", "A"}, {"Grno", "101"}, {"C_Say1", "A"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // SBS has no title or date of its own and reads those of FEN, just as it runs on the fen4
    // table.
    const ExamType own = c.type == ExamType::Sbs ? ExamType::Fen : c.type;
    state.examType = c.type;
    state.examTitle[own] = "DENEME";
    state.examDate[own] = "01.02.2024";
    messages.clear();
    messages.answers = {MsgAnswer::Yes};
    window.status.clear();
    c.command(state, host());
    EXPECT_EQ(messages.shown, QStringList({kComputeQuestion}));
    EXPECT_EQ(window.status.last(), QString::fromUtf8(c.done));
    ReportPreviewForm* p = preview(c.window);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pages()->allTexts("Baslik").value(0), "DENEME");
    EXPECT_EQ(p->pages()->allTexts("AltBaslik").value(0), QString::fromUtf8(c.subtitle));
    EXPECT_FALSE(p->pages()->allTexts("SoruNo").isEmpty());
    // Several routes open a window of the same name, so this one must be gone before the next
    // lookup or the old pages would be checked again.
    p->close();
    QApplication::processEvents();
  }
}

// "Dört Ders Soru Analizi": no question; the TANI heading over FrekansY whatever is checked.
TEST_F(AnalysisCommands, FourLessonAnalysisShowsTheTaniHeading) {
  state.setExamNo(ExamType::Tani, "5");
  state.examTitle[ExamType::Tani] = "TANI DENEMESİ";
  state.examDate[ExamType::Tani] = "01.02.2024";
  ASSERT_TRUE(main->createTable({"vemor5",
                                 {textField("Kt", 1), textField("D_Say1", 100), textField("C_Say1", 100),
                                  textField("D_Soz1", 100), textField("C_Soz1", 100)},
                                 {}}));
  // One key and one mark in the first lesson are enough; the Soz1 texts stay unset to show that
  // the row count does not depend on them.
  add(*main, "vemor5", {{"Kt", "A"}, {"D_Say1", "A"}, {"C_Say1", "A"}});
  dbsExam("5", 1, "Fen", "");  // DBS checked, with its own exam 5
  RunFourLessonTaniAnalysis(state, host());
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(window.status, QStringList({kAnalysisRunning, "Yüzdeler hesaplanıyor...", "", kAnalysisDone}));
  EXPECT_TRUE(window.enabled);
  EXPECT_FALSE(QApplication::overrideCursor());
  ReportPreviewForm* p = preview("preFrekans");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->pages()->allTexts("Baslik").value(0), "TANI DENEMESİ");
  EXPECT_EQ(p->pages()->allTexts("AltBaslik").value(0), "01.02.2024 tarihinde yapılan 5 numaralı Sınav");
  // Four lessons of 40 questions give 160 rows, even though just one question has a key and a
  // mark.
  EXPECT_EQ(p->pages()->allTexts("SoruNo").size(), 160);
  EXPECT_TRUE(state.values.isEmpty());  // the hand-over is gone once the window has loaded
}
