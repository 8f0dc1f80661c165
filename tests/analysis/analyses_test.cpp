#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "analysis_fixture.h"

using namespace vemor;
using test::pct;

namespace {

class DbsAnalysis : public test::AnalysisEnv {};
class TaniAnalysis : public test::AnalysisEnv {};

QString marks(int n, QChar fill = u' ') { return QString(n, fill); }
QString markAt(int n, int q, QChar mark) {
  QString s = marks(n);
  s[q - 1] = mark;
  return s;
}

}  // namespace

// 40 students, 25 of booklet A and 15 of B; booklet A's question 3 is B's question 7.
TEST_F(DbsAnalysis, GeneralWorkedExampleCountsEachBookletAndAcrossBooklets) {
  dbsExam("12", 10, "MATEMATİK", "GEOMETRİ", {"ABCDEABCDE", "EDCBAEDCBA"});
  points("12", 3, "7");
  points("12", 3, "9");  // a second row of the same question: the first one holds
  for (int i = 0; i < 25; ++i) dbsStudent("12", "101", QString::number(i), "A", i < 10 ? markAt(10, 3, u'c') : marks(10));
  for (int i = 0; i < 15; ++i) dbsStudent("12", "102", QString::number(100 + i), "B", i < 6 ? markAt(10, 7, u'C') : marks(10));

  ASSERT_TRUE(AnalyzeDbsQuestions(state));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  const QString label = "MATEMATİKGEOMET";  // Ders1 and Ders2, cut to 15 characters

  const Row a3 = find(*dbs, "Frekans", {"A", label, 3});
  ASSERT_TRUE(a3.isValid());
  EXPECT_EQ(a3.number("C"), 10);
  EXPECT_FLOAT_EQ(a3.number("yuzdeC"), 40);
  EXPECT_EQ(a3.text("Dogru"), "C");
  // Nobody marked D: empty, not 0, and so is its percentage.
  EXPECT_TRUE(a3.value("D").isNull());
  EXPECT_TRUE(a3.value("yuzdeD").isNull());
  EXPECT_EQ(a3.number("Bos"), 15);
  EXPECT_TRUE(a3.value("Grup").isNull());

  const Row b7 = find(*dbs, "Frekans", {"B", label, 7});
  ASSERT_TRUE(b7.isValid());
  EXPECT_EQ(b7.number("C"), 6);
  EXPECT_FLOAT_EQ(b7.number("yuzdeC"), 40);
  EXPECT_EQ(b7.text("Dogru"), "D");
  EXPECT_EQ(rows(*dbs, "Frekans").size(), 20);

  // Frekans2: one row per booklet-A question, pooled over all 40 students.
  const QList<Row> mixed = rows(*dbs, "Frekans2", "Kitap");
  ASSERT_EQ(mixed.size(), 10);
  const Row& m3 = mixed[2];
  EXPECT_EQ(m3.number("SoruNo"), 3);
  EXPECT_EQ(m3.number("SoruNoB"), 7);
  EXPECT_EQ(m3.number("SoruNoC"), 0);
  EXPECT_EQ(m3.number("C"), 16);
  EXPECT_FLOAT_EQ(m3.number("yuzdeC"), 40);
  EXPECT_EQ(m3.text("Dogru"), "C");
  // Across booklets an empty count is 0, with its percentage.
  EXPECT_FALSE(m3.value("D").isNull());
  EXPECT_EQ(m3.number("D"), 0);
  EXPECT_FALSE(m3.value("yuzdeD").isNull());
  // Booklet A's question 7 is no booklet-B question: only the 25 A students answer it there.
  EXPECT_EQ(mixed[6].number("Bos"), 25);

  // The register knows whose analysis both tables hold; the status line showed the percentages.
  EXPECT_TRUE(analysisHeldFor(*dbs, "Frekans", ExamType::Dbs, "12"));
  EXPECT_TRUE(analysisHeldFor(*dbs, "Frekans2", ExamType::Dbs, "12"));
  EXPECT_FALSE(analysisHeldFor(*dbs, "Frekans", ExamType::Dbs, "13"));
  EXPECT_TRUE(window.status.contains("Yüzdeler hesaplanıyor..."));
  EXPECT_FALSE(panel.visible);

  // A second run gives the same rows, not added counts.
  ASSERT_TRUE(AnalyzeDbsQuestions(state));
  EXPECT_EQ(find(*dbs, "Frekans", {"A", label, 3}).number("C"), 10);
  EXPECT_EQ(rows(*dbs, "Frekans2").size(), 10);
}

// Group 101: 3 of booklet A, 2 of B; group 102: 4 of A; A's question 3 is B's question 7.
TEST_F(DbsAnalysis, GroupWorkedExampleDividesByGroupAndBooklet) {
  dbsExam("12", 10, "Matematik", "", {"ABCDEABCDE", "EDCBAEDCBA"});
  points("12", 3, "7");
  dbsStudent("12", "102", "1", "A", marks(10));  // stored first; read in group order
  dbsStudent("12", "101", "2", "A", markAt(10, 3, u'C'));
  dbsStudent("12", "101", "3", "A", markAt(10, 3, u'C'));
  dbsStudent("12", "101", "4", "A", marks(10));
  dbsStudent("12", "101", "5", "B", markAt(10, 7, u'c'));
  dbsStudent("12", "101", "6", "B", marks(10));
  for (int i = 7; i < 10; ++i) dbsStudent("12", "102", QString::number(i), "A", marks(10));

  ASSERT_TRUE(AnalyzeDbsQuestionsByGroup(state));
  const Row a = find(*dbs, "frekans1", {"A", "101", "Matematik", 3});
  ASSERT_TRUE(a.isValid());
  EXPECT_EQ(a.number("C"), 2);
  EXPECT_FLOAT_EQ(a.number("yuzdeC"), pct(2, 3));
  EXPECT_EQ(a.text("Grup"), "101");
  const Row b = find(*dbs, "frekans1", {"B", "101", "Matematik", 7});
  EXPECT_EQ(b.number("C"), 1);
  EXPECT_FLOAT_EQ(b.number("yuzdeC"), 50);
  EXPECT_FALSE(find(*dbs, "frekans1", {"B", "102", "Matematik", 7}).isValid());

  // Frekans3: N rows per group, made at the group's first student in group order.
  const QList<Row> mixed = rows(*dbs, "Frekans3");
  ASSERT_EQ(mixed.size(), 20);
  EXPECT_EQ(mixed[0].text("Grup"), "101");
  EXPECT_EQ(mixed[10].text("Grup"), "102");
  const Row& g101 = mixed[2];
  EXPECT_EQ(g101.number("SoruNoB"), 7);
  EXPECT_EQ(g101.number("C"), 3);
  EXPECT_FLOAT_EQ(g101.number("yuzdeC"), 60);
  EXPECT_EQ(g101.text("Dogru"), "C");
  EXPECT_EQ(mixed[12].number("C"), 0);
  EXPECT_FLOAT_EQ(mixed[12].number("yuzdeC"), 0);
  EXPECT_TRUE(analysisHeldFor(*dbs, "frekans1", ExamType::Dbs, "12"));
  EXPECT_TRUE(analysisHeldFor(*dbs, "Frekans3", ExamType::Dbs, "12"));
}

// The booklet values the Parts leave open: a blank booklet counts only in the denominators,
// booklet F has its own key and denominator, a lower-case letter is its upper-case booklet.
TEST_F(DbsAnalysis, BlankLowerCaseAndSixthBooklets) {
  dbsExam("7", 2, "Fen", "", {"AB", "BA", "", "", "", "EE"});
  points("7", 1, "2");
  points("7", 2, "1");
  dbsStudent("7", "001", "1", "A", "AA");
  dbsStudent("7", "001", "2", "b", "BB");
  dbsStudent("7", "001", "3", " ", "CC");
  dbsStudent("7", "001", "4", "F", "EE");
  dbsStudent("7", "001", "5", "F", "E*");

  ASSERT_TRUE(AnalyzeDbsQuestions(state));
  QStringList booklets;
  for (const Row& r : rows(*dbs, "Frekans", "Kitap")) booklets << r.text("Kitap");
  EXPECT_EQ(booklets, QStringList({"A", "A", "B", "B", "F", "F"}));
  const Row f2 = find(*dbs, "Frekans", {"F", "Fen", 2});
  EXPECT_EQ(f2.text("Dogru"), "E");  // booklet F's key
  EXPECT_FLOAT_EQ(f2.number("yuzdeE"), 50);
  EXPECT_FLOAT_EQ(f2.number("yuzdeG"), 50);
  EXPECT_FLOAT_EQ(find(*dbs, "Frekans", {"B", "Fen", 1}).number("yuzdeB"), 100);

  // Across booklets: the five students divide every row; A's question 1 is B's question 2.
  const QList<Row> mixed = rows(*dbs, "Frekans2", "Kitap");
  ASSERT_EQ(mixed.size(), 2);
  EXPECT_EQ(mixed[0].number("A"), 1);
  EXPECT_EQ(mixed[0].number("B"), 1);
  EXPECT_EQ(mixed[0].number("C"), 0);
  EXPECT_FLOAT_EQ(mixed[0].number("yuzdeA"), 20);
  EXPECT_EQ(mixed[0].number("E"), 0);
}

TEST_F(DbsAnalysis, AnExamWithoutStudentsOrQuestions) {
  dbsExam("3", 4, "Tarih", "");
  points("3", 2, "4");
  ASSERT_TRUE(AnalyzeDbsQuestions(state));
  EXPECT_TRUE(rows(*dbs, "Frekans").isEmpty());
  const QList<Row> mixed = rows(*dbs, "Frekans2", "Kitap");
  ASSERT_EQ(mixed.size(), 4);
  EXPECT_EQ(mixed[1].number("SoruNoB"), 4);
  EXPECT_EQ(mixed[1].number("A"), 0);
  EXPECT_TRUE(mixed[1].value("yuzdeA").isNull());

  // A count of 0: no rows at all, though the students are read.
  add(*dbs, "sabit", {{"S_No", "4"}, {"SosSS", 0}, {"Ders1", "Tarih"}});
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss4"));
  dbsStudent("4", "1", "1", "A", "ABCD");
  state.setExamNo(ExamType::Dbs, "4");
  ASSERT_TRUE(AnalyzeDbsQuestionsByGroup(state));
  EXPECT_TRUE(rows(*dbs, "frekans1").isEmpty());
  EXPECT_TRUE(rows(*dbs, "Frekans3").isEmpty());
}

// Every failing run says why and leaves the previous analysis and its register as they were.
TEST_F(DbsAnalysis, AFailingRunKeepsThePreviousAnalysis) {
  dbsExam("12", 3, "Fen", "", {"ABC"});
  dbsStudent("12", "1", "1", "A", "ABC");
  ASSERT_TRUE(AnalyzeDbsQuestions(state));
  const int before = rows(*dbs, "Frekans").size();
  ASSERT_EQ(before, 3);

  struct Case {
    const char* name;
    std::function<void()> arrange;
    QString message;
  };
  const QList<Case> cases = {
      {"no exam number", [&] { state.setExamNo(ExamType::Dbs, ""); }, kNoExamNoMessage},
      {"not evaluated", [&] { state.setExamNo(ExamType::Dbs, "99"); }, kNotAnalysedYetMessage},
      {"write fails",
       [&] {
         state.setExamNo(ExamType::Dbs, "12");
         ASSERT_TRUE(dbs->exec("CREATE TRIGGER stop BEFORE INSERT ON Frekans BEGIN SELECT RAISE(ABORT, 'dolu'); END"));
       },
       kAnalysisSaveFailed + "Frekans"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    c.arrange();
    EXPECT_FALSE(AnalyzeDbsQuestions(state));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.last().startsWith(c.message)) << messages.last().toStdString();
    EXPECT_EQ(rows(*dbs, "Frekans").size(), before);
    EXPECT_EQ(rows(*dbs, "Frekans2").size(), 3);
    EXPECT_TRUE(analysisHeldFor(*dbs, "Frekans", ExamType::Dbs, "12"));
  }
}

TEST_F(DbsAnalysis, ACountPastTheFieldStopsTheRun) {
  dbsExam("5", 1, "Fen", "", {"A"});
  ASSERT_TRUE(dbs->exec("INSERT INTO oss5 (E_KT, E_CEVSOS) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                        "SELECT i + 1 FROM n WHERE i < 32768) SELECT 'A', 'A' FROM n"));
  EXPECT_FALSE(AnalyzeDbsQuestions(state));
  EXPECT_EQ(messages.last(), kAnalysisSaveFailed + "Frekans");
  EXPECT_TRUE(rows(*dbs, "Frekans").isEmpty());
  EXPECT_FALSE(dbs->tableExists("Frekans2"));
}

TEST_F(DbsAnalysis, CreatorsMakeTheLayoutOnceAndNeverAlterATable) {
  ASSERT_TRUE(CreateMixedFrequencyTable(*dbs));
  auto layout = dbs->layout("Frekans2");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->fields.size(), 23);
  EXPECT_EQ(layout->fields[16].name, "Grup");
  EXPECT_EQ(layout->fields[18].name, "yuzdeE");
  EXPECT_EQ(layout->fields[19].name, "SoruNoB");
  EXPECT_EQ(layout->fields[1].size, 50);
  for (const char* ix : {"Kitap", "Kitap2", "Kitap3", "Kitap4", "Kitap5"}) EXPECT_TRUE(layout->index(ix)) << ix;
  ASSERT_TRUE(CreateMixedGroupFrequencyTable(*dbs));
  EXPECT_EQ(dbs->layout("Frekans3")->index("Kitap4")->fields,
            QStringList({"Kitap", "Grup", "SozelSayisal", "SoruNoD"}));

  // An older FrekansY without E and yuzdeE stays so; the missing Frekans1Y is made.
  ASSERT_TRUE(main->createTable({"FrekansY", {textField("Kitap", 1)}, {}}));
  ASSERT_TRUE(CreateFrequencyTables(*main));
  EXPECT_EQ(main->layout("FrekansY")->fields.size(), 1);
  EXPECT_EQ(main->layout("Frekans1Y")->fields.size(), 19);
  EXPECT_EQ(main->layout("Frekans1Y")->index("Kitap")->fields,
            QStringList({"Kitap", "Grup", "SozelSayisal", "SoruNo"}));
  // Both shipped databases carry the empty register.
  EXPECT_TRUE(main->tableExists("AnalizKaydi"));
  EXPECT_TRUE(dbs->tableExists("AnalizKaydi"));
  EXPECT_TRUE(rows(*dbs, "AnalizKaydi").isEmpty());
}

// The TANI cases: one run over a small exam checks each rule on its own row.
TEST_F(TaniAnalysis, CountsEachBookletLessonAndQuestion) {
  // Matematik 60 questions (stops at 50), Fen 3, Türkçe none, TC İnk 2, Din 0, Yab. Dil 1.
  taniExam("8", {60, 3, 0, 2, 0, 1});
  const QString key50 = marks(50, u'C');
  for (int i = 0; i < 40; ++i)
    taniStudent("8", "A", {{"E_CEVMAT", i < 10 ? markAt(50, 3, u'C') : marks(50)}, {"DMAT", key50},
                            {"E_CEVFEN", i == 0 ? "b*F" : "AAA"}, {"DFEN", "ABX"},
                            {"E_CEVSOS", "AB"}, {"DSOS", "AB"}, {"E_CEV6", "A"}, {"DCE6", "A"}});
  // Booklets B and C sat Fen alone: the evaluation stores one blank for the other lessons.
  auto fenOnly = [](const QString& answers, const QString& key) {
    QList<std::pair<QString, QVariant>> v = {{"E_CEVFEN", answers}, {"DFEN", key}};
    for (const char* f : {"E_CEVMAT", "DMAT", "E_CEVSOS", "DSOS", "E_CEV6", "DCE6"}) v << std::pair{QString(f), QVariant(" ")};
    return v;
  };
  // Booklet B: three students, one blank on Fen 1; the third had no Fen on his sheet.
  taniStudent("8", "B", fenOnly(" CC", "CCC"));
  taniStudent("8", "B", fenOnly("ACC", "CCC"));
  taniStudent("8", "B", fenOnly(" ", " "));
  // Booklet C: only a student without Fen on his sheet.
  taniStudent("8", "C", fenOnly(" ", " "));

  ASSERT_TRUE(AnalyzeTaniQuestions(state));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();

  struct Expect {
    const char* booklet;
    const char* lesson;
    int question;
    const char* field;
    double value;
  };
  const Expect cases[] = {
      {"A", "Matematik", 3, "C", 10},      {"A", "Matematik", 3, "yuzdeC", 25},
      {"A", "Matematik", 3, "D", 0},       {"A", "Matematik", 50, "Bos", 40},
      {"A", "Fen", 1, "B", 1},             {"A", "Fen", 1, "A", 39},
      {"A", "Fen", 2, "gecersiz", 1},      {"A", "Fen", 3, "A", 39},
      {"B", "Fen", 1, "Bos", 1},           {"B", "Fen", 1, "yuzdeBos", pct(1, 3)},
      {"B", "Fen", 2, "C", 2},             {"A", "Yab. Dil", 1, "yuzdeA", 100},
      {"A", "TC İnk", 2, "B", 40},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(std::string(c.booklet) + " " + c.lesson + " " + std::to_string(c.question) + " " + c.field);
    const Row r = find(*main, "FrekansY", {c.booklet, QString::fromUtf8(c.lesson), c.question});
    ASSERT_TRUE(r.isValid());
    EXPECT_FALSE(r.value(c.field).isNull());
    EXPECT_FLOAT_EQ(r.number(c.field), c.value);
  }
  // "F" counts nowhere but the row keeps its key letter; a key past its end is a blank.
  const Row fen3 = find(*main, "FrekansY", {"A", "Fen", 3});
  EXPECT_EQ(fen3.text("Dogru"), "X");
  EXPECT_EQ(find(*main, "FrekansY", {"A", "Yab. Dil", 1}).text("Dogru"), "A");
  // Question 51 and lessons with no questions have no rows; nor has a booklet whose only
  // student did not have the lesson on his sheet.
  EXPECT_FALSE(find(*main, "FrekansY", {"A", "Matematik", 51}).isValid());
  EXPECT_FALSE(find(*main, "FrekansY", {"A", "Türkçe", 1}).isValid());
  EXPECT_FALSE(find(*main, "FrekansY", {"A", "Din", 1}).isValid());
  EXPECT_FALSE(find(*main, "FrekansY", {"C", "Fen", 1}).isValid());
  EXPECT_EQ(find(*main, "FrekansY", {"B", "Fen", 1}).text("Dogru"), "C");
  EXPECT_EQ(rows(*main, "FrekansY").size(), 50 + 3 + 2 + 1 + 3);
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "8"));
  EXPECT_TRUE(rows(*main, "Frekans1Y").isEmpty());
}

TEST_F(TaniAnalysis, StopsBeforeChangingAnything) {
  // No exam number: no table is made.
  state.examType = ExamType::Tani;
  EXPECT_FALSE(AnalyzeTaniQuestions(state));
  EXPECT_EQ(messages.last(), kNoExamNoMessage);
  EXPECT_FALSE(main->tableExists("FrekansY"));

  taniExam("8", {2});
  taniStudent("8", "A", {{"E_CEVMAT", "AB"}, {"DMAT", "AB"}});
  ASSERT_TRUE(AnalyzeTaniQuestions(state));
  state.setExamNo(ExamType::Tani, "9");
  EXPECT_FALSE(AnalyzeTaniQuestions(state));
  EXPECT_EQ(messages.last(), kNotAnalysedYetMessage);
  EXPECT_EQ(rows(*main, "FrekansY").size(), 2);
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "8"));
}
