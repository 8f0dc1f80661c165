/*
 * Checks the marking of a sheet, the search for faulty key letters and the score formulas against
 * literal results. The first two tests get their keys from keysOf, which sets the question counts
 * and fills five booklets to the width each subject is examined at; the sheets are then scored
 * with booklet index 0, the one whose keys the case gives. The score test needs no keys: it fills
 * a LysNets by its index constants and leaves the other nets at 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "evaluation/lys_scoring.h"

using namespace vemor;

namespace {

// Keys of booklet A for the listed subjects; the other booklets all "A" within the counts.
LysKeys keysOf(int type, std::array<double, 3> counts, std::array<QString, 3> bookletA) {
  LysKeys k;
  k.type = type;
  k.setCounts({counts[0], counts[1], counts[2]});
  const QList<LysSubject>& subjects = lysExam(type).subjects;
  for (int b = 0; b < 5; ++b)
    for (int s = 0; s < subjects.size(); ++s) {
      const QString key = b == 0 ? bookletA[s] : QString(subjects[s].examined, u'A');
      // Pads a short key with blanks, which cancel their questions, and cuts a long one: 44
      // letters for Coğrafya 2 of LYS4 become 16.
      k.keys[b][s] = key.leftJustified(subjects[s].examined, u' ', true);
    }
  return k;
}

QString spaces(int n) { return QString(n, u' '); }

TEST(LysScoring, OnePerQuestionRuleForTheFourTypes) {
  // The first case, key "ABXC " over marks "AC B ": A on A is right and stays "A"; C on B is wrong
  // and becomes "c"; X over a blank mark counts as right and stores a blank; B on C is wrong and
  // becomes "b"; the last key is blank and counts nothing. That makes 2 right, 2 wrong and "Ac b
  // ". A small letter is therefore not always a wrong answer: a mark over a blank key is stored
  // small too, without being counted.
  const struct {
    const char* what;
    int type;
    std::array<double, 3> counts;
    std::array<QString, 3> keys;   // booklet A
    std::array<QString, 3> marks;  // the sheet
    int subject;                   // the subject looked at
    int correct, wrong;
    QString stored;                // its marks text
  } cases[] = {
      {"worked example, limit 5", 2, {5, 30, 30}, {"ABXC "}, {"AC B "}, 0, 2, 2, "Ac b " + spaces(25)},
      {"X over a blank mark, C against F, B against B, a cancelled D", 1, {50, 30},
       {"X FB"}, {"  CBD"}, 0, 2, 1, "  cBd" + spaces(45)},
      {"MatSS 40: a key letter over a mark at 45 adds a blank, a cancelled question its mark",
       1, {40, 30}, {QString(44, u'A') + "A" + "X" + " "}, {QString(44, u'A') + "A" + "B" + "C"},
       0, 40, 0, QString(40, u'A') + spaces(6) + "c" + spaces(3)},
      {"a count above the block counts the block", 1, {60, 30}, {QString(50, u'A')},
       {QString(50, u'A')}, 0, 50, 0, QString(50, u'A')},
      {"LYS4 Coğrafya 2 count 20 is examined at 1 to 16", 4, {44, 20, 30},
       {"", QString(44, u'A'), ""}, {"", QString(44, u'A'), ""}, 1, 16, 0, QString(16, u'A')},
      {"LYS4 Felsefe X at 12 beyond felss 10 adds a blank", 4, {44, 16, 10},
       {"", "", QString(11, u'A') + "X"}, {"", "", QString(12, u'B')}, 2, 0, 10,
       QString(10, u'b') + spaces(20)},
      {"LYS4 Felsefe X at 12 within felss 30 counts a blank mark", 4, {44, 16, 30},
       {"", "", spaces(11) + "X"}, {"", "", QString(11, u'C')}, 2, 1, 0,
       QString(11, u'c') + spaces(19)},
      {"LYS3 Coğrafya 1 count 20: blank keys beyond still show the marks", 3, {56, 20},
       {"", QString(20, u'E')}, {"", QString(24, u'E')}, 1, 20, 0, QString(20, u'E') + "eeee"},
      {"a count of 0 counts nothing", 2, {30, 0, 30}, {"", "AAA"}, {"", "AAA"}, 1, 0, 0, spaces(30)},
      {"no mark at all", 4, {44, 16, 30}, {"", "", ""}, {}, 0, 0, 0, spaces(44)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const LysKeys k = keysOf(c.type, c.counts, c.keys);
    // The blanks, X and F in these keys must pass the key check as well, since they have a meaning
    // in scoring.
    EXPECT_FALSE(lysKeyFault(k));
    const auto r = scoreLysSheet(k, 0, c.marks);
    EXPECT_EQ(r[c.subject].correct, c.correct);
    EXPECT_EQ(r[c.subject].wrong, c.wrong);
    EXPECT_EQ(r[c.subject].marks, c.stored);
    // The stored text keeps the examined width whatever the count or the length of the marks: a
    // count of 0 still gives 30 blanks for LYS2.
    EXPECT_EQ(r[c.subject].marks.size(), lysExam(c.type).subjects[c.subject].examined);
  }
}

// The search goes question by question and takes the subjects in turn within each, so a fault at
// question 3 of the second subject is told before one at question 10 of the first.
TEST(LysScoring, KeyFaultsAreFoundQuestionByQuestion) {
  const struct {
    const char* what;
    int type;
    std::array<double, 3> counts;
    std::array<QString, 3> keys;
    const char* place;  // "" for none
  } cases[] = {
      {"Geometri 3 comes before Matematik 10", 1, {50, 30},
       {"AAAAAAAAAZ", "AAZ"}, "Kitapçık: A Ders: Geometri, Soru No: 3"},
      {"Coğrafya 2 question 3 before Tarih question 5", 4, {44, 16, 30},
       {"AAAAZ", "AAZ", ""}, "Kitapçık: A Ders: Coğrafya 2, Soru No: 3"},
      {"a small letter", 3, {56, 24}, {"AAa"}, "Kitapçık: A Ders: T.D. Edebiyatı, Soru No: 3"},
      {"a digit beyond the count is never reported", 1, {9, 30}, {"AAAAAAAAAZ1"}, ""},
      {"beyond the questions examined", 4, {44, 16, 30}, {"", QString(16, u'A') + "Z", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto place = lysKeyFault(keysOf(c.type, c.counts, c.keys));
    // A null QString equals an empty one, so "" in a case means that no fault was found.
    EXPECT_EQ(place.value_or(QString()), QString::fromUtf8(c.place));
  }
  // A later booklet is named by its letter.
  LysKeys k = keysOf(4, {44, 16, 30}, {"", "", ""});
  // Set past keysOf, which takes keys for booklet A only; 7 + 9 characters keep the examined width
  // of 16.
  k.keys[2][1] = "AAAAAAZ" + spaces(9);
  EXPECT_EQ(lysKeyFault(k).value_or(QString()), "Kitapçık: C Ders: Coğrafya 2, Soru No: 7");
}

TEST(LysScoring, ScoresByTheNineSets) {
  // The expected scores have three decimals, so results are rounded to three before the nearly
  // exact EXPECT_DOUBLE_EQ.
  auto round3 = [](double v) { return std::round(v * 1000) / 1000; };
  LysNets zero{};
  // With no net at all, each set gives its base of 100.
  for (int s = 0; s < kLysScoreTypes; ++s) EXPECT_EQ(lysScore(s, zero), 100) << s;

  LysNets lys4{};
  lys4[kTarN] = 40;
  lys4[kCog2N] = 10;
  lys4[kFelN] = 20;
  EXPECT_DOUBLE_EQ(round3(lysScore(kTS1, lys4)), 204.605);
  EXPECT_DOUBLE_EQ(round3(lysScore(kTS2, lys4)), 186.39);

  LysNets lys3{};
  lys3[kTdeN] = 40;
  lys3[kCogN] = 20;
  const std::pair<int, double> own3[] = {
      {kTS1, 166.235}, {kTS2, 180.64}, {kTM1, 198.023}, {kTM2, 215.074}, {kTM3, 230.47}};
  for (const auto& [s, want] : own3) EXPECT_DOUBLE_EQ(round3(lysScore(s, lys3)), want) << s;

  // Full nets: the block widths and YGS nets of 40; a mistyped coefficient moves these.
  LysNets full{};
  // Coğrafya 2 and Felsefe stand at their examined 16 and 30 questions, not at the 44 places they
  // have on the sheet.
  const std::pair<int, double> widths[] = {{kMatN, 50}, {kGeoN, 30}, {kFizN, 30}, {kKimN, 30},
                                           {kBiyN, 30}, {kTdeN, 56}, {kCogN, 24}, {kTarN, 44},
                                           {kCog2N, 16}, {kFelN, 30}};
  for (const auto& [n, v] : widths) full[n] = v;
  // Relies on the YGS net constants following one another from Turkish to Science.
  for (int n = kYgsTurkishNet; n <= kYgsScienceNet; ++n) full[n] = 40;
  // Some sets end just short of 500 at full nets, such as 499.837 for kTM1; these are the expected
  // values and not rounding errors.
  const std::pair<int, double> atFull[] = {{kMF1, 499.968}, {kMF2, 500},     {kMF3, 500},
                                           {kMF4, 500},     {kTS1, 499.963}, {kTS2, 500},
                                           {kTM1, 499.837}, {kTM2, 499.972}, {kTM3, 499.958}};
  for (const auto& [s, want] : atFull) EXPECT_DOUBLE_EQ(round3(lysScore(s, full)), want) << s;
}

}  // namespace
