#include <gtest/gtest.h>

#include "base/app_state.h"
#include "data/table.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "evaluation/oss_scoring.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// The owners of a block's 60 positions, one letter per position ("." for none).
QString rangesOf(const OssExam& exam, int block, const char* letters) {
  QString out;
  for (int p = 0; p < kOssPositions; ++p) {
    const int s = exam.subjectAt[block][p];
    out += s < 0 ? QChar(u'.') : QChar(QLatin1Char(letters[s - (block == 0 ? 0 : 9)]));
  }
  return out;
}

QString run(char c, int n) { return QString(n, QLatin1Char(c)); }

TEST(OssRanges, SecondTestStartsAfterTheLargerOf30AndTheFirstTestsTotal) {
  const struct {
    const char* what;
    std::array<int, 5> say1;  // MatSS geoss fizikss kimyass biyoss
    QString owners;
  } cases[] = {
      {"28 questions in Matematik-1", {20, 8, 10, 10, 10},
       run('M', 20) + run('G', 8) + ".." + run('F', 10) + run('K', 10) + run('B', 10)},
      {"Geometri runs into Fen-1", {25, 10, 10, 10, 10},
       run('M', 25) + run('G', 10) + run('F', 10) + run('K', 10) + run('B', 5)},
      {"subjects without questions", {0, 30, 0, 30, 0}, run('G', 30) + run('K', 30)},
      {"past position 60", {40, 30, 5, 0, 0}, run('M', 40) + run('G', 20)},
      {"nothing", {0, 0, 0, 0, 0}, run('.', 60)},
  };
  for (const auto& c : cases) {
    std::array<int, kOssSubjects> counts{};
    for (int i = 0; i < 5; ++i) counts[i] = c.say1[i];
    counts[14] = 12;  // Türk D. E., SOZ2
    counts[17] = 40;  // Tarih of part 2 starts at 31 whatever the first test holds
    OssExam exam;
    exam.setCounts(counts);
    EXPECT_EQ(rangesOf(exam, 0, "MGFKB"), c.owners) << c.what;
    EXPECT_EQ(rangesOf(exam, 3, "....."  "TCPHUSN"), run('T', 12) + run('.', 18) + run('H', 30)) << c.what;
  }
}

TEST(OssChecking, OneBlockMarkByMark) {
  OssExam exam;
  std::array<int, kOssSubjects> counts{};
  counts[0] = 5;  // Matematik 1-5, positions 6-30 in no range
  counts[2] = 3;  // Fizik 31-33
  exam.setCounts(counts);
  // Key Mat1A "BBX FXC " and Fen1A "APB": each filled with blanks to 30.
  const QString key = "BBX FXC " + run(' ', 22) + "APB" + run(' ', 27);
  exam.keys[0] = {key, run(' ', 60), run(' ', 60), run(' ', 60)};
  //                     1   2   3   4   5   6   7   8          31  32  33  34
  const QString marks = QString("BD A ACE") + run(' ', 22) + "AAbC" + run(' ', 26);
  const OssSheetScore s = scoreOssSheet(exam, 0, {marks, run('A', 60), "", run(' ', 60)});
  // Right as marked, wrong in lower case, "X" right even unmarked, a cancelled question's
  // mark in lower case, an unmarked question and positions no subject owns blank.
  EXPECT_EQ(s.answers[0], QString("Bd a   e") + run(' ', 22) + "Aabc" + run(' ', 26));
  EXPECT_EQ(exam.keys[0][0], key);
  EXPECT_EQ(s.correct[0], 2);  // questions 1 and 3
  EXPECT_EQ(s.wrong[0], 1);
  EXPECT_EQ(s.correct[2], 1);  // Fen-1 question 1
  EXPECT_EQ(s.wrong[2], 2);    // "P" is always wrong, and so is a lower-case mark
  EXPECT_EQ(s.blockCorrect[0], 3);
  EXPECT_EQ(s.blockWrong[0], 3);
  // Blank keys cancel everything: the marks stand in lower case, nothing counts.
  EXPECT_EQ(s.answers[1], run('a', 60));
  EXPECT_EQ(s.answers[2], run(' ', 60));  // a marks text shorter than its block
  EXPECT_EQ(s.blockCorrect[1] + s.blockWrong[1], 0);
}

TEST(OssChecking, KeyFaultNamesTheTestAndQuestion) {
  OssExam exam;
  std::array<int, kOssSubjects> counts{};
  counts[0] = 20;  // Matematik-1 questions 1-20
  counts[2] = 5;   // Fizik: Fen-1 questions 1-5
  exam.setCounts(counts);
  for (auto& booklet : exam.keys) booklet = {run('A', 60), run('A', 60), run('A', 60), run('A', 60)};
  exam.keys[1][0][25] = u'z';  // Matematik-1 question 26: in no range
  exam.keys[1][0][36] = u'z';  // Fen-1 question 7: in no range
  EXPECT_FALSE(ossKeyFault(exam));
  exam.keys[2][0][33] = u'x';  // booklet C, Fen-1 question 4
  exam.keys[3][0][0] = u'Z';   // booklet D is checked after C
  EXPECT_EQ(ossKeyFault(exam), "Kitapçık: C Ders: Fen-1, Soru No: 4");
  exam.keys[2][1][2] = u'?';   // SOZ1 has no subject with questions
  exam.keys[2][0][1] = u'Y';   // position 2 comes before position 34
  EXPECT_EQ(ossKeyFault(exam), "Kitapçık: C Ders: Matematik-1, Soru No: 2");
}

std::array<double, kOssTests> nets(double v) {
  std::array<double, kOssTests> n;
  n.fill(v);
  return n;
}

TEST(OssScores, FixedFormulas) {
  OssExam exam;
  exam.formulas = true;
  for (const auto& s : ossScores(exam, nets(30))) EXPECT_EQ(static_cast<float>(*s), 300.0f);
  const auto zero = ossScores(exam, nets(0));
  // SAY-1, SÖZ-1, EA-1, SAY-2, SÖZ-2, EA-2
  const double constants[] = {128.37, 127.05, 126.45, 115.23, 123.63, 120.12};
  for (int i = 0; i < kOssScores; ++i) EXPECT_DOUBLE_EQ(*zero[i], constants[i]) << i;
  // Not clamped; added points are, at 300.
  std::array<double, kOssTests> big = nets(30);
  big[2] = 40;
  EXPECT_GT(*ossScores(exam, big)[0], 300);
  exam.addedPoints = 1;
  EXPECT_EQ(*ossScores(exam, big)[0], 300);
  EXPECT_DOUBLE_EQ(*ossScores(exam, nets(0))[0], 129.37);
}

TEST(OssScores, StandardModeBetweenItsBounds) {
  OssExam exam;
  for (int t = 0; t < kOssTests; ++t) {
    exam.mean[t] = 10;
    exam.deviation[t] = 5;
  }
  // Every score weighs 2.2 in all: nets at the mean give 110, nets of 35 give 220.
  for (int s = 0; s < kOssScores; ++s) {
    exam.lowest[s] = 110;
    exam.highest[s] = 220;
  }
  const struct {
    double net, score;
  } cases[] = {{10, 100}, {35, 300}, {22.5, 200}, {40, 300}, {0, 100}, {34.75, 298}};
  for (const auto& c : cases)
    for (const auto& s : ossScores(exam, nets(c.net))) EXPECT_NEAR(*s, c.score, 1e-9) << c.net;

  exam.addedPoints = 5;
  for (const auto& s : ossScores(exam, nets(34.75))) EXPECT_DOUBLE_EQ(*s, 300);
  for (const auto& s : ossScores(exam, nets(10))) EXPECT_NEAR(*s, 105, 1e-9);

  // A part without its constants leaves its scores empty, whatever the points.
  for (int t = 4; t < kOssTests; ++t) exam.mean[t].reset();
  const auto part1 = ossScores(exam, nets(10));
  for (int s = 0; s < kOssScores; ++s) EXPECT_EQ(part1[s].has_value(), s < 3) << s;
}

TEST(OssScores, NetsOfSubjectsBlocksAndTests) {
  OssExam exam;
  exam.divisor = 4;
  exam.formulas = true;
  std::array<int, kOssSubjects> counts{};
  counts[5] = 14;  // Türkçe-1: 14 questions
  counts[6] = 20;  // Tarih: Sosyal-1 questions 1-20
  exam.setCounts(counts);
  QString key = run('A', 60);
  exam.keys[0] = {run(' ', 60), key, run(' ', 60), run(' ', 60)};
  // Türkçe: 2 right, 12 wrong; Tarih: 10 right, 2 wrong.
  const QString marks = "AA" + run('B', 12) + run(' ', 16) + run('A', 10) + "BB" + run(' ', 18);
  const OssSheetScore s = scoreOssSheet(exam, 0, {"", marks, "", ""});
  EXPECT_DOUBLE_EQ(s.subjectNet[5], 0);  // 2 - 12/4 is below 0
  EXPECT_DOUBLE_EQ(s.subjectNet[6], 9.5);
  EXPECT_EQ(s.blockCorrect[1], 12);
  EXPECT_EQ(s.blockWrong[1], 14);
  EXPECT_DOUBLE_EQ(s.blockNet[1], 8.5);  // from the totals, below the subjects' sum
  EXPECT_DOUBLE_EQ(s.testNet[0], 0);
  EXPECT_DOUBLE_EQ(s.testNet[1], 9.5);
}

// The constants row read for a run: what it needs, in the window's captions.
struct OssConstantsRow : ::testing::Test {
  void SetUp() override {
    db = folder.open("vemor.mdb");
    row = Row(std::make_shared<TableLayout>(*db->layout("sabit")));
    row.set("dy", 0);
    for (const char* f : {"MatSS", "geoss", "fizikss", "kimyass", "biyoss", "TurSS", "tarss",
                          "Cogss", "felss", "Mat2", "Geo2", "fiz2", "kim2", "biy2", "Tur2", "Cog2",
                          "Psi2", "Tar2", "Ucog2", "Sos2", "Man2"})
      row.set(f, 5);
    setPart(1, 10, 5, 110, 220);
    setPart(2, 10, 5, 110, 220);
  }
  void setPart(int part, QVariant mean, QVariant sd, QVariant low, QVariant high) {
    const QString p = part == 1 ? "" : "2";
    for (const char* t : {"TUR", "SOS", "MAT", "FEN"}) {
      row.set(QString(t) + p + "_ORT", mean);
      row.set(QString(t) + p + "_SAP", sd);
    }
    for (const char* s : {"Soz", "Say", "Ea"}) {
      row.set(QString(s) + p + "say", low);
      row.set(QString(s) + p + "soz", high);
    }
  }
  QString check(OssExam* exam) {
    ConstantsCheck c(row);
    readOssConstants(row, c, exam);
    return c.message();
  }

  test::ProgramFolder folder;
  std::unique_ptr<Database> db;
  Row row;
};

TEST_F(OssConstantsRow, NamesWhatIsMissingOrUnusable) {
  const struct {
    const char* what;
    std::function<void(Row&)> change;
    QString message;  // "" when the run may start
  } cases[] = {
      {"complete", [](Row&) {}, ""},
      {"no dy, no Geometri count",
       [](Row& r) {
         r.set("dy", QVariant());
         r.set("Geo2", QVariant());
       },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?, Geometri Soru Sayısı "
       "(2. Bölüm)\rBilgileri girdikten sonra tekrar değerlendirin."},
      {"added points switched on but empty", [](Row& r) { r.set("OobpSec", 1); },
       "Bu sınava ait sabit değerler eksik: İlave Puan\rBilgileri girdikten sonra tekrar değerlendirin."},
      {"added points switched off", [](Row& r) { r.set("OobpSec", 0); }, ""},
      {"part 2 partly empty",
       [](Row& r) {
         r.set("TUR2_SAP", QVariant());
         r.set("Ea2say", QVariant());
       },
       "Bu sınava ait sabit değerler eksik: Türkçe Sapma (2. Bölüm), Eşit Ağırlıklı En Düşük (2. "
       "Bölüm)\rBilgileri girdikten sonra tekrar değerlendirin."},
      {"a deviation of 0 and equal bounds",
       [](Row& r) {
         r.set("FEN_SAP", 0);
         r.set("Saysoz", 110);
       },
       "Bu sınava ait sabit değerlerle puan hesaplanamıyor: Fen Bilgisi Sapma (1. Bölüm) 0 olamaz, "
       "Sayısal En Yüksek (1. Bölüm) ile Sayısal En Düşük (1. Bölüm) eşit olamaz\rBilgileri "
       "düzelttikten sonra tekrar değerlendirin."},
      {"fixed formulas need no standard constants",
       [](Row& r) {
         r.set("formulmu", 1);
         r.set("TUR_SAP", QVariant());
       },
       ""},
  };
  for (const auto& c : cases) {
    SetUp();
    c.change(row);
    OssExam exam;
    EXPECT_EQ(check(&exam), c.message) << c.what;
  }
}

TEST_F(OssConstantsRow, AnExamWithoutASecondPart) {
  for (const auto& [mean, bounds] : {std::pair{QVariant(), QVariant()}, std::pair{QVariant(0), QVariant(0)}}) {
    setPart(2, mean, mean, bounds, bounds);
    for (const char* f : {"Mat2", "Geo2", "fiz2", "kim2", "biy2", "Tur2", "Cog2", "Psi2", "Tar2",
                          "Ucog2", "Sos2", "Man2"})
      row.set(f, 0);
    OssExam exam;
    EXPECT_EQ(check(&exam), "");
    const auto s = ossScores(exam, nets(10));
    for (int i = 0; i < kOssScores; ++i) EXPECT_EQ(s[i].has_value(), i < 3) << i;
  }
  // Zeros with part-2 questions are constants no score can use.
  row.set("Mat2", 5);
  OssExam exam;
  EXPECT_TRUE(check(&exam).startsWith("Bu sınava ait sabit değerlerle puan hesaplanamıyor: Türkçe Sapma (2. Bölüm) 0 olamaz"));
}

TEST_F(OssConstantsRow, AddedPointsOnlyWhenSwitchedOn) {
  row.set("OObp", 5);
  OssExam off;
  check(&off);
  EXPECT_FALSE(off.addedPoints);
  row.set("OobpSec", 1);
  OssExam on;
  check(&on);
  EXPECT_EQ(on.addedPoints, 5.0);
}

}  // namespace
