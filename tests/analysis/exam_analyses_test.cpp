#include <cmath>
#include <limits>

#include "analysis/analysis_register.h"
#include "analysis/frequency_count.h"
#include "analysis/question_analyses.h"
#include "analysis_fixture.h"

using namespace vemor;
using test::pct;

namespace {

class ExamAnalysis : public test::AnalysisEnv {
 protected:
  // Question q (1-based) of a text of n characters holds `mark`, the rest `fill`.
  static QString at(int n, int q, QChar mark, QChar fill = u' ') {
    QString s(n, fill);
    s[q - 1] = mark;
    return s;
  }
  void expectCounts(const QString& table, const QVariantList& key,
                    const QList<std::pair<const char*, double>>& values) {
    SCOPED_TRACE(table.toStdString() + " " + QVariant(key).toStringList().join(' ').toStdString());
    const Row r = find(*main, table, key);
    ASSERT_TRUE(r.isValid());
    for (const auto& [field, value] : values) {
      SCOPED_TRACE(field);
      if (std::isnan(value)) {
        EXPECT_TRUE(r.value(field).isNull());
      } else {
        ASSERT_FALSE(r.value(field).isNull());
        EXPECT_FLOAT_EQ(r.number(field), value);
      }
    }
  }
  static constexpr double kNull = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace

// Four students of booklet A, one each with a blank and an empty booklet letter.
TEST_F(ExamAnalysis, OssGeneralCountsFourPartsOfSixtyQuestions) {
  resultsExam(ExamType::Oss, "12");
  const QString a60(60, u'A');
  const QString sayKey = "D" + QString(59, u'A');
  const QStringList soz1 = {"b", "B", "F", "?"};  // question 1 of Sözel - 1
  for (int i = 0; i < 4; ++i)
    student("oss12", {{"KT", "A"}, {"Grno", "101"}, {"D_Soz1", a60}, {"D_Say1", sayKey}, {"D_Soz2", a60},
                      {"D_Say2", a60}, {"C_Soz1", soz1[i] + QString(59, u'A')},
                      {"C_Say1", i == 0 ? QString() : at(60, 1, u'C', u'A')},
                      {"C_Soz2", i == 0 ? at(60, 7, u' ', u'A') : a60}, {"C_Say2", a60}});
  const QString e60(60, u'E');
  student("oss12", {{"KT", " "}, {"C_Soz1", e60}, {"C_Say1", e60}, {"C_Soz2", e60}, {"C_Say2", e60}});
  student("oss12", {{"C_Soz1", e60}, {"C_Say1", e60}, {"C_Soz2", e60}, {"C_Say2", e60}});

  ASSERT_TRUE(AnalyzeOssQuestions(state));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  const QList<Row> all = rows(*main, "Frekans", "Kitap");
  ASSERT_EQ(all.size(), 240);
  for (const Row& r : all) {
    EXPECT_EQ(r.text("Kitap"), "A");
    EXPECT_TRUE(r.value("E").isNull());  // the E marks were the blank booklets'
    EXPECT_TRUE(r.value("Grup").isNull());
  }
  // A wrong mark counts under its option; F and ? count nowhere; nobody's count stays empty.
  expectCounts("Frekans", {"A", "Sözel - 1", 1},
               {{"B", 2}, {"yuzdeB", 50}, {"A", kNull}, {"yuzdeA", kNull}, {"gecersiz", kNull}, {"Bos", kNull}});
  expectCounts("Frekans", {"A", "Sözel - 2", 7}, {{"Bos", 1}, {"yuzdeBos", 25}, {"A", 3}, {"yuzdeA", 75}});
  // The empty Sayısal - 1 still makes its rows and divides them.
  expectCounts("Frekans", {"A", "Sayısal - 1", 1}, {{"C", 3}, {"yuzdeC", 75}, {"A", kNull}});
  EXPECT_EQ(find(*main, "Frekans", {"A", "Sayısal - 1", 1}).text("Dogru"), "D");
  expectCounts("Frekans", {"A", "Sayısal - 2", 60}, {{"A", 4}, {"yuzdeA", 100}});
  EXPECT_TRUE(analysisHeldFor(*main, "Frekans", ExamType::Oss, "12"));
  EXPECT_TRUE(window.status.contains(kPercentStatus));
}

// Groups of 10 and 5 in booklet A; a blank booklet of group 102 counts for no row.
TEST_F(ExamAnalysis, OssGroupDividesByGroupAndBooklet) {
  resultsExam(ExamType::Oss, "3");
  for (int i = 0; i < 10; ++i)
    student("oss3", {{"KT", "A"}, {"Grno", "101"}, {"C_Soz1", i < 5 ? "A" : " "}, {"D_Soz1", "A"}});
  for (int i = 0; i < 5; ++i) student("oss3", {{"KT", "A"}, {"Grno", "102"}, {"C_Soz1", "A"}, {"D_Soz1", "A"}});
  student("oss3", {{"KT", " "}, {"Grno", "102"}, {"C_Soz1", "A"}});

  ASSERT_TRUE(AnalyzeOssQuestionsByGroup(state));
  EXPECT_EQ(rows(*main, "frekans1").size(), 480);
  expectCounts("frekans1", {"A", "101", "Sözel - 1", 1}, {{"A", 5}, {"yuzdeA", 50}, {"Bos", 5}});
  expectCounts("frekans1", {"A", "102", "Sözel - 1", 1}, {{"A", 5}, {"yuzdeA", 100}});
  // Past the stored marks and key: rows with a blank key and nothing counted.
  expectCounts("frekans1", {"A", "102", "Sayısal - 2", 60}, {{"A", kNull}, {"Bos", kNull}});
  EXPECT_EQ(find(*main, "frekans1", {"A", "102", "Sayısal - 2", 60}).text("Dogru"), " ");
  EXPECT_TRUE(rows(*main, "Frekans").isEmpty());
  EXPECT_TRUE(analysisHeldFor(*main, "frekans1", ExamType::Oss, "3"));
}

TEST_F(ExamAnalysis, FenCountsTheExamsSubjectsWithItsOwnKeys) {
  resultsExam(ExamType::Sbs, "7");
  // Fen 2 questions, Matematik 20, Türkçe none, Sosyal no value, Yabancı Dil past 30.
  add(*main, "sabit1", {{"S_No", "7"}, {"FenSS", 2}, {"MatSS", 20}, {"TurSS", 0}, {"ingss", 40}});
  add(*main, "Cevap1", {{"S_No", "7"}, {"FenCevA", "AB"}, {"MatCevA", QString(30, u'A')}, {"MatCevB", "B"}});
  for (const char* n : {"1", "2"})
    student("fen7", {{"E_DERNO", n}, {"E_KT", "A"}, {"E_Grno", "101"}, {"E_CEVMAT", "c"}, {"E_CEVFEN", "Ea"},
                     {"E_CEVING", ""}, {"E_TOPPUAN", 300}});
  student("fen7", {{"E_KT", "b"}, {"E_Grno", "101"}, {"E_CEVMAT", "B"}});
  student("fen7", {{"E_KT", "C"}, {"E_Grno", "102"}, {"E_CEVMAT", "D"}});
  student("fen7", {{"E_KT", " "}, {"E_Grno", "101"}, {"E_CEVMAT", "A"}});

  ASSERT_TRUE(AnalyzeFenQuestions(state));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  // Per booklet A, B and C: 2 + 20 + 30 rows; new rows start at 0 and E stays empty.
  EXPECT_EQ(rows(*main, "frekansF").size(), 3 * 52);
  expectCounts("frekansF", {"A", "Matematik", 1},
               {{"C", 2}, {"yuzdeC", 100}, {"A", 0}, {"yuzdeA", 0}, {"E", kNull}, {"yuzdeE", kNull}});
  EXPECT_EQ(find(*main, "frekansF", {"A", "Matematik", 1}).text("Dogru"), "A");
  EXPECT_TRUE(find(*main, "frekansF", {"A", "Matematik", 20}).isValid());
  EXPECT_FALSE(find(*main, "frekansF", {"A", "Matematik", 21}).isValid());
  EXPECT_FALSE(find(*main, "frekansF", {"A", "Türkçe", 1}).isValid());
  EXPECT_FALSE(find(*main, "frekansF", {"A", "Sosyal Bilgiler", 1}).isValid());
  // "E" counts nowhere; a lower-case mark under its option.
  expectCounts("frekansF", {"A", "Fen Bilgisi", 1}, {{"A", 0}, {"B", 0}, {"Bos", 0}, {"gecersiz", 0}, {"E", kNull}});
  expectCounts("frekansF", {"A", "Fen Bilgisi", 2}, {{"A", 2}, {"yuzdeA", 100}});
  EXPECT_EQ(find(*main, "frekansF", {"A", "Fen Bilgisi", 2}).text("Dogru"), "B");
  // An empty marks text divides the rows and counts nothing.
  expectCounts("frekansF", {"A", "Yabancı Dil", 30}, {{"Bos", 0}, {"yuzdeBos", 0}});
  EXPECT_EQ(find(*main, "frekansF", {"A", "Yabancı Dil", 1}).text("Dogru"), " ");
  // Booklet b is B with B's key; booklet C has its own denominator and no key.
  expectCounts("frekansF", {"B", "Matematik", 1}, {{"B", 1}, {"yuzdeB", 100}});
  EXPECT_EQ(find(*main, "frekansF", {"B", "Matematik", 1}).text("Dogru"), "B");
  expectCounts("frekansF", {"C", "Matematik", 1}, {{"D", 1}, {"yuzdeD", 100}});
  EXPECT_EQ(find(*main, "frekansF", {"C", "Matematik", 1}).text("Dogru"), " ");
  EXPECT_TRUE(analysisHeldFor(*main, "frekansF", ExamType::Fen, "7"));
  EXPECT_TRUE(analysisHeldFor(*main, "frekansF", ExamType::Sbs, "7"));

  // The group analysis takes all 30 questions of every subject, quietly.
  window.status.clear();
  panel.visible = false;
  ASSERT_TRUE(AnalyzeFenQuestionsByGroup(state));
  EXPECT_EQ(rows(*main, "frekans1F").size(), 3 * 150);  // 101A, 101B, 102C
  expectCounts("frekans1F", {"A", "101", "Matematik", 1}, {{"C", 2}, {"yuzdeC", 100}, {"E", kNull}});
  expectCounts("frekans1F", {"A", "101", "Matematik", 30}, {{"A", 0}, {"Bos", 0}, {"yuzdeBos", 0}});
  EXPECT_EQ(find(*main, "frekans1F", {"A", "101", "Matematik", 1}).text("Dogru"), "A");
  expectCounts("frekans1F", {"A", "101", "Türkçe", 1}, {{"Bos", 0}});
  EXPECT_FALSE(find(*main, "frekans1F", {" ", "101", "Matematik", 1}).isValid());
  EXPECT_TRUE(window.status.isEmpty());
  EXPECT_TRUE(analysisHeldFor(*main, "frekans1F", ExamType::Fen, "7"));
}

TEST_F(ExamAnalysis, FenWithoutConstantsOrKeys) {
  resultsExam(ExamType::Fen, "8");
  student("fen8", {{"E_KT", "A"}, {"E_Grno", "101"}, {"E_CEVTUR", "A"}});
  ASSERT_TRUE(AnalyzeFenQuestions(state));
  EXPECT_TRUE(rows(*main, "frekansF").isEmpty());
  EXPECT_TRUE(analysisHeldFor(*main, "frekansF", ExamType::Fen, "8"));
  ASSERT_TRUE(AnalyzeFenQuestionsByGroup(state));
  EXPECT_EQ(rows(*main, "frekans1F").size(), 150);
  expectCounts("frekans1F", {"A", "101", "Türkçe", 1}, {{"A", 1}, {"yuzdeA", 100}});
  EXPECT_EQ(find(*main, "frekans1F", {"A", "101", "Türkçe", 1}).text("Dogru"), " ");
}

TEST_F(ExamAnalysis, ItemIndexColumnsAreAppendedOnce) {
  const QStringList seven = {"UstD", "AltD", "UstYuzde", "AltYuzde", "Gucluk", "Ayirt", "Yorum"};
  auto names = [this](int from) {
    QStringList n;
    const auto l = main->layout("frekansF");
    for (int i = from; l && i < l->fields.size(); ++i) n << l->fields[i].name;
    return n;
  };
  // Shipped with them; frekans1F with the record and index of frekans1.
  EXPECT_EQ(names(19), seven);
  EXPECT_EQ(main->layout("frekans1F")->fields.size(), 19);
  EXPECT_EQ(main->layout("frekans1F")->index("Kitap")->fields, QStringList({"Kitap", "Grup", "SozelSayisal", "SoruNo"}));

  // An older table without them gets them before the FEN/SBS analysis writes it; rows keep Null.
  ASSERT_TRUE(main->dropTable("frekansF"));
  ASSERT_TRUE(main->createTable(frequencyTableLayout("frekansF", false)));
  add(*main, "frekansF", {{"Kitap", "Z"}});
  AddItemIndexColumns(*main);
  EXPECT_EQ(names(19), seven);
  const Row old = rows(*main, "frekansF").value(0);
  for (const QString& f : seven) EXPECT_TRUE(old.value(f).isNull()) << f.toStdString();
  EXPECT_EQ(main->layout("frekansF")->fields[19].type, FieldType::Integer);
  EXPECT_EQ(main->layout("frekansF")->fields[25].size, 30);

  // A Gucluk of text keeps its type and data; a second run changes nothing.
  ASSERT_TRUE(main->dropTable("frekansF"));
  TableLayout text = frequencyTableLayout("frekansF", false);
  text.fields << textField("Gucluk", 10);
  ASSERT_TRUE(main->createTable(text));
  add(*main, "frekansF", {{"Kitap", "Z"}, {"Gucluk", "zor"}});
  AddItemIndexColumns(*main);
  AddItemIndexColumns(*main);
  EXPECT_EQ(names(19), QStringList({"Gucluk", "UstD", "AltD", "UstYuzde", "AltYuzde", "Ayirt", "Yorum"}));
  EXPECT_EQ(main->layout("frekansF")->fields[19].type, FieldType::Text);
  EXPECT_EQ(rows(*main, "frekansF").value(0).text("Gucluk"), "zor");

  // Without the table nothing is made.
  ASSERT_TRUE(main->dropTable("frekansF"));
  AddItemIndexColumns(*main);
  EXPECT_FALSE(main->tableExists("frekansF"));
  EXPECT_TRUE(messages.shown.isEmpty());

  // The FEN/SBS analysis runs it first, on an old table too.
  ASSERT_TRUE(main->createTable(frequencyTableLayout("frekansF", false)));
  resultsExam(ExamType::Fen, "2");
  ASSERT_TRUE(AnalyzeFenQuestions(state));
  EXPECT_EQ(names(19), seven);
}

// Keys 101A (2 students), 101B and 102A (1 each), 103A (4), and a blank booklet of 101.
TEST_F(ExamAnalysis, YgsGroupAndGeneralCountFourLessonsOfForty) {
  resultsExam(ExamType::Ygs, "3");
  const QString sayKey = QString(50, u'A') + QString(50, u'B');
  const QString sozKey(50, u'C');  // ends before Sosyal
  auto ygs = [&](const char* booklet, const char* group, const QString& say, const QString& soz = {}) {
    student("ygs3", {{"KT", booklet}, {"Grno", group}, {"C_Say1", say}, {"D_Say1", sayKey},
                     {"C_Soz1", soz}, {"D_Soz1", sozKey}});
  };
  ygs("A", "101", at(100, 1, u'A'));
  ygs("A", "101", at(100, 1, u' '));
  ygs("B", "101", at(100, 1, u'A'));
  ygs("A", "102", at(100, 1, u'A'));
  for (QChar m : {u'A', u'A', u'b', u' '}) ygs("A", "103", at(100, 51, m), at(100, 90, m == u'b' ? u'E' : u' '));
  ygs(" ", "101", at(100, 1, u'A'));

  ASSERT_TRUE(AnalyzeYgsQuestionsByGroup(state));
  EXPECT_EQ(rows(*main, "Frekans1Y").size(), 4 * 160);
  expectCounts("Frekans1Y", {"A", "101", "Matematik", 1}, {{"A", 1}, {"yuzdeA", 50}, {"Bos", 1}});
  expectCounts("Frekans1Y", {"B", "101", "Matematik", 1}, {{"A", 1}, {"yuzdeA", 100}});
  expectCounts("Frekans1Y", {"A", "102", "Matematik", 1}, {{"A", 1}, {"yuzdeA", 100}, {"C", 0}, {"yuzdeC", 0}});
  // Fen question 1 stands at position 51, Sosyal question 40 at 90.
  expectCounts("Frekans1Y", {"A", "103", "Fen", 1},
               {{"A", 2}, {"B", 1}, {"Bos", 1}, {"C", 0}, {"D", 0}, {"E", 0}, {"gecersiz", 0},
                {"yuzdeA", 50}, {"yuzdeB", 25}, {"yuzdeBos", 25}, {"yuzdeE", 0}});
  EXPECT_EQ(find(*main, "Frekans1Y", {"A", "103", "Fen", 1}).text("Dogru"), "B");
  expectCounts("Frekans1Y", {"A", "103", "Sosyal", 40}, {{"E", 1}, {"yuzdeE", 25}, {"Bos", 3}});
  // The key of 50 characters leaves Sosyal without one.
  EXPECT_EQ(find(*main, "Frekans1Y", {"A", "103", "Sosyal", 1}).text("Dogru"), " ");
  EXPECT_EQ(find(*main, "Frekans1Y", {"A", "103", "Türkçe", 1}).text("Dogru"), "C");
  EXPECT_FALSE(find(*main, "Frekans1Y", {"A", "103", "Matematik", 41}).isValid());
  EXPECT_TRUE(analysisHeldFor(*main, "Frekans1Y", ExamType::Ygs, "3"));

  // Over all students: one denominator per booklet, 7 of A and 1 of B.
  ASSERT_TRUE(AnalyzeYgsQuestions(state));
  EXPECT_EQ(rows(*main, "FrekansY").size(), 2 * 160);
  expectCounts("FrekansY", {"A", "Fen", 1}, {{"A", 2}, {"yuzdeA", pct(2, 7)}, {"Bos", 4}, {"yuzdeBos", pct(4, 7)}});
  expectCounts("FrekansY", {"B", "Matematik", 1}, {{"A", 1}, {"yuzdeA", 100}});
  EXPECT_TRUE(find(*main, "FrekansY", {"A", "Fen", 1}).value("Grup").isNull());
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Ygs, "3"));
  EXPECT_FALSE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "3"));
}

TEST_F(ExamAnalysis, FourLessonTaniReadsVemorOfTheTaniExam) {
  state.examType = ExamType::Dbs;  // whatever is checked, the TANI number counts
  state.setExamNo(ExamType::Tani, "5");
  ASSERT_TRUE(main->createTable({"vemor5",
                                 {textField("Kt", 1), textField("D_Say1", 100), textField("C_Say1", 100),
                                  textField("D_Soz1", 100), textField("C_Soz1", 100)},
                                 {}}));
  add(*main, "vemor5", {{"Kt", "B"}, {"D_Say1", "AC"}, {"C_Say1", "a*"}});
  add(*main, "vemor5", {{"Kt", "A"}, {"D_Soz1", QString(40, u'D')}, {"C_Soz1", ""}, {"C_Say1", at(100, 51, u'0')}});
  add(*main, "vemor5", {{"Kt", " "}, {"C_Say1", "A"}});
  add(*main, "vemor5", {{"C_Say1", "A"}});

  ASSERT_TRUE(AnalyzeFourLessonTaniQuestions(state));
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(rows(*main, "FrekansY").size(), 2 * 160);
  expectCounts("FrekansY", {"B", "Matematik", 1},
               {{"A", 1}, {"yuzdeA", 100}, {"B", 0}, {"C", 0}, {"D", 0}, {"E", 0}, {"Bos", 0}, {"gecersiz", 0}});
  EXPECT_EQ(find(*main, "FrekansY", {"B", "Matematik", 1}).text("Dogru"), "A");
  expectCounts("FrekansY", {"B", "Matematik", 2}, {{"gecersiz", 1}, {"yuzdeG", 100}, {"A", 0}});
  EXPECT_EQ(find(*main, "FrekansY", {"B", "Matematik", 2}).text("Dogru"), "C");
  // Past the marks, a digit, an empty text: zeros everywhere, the row still written.
  expectCounts("FrekansY", {"B", "Matematik", 3}, {{"A", 0}, {"Bos", 0}, {"yuzdeA", 0}, {"yuzdeBos", 0}});
  expectCounts("FrekansY", {"A", "Fen", 1}, {{"Bos", 0}, {"gecersiz", 0}, {"yuzdeG", 0}});
  expectCounts("FrekansY", {"A", "Türkçe", 1}, {{"A", 0}, {"Bos", 0}});
  EXPECT_EQ(find(*main, "FrekansY", {"A", "Türkçe", 1}).text("Dogru"), "D");
  EXPECT_EQ(find(*main, "FrekansY", {"A", "Sosyal", 1}).text("Dogru"), " ");
  EXPECT_TRUE(analysisHeldFor(*main, "FrekansY", ExamType::Tani, "5"));
  EXPECT_TRUE(window.status.contains(kPercentStatus));
}

// Each new analysis says why it stops and leaves what its table held.
TEST_F(ExamAnalysis, EveryAnalysisChecksFirst) {
  ASSERT_TRUE(CreateFrequencyTables(*main));
  struct Case {
    const char* name;
    bool (*analyze)(AppState&);
    ExamType type;
    const char* table;
  };
  const Case cases[] = {
      {"ÖSS", AnalyzeOssQuestions, ExamType::Oss, "Frekans"},
      {"ÖSS group", AnalyzeOssQuestionsByGroup, ExamType::Oss, "frekans1"},
      {"FEN", AnalyzeFenQuestions, ExamType::Fen, "frekansF"},
      {"SBS group", AnalyzeFenQuestionsByGroup, ExamType::Sbs, "frekans1F"},
      {"YGS", AnalyzeYgsQuestions, ExamType::Ygs, "FrekansY"},
      {"YGS group", AnalyzeYgsQuestionsByGroup, ExamType::Ygs, "Frekans1Y"},
      {"four lessons", AnalyzeFourLessonTaniQuestions, ExamType::Tani, "FrekansY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(main->exec(QStringLiteral("DELETE FROM %1").arg(c.table)));
    add(*main, c.table, {{"Kitap", "Z"}});
    state.examType = c.type;
    const std::pair<QString, QString> stops[] = {{QString(), kNoExamNoMessage}, {"99", kNotAnalysedYetMessage}};
    for (const auto& [no, message] : stops) {
      messages.clear();
      state.setExamNo(c.type, no);
      EXPECT_FALSE(c.analyze(state));
      EXPECT_EQ(messages.shown, QStringList({message}));
      const QList<Row> kept = rows(*main, c.table);
      ASSERT_EQ(kept.size(), 1);
      EXPECT_EQ(kept[0].text("Kitap"), "Z");
    }
  }
}
