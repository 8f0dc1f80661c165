/*
 * Runs the Tani evaluation from data file to stored tables and checks what it leaves behind. The
 * fixture sets up the exam's keys and constants and answers the message boxes; the tests then read
 * back the results, topic and sheet tables. Six lessons give each sheet a row of its own, while
 * three and one lesson gather a student's sheets and can merge into stored rows. Other tests rank
 * the stored rows a second time and compare, or stop a run and check that the tables did not
 * change.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/turkish.h"
#include "evaluation/tani_ranks.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/tani_scoring.h"
#include "tani_test_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// The trailing blank belongs to the text: the status line is compared exactly.
const QString kDone = QStringLiteral("Değerlendirilme işlemi tamamlandı. ");
const QString kBlank30(30, u' ');

// Stored answers are filled out with blanks to 30 places, so an expected text must be as wide
// before the two are compared.
QString padded(const QString& s) { return s.leftJustified(30); }

// The stored results rows (in row-id order) ranked again from their stored scores.
std::vector<TaniRankRow> rankedAgain(const QList<Row>& stored) {
  std::vector<TaniRankRow> rows;
  for (int i = 0; i < stored.size(); ++i) {
    TaniRankRow r;
    // Row ids count from 1 in stored order. They matter for ties: with equal scores and equal
    // numbers the later sheet ranks first.
    r.rowId = i + 1;
    // An empty score stays unset instead of becoming 0, since a row without a score ranks after
    // one that scored 0. The cast to float gives the precision the field is stored in, so that
    // scores tie here exactly when the stored ones do.
    for (int k = 0; k < 7; ++k)
      if (!stored[i].isEmpty(taniRankScoreFields()[k])) r.score[k] = float(stored[i].number(taniRankScoreFields()[k]));
    // A missing number also stays unset; among equal scores such a row comes last.
    if (!stored[i].isEmpty("E_DERNO")) r.studentNo = stored[i].text("E_DERNO");
    if (!stored[i].isEmpty("E_Grno")) r.group = stored[i].text("E_Grno");
    rows.push_back(r);
  }
  // Ranks are filled into the rows in place. The callers compare rows[i] with stored[i], so the
  // vector has to come back in its original order.
  rankTaniResults(rows);
  return rows;
}

// A failed ASSERT in here ends only this helper, not the test that called it; the failure is still
// recorded and the caller runs on.
void evaluateSixLessons(TaniFixture& f) {
  f.setExam();
  ASSERT_EQ(f.evaluate(sixLessonSheets()), TaniRunResult::Completed) << f.messages.last().toStdString();
}

// "student/code Sor Dog Yan" for a failure message.
QString topicsText(const QMap<QString, QList<double>>& topics) {
  QStringList out;
  // value(n) yields 0 for a count that is not there, so a short list can still be printed.
  for (auto it = topics.begin(); it != topics.end(); ++it)
    out << QStringLiteral("%1 %2 %3 %4").arg(it.key()).arg(it.value().value(0)).arg(it.value().value(1)).arg(it.value().value(2));
  return out.join(u'\n');
}

void expectNumbers(const Row& r, const QMap<QString, double>& want) {
  // The tolerance covers fields stored in single precision, and expected values that are endless
  // fractions, such as 440 / 18 / 100 * 700.
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_NEAR(r.number(it.key()), it.value(), 1e-4)
        << r.text("E_DERNO").toStdString() << " " << it.key().toStdString();
}

}  // namespace

TEST(TaniEvaluation, SixLessonsScoresTotalsRanksAndTopics) {
  TaniFixture f(6);
  evaluateSixLessons(f);
  EXPECT_TRUE(f.messages.shown.isEmpty()) << f.messages.last().toStdString();
  EXPECT_EQ(f.main.statuses.last(), kDone);
  EXPECT_EQ(f.main.enabled, 1);
  EXPECT_FALSE(f.view.visible);

  const Row a = f.result("101");
  EXPECT_EQ(a.text("s_no"), "12");
  EXPECT_EQ(a.text("E_Adi"), QString("ALİ VELİ").leftJustified(20));
  EXPECT_EQ(a.text("E_KT"), "A");
  EXPECT_EQ(a.text("E_TC"), QString("111").leftJustified(11));
  EXPECT_EQ(a.text("E_Kurum"), "K1      ");
  EXPECT_EQ(a.text("GrupAdi"), "8-A Sınıfı");
  EXPECT_EQ(a.text("E_CEVMAT"), padded(" BCDABCDAC"));
  EXPECT_EQ(a.text("DMAT"), "XBCDABCDA ");
  // Fen: 8 right and 2 wrong give 8 - 2 / 4 = 7.5 of 10, so 75. E_TOPPUANT is the plain sum of the
  // six scores, 500. E_TOPPUAN weighs Türkçe, Matematik and Fen by 4 and the other three by 2: 4 *
  // 265 + 2 * 235 = 1530, and 1530 / 18 / 100 * 700 = 595. E_MATPUANT holds the sum of the nets,
  // 38.25, and topbas is its share of the 45 questions, 85.
  expectNumbers(a, {{"E_TD", 10}, {"E_TY", 0}, {"E_TN", 10}, {"E_TURPUAN", 100}, {"turbas", 100},
                    {"E_MD", 9}, {"E_MN", 9}, {"E_MATPUAN", 90},  // X right, blank key cancelled
                    {"E_5D", 5}, {"E_5PUAN", 100},                 // G accepts C
                    {"E_FD", 8}, {"E_FY", 2}, {"E_FN", 7.5}, {"E_FENPUAN", 75}, {"fenbas", 75},
                    {"E_SD", 3}, {"E_SY", 0}, {"E_SOSPUAN", 60}, {"sosbas", 60},
                    {"E_6D", 4}, {"E_6Y", 1}, {"E_6N", 3.75}, {"E_6PUAN", 75},  // "a" is wrong
                    {"E_TOPPUANT", 500}, {"E_TOPPUAN", 595}, {"E_FENPUANT", 45},
                    {"E_MATPUANT", 38.25}, {"topbas", 85}, {"tt", 1}});
  // These stay null rather than 0. gder_top is among them because the overall score is ranked
  // across the exam but not within the group.
  for (const char* empty : {"E_TelNo", "gder_top", "E_TURPUANT", "E_Top_Der", "E_Gr2", "E_Cins", "b1"})
    EXPECT_TRUE(a.isEmpty(empty)) << empty;

  // A lower-case booklet letter chooses booklet B's keys and topics.
  const Row b = f.result("102");
  EXPECT_EQ(b.text("E_KT"), "B");
  EXPECT_EQ(b.text("DTUR"), "BADCBADCBA");
  EXPECT_EQ(b.text("E_CEVFEN"), kBlank30);
  // Matematik is blank on this sheet and still scores 10, because a question keyed X counts as
  // right without a mark. The weighted sum is then 4 * 100 + 4 * 10 = 440, and the nets add up to
  // 10 + 1 = 11.
  expectNumbers(b, {{"E_TURPUAN", 100}, {"E_MATPUAN", 10}, {"E_FENPUAN", 0}, {"tt", 2},
                    {"E_TOPPUANT", 110}, {"E_TOPPUAN", 440.0 / 18 / 100 * 700},
                    {"topbas", 11.0 / 45 * 100}});

  const Row c = f.result("103");
  EXPECT_EQ(c.text("E_KT"), "A");
  EXPECT_EQ(c.text("GrupAdi"), " ");
  // One Türkçe answer fewer than 101 lowers that score by 10 and, at weight 4, the weighted sum
  // from 1530 to 1490.
  expectNumbers(c, {{"E_TURPUAN", 90}, {"tt", 0}, {"E_TOPPUAN", 1490.0 / 18 / 100 * 700}});

  // Equal scores: the greater student number first; groups 8A (101, 102) and 8B (103).
  const struct {
    // Türkçe as an example: 101 and 102 both have 100, so 102 is first and 101 second, and 103
    // with 90 is third. Within the groups 102 and 101 stay first and second in 8A, while 103 is
    // alone in 8B and so first there.
    const char* field;
    double r101, r102, r103;
  } ranks[] = {{"der_tur", 2, 1, 3},  {"der_mat", 2, 3, 1},  {"der_fen", 2, 3, 1},
               {"der_5", 2, 3, 1},    {"der_sos", 2, 3, 1},  {"der_6", 2, 3, 1},
               {"der_top", 1, 3, 2},  {"gder_tur", 2, 1, 1}, {"gder_mat", 1, 2, 1},
               {"gder_fen", 1, 2, 1}, {"gder_5", 1, 2, 1},   {"gder_sos", 1, 2, 1},
               {"gder_6", 1, 2, 1}};
  for (const auto& r : ranks) {
    EXPECT_EQ(a.number(r.field), r.r101) << r.field;
    EXPECT_EQ(b.number(r.field), r.r102) << r.field;
    EXPECT_EQ(c.number(r.field), r.r103) << r.field;
  }

  using L = QList<double>;
  // The counts are questions asked, right and wrong. A code may be shared between lessons: T01 has
  // five Türkçe questions and the first one of Din, hence 6, which leaves 4 for D. A cancelled
  // question still counts as asked, so M01 shows 10 asked and 9 right with none wrong.
  const QMap<QString, QList<double>> topics = {
      {"101/T01", L{6, 6, 0}}, {"101/T02", L{5, 5, 0}}, {"101/M01", L{10, 9, 0}},
      {"101/D", L{4, 4, 0}},   {"101/F", L{10, 8, 2}},  {"101/S", L{5, 3, 0}},
      {"101/I", L{5, 4, 1}},   {"102/T03", L{10, 10, 0}}, {"102/M", L{10, 1, 0}},
      {"102/D", L{5, 0, 0}},   {"102/F", L{10, 0, 0}},  {"102/S", L{5, 0, 0}},
      {"102/I", L{5, 0, 0}},   {"103/T01", L{6, 6, 0}}, {"103/T02", L{5, 4, 0}},
      {"103/M01", L{10, 9, 0}}, {"103/D", L{4, 4, 0}},  {"103/F", L{10, 8, 2}},
      {"103/S", L{5, 3, 0}},   {"103/I", L{5, 4, 1}}};
  EXPECT_EQ(f.topics(), topics);

  // Empty and all-blank lines are no sheets.
  Table sheets(*f.vemor, "TGecici");
  const QList<Row> rows = sheets.rows();
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[1].text("E_Kt"), "B");
  EXPECT_EQ(rows[0].text("E_CEVTUR"), padded("ABCDABCDAB"));

  // The results table has its fields and indexes, the lists' "TC Kimlik No" order included.
  const auto layout = f.vemor->layout("vem12");
  // The layout is dereferenced below, so a missing table has to end the test here.
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->fields.size(), 83);
  EXPECT_EQ(layout->indexes.size(), 37);
  ASSERT_TRUE(layout->index("E_TC"));
  ASSERT_TRUE(layout->index("GrupTop"));
  EXPECT_EQ(layout->index("GrupTop")->fields, QStringList({"E_Grno", "der_top"}));

  // Evaluating again replaces the results: the same rows, not twice as many.
  ASSERT_EQ(f.evaluate(sixLessonSheets()), TaniRunResult::Completed);
  EXPECT_EQ(f.messages.shown.size(), 1);  // the re-evaluation question
  EXPECT_EQ(Table(*f.vemor, "vem12").count(), 3);
  EXPECT_EQ(f.topics(), topics);
}

// The ranks go in with the rows, and a student's sheets meet in one topic row per code while
// the topic table has no index yet: what is stored must be what the ranking of the stored rows
// (the former second pass) and the sum of the single sheets' topic rows give.
TEST(TaniEvaluation, SixLessonRanksAndRepeatedStudentsAsTheStoredRowsGiveThem) {
  const QStringList full = {"ABCDABCDAB", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"};
  const QStringList half = {"ABCDA", "XBCDA", "CA", "ABCDA", "D", "AB"};
  // Only number, group, booklet and answers vary; the other fields are the same on each sheet, so
  // differences in the results come from these four.
  auto sheet = [&](const char* no, const char* group, const char* booklet, const QStringList& b) {
    return taniLine({"ÖĞRENCİ", "K1", no, "", group, "K", booklet, b, "", "1"});
  };
  // 201 and "a7" / "A7" twice, two sheets without a number; equal scores in 8A and 8B.
  const QList<QByteArray> first = {sheet("201", "8A", "A", full), sheet("a7", "8A", "B", half),
                                   sheet("", "8B", "A", half)};
  // "A7" here and "a7" in the first list are one student for the topic rows, although booklet and
  // group differ.
  const QList<QByteArray> second = {sheet("201", "8A", "B", half), sheet("A7", "8B", "A", full),
                                    sheet("", "8B", "A", full), sheet("305", "8B", "A", full)};
  TaniFixture f(6);
  f.setExam();
  // The three runs share one fixture, and each replaces the results of the one before. The Ok
  // answers the re-evaluation question, which comes up from the second run on.
  auto run = [&](const QList<QByteArray>& lines) {
    EXPECT_EQ(f.evaluate(lines, {}, {MsgAnswer::Ok}), TaniRunResult::Completed) << f.messages.last().toStdString();
    QMap<QString, QList<double>> t;
    // Each row appends its three counts to the list of its student and code. A second row for the
    // same pair would make the list six long and fail the comparison with the sum. Folding the
    // case of the number brings "a7" and "A7" under one key.
    for (const Row& r : Table(*f.vemor, "MaddeT12").rows("Bir"))
      t[upperTr(r.text("E_DERNO").trimmed()) + u'/' + r.text("Sec_Kod")] << r.number("Sor") << r.number("Dog") << r.number("Yan");
    return t;
  };
  const auto one = run(first), two = run(second);
  const auto both = run(first + second);

  QMap<QString, QList<double>> sum = one;
  // A pair that occurs only in the second run starts as an empty list and takes that run's counts;
  // a pair found in both has its counts added one by one.
  for (auto it = two.begin(); it != two.end(); ++it) {
    QList<double>& s = sum[it.key()];
    if (s.isEmpty()) s = it.value();
    else
      for (int i = 0; i < 3; ++i) s[i] += it.value()[i];
  }
  EXPECT_EQ(both, sum);  // one row per student and code: three values each
  EXPECT_EQ(Table(*f.vemor, "MaddeT12").count(), sum.size());

  // The ranks the stored rows give when ranked after they were written.
  Table vem(*f.vemor, "vem12");
  const QList<Row> stored = vem.rows();
  // 3 + 4 sheets give seven rows: with six lessons a repeated student number does not merge
  // results, only topics.
  ASSERT_EQ(stored.size(), 7);
  const std::vector<TaniRankRow> rows = rankedAgain(stored);
  for (int i = 0; i < stored.size(); ++i)
    for (int k = 0; k < 13; ++k)
      EXPECT_EQ(stored[i].number(taniRankFields()[k]), rows[i].rank[k])
          << "row " << i << " " << taniRankFields()[k].toStdString();

  // Both tables carry their indexes after the run.
  EXPECT_EQ(f.vemor->layout("vem12")->indexes.size(), 37);
  ASSERT_EQ(f.vemor->layout("MaddeT12")->indexes.size(), 1);
  EXPECT_EQ(f.vemor->layout("MaddeT12")->indexes[0].fields, QStringList({"E_DERNO", "Sec_Kod"}));
}

// Enough sheets for the ranks to be worked out in runs and side by side: the stored ranks are
// still those the ranking of the stored rows gives.
TEST(TaniEvaluation, ManySheetsStoreTheRanksTheStoredRowsGive) {
  // Three answer blocks and two booklets allow at most six different scores in a lesson, so among
  // 9000 sheets most places are settled by the tie rules, which is where ranking in parts could go
  // astray.
  const QStringList blocks[] = {{"ABCDABCDAB", "ABCDA", "CA", "ABCDA", "D", "AB"},
                                {" BCDABCDAC", "XBCDA", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"},
                                {"ABCDA", "ABCDABCDAB", "", "DCB", "ABCDABCDAB", ""}};
  // "8A" and "8a" are one group, so their group ranks must run through both spellings.
  const char* const groups[] = {"8A", "8a", "8B", "9C"};
  QList<QByteArray> lines;
  for (int i = 0; i < 9000; ++i) {
    // Every seventeenth sheet has no number, and the others repeat after 4000, as with sheets 5,
    // 4005 and 8005. An empty QByteArray still hands out a valid pointer to "", so constData() can
    // be passed on as it is.
    const QByteArray no = i % 17 == 0 ? QByteArray() : QByteArray::number(i % 4000);
    lines << taniLine({"ÖĞRENCİ", "K1", no.constData(), "", groups[i % 4], "K",
                       i % 3 ? "A" : "B", blocks[(i / 5) % 3], "", "1"});
  }
  TaniFixture f(6);
  f.setExam();
  ASSERT_EQ(f.evaluate(lines), TaniRunResult::Completed) << f.messages.last().toStdString();

  const QList<Row> stored = Table(*f.vemor, "vem12").rows();
  ASSERT_EQ(stored.size(), lines.size());
  const std::vector<TaniRankRow> rows = rankedAgain(stored);
  for (int i = 0; i < stored.size(); ++i)
    for (int k = 0; k < 13; ++k)
      ASSERT_EQ(stored[i].number(taniRankFields()[k]), rows[i].rank[k])
          << "row " << i << " " << taniRankFields()[k].toStdString();
}

TEST(TaniEvaluation, ThreeLessonsGatherAStudentsSheetsInOneRow) {
  TaniFixture f(3);
  f.setExam();
  // The boxes say which lesson each answer block holds, in the order of the blocks: here the first
  // block is Matematik and the second Türkçe.
  const QStringList boxes = {"Matematik", "Türkçe", "Fen ve Teknoloji"};
  // Student 202 comes twice with different Türkçe answers, five right on the first sheet and ten
  // on the second.
  ASSERT_EQ(f.evaluate({taniLine({"BİR", "", "201", "", "9A", "K", "A",
                                  {"ABCDABCDAB", "ABCDABCDAB", ""}, "", ""}),
                        taniLine({"İKİ", "", "202", "", "9A", "E", "A", {"", "ABCDA", ""}, "", ""}),
                        taniLine({"İKİ", "", "202", "", "9A", "E", "A",
                                  {"", "ABCDABCDAB", "ABCDABCDAB"}, "", ""})},
                       boxes),
            TaniRunResult::Completed);

  EXPECT_EQ(Table(*f.vemor, "vem12").count(), 2);
  const Row a = f.result("201");
  EXPECT_EQ(a.text("E_CEVMAT"), padded("ABCDABCDAB"));
  // A lesson that was not chosen is stored as a single blank, whereas a chosen lesson left
  // unanswered gets its full width of blanks.
  EXPECT_EQ(a.text("E_CEV5"), " ");
  EXPECT_EQ(a.text("DCE5"), " ");
  // The absent lessons do not shrink the divisors. 4 * 90 + 4 * 100 = 760 is still divided by 18,
  // and the nets 9 + 10 = 19 are still taken out of 45 questions.
  expectNumbers(a, {{"E_MATPUAN", 90}, {"E_TURPUAN", 100}, {"E_FENPUAN", 0}, {"E_5PUAN", 0},
                    {"ce5bas", 0}, {"E_6D", 0}, {"E_TOPPUANT", 190},
                    {"E_TOPPUAN", 760.0 / 18 / 100 * 700}, {"E_FENPUANT", 45},
                    {"E_MATPUANT", 19}, {"topbas", 19.0 / 45 * 100}});
  const Row b = f.result("202");
  // Türkçe shows 100, the result of the fuller sheet and neither a sum nor a mean of the two. That
  // ties with 201, and 202 is first as the greater number.
  expectNumbers(b, {{"E_TURPUAN", 100}, {"E_MATPUAN", 10}, {"E_FENPUAN", 100}, {"der_tur", 1},
                    {"der_fen", 1}, {"der_mat", 2}});
  EXPECT_EQ(a.number("der_tur"), 2);

  using L = QList<double>;
  // Unlike the scores, the topics add up both sheets of 202: T02 has 10 questions asked with 5
  // right. M01 reaches 2 right out of 20 because the X question counts once on each blank sheet.
  const QMap<QString, QList<double>> topics = {
      {"201/T01", L{5, 5, 0}},  {"201/T02", L{5, 5, 0}},  {"201/M01", L{10, 9, 0}},
      {"201/F", L{10, 0, 0}},   {"202/T01", L{10, 10, 0}}, {"202/T02", L{10, 5, 0}},
      {"202/M01", L{20, 2, 0}}, {"202/F", L{20, 10, 0}}};
  EXPECT_EQ(f.topics(), topics);  // Din Kültürü, not chosen, counts nowhere
}

TEST(TaniEvaluation, OneLessonWithNamesFromTheStudentRegister) {
  TaniFixture f(1);
  f.setExam();
  // With this setting a name from the register replaces the one on the sheet; 302 is not
  // registered and keeps its own.
  f.state.settings.namesFromStudentTable = true;
  f.addRow(*f.dbs, "Ogrenci",
           {{"s_no", "12"}, {"E_Adi", "KAYITLI ÖĞRENCİ"}, {"E_Grno", "7C"}, {"E_DERNO", "00301"}});
  ASSERT_EQ(f.evaluate({taniLine({"SAYFADAKİ AD", "", "301", "", "7C", "", "A", {"ABCDA"},
                                  "5550001122", "30130130130"}),
                        taniLine({"KENDİ ADI", "", "302", "", "7C", "", "A", {"ABCD"}, "", ""})},
                       {"Yabancı Dil", "", ""}),
            TaniRunResult::Completed);
  const Row a = f.result("301");
  EXPECT_EQ(a.text("E_Adi"), "KAYITLI ÖĞRENCİ");  // 00301 is 301 by value
  EXPECT_EQ(a.text("E_TC"), "30130130130");
  EXPECT_EQ(a.text("E_CEV6"), padded("ABCDA"));
  for (const char* absent : {"E_CEVTUR", "E_CEVMAT", "E_CEV5", "E_CEVFEN", "E_CEVSOS", "DTUR"})
    EXPECT_EQ(a.text(absent), " ") << absent;
  // Yabancı Dil has weight 2, so a full score alone gives 2 * 100 = 200 before the division by 18.
  expectNumbers(a, {{"E_6D", 5}, {"E_6PUAN", 100}, {"E_TURPUAN", 0}, {"E_TOPPUAN", 200.0 / 18 / 100 * 700}});
  EXPECT_EQ(f.result("302").text("E_Adi"), QString("KENDİ ADI").leftJustified(20));

  Table sheets(*f.vemor, "TGecici");
  const Row first = sheets.rows().first();
  EXPECT_EQ(first.text("E_TelNo"), "5550001122");
  // The sheet table marks a lesson that was not read with dashes, where the results table has a
  // single blank.
  EXPECT_EQ(first.text("E_CEVTUR"), "---");

  using L = QList<double>;
  // The extra parentheses keep the commas of the QMap type and its braces from being taken as
  // further macro arguments.
  EXPECT_EQ(f.topics(), (QMap<QString, QList<double>>{{"301/I", L{5, 5, 0}}, {"302/I", L{5, 4, 0}}}));
}

TEST(TaniEvaluation, OneAndThreeLessonsMergeIntoAStoredSixLessonRow) {
  using L = QList<double>;
  const struct Case {
    int lessonCount;
    QStringList boxes;
    QByteArray sheet;
    const char* student;
    // Totals and ranks are worked out over new and kept scores together. In the first case the sum
    // is 4 * (10 + 100 + 0) + 2 * (100 + 60 + 75) = 910. Fen's 0 ties 101 with 102, whose greater
    // number goes first, so 101 drops from second to third.
    QMap<QString, double> numbers;
    QMap<QString, QString> texts;
    QMap<QString, QList<double>> topics;  // rows that the re-evaluation changes
  } cases[] = {
      {3,
       {"Matematik", "Türkçe", "Fen ve Teknoloji"},
       taniLine({"ALİ VELİ", "K1", "101", "", "8A", "K", "A", {"", "ABCDABCDAB", ""}, "", "111"}),
       "101",
       // Fen's new 0 replaces the stored 75; Din, İnkılap and Yabancı Dil keep theirs.
       {{"E_MATPUAN", 10}, {"E_TURPUAN", 100}, {"E_FENPUAN", 0}, {"E_FD", 0}, {"fenbas", 0},
        {"E_5PUAN", 100}, {"E_SOSPUAN", 60}, {"E_6PUAN", 75}, {"E_6Y", 1},
        {"E_TOPPUANT", 345}, {"E_TOPPUAN", 910.0 / 18 / 100 * 700}, {"E_MATPUANT", 22.75},
        {"topbas", 22.75 / 45 * 100}, {"der_fen", 3}, {"der_top", 2}},
       {{"E_CEVFEN", kBlank30}, {"E_CEV5", padded("CABCD")}, {"DCE5", "GABCD"}},
       {{"101/T01", L{5, 5, 0}}, {"101/T02", L{5, 5, 0}}, {"101/M01", L{10, 1, 0}},
        {"101/F", L{10, 0, 0}}, {"102/T03", L{0, 0, 0}}, {"102/M", L{0, 0, 0}},
        {"102/F", L{0, 0, 0}}, {"103/T01", L{0, 0, 0}}, {"103/T02", L{0, 0, 0}},
        {"103/M01", L{0, 0, 0}}, {"103/F", L{0, 0, 0}},
        // Codes the catalogue does not hold are zeroed whatever lesson they belong to.
        {"101/D", L{0, 0, 0}}, {"101/I", L{0, 0, 0}}, {"102/D", L{0, 0, 0}}, {"102/I", L{0, 0, 0}},
        {"103/D", L{0, 0, 0}}, {"103/I", L{0, 0, 0}}}},
      {1,
       {"Din Kültürü", "", ""},
       taniLine({"CAN", "K2", "103", "", "8B", " ", "A", {"CABC "}, "", "333"}),
       "103",
       {{"E_5D", 4}, {"E_5PUAN", 80}, {"ce5bas", 80}, {"E_TURPUAN", 90}, {"E_MATPUAN", 90},
        {"E_FENPUAN", 75}, {"E_SOSPUAN", 60}, {"E_6PUAN", 75}, {"E_TOPPUANT", 470},
        {"E_TOPPUAN", 1450.0 / 18 / 100 * 700}, {"E_MATPUANT", 36.25},
        {"topbas", 36.25 / 45 * 100}, {"der_5", 2}},
       {{"E_CEV5", padded("CABC ")}, {"E_CEVTUR", padded("ABCDABCDA ")}},
       // T01 is a Türkçe topic in the catalogue: it keeps its counts and takes Din's question 1.
       {{"103/T01", L{7, 7, 0}}, {"103/D", L{4, 3, 0}}, {"101/D", L{0, 0, 0}},
        {"102/D", L{0, 0, 0}},
        // Codes the catalogue does not hold are zeroed whatever lesson they belong to.
        {"101/F", L{0, 0, 0}}, {"101/I", L{0, 0, 0}}, {"101/T02", L{0, 0, 0}}, {"102/F", L{0, 0, 0}},
        {"102/I", L{0, 0, 0}}, {"102/M", L{0, 0, 0}}, {"102/T03", L{0, 0, 0}}, {"103/F", L{0, 0, 0}},
        {"103/I", L{0, 0, 0}}, {"103/T02", L{0, 0, 0}}}},
  };
  for (const Case& c : cases) {
    TaniFixture f(6);
    evaluateSixLessons(f);
    // The catalogue decides which stored topic counts survive. A code listed under a lesson that
    // is evaluated again is zeroed for each student and then counted anew; one listed under
    // another lesson, such as S here, keeps its counts.
    f.addRow(*f.vemor, "Konular", {{"E_GrNo", "T01"}, {"E_GrAd", "Sözcük"}, {"E_Ders", "Türkçe"}});
    f.addRow(*f.vemor, "Konular", {{"E_GrNo", "M01"}, {"E_GrAd", "Sayılar"}, {"E_Ders", "Matematik"}});
    f.addRow(*f.vemor, "Konular", {{"E_GrNo", "S"}, {"E_GrAd", "Diğer"}, {"E_Ders", "Sosyal"}});
    // The expected table starts from the stored one and takes over just the listed changes, so a
    // change to any other topic row fails the test too.
    QMap<QString, QList<double>> topics = f.topics();
    for (auto it = c.topics.begin(); it != c.topics.end(); ++it) topics[it.key()] = it.value();
    const QString untouched = c.student == QString("101") ? "102" : "101";
    const Row other = f.result(untouched);

    // Changing the count after the six-lesson run is what makes the next run a merge into wider
    // rows.
    f.state.settings.taniLessonCount = c.lessonCount;
    // Enter on the question whether the earlier results go: they stay.
    ASSERT_EQ(f.evaluate({c.sheet}, c.boxes, {MsgAnswer::Ok}),
              TaniRunResult::Completed)
        << f.messages.last().toStdString();
    EXPECT_EQ(f.messages.shown.size(), 2);
    EXPECT_EQ(f.messages.shown[1], "Daha önceki bilgiler silinsin mi?");

    // The student's new sheet updates the row that is there instead of adding a fourth.
    EXPECT_EQ(Table(*f.vemor, "vem12").count(), 3);
    const Row r = f.result(c.student);
    expectNumbers(r, c.numbers);
    for (auto it = c.texts.begin(); it != c.texts.end(); ++it)
      EXPECT_EQ(r.text(it.key()), it.value()) << c.lessonCount << " " << it.key().toStdString();
    // A student who is not in the new file keeps the row and is ranked again.
    const Row o = f.result(untouched);
    for (const char* field : {"E_TOPPUAN", "E_CEVTUR", "E_FENPUAN", "E_5PUAN", "E_Adi"})
      EXPECT_EQ(o.value(field), other.value(field)) << field;
    EXPECT_EQ(f.topics(), topics) << c.lessonCount << "\n" << topicsText(f.topics()).toStdString();
  }
}

TEST(TaniEvaluation, FaultsLeaveThePreviousResultsAsTheyWere) {
  const struct {
    const char* what;
    std::function<void(TaniFixture&)> spoil;
    TaniRunResult result;
    QString message;
  } cases[] = {
      {"bad key letter",
       [](TaniFixture& f) {
         // The lower-case x stands at question 5 of booklet C. Sheet 104, added below for that
         // booklet, has a mark at question 1 alone, so the fault must be found in the key itself
         // and not through a mark at that question.
         f.setKeys('C', {"ABCDxBCDAB", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
       },
       TaniRunResult::Stopped,
       taniKeyFaultMessage("Kitapçık: C Ders: Türkçe, Soru No: 5")},
      {"failing write",
       [](TaniFixture& f) {
         // The trigger aborts with the text SQLite uses for a full disk, which the run has to turn
         // into its own message. Here the result is Failed, not Stopped, as the writing had begun.
         ASSERT_TRUE(f.vemor->exec("CREATE TRIGGER full BEFORE INSERT ON MaddeT12 BEGIN "
                                   "SELECT RAISE(ABORT, 'database or disk is full'); END"));
       },
       TaniRunResult::Failed,
       QStringLiteral("Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar olduğu gibi "
                      "duruyor.\rDiskte yer kalmadı; veri tabanına yazılamadı.")},
  };
  for (const auto& c : cases) {
    TaniFixture f(6);
    evaluateSixLessons(f);
    // Taken before the fault is set up, so the comparison covers whatever the second run does to
    // the three tables.
    const QStringList results = f.dump("vem12"), topics = f.dump("MaddeT12"),
                      sheets = f.dump("TGecici");
    c.spoil(f);
    QList<QByteArray> lines = sixLessonSheets();
    lines << taniLine({"YENİ", "", "104", "", "8A", "", "C", {"A", "", "", "", "", ""}, "", ""});
    // Cleared so that the 1 expected below can come only from the run that fails.
    f.main.enabled = 0;
    EXPECT_EQ(f.evaluate(lines, {}, {MsgAnswer::Ok}), c.result) << c.what;
    EXPECT_EQ(f.messages.last(), c.message) << c.what;
    // value() gives an empty text when no status was shown, where last() must not be called on an
    // empty list.
    EXPECT_NE(f.main.statuses.value(f.main.statuses.size() - 1), kDone) << c.what;
    EXPECT_EQ(f.dump("vem12"), results) << c.what;
    EXPECT_EQ(f.dump("MaddeT12"), topics) << c.what;
    EXPECT_EQ(f.dump("TGecici"), sheets) << c.what;
    EXPECT_EQ(f.main.enabled, 1) << c.what;
    EXPECT_FALSE(f.view.visible) << c.what;
  }
}

TEST(TaniEvaluation, StopsBeforeWritingAnything) {
  int constantsOpened = 0;
  const struct {
    const char* what;
    std::function<void(TaniFixture&)> prepare;
    QString message;  // empty: no message
    bool opensConstants;
  } cases[] = {
      {"no constants at all", [](TaniFixture&) {},
       "Bu sınava ait sabit değerler girilmemiş\rBilgileri girdikten sonra tekrar değerlendirin.",
       true},
      {"no constants of the exam",
       [](TaniFixture& f) { f.addRow(*f.vemor, "sabit7", {{"S_NO", "13"}}); },
       "Bu sınava ait sabit değerler girilmemiş.\rBilgileri girdikten sonra tekrar değerlendirin.",
       true},
      {"a missing question count",
       [](TaniFixture& f) { f.setConstants(4, {10, 10, 5}, {10, 10, 20, 10, 20, 20}); },
       "Bu sınava ait sabit değerler eksik: Fen ve Teknoloji soru sayısı, TC İnkılap Tarihi soru "
       "sayısı, Yabancı Dil soru sayısı\rBilgileri girdikten sonra tekrar değerlendirin.",
       true},
      {"dialog cancelled",
       [](TaniFixture& f) {
         f.setExam();
         // An empty selection is how the file dialog reports that it was cancelled.
         f.files.next.clear();
       },
       "", false},
      {"no such file",
       [](TaniFixture& f) {
         f.setExam();
         f.files.next = QStringList{f.folder.file("yok.dat")};
       },
       "", false},
      {"no keys",
       [](TaniFixture& f) {
         f.setExam();
         f.vemor->exec("DELETE FROM cevap7");
       },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false},
      {"no sheet",
       [](TaniFixture& f) {
         f.setExam();
         f.folder.write("bos.dat", "\r\n   \r\n\r\n");
         f.files.next = QStringList{f.folder.file("bos.dat")};
       },
       "Veri dosyasında değerlendirilecek kağıt bulunamadı.", false},
      {"a file of another kind",
       [](TaniFixture& f) {
         f.setExam();
         // The length is given because the data holds zero bytes, at which a plain C string would
         // end.
         f.folder.write("not.dat", QByteArray("PK\x03\x04\x14\x00\x00\x08\r\nAAAA\x01\r\n", 16));
         f.files.next = QStringList{f.folder.file("not.dat")};
       },
       "Bu dosya seçilen sınav türünün veri dosyasına benzemiyor.", false},
      {"lines cut before the answers, cancelled",
       [](TaniFixture& f) {
         f.setExam();
         f.messages.answers = {MsgAnswer::Cancel};
         f.folder.write("kisa.dat", sixLessonSheets().first() + "\r\n" +
                                        sixLessonSheets().first().left(30) + "\r\n");
         f.files.next = QStringList{f.folder.file("kisa.dat")};
       },
       "Veri dosyasında 1 satır beklenen biçimde değil (satır 2). Yine de devam edilsin mi?", false},
  };
  for (const auto& c : cases) {
    TaniFixture f(6);
    f.state.openConstantsWindow = [&] { ++constantsOpened; };
    // One old sheet is put in so that the count of 1 below shows the table was neither emptied nor
    // refilled.
    f.addRow(*f.vemor, "TGecici", {{"E_Adi", "ESKİ"}});
    constantsOpened = 0;
    f.messages.clear();
    f.files.next = QStringList{f.folder.file("sinav.dat")};
    // A sound file is in place by default, so a case fails for its own reason alone. prepare()
    // comes afterwards because several cases choose another file or none.
    f.folder.write("sinav.dat", sixLessonSheets().first() + "\r\n");
    c.prepare(f);
    const bool missingFile = QString(c.what) == "no such file";
    EXPECT_EQ(EvaluateTaniExam(f.state), TaniRunResult::Stopped) << c.what;
    // This message holds the path of the fixture's folder, which is known only at run time and so
    // cannot stand in the table of cases.
    const QString want = missingFile ? f.folder.file("yok.dat") + " isimli dosya bulunamadı" : c.message;
    EXPECT_EQ(f.messages.last(), want) << c.what;
    EXPECT_EQ(f.messages.shown.size(), want.isEmpty() ? 0 : 1) << c.what;
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0) << c.what;
    EXPECT_FALSE(f.vemor->tableExists("vem12")) << c.what;
    EXPECT_EQ(f.dump("TGecici").size(), 1) << c.what;
    EXPECT_EQ(f.main.enabled, 1) << c.what;
  }

  // Cancel on the re-evaluation question changes nothing.
  TaniFixture f(6);
  evaluateSixLessons(f);
  const QStringList before = f.dump("vem12");
  EXPECT_EQ(f.evaluate({sixLessonSheets().first()}, {}, {MsgAnswer::Cancel}), TaniRunResult::Stopped);
  EXPECT_EQ(f.dump("vem12"), before);
  EXPECT_EQ(f.dump("TGecici").size(), 3);
  // Fewer lessons over stored six-lesson results bring a second question, whether the earlier
  // results go. Ok to the first and Cancel to the second must stop the run just as well.
  f.state.settings.taniLessonCount = 3;
  EXPECT_EQ(f.evaluate({sixLessonSheets().first()}, {"Türkçe", "Matematik", "Fen ve Teknoloji"},
                       {MsgAnswer::Ok, MsgAnswer::Cancel}),
            TaniRunResult::Stopped);
  EXPECT_EQ(f.dump("vem12"), before);
}

TEST(TaniResultsTable, FieldsAndIndexesInOrder) {
  const TableLayout t = taniResultsLayout("vem7");
  ASSERT_EQ(t.fields.size(), 83);
  const struct {
    // Field numbers count from 1, hence the no - 1 below.
    int no;
    const char* name;
    FieldType type;
    int size;
  } fields[] = {{1, "s_no", FieldType::Text, 4},      {4, "E_DERNO", FieldType::Text, 16},
                {24, "E_TOPPUAN", FieldType::Single, 0}, {35, "E_CEVFEN", FieldType::Text, 50},
                {43, "tt", FieldType::Single, 0},     {56, "GrupAdi", FieldType::Text, 50},
                {69, "E_Kurum", FieldType::Text, 8},  {75, "DCE6", FieldType::Text, 50},
                {83, "b6", FieldType::Single, 0}};
  for (const auto& f : fields) {
    EXPECT_EQ(t.fields[f.no - 1].name, f.name);
    EXPECT_EQ(t.fields[f.no - 1].type, f.type) << f.name;
    EXPECT_EQ(t.fields[f.no - 1].size, f.size) << f.name;
  }
  ASSERT_EQ(t.indexes.size(), 37);
  // Indexes are checked by position as well as content, so inserting one in the middle shows up
  // here.
  EXPECT_EQ(t.indexes[1].fields, QStringList({"E_FENPUAN", "E_DERNO"}));
  EXPECT_EQ(t.indexes[29].name, "Kurum");
  EXPECT_EQ(t.indexes[35].name, "E_Top_Gr_Der2");
  EXPECT_EQ(t.indexes[36].fields, QStringList({"E_TC"}));
}
