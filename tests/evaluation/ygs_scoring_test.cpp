/*
 * Checks the YGS scoring rules: net counts turned into the six scores, a sheet's marks compared
 * with its key, faults in a key, and the constants read from a row. examOf builds a bare YgsExam
 * that goes straight to ygsScores; the YgsSheets fixture adds a database, whose tables supply the
 * rows for setKeys and readYgsConstants. One side of a sheet, numeric or verbal, is a string of
 * 100 characters with one subject block on 1 to 50 and the next on 51 to 100, and the expected
 * values rest on that layout.
 */
#include <gtest/gtest.h>

#include "data/table.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "evaluation/ygs_scoring.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// Unscoped so that the names index the subject arrays directly. Their order must stay that of
// kForty and of the counts given to YgsExam.
enum { MAT, GEO, FIZ, KIM, BIY, TUR, TAR, COG, FEL };

// 40 questions in every group: Matematik 30 + Geometri 10, Fizik 14 + Kimya 13 + Biyoloji 13,
// Türkçe 40, Tarih 15 + Coğrafya 15 + Felsefe 10.
constexpr std::array<int, kYgsSubjects> kForty = {30, 10, 14, 13, 13, 40, 15, 15, 10};

YgsExam examOf(const std::array<int, kYgsSubjects>& counts, bool basic, double points = 0) {
  YgsExam e;
  e.setCounts(counts);
  e.basicFormula = basic;
  e.addedPoints = points;
  return e;
}

TEST(YgsScores, FormulaModesPointsAndBounds) {
  using Six = std::array<double, kYgsScores>;
  const std::array<double, 4> none{}, example{28, 24, 19.5, 10}, full{40, 40, 40, 40};
  // Nets are scaled to a group of 40 questions, so 10 nets out of 20 in Türkçe weigh as 20. A
  // group with no questions must add nothing even when a net is passed for it.
  std::array<int, kYgsSubjects> tur20 = kForty, noFen = kForty;
  tur20[TUR] = 20;
  noFen[FIZ] = noFen[KIM] = noFen[BIY] = 0;
  const struct {
    const char* what;
    std::array<int, kYgsSubjects> counts;
    bool basic;
    double points;
    std::array<double, 4> nets;  // Türkçe, Matematik, Sosyal, Fen
    // Basic formula, YGS1: the weights are 2, 4, 1 and 3 in the order of nets, so the worked
    // example gives 100 + 56 + 96 + 19.5 + 30 = 301.5. Points are added before the score is held
    // to 100 and 500: the fixed formula's empty sheet with 5 points gives 103.196, not 105.
    Six scores;
  } cases[] = {
      {"empty sheet, basic", kForty, true, 0, none, {100, 100, 100, 100, 100, 100}},
      {"empty sheet, fixed: the constants are raised to 100", kForty, false, 0, none,
       {100, 100, 100, 100, 100, 100}},
      {"points 5, basic", kForty, true, 5, none, {105, 105, 105, 105, 105, 105}},
      {"points 5, fixed", kForty, false, 5, none, {103.196, 103.191, 101.22, 101.254, 101.832, 102.58}},
      {"points -10 never below 100", kForty, false, -10, none, {100, 100, 100, 100, 100, 100}},
      {"worked example, basic", kForty, true, 0, example, {301.5, 287.5, 328.5, 320, 331.8, 320.7}},
      {"worked example, fixed", kForty, false, 0, example,
       {307.269, 294.631, 333.1535, 323.749, 336.0505, 326.917}},
      {"worked example less 10", kForty, true, -10, example, {291.5, 277.5, 318.5, 310, 321.8, 310.7}},
      {"full marks, basic, with points", kForty, true, 5, full, {500, 500, 500, 500, 500, 500}},
      {"full marks, fixed", kForty, false, 0, full, {499.876, 500, 500, 499.894, 499.992, 499.86}},
      {"Türkçe on 20 questions counts twice", tur20, true, 0, {10, 0, 0, 0}, {140, 140, 180, 160, 174, 166}},
      {"no Fen questions add nothing", noFen, true, 0, example, {271.5, 247.5, 318.5, 310, 321.8, 300.7}},
  };
  for (const auto& c : cases) {
    const Six got = ygsScores(examOf(c.counts, c.basic, c.points), c.nets);
    for (int i = 0; i < kYgsScores; ++i) EXPECT_NEAR(got[i], c.scores[i], 1e-9) << c.what << " YGS" << i + 1;
  }
}

class YgsSheets : public ::testing::Test {
 protected:
  void SetUp() override { db = folder.open("vemor.mdb"); }

  // The exam with booklet A's keys from cevap2 fields (others empty).
  YgsExam exam(const std::array<int, kYgsSubjects>& counts,
               const QList<std::pair<QString, QString>>& keys) {
    // The row is filled but not added to the table, so the cases leave nothing behind in the
    // database.
    Table t(*db, "cevap2");
    Row r = t.newRow();
    for (const auto& [f, v] : keys) r.set(f, v);
    YgsExam e = examOf(counts, false);
    for (int b = 0; b < kYgsBooklets; ++b) e.setKeys(b, r);
    return e;
  }

  Row constants(const QList<std::pair<QString, QVariant>>& values) {
    Table t(*db, "sabit2");
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    return r;
  }

  // Members are destroyed in reverse order, so db goes before the folder it was opened from.
  test::ProgramFolder folder;
  std::unique_ptr<Database> db;
};

// Lays each text over 100 blanks from its 1-based position: "AAAAA" at 51 fills 51 to 55. A piece
// must end by 100, or the string grows.
QString at(const QList<std::pair<int, QString>>& pieces) {
  QString s(100, u' ');
  for (const auto& [p, t] : pieces) s.replace(p - 1, t.size(), t);
  return s;
}

// One character per key position, whatever the Part's ranges leave out.
TEST_F(YgsSheets, MarksStringsKeepEveryPosition) {
  const QString a50(50, u'A'), b50(50, u'B');
  std::array<int, kYgsSubjects> tur40tar10{}, mat30geo10fiz5{};
  tur40tar10[TUR] = 40;
  tur40tar10[TAR] = 10;
  mat30geo10fiz5[MAT] = 30;
  mat30geo10fiz5[GEO] = 10;
  mat30geo10fiz5[FIZ] = 5;
  const struct {
    const char* what;
    std::array<int, kYgsSubjects> counts;
    QList<std::pair<QString, QString>> keys;
    int side;  // 0 numeric, 1 verbal
    // In the stored marks a capital is correct and a small letter did not match. First case: the
    // sheet has A on 1 to 40, B on 41 to 60 and C on 61. With 40 Türkçe and 10 Tarih questions, 41
    // to 50 are the gap and turn blank, 51 to 60 miss the key's A and become b, and 61 lies past
    // the last question.
    QString marks, stored;
    int subject, correct;
  } cases[] = {
      {"TurSS 40: a marked gap is a blank, Tarih starts at 51", tur40tar10,
       {{"Tur1A", a50}, {"Sos1A", a50}}, 1, at({{1, QString(40, u'A') + QString(20, u'B') + "C"}}),
       at({{1, QString(40, u'A')}, {51, QString(10, u'b')}}), TAR, 0},
      {"MatSS 30 and geoss 10: Fizik starts at 51", mat30geo10fiz5,
       {{"Mat1A", a50}, {"Fen1A", a50}}, 0, QString(100, u'A'),
       at({{1, QString(40, u'A')}, {51, "AAAAA"}}), FIZ, 5},
      {"X in a gap adds a blank, X over no mark counts", mat30geo10fiz5,
       {{"Mat1A", "XX" + QString(43, u'A') + "X"}, {"Fen1A", a50}}, 0, at({{2, "D"}, {46, "C"}}),
       at({{2, "D"}}), MAT, 2},
      {"a blank key past the last subject keeps the mark in lower case", mat30geo10fiz5,
       {{"Mat1A", a50}, {"Fen1A", "AAAAA"}}, 0, at({{51, "AAAAADE"}}), at({{51, "AAAAAde"}}), FIZ, 5},
      {"a letter key past the last subject adds a blank", mat30geo10fiz5,
       {{"Mat1A", a50}, {"Fen1A", a50}}, 0, at({{51, "AAAAAD"}, {100, "E"}}), at({{51, "AAAAA"}}), FIZ, 5},
      {"a Türkçe key of 40 leaves Sosyal at 51", tur40tar10,
       {{"Tur1A", QString(40, u'A')}, {"Sos1A", b50}}, 1, at({{1, a50 + QString(10, u'B')}}),
       at({{1, QString(40, u'A') + QString(10, u'a') + QString(10, u'B')}}), TAR, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const YgsExam e = exam(c.counts, c.keys);
    const QString blank(100, u' ');
    const YgsSheetScore s = scoreYgsSheet(e, 0, c.side == 0 ? c.marks : blank, c.side == 1 ? c.marks : blank, true);
    EXPECT_EQ(s.marks[c.side], c.stored);
    EXPECT_EQ(s.correct[c.subject], c.correct);
    // Keys are padded with blanks to 100 even where the field holds 5 or 40 letters, so one
    // position fits marks and key alike.
    EXPECT_EQ(e.keys[0][c.side].size(), 100);
  }
}

TEST_F(YgsSheets, KeyCheckFindsTheFirstBadLetterInsideTheRanges) {
  std::array<int, kYgsSubjects> counts{};
  counts[MAT] = 30;
  counts[GEO] = 10;
  counts[FIZ] = 5;
  counts[TUR] = 40;
  const QString gapX = QString(44, u'P') + "x";  // position 45 is in the gap
  const struct {
    const char* what;
    QList<std::pair<QString, QString>> keys;
    // The lowest position wins, and numeric comes before verbal only at the same position: x on 2
    // of Türkçe is named before x on 3 of Matematik. The number counts from the start of the
    // block, so the second letter of Fen1C is question 2, not 52.
    QString place;  // "" for none
  } cases[] = {
      {"a lower-case x in a gap and P to U pass", {{"Mat1A", gapX}, {"Tur1B", "PQRSTUX F"}}, ""},
      {"numeric before verbal at one position", {{"Tur1A", "AAx"}, {"Mat1A", "AAx"}},
       "Kitapçık: A Ders: Matematik, Soru No: 3"},
      {"position before side", {{"Tur1A", "Ax"}, {"Mat1A", "AAx"}}, "Kitapçık: A Ders: Türkçe, Soru No: 2"},
      {"the Fen block of booklet C", {{"Fen1C", "A?"}}, "Kitapçık: C Ders: Fen, Soru No: 2"},
      {"past the last Fizik question", {{"Fen1A", "AAAAAx"}}, ""},
  };
  for (const auto& c : cases) {
    Table t(*db, "cevap2");
    Row r = t.newRow();
    for (const auto& [f, v] : c.keys) r.set(f, v);
    YgsExam e = examOf(counts, false);
    for (int b = 0; b < kYgsBooklets; ++b) e.setKeys(b, r);
    EXPECT_EQ(ygsKeyFault(e).value_or(QString()), c.place) << c.what;
  }
}

TEST_F(YgsSheets, ConstantsTakeFormulaTwoAsOneAndEmptyCountsAsNone) {
  const struct {
    const char* what;
    QList<std::pair<QString, QVariant>> values;
    bool basic;
    QStringList missing;
    int turkish, history;
  } cases[] = {
      {"formula 2 scores as 1", {{"dy", 4}, {"formulmu", 2}, {"TurSS", 40}, {"tarss", QVariant()}}, false, {}, 40, 0},
      {"formula 0, a negative count is none", {{"dy", 0}, {"formulmu", 0}, {"TurSS", -3}, {"tarss", 12}}, true, {}, 0, 12},
      {"formula 1.5 is no formula", {{"dy", 4}, {"formulmu", 1.5}, {"TurSS", 40}}, false, {"Formüller"}, 40, 0},
  };
  for (const auto& c : cases) {
    const Row row = constants(c.values);
    ConstantsCheck check(row);
    YgsExam e;
    // Fills the exam and records unusable fields in check. For formula 1.5 basicFormula is false,
    // as for formula 1, so only the missing caption tells the two apart.
    readYgsConstants(row, check, &e);
    EXPECT_EQ(e.basicFormula, c.basic) << c.what;
    EXPECT_EQ(check.missingCaptions(), c.missing) << c.what;
    EXPECT_EQ(e.counts[TUR], c.turkish) << c.what;
    EXPECT_EQ(e.counts[TAR], c.history) << c.what;
  }
}

}  // namespace
