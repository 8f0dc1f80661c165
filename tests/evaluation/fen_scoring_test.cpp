/*
 * Checks the scoring arithmetic of a single sheet and the checks on keys and constants, mostly
 * without a database. plainExam() gives an exam with simple numbers; tests change its keys,
 * divisor, weights or counts and pass it to scoreFenSheet with five marks texts, in the order Fen,
 * Matematik, Türkçe, Sosyal, Yabancı Dil. The steps build on each other: marks give correct and
 * wrong counts, these give nets, nets give weighted lesson scores, and their totals are mapped to
 * the range 100 to 700.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "evaluation/fen_scoring.h"
#include "evaluation/scoring.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "data/table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

FenSbsValue num(double v) { return {FenSbsValue::Number, v}; }

// Keys of 30 "A" in every lesson of both booklets, bounds 0..600 (a total t maps to 100 + t).
FenExam plainExam() {
  FenExam e;
  for (auto& booklet : e.keys)
    for (QString& k : booklet) k = QString(kFenQuestions, u'A');
  e.mfHighest = e.tmHighest = 600;
  return e;
}

// Fills up to 30 characters with blanks on the right; a longer text is not cut.
QString padded(const QString& s) { return s.leftJustified(kFenQuestions, u' '); }

// The Fen lesson of one sheet against `key`; the other lessons stay blank.
FenSheetScore fenLesson(const QString& key, const QString& marks, FenOutcomes* o = nullptr) {
  // The key replaces the one of booklet A, index 0, which is the booklet the sheet is scored with.
  FenExam e = plainExam();
  e.keys[0][FbFen] = padded(key);
  return scoreFenSheet(e, 0, {marks, QString(), QString(), QString(), QString()}, o);
}

TEST(FenScoring, LessonCheckCountsFlagsAndMarks) {
  // In the stored marks a capital letter means counted as correct; a small one means wrong or
  // cancelled. With key "AAAA BBBB" and marks "AAAACBBBA", position 5 has no key, so its C is kept
  // as "c" and counts neither way, and the last A against B is wrong: 7 correct, 1 wrong,
  // "AAAAcBBBa". The later B marks keep their places. A blank mark is neither, except under X,
  // which counts it as correct.
  const struct {
    const char* what;
    QString key, marks;
    int correct, wrong;
    QString stored;
    QString outcomes;  // per position: . neither, c correct, w wrong
  } cases[] = {
      {"X counts blanks too", QString(30, u'X'), "AB  C", 30, 0, padded("AB  C"), QString(30, u'c')},
      {"a cancelled question keeps its position", "AAAA BBBB", "AAAACBBBA", 7, 1,
       padded("AAAAcBBBa"), padded("cccc.cccw").replace(u' ', u'.')},
      {"an empty key cancels every question", "", "ABC", 0, 0, padded("abc"), QString(30, u'.')},
      {"exact letters", "AAA", "ACa", 1, 2, padded("Aca"), padded("cww").replace(u' ', u'.')},
      {"F takes A or B", "FFF", "ABD", 2, 1, padded("ABd"), padded("ccw").replace(u' ', u'.')},
      {"a blank mark under X and under a letter", "XC", "  ", 1, 0, padded(""),
       padded("c.").replace(u' ', u'.')},
      {"a short marks text reads as blanks", "AAAA", "A", 1, 0, padded("A"),
       padded("c").replace(u' ', u'.')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FenOutcomes o{};
    const FenSheetScore s = fenLesson(c.key, c.marks, &o);
    EXPECT_EQ(s.correct[FbFen], c.correct);
    EXPECT_EQ(s.wrong[FbFen], c.wrong);
    EXPECT_EQ(s.answers[FbFen], c.stored);
    QString got;
    // Uses the outcome as an index into ".cw", so 0 is neither, 1 correct and 2 wrong.
    for (int q = 0; q < kFenQuestions; ++q) got += QString(".cw").at(o[FbFen][q]);
    EXPECT_EQ(got, c.outcomes);
  }
  // Every lesson's marks text has a character per position, even with no marks at all.
  EXPECT_EQ(fenLesson("A", "").answers[FbYabanciDil], QString(30, u' '));
}

TEST(FenScoring, KeyFaultNamesBookletLessonAndQuestion) {
  FenExam e = plainExam();
  EXPECT_FALSE(fenKeyFault(e));
  // Positions count from 0 and the message from 1: index 2 is question 3. The search goes booklet
  // by booklet, then lesson by lesson, and reports just the first fault, so each repair below
  // uncovers the next one.
  e.keys[1][FbFen][2] = u'?';       // B, Fen 3
  e.keys[1][FbMatematik][6] = u'c';  // B, Matematik 7
  e.keys[0][FbYabanciDil][6] = u'1';  // A, Yabancı Dil 7: booklet A first
  EXPECT_EQ(fenKeyFault(e), QString("Kitapçık: A Ders: Yabancı Dil, Soru No: 7"));
  // X and, further down, a blank are valid key characters, while "?", "1" and a small "c" are not.
  e.keys[0][FbYabanciDil][6] = u'X';
  EXPECT_EQ(fenKeyFault(e), QString("Kitapçık: B Ders: Fen, Soru No: 3"));
  e.keys[1][FbFen][2] = u' ';
  EXPECT_EQ(fenKeyFault(e), QString("Kitapçık: B Ders: Matematik, Soru No: 7"));
}

TEST(FenScoring, BookletLetters) {
  EXPECT_EQ(bookletIndex(u"A", kFenBooklets), 0);
  EXPECT_EQ(bookletIndex(u" ", kFenBooklets), 0);
  EXPECT_EQ(bookletIndex(u"", kFenBooklets), 0);
  EXPECT_EQ(bookletIndex(u"B", kFenBooklets), 1);
  EXPECT_EQ(bookletIndex(u"b", kFenBooklets), 1);
  // -1 marks a letter outside A and B. A blank or empty booklet is not such a case and gives A.
  EXPECT_EQ(bookletIndex(u"C", kFenBooklets), -1);
  EXPECT_EQ(bookletIndex(u"?", kFenBooklets), -1);
}

TEST(FenScoring, NetsLessonScoresAndSuccess) {
  FenExam e = plainExam();
  // Four wrong answers take away one correct one. 20 correct and 10 wrong give 20 - 10 / 4 = 17.5;
  // 2 correct and 12 wrong would give -1 and are held at 0.
  e.divisor = 4;
  // mean 10, deviation 5, Katsayı 1 10, Artım 50; MF weight 1, TM weight 2.
  e.constants[FbTurkce] = {num(10), num(5), num(10), num(50), num(1), num(2)};
  e.counts = {20, 20, 30, 20, 0};
  // Holds e by reference, so later changes to the divisor or the counts apply to the next call.
  const auto score = [&](const QString& tur, const QString& mat = {}) {
    return scoreFenSheet(e, 0, {QString(), mat, tur, QString(), QString()});
  };
  const FenSheetScore a = score(QString(20, u'A') + QString(10, u'B'));
  EXPECT_DOUBLE_EQ(a.net[FbTurkce], 17.5);
  const FenSheetScore b = score(QString(2, u'A') + QString(12, u'B'));
  EXPECT_DOUBLE_EQ(b.net[FbTurkce], 0);  // not -1
  // (0 - 10) / 5 × 10 + 50 = 30, times the MF weight 1; the TM weight 2 makes it 60.
  EXPECT_DOUBLE_EQ(b.mf[FbTurkce], 30);
  EXPECT_DOUBLE_EQ(b.tm[FbTurkce], 60);
  EXPECT_DOUBLE_EQ(b.mf[FbFen], 0);  // no weight: 0 whatever else

  // 0 switches the deduction off and must not be divided by.
  e.divisor = 0;
  const FenSheetScore c = score(QString(20, u'A'), QString(10, u'A'));
  // Net 20 gives (20 - 10) / 5 × 10 + 50 = 70. Matematik has 10 correct but no weight, so the MF
  // total stays 70 and maps to 170; the TM total is 140 and maps to 240.
  EXPECT_DOUBLE_EQ(c.mf[FbTurkce], 70);
  EXPECT_DOUBLE_EQ(c.mfTotal, 70);
  EXPECT_DOUBLE_EQ(c.top, 170);
  EXPECT_DOUBLE_EQ(c.topTm, 240);
  // 15 of 30 is 50; a count of 0 leaves the success empty; topbas over all five counts.
  const FenSheetScore d = score(QString(15, u'A'), QString(10, u'A'));
  EXPECT_DOUBLE_EQ(*d.success[FbTurkce], 50);
  EXPECT_DOUBLE_EQ(*d.success[FbMatematik], 50);
  EXPECT_DOUBLE_EQ(*d.success[FbFen], 0);
  EXPECT_FALSE(d.success[FbYabanciDil]);
  // The lesson with a count of 0 adds nothing to the divisor: 15 + 10 correct out of 20 + 20 + 30
  // + 20 = 90.
  EXPECT_DOUBLE_EQ(*d.topSuccess, 100.0 * 25 / 90);
  e.counts = {20, 20, 20, 20, 20};
  const FenSheetScore f = scoreFenSheet(
      e, 0, {QString(10, u'A'), QString(20, u'A'), {}, QString(5, u'A'), QString(15, u'A')});
  EXPECT_DOUBLE_EQ(*f.topSuccess, 50);
  e.counts = {};
  // With no questions in any lesson there is nothing to divide by, so the result is empty and not
  // 0.
  EXPECT_FALSE(scoreFenSheet(e, 0, std::array<QString, kFenLessons>{}).topSuccess);
}

TEST(FenScoring, TotalsMappedAndKeptWithin100To700) {
  // The value is 100 + 600 × (total - lowest) / (highest - lowest) + added, then held within 100
  // to 700. The limits come after the addition: -3 in 0..600 maps to 97, and 5 more make 102, not
  // 105. Reversed bounds work too: 400 in 600..0 gives 300.
  const struct {
    double total, lowest, highest, added, want;
  } cases[] = {
      {50, 50, 80, 0, 100},    {50, 50, 80, 5, 105},   {80, 50, 80, 0, 700},
      {80, 50, 80, 5, 700},    {40, 50, 80, 0, 100},   {95, 50, 80, 0, 700},
      {597, 0, 600, 5, 700},   {-3, 0, 600, 5, 102},   {300, 0, 600, 0, 400},
      {65, 50, 80, 0, 400},    {-10, 0, 600, 0, 100},  {400, 600, 0, 0, 300},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(fenMappedTotal(c.total, c.lowest, c.highest, c.added), c.want)
        << c.total << " " << c.lowest << ".." << c.highest << " +" << c.added;
}

// What the run refuses on, by the constants window's captions.
TEST(FenScoring, ConstantsNamedByTheirBoxes) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  Table t(*db, "sabit1");
  const auto check = [&](const QList<std::pair<QString, QVariant>>& values) {
    // The row is only filled in memory and never added, so the checks do not influence each other
    // through the table.
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    FenExam e;
    ConstantsCheck c(r);
    readFenConstants(r, c, &e);
    return std::pair{c.message(), e};
  };
  // Only Türkçe has its own constants here. ingss is 0, which is a valid count, unlike a Null.
  QList<std::pair<QString, QVariant>> full = {
      {"dy", 4},      {"FenSS", 20}, {"MatSS", 20},  {"TurSS", 20},  {"SosSS", 20},
      {"ingss", 0},   {"EKMFASP", 50}, {"EBMFASP", 80}, {"EKTMASP", 40}, {"EBTMASP", 90},
      {"tsap", 10},   {"Tort", 5},   {"tkat1", 10},  {"tart", 50},   {"tkat2", 1}, {"tkat3", 0}};
  // A four-lesson exam: lessons without weight need nothing more.
  const auto [ok, exam] = check(full);
  EXPECT_EQ(ok, "");
  EXPECT_EQ(exam.divisor, 4);
  EXPECT_EQ(exam.mfLowest, 50);
  EXPECT_EQ(exam.tmHighest, 90);
  EXPECT_EQ(fenBoundsFault(exam), "");

  // Works on a copy of full and changes only names that it already holds; a name not in the list
  // would be passed over without notice.
  auto with = [&](const QList<std::pair<QString, QVariant>>& changes) {
    auto v = full;
    for (const auto& c : changes)
      for (auto& x : v)
        if (x.first == c.first) x.second = c.second;
    return check(v);
  };
  EXPECT_EQ(with({{"dy", QVariant()}, {"ingss", QVariant()}, {"Tort", QVariant()}, {"EBTMASP", QVariant()}}).first,
            "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?, Y. Dil Soru "
            "Sayısı, Türkçe Sapma, En Büyük TM_ASP\rBilgileri girdikten sonra tekrar değerlendirin.");
  // A TM weight alone asks for the boxes too; a deviation of 0 cannot divide.
  EXPECT_EQ(with({{"tkat2", 0}, {"tkat3", 2}, {"tart", QVariant()}}).first,
            "Bu sınava ait sabit değerler eksik: Türkçe Artım\rBilgileri girdikten sonra tekrar "
            "değerlendirin.");
  // A deviation of 0 is present but unusable, so it gets its own message and is not listed as
  // missing.
  EXPECT_EQ(with({{"Tort", 0}}).first,
            "Bu sınava ait sabit değerlerle puan hesaplanamıyor: Türkçe Sapma 0 olamaz\rBilgileri "
            "düzelttikten sonra tekrar değerlendirin.");
  // Both pairs of bounds are equal here, 50 with 50 and 40 with 40, and the MF pair is the one
  // reported. Equal bounds would make the mapping divide by 0.
  EXPECT_EQ(fenBoundsFault(with({{"EBMFASP", 50}, {"EBTMASP", 40}}).second),
            "En Küçük ve En Büyük MF_ASP değerlerini kontrol edin");
  EXPECT_EQ(fenBoundsFault(with({{"EBTMASP", 40}}).second),
            "En Küçük ve En Büyük TM_ASP değerlerini kontrol edin");
}

}  // namespace
