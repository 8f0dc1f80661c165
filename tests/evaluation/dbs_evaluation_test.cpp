/*
 * Runs a whole DBS evaluation of exam 12 on a small database and checks what it leaves behind. A
 * test arranges constants, answer keys and scanned sheets through the fixture, calls evaluate(),
 * then reads the stored rows with results(), keyed by student number, and topics(), keyed
 * "number/topic", along with the messages shown and the main window's status. The fixture's state
 * outlives a single evaluate(), so tests that loop over cases restore the good input before
 * spoiling one part of it. The closing test leaves the evaluation out and checks only how the
 * results table is created and dropped.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_evaluation.h"
#include "evaluation/dbs_results_table.h"
#include "dbs_fixture.h"
#include "main_window_fakes.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

using test::DbsEvaluation;
using test::DbsSheet;
using test::kDbsSheets;
using test::ProgressPanel;

// The net is the right answers less a quarter of the wrong ones, and the score is the net times
// the coefficient: 102 has 4 right and 1 wrong, so 4 - 1/4 = 3.75 and 3.75 * 5 = 18.75. 101 and
// 105 tie at 25 yet take ranks 1 and 2, so equal scores do not share a rank, and the next sheet is
// third. The window is disabled and the panel shown beforehand so that the run has to put both
// back itself.
TEST_F(DbsEvaluation, ScoresNetsRanksAndTopics) {
  main.enabled = false;
  panel.visible = true;
  evaluate();
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(main.status.last(), kEvaluationDone);
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);
  EXPECT_EQ(state.wrongPerRightDivisor, 4);
  EXPECT_EQ(state.dbsLessonNames, "Matematik ve Geometri");
  EXPECT_FALSE(state.dbsUsesScoreTable);

  const auto r = results();
  ASSERT_EQ(r.size(), 5);
  struct Expect {
    const char* no;
    const char* kt;
    const char* answers;
    double sd, sy, sn, score, tt, rank, groupRank;
  } expected[] = {
      {"101", "A", "AB  DA", 5, 0, 5, 25, 0, 1, 1},
      {"102", "F", "EaEEEb", 4, 1, 3.75, 18.75, 1, 3, 2},
      {"103", "b", "BBcB  ", 3, 1, 2.75, 13.75, 2, 4, 1},
      {"104", " ", "ccXcc ", 1, 3, 0.25, 1.25, 2, 5, 2},
      {"105", "A", "AB  DA", 5, 0, 5, 25, 0, 2, 1},
  };
  // sd, sy and tt need not add up to the 6 questions: 101 has 5, 0 and 0, one question being in
  // none of them.
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.no);
    const Result& x = r.value(e.no);
    EXPECT_EQ(x.kt, e.kt);
    EXPECT_EQ(x.answers, e.answers);
    EXPECT_DOUBLE_EQ(x.sd, e.sd);
    EXPECT_DOUBLE_EQ(x.sy, e.sy);
    EXPECT_DOUBLE_EQ(x.sn, e.sn);
    EXPECT_DOUBLE_EQ(x.score, e.score);
    EXPECT_DOUBLE_EQ(x.tt, e.tt);
    EXPECT_DOUBLE_EQ(x.rank, e.rank);
    EXPECT_DOUBLE_EQ(x.groupRank, e.groupRank);
  }
  EXPECT_EQ(r.value("101").key, "ABX DF");
  EXPECT_EQ(r.value("102").key, "EEEEE");
  EXPECT_EQ(r.value("103").key, "BBBBBB");
  EXPECT_EQ(r.value("101").name, "ALİ");

  // Each value reads questions, right, wrong. Over a student's topics these add up to the sheet:
  // for 104, 2 + 2 + 1 + 1 = 6 questions, 0 + 1 + 0 + 0 = 1 right and 2 + 0 + 1 + 0 = 3 wrong,
  // matching its sd and sy.
  const QMap<QString, QString> expectedTopics = {
      {"101/1", "2 2 0"}, {"101/2", "2 1 0"}, {"101/T", "1 1 0"}, {"101/3", "1 1 0"},
      {"102/9", "5 4 1"}, {"102/T", "1 0 0"},
      {"103/T", "6 3 1"},
      {"104/1", "2 0 2"}, {"104/2", "2 1 0"}, {"104/T", "1 0 1"}, {"104/3", "1 0 0"},
      {"105/1", "2 2 0"}, {"105/2", "2 1 0"}, {"105/T", "1 1 0"}, {"105/3", "1 1 0"},
  };
  EXPECT_EQ(topics(), expectedTopics);
}

// With points the score is the sum over the right answers and wrong ones take nothing off. 103 is
// right in questions 1, 2 and 4 of booklet B: 2 + 3 + 5 = 10. Booklet F has the questions
// reversed, so 102, right in 1, 3, 4 and 5, gets 7.5 + 5 + 4 + 3 = 19.5. Reading the wrong
// booklet's column would change that sum.
TEST_F(DbsEvaluation, PerQuestionPoints) {
  setConstants(4, 6, QVariant(), 1);  // no coefficient needed with points
  Table points(*db, "PuanTablo");
  // Row k: question k in A and B, 7 - k in F; points k + 1 (the last typed with a comma).
  for (int k = 1; k <= 6; ++k)
    addRow(points, {{"s_no", "12"}, {"A", QString::number(k)}, {"B", QString::number(k)},
                    {"F", QString::number(7 - k)}, {"Puan", k == 6 ? "7,5" : QString::number(k + 1)}});
  // Were this row not kept apart by its exam number, question 1 of booklet A could be worth 100
  // and the scores of 101 and 105 would show it.
  addRow(points, {{"s_no", "13"}, {"A", "1"}, {"Puan", "100"}});  // another exam
  evaluate();
  EXPECT_EQ(main.status.last(), kEvaluationDone);
  EXPECT_TRUE(state.dbsUsesScoreTable);
  const auto r = results();
  struct {
    const char* no;
    double score, sn, rank;
  } expected[] = {{"101", 22.5, 5, 1},   {"105", 22.5, 5, 2}, {"102", 19.5, 3.75, 3},
                  {"103", 10, 2.75, 4}, {"104", 4, 0.25, 5}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.no);
    EXPECT_DOUBLE_EQ(r.value(e.no).score, e.score);
    EXPECT_DOUBLE_EQ(r.value(e.no).sn, e.sn);  // the net keeps its deduction
    EXPECT_DOUBLE_EQ(r.value(e.no).rank, e.rank);
  }
}

// The second run has fewer sheets than the first, so a row of 102, 104 or 105 that survived would
// show up in the keys. The field count and index names check that the table still has its full
// layout after its rows were replaced.
TEST_F(DbsEvaluation, ReEvaluationReplacesResults) {
  evaluate();
  sheets = {kDbsSheets[0], kDbsSheets[2]};
  messages.clear();
  evaluate();
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].startsWith("Bu sınav daha önceden değerlendirilmiş."));
  EXPECT_EQ(results().keys(), QStringList({"101", "103"}));
  EXPECT_EQ(topics().keys(), QStringList({"101/1", "101/2", "101/3", "101/T", "103/T"}));
  auto layout = db->layout("oss12");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->fields.size(), 53);
  QStringList indexes;
  for (const Index& ix : layout->indexes) indexes << ix.name;
  indexes.sort();
  EXPECT_EQ(indexes, QStringList({"E_Adi", "E_DERNO", "E_SOSPUAN", "GrupNo", "GrupSos", "der_sos"}));
}

// A bad key letter, a refused re-evaluation, a left layout dialog and a failing write all
// leave the previous results, topic rows and ranks as they were.
TEST_F(DbsEvaluation, FailuresKeepPreviousResults) {
  evaluate();
  const auto before = results();
  const auto topicsBefore = topics();
  ASSERT_EQ(before.size(), 5);
  // Only 102 is left to evaluate, so a run that wrote its results in spite of the failure would
  // lose the other four students and be noticed.
  sheets = {kDbsSheets[1]};

  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;  // the start of the last message; "" for none
  } cases[] = {
      {"lower-case key letter", [&] { setKeys({"ABX Da", "BBBBBB", "", "", "", "EEEEE"}); },
       "Cevap anahtarında hatalı giriş.\rLütfen cevap anahtarlarını kontrol edin. Tekrar "
       "değerlendirin.\rKitapçık: A Soru No: 6"},
      {"unused booklet's key", [&] { setKeys({"ABX DF", "BBBBBB", "", "  Ç", "", "EEEEE"}); },
       "Cevap anahtarında hatalı giriş.\rLütfen cevap anahtarlarını kontrol edin. Tekrar "
       "değerlendirin.\rKitapçık: D Soru No: 3"},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; },
       "Bu sınav daha önceden değerlendirilmiş."},
      {"layout dialog left", [&] { importSucceeds = false; }, "Bu sınav daha önceden"},
      {"failing write",
       [&] {
         // The write is made to fail at Madde12, while the checks below cover both results() and
         // topics(). The two sets of rows must therefore stand or fall together.
         db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Madde12 "
                  "BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
       },
       "Değerlendirme sonuçları kaydedilemedi."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Everything a case may spoil is restored before arrange(); a bad key left over from one case
    // would stop the next with the wrong message.
    setKeys({"ABX DF", "BBBBBB", "", "", "", "EEEEE"});
    importSucceeds = true;
    db->exec("DROP TRIGGER IF EXISTS refuse");
    messages.clear();
    main.status.clear();
    c.arrange();
    evaluate();
    EXPECT_TRUE(messages.last().startsWith(QString::fromUtf8(c.message)))
        << messages.last().toStdString();
    EXPECT_NE(main.status.last(), kEvaluationDone);
    EXPECT_TRUE(main.enabled);
    const auto after = results();
    ASSERT_EQ(after.keys(), before.keys());
    for (const QString& no : before.keys()) {
      EXPECT_EQ(after[no].answers, before[no].answers);
      EXPECT_EQ(after[no].rank, before[no].rank);
      EXPECT_EQ(after[no].groupRank, before[no].groupRank);
    }
    EXPECT_EQ(topics(), topicsBefore);
  }
}

// The exam has 6 questions, so the "z" and the "1" in seventh place are ignored; a lower-case
// letter in sixth place stops the run.
TEST_F(DbsEvaluation, KeyLettersBeyondTheQuestionCountAreNotChecked) {
  setKeys({"ABX DFz", "BBBBBB1", "", "", "", "EEEEE"});
  evaluate();
  EXPECT_EQ(main.status.last(), kEvaluationDone);
}

// Missing constants open the constants window as well as giving a message; missing sheets, keys or
// data file give only the message. No evaluation has succeeded in this test, so the tables of exam
// 12 must not exist after any case.
TEST_F(DbsEvaluation, RefusesIncompleteInput) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* message;
    bool opensConstants;
  } cases[] = {
      {"no constants at all", [&] { Table(*db, "sabit").removeAll(); },
       "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin.",
       true},
      {"no row of the exam",
       [&] { state.setExamNo(ExamType::Dbs, "13"); },
       "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.",
       true},
      {"no divisor", [&] { setConstants(QVariant(), 6, 5, 0); },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?\rBilgileri girdikten sonra tekrar değerlendirin.", true},
      {"no question count nor coefficient", [&] { setConstants(4, QVariant(), QVariant(), 0); },
       "Bu sınava ait sabit değerler eksik: Soru Sayısı, Katsayı\rBilgileri girdikten sonra tekrar değerlendirin.", true},
      {"no sheet imported", [&] { sheets.clear(); }, "Veri dosyasından hiç kağıt okunamadı.",
       false},
      {"no key row", [&] { Table(*db, "Cevap").removeAll(); },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false},
      {"data file missing", [&] { folder.remove("sinav.dat"); }, "isimli dosya bulunamadı",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setConstants(4, 6, 5, 0);
    setKeys({"ABX DF", "BBBBBB", "", "", "", "EEEEE"});
    state.setExamNo(ExamType::Dbs, "12");
    sheets = kDbsSheets;
    folder.write("sinav.dat", "x\r\n");
    constantsOpened = 0;
    messages.clear();
    c.arrange();
    evaluate();
    EXPECT_TRUE(messages.last().contains(QString::fromUtf8(c.message)))
        << messages.last().toStdString();
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0);
    EXPECT_FALSE(db->tableExists("oss12"));
    EXPECT_FALSE(db->tableExists("Madde12"));
    EXPECT_TRUE(main.enabled);
  }
}

// The key is looked at before the sheets are read, yet a run that stops says only what it
// always said first, and stops before the percent display begins.
TEST_F(DbsEvaluation, AStopSaysTheFirstFaultOnlyAndShowsNoPercent) {
  const QString noSheets = "Veri dosyasından hiç kağıt okunamadı.";
  const QString noKey = "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.";
  const QString badKey = "Cevap anahtarında hatalı giriş.";
  struct Shown : ProgressPanel {
    int times = 0;
    // Adding the bool counts only the calls that show the panel; hiding it adds 0.
    void setPanelVisible(bool v) override { times += v; }
  } shown;
  state.progress.view = &shown;
  struct Case {
    const char* what;
    bool withSheets;
    std::function<void()> keys;
    const QString& message;
  } cases[] = {
      {"no sheet, no key row", false, [&] { Table(*db, "Cevap").removeAll(); }, noSheets},
      {"no sheet, a faulty key", false, [&] { setKeys({"ABX Da", "", "", "", "", ""}); }, noSheets},
      {"no sheet, a good key", false, [] {}, noSheets},
      {"sheets, no key row", true, [&] { Table(*db, "Cevap").removeAll(); }, noKey},
      {"sheets, a faulty key", true, [&] { setKeys({"ABX Da", "", "", "", "", ""}); }, badKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setKeys({"ABX DF", "BBBBBB", "", "", "", "EEEEE"});
    c.keys();
    sheets = c.withSheets ? kDbsSheets : QList<DbsSheet>();
    messages.clear();
    shown.times = 0;
    evaluate();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(c.message)) << messages.last().toStdString();
    EXPECT_EQ(shown.times, 0);
    EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
    EXPECT_FALSE(db->tableExists("oss12"));
  }
  // A good run must raise the count, or the zeros above would also pass with a panel that was
  // never called.
  setKeys({"ABX DF", "BBBBBB", "", "", "", "EEEEE"});
  sheets = kDbsSheets;
  evaluate();
  EXPECT_GT(shown.times, 0);
}

TEST_F(DbsEvaluation, CancelledFileDialogEndsSilently) {
  EvaluateDbsExam(state, hooks);
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_EQ(imports, 0);
  EXPECT_TRUE(main.enabled);
}

// Group and number are compared as numbers, so "00101" in the register is student 101. Both must
// match, and a sheet without such an entry keeps the name read from it.
TEST_F(DbsEvaluation, NamesFromRegisterMatchedByValue) {
  state.settings.namesFromStudentTable = true;
  Table reg(*db, "Ogrenci");
  addRow(reg, {{"E_Grno", "1"}, {"E_DERNO", "00101"}, {"E_Adi", "KAYITLI ALİ"}});
  addRow(reg, {{"E_Grno", "002"}, {"E_DERNO", "102"}, {"E_Adi", "BAŞKA GRUP"}});
  evaluate();
  const auto r = results();
  EXPECT_EQ(r.value("101").name, "KAYITLI ALİ");
  EXPECT_EQ(r.value("102").name, "VELİ");  // the register has it in another group only
  EXPECT_EQ(r.value("103").name, "AYŞE");
}

// A repeated number does not stop the run: both sheets are stored, giving 3 rows, and their topic
// counts go into one entry, so "2 2 0" twice becomes "4 4 0".
TEST_F(DbsEvaluation, DuplicateNumberReportedAfterTheRunAndTopicsSummed) {
  sheets = {kDbsSheets[0], kDbsSheets[0], kDbsSheets[2]};
  sheets[1].name = "İKİNCİ";
  evaluate();
  EXPECT_EQ(main.status.last(), kEvaluationDone);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.last().contains("101 (2 kağıt)")) << messages.last().toStdString();
  EXPECT_EQ(Table(*db, "oss12").count(), 3);
  EXPECT_EQ(topics().value("101/1"), "4 4 0");
}

// The count of 150 is cut to 120. The sheet has only 100 answers, so it is padded to 120
// characters and the last 20 questions count in tt. With KonuD12 dropped, all the questions fall
// under T.
TEST_F(DbsEvaluation, QuestionCountAboveLimitScoresAll120) {
  db->dropTable("KonuD12");
  setConstants(0, 150, 1, 0);
  setKeys({QString(120, 'A'), "", "", "", "", ""});
  sheets = {{"UZUN", "001", "1", "A", QString(100, 'A')}};
  evaluate();
  const auto r = results().value("1");
  EXPECT_DOUBLE_EQ(r.sd, 100);
  EXPECT_DOUBLE_EQ(r.tt, 20);
  EXPECT_EQ(r.answers.size(), 120);
  EXPECT_EQ(topics().value("1/T"), "120 100 0");
}

TEST(DbsResultsTable, CreatingTwiceKeepsTableAndRows) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  ASSERT_TRUE(CreateDbsResultsTable(*db, "oss7"));
  db->exec("INSERT INTO oss7 (E_DERNO) VALUES ('1')");
  // The dropped index serves as a marker: it would be back if the second call rebuilt or completed
  // the table.
  db->dropIndex("oss7", "GrupNo");
  ASSERT_TRUE(CreateDbsResultsTable(*db, "oss7"));
  EXPECT_EQ(Table(*db, "oss7").count(), 1);
  EXPECT_FALSE(db->indexExists("oss7", "GrupNo"));  // an existing table is not altered
  ASSERT_TRUE(dropDbsResultsTable(*db, "7"));
  EXPECT_FALSE(db->tableExists("oss7"));
  // Dropping a table that is already gone still reports success.
  EXPECT_TRUE(dropDbsResultsTable(*db, "7"));
}

}  // namespace
