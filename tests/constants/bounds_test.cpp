/*
 * Checks ossScoreBounds and fenSbsScoreBounds against hand-worked tables, along with the rounding
 * and number texts. Inputs go in as typed texts, so comma decimals, blanks and empty boxes are
 * tested together with the arithmetic. The bounds come back as optionals, which the helpers turn
 * into cut texts with "-" for an absent one, so a single list comparison covers both the numbers
 * and which bounds exist.
 */
#include <gtest/gtest.h>

#include "base/messages.h"
#include "constants/constants_rules.h"
#include "constants/score_bounds.h"

using namespace vemor;

namespace {

// The texts the bound boxes would keep: seven characters for ÖSS.
QStringList ossTexts(const std::array<std::optional<double>, OssScoreCount>& values) {
  QStringList out;
  // left() cuts without rounding, so 72,2857142857143 is expected as 72,2857.
  for (const auto& v : values) out << (v ? computedNumberText(*v).left(7) : QStringLiteral("-"));
  return out;
}

std::array<QString, OssTestCount> every(const char* text) {
  std::array<QString, OssTestCount> a;
  a.fill(QString::fromUtf8(text));
  return a;
}

// The order is mean, deviation, factor, increment, MF weight, TM weight. Texts are passed so that
// a case can hold an empty box or 3,33.
FenSbsConstants lesson(const char* mean, const char* sd, const char* factor, const char* inc,
                       const char* mf, const char* tm) {
  return fenSbsConstantsOfTexts({QString::fromUtf8(mean), QString::fromUtf8(sd),
                                 QString::fromUtf8(factor), QString::fromUtf8(inc),
                                 QString::fromUtf8(mf), QString::fromUtf8(tm)});
}

// Boxes 44 to 47 as they would read (six characters); "-" for a box left as it was.
QStringList fenTexts(const FenSbsBounds& b) {
  QStringList out;
  // TM comes before MF, and the expected lists below follow this order.
  for (const auto& v : {b.tmLow, b.tmHigh, b.mfLow, b.mfHigh})
    out << (v ? computedNumberText(*v).left(6) : QStringLiteral("-"));
  return out;
}

}  // namespace

// Net 0 gives the low bound and net 30 the high one: (net - mean) / deviation * 10 + 50, times
// weights that add up to 2.2. Mean 15 and deviation 5 give 20 * 2.2 = 44 and 80 * 2.2 = 176. In
// the second case one mean drops to 10, which lifts that test's standard score by 10, so a bound
// moves by 10 times its weight: 44 becomes 54 where the weight is 1.
TEST(OssScoreBounds, WorkedCases) {
  const struct {
    std::array<QString, OssTestCount> means, deviations;
    QStringList low, high;
  } cases[] = {
      {every("15"), every("5"), {"44", "44", "44", "44", "44", "44"},
       {"176", "176", "176", "176", "176", "176"}},
      {{"10", "15", "15", "15", "15", "15", "15", "15"}, every("5"),
       {"54", "47", "52", "49", "47", "48"}, {"186", "179", "184", "181", "179", "180"}},
      {every("24"), every("4"), {"-22", "-22", "-22", "-22", "-22", "-22"},
       {"143", "143", "143", "143", "143", "143"}},
      {every("12"), every("7"), {"72,2857", "72,2857", "72,2857", "72,2857", "72,2857", "72,2857"},
       {"166,571", "166,571", "166,571", "166,571", "166,571", "166,571"}},
      {every("12,5"), every(" 2,5 "), {"0", "0", "0", "0", "0", "0"},
       {"264", "264", "264", "264", "264", "264"}},
  };
  for (const auto& c : cases) {
    const OssBounds b = ossScoreBounds(c.means, c.deviations);
    EXPECT_EQ(b.message, QString());
    EXPECT_EQ(ossTexts(b.low), c.low);
    EXPECT_EQ(ossTexts(b.high), c.high);
  }
}

// The 1. Bölüm tests count in all six scores, so a bad box there removes every bound. A bad 2.
// Bölüm box leaves the 1. Bölüm bounds standing.
TEST(OssScoreBounds, BoxesThatKeepBoundsFromBeingComputed) {
  const QString kPart2 = QStringLiteral("2. Bölüm puan sınırları hesaplanamadı:");
  const QString kBoth = QStringLiteral("1. Bölüm ve 2. Bölüm puan sınırları hesaplanamadı:");
  auto means = every("15"), deviations = every("5");
  const struct {
    int test;
    bool deviation;
    const char* text;
    bool part1;
    QString message;
  } cases[] = {
      {OtT1, false, "", false, kBoth + kLineBreak + "Türkçe Ortalama (1. Bölüm): boş"},
      {OtF1, true, "0", false, kBoth + kLineBreak + "Fen Bilgisi Sapma (1. Bölüm): 0 olamaz"},
      {OtS2, true, "5.0.1", true, kPart2 + kLineBreak + "Sosyal Sapma (2. Bölüm): sayı değil"},
      {OtM2, false, "  ", true, kPart2 + kLineBreak + "Matematik Ortalama (2. Bölüm): boş"},
  };
  for (const auto& c : cases) {
    auto m = means, d = deviations;
    (c.deviation ? d : m)[c.test] = QString::fromUtf8(c.text);
    const OssBounds b = ossScoreBounds(m, d);
    EXPECT_EQ(b.message, c.message);
    for (int s = 0; s < OssScoreCount; ++s) {
      const bool expected = ossScoreOfPart2(s) ? false : c.part1;
      EXPECT_EQ(b.low[s].has_value(), expected) << s;
      EXPECT_EQ(b.high[s].has_value(), expected) << s;
    }
  }
}

// A lesson adds ((net - mean) / deviation * factor + increment) * weight, with net 0 for the low
// bound and the question count for the high one. The base case gives 30 and 70 per lesson, so five
// lessons make 150 and 350. An empty TM weight counts as 0 and leaves four lessons, 120 and 280.
TEST(FenSbsScoreBounds, WorkedCasesOfBothFormulas) {
  std::array<FenSbsConstants, FenSbsLessonCount> base;
  base.fill(lesson("10", "5", "10", "50", "1", "1"));
  std::array<QString, FenSbsLessonCount> twenty;
  twenty.fill(QStringLiteral("20"));
  auto with = [&](int l, FenSbsConstants c) {
    auto all = base;
    all[l] = c;
    return all;
  };
  std::array<FenSbsConstants, FenSbsLessonCount> sd3, weighted, fenOnly;
  sd3.fill(lesson("10", "3", "10", "50", "1", "1"));
  weighted.fill(lesson("10", "4", "10", "50", "3,33", "2"));
  fenOnly.fill(lesson("", "", "", "", "", ""));
  fenOnly[FbFen] = lesson("10", "5", "10", "50", "1", "3");
  std::array<QString, FenSbsLessonCount> fenCount = {"20", "", "", "", ""};
  auto emptyCount = twenty;
  // An empty count works as 0 questions: the high sum becomes 4 * 70 + 30 = 310 while the low sum
  // stays 150.
  emptyCount[FbSosyal] = QString();

  const struct {
    std::array<QString, FenSbsLessonCount> counts;
    std::array<FenSbsConstants, FenSbsLessonCount> constants;
    bool institution;
    QStringList boxes;
  } cases[] = {
      {twenty, base, false, {"150", "350", "150", "350"}},
      {twenty, sd3, false, {"83,33", "416,67", "83,33", "416,67"}},
      {twenty, with(FbTurkce, lesson("10", "5", "10", "50", "1", "")), false,
       {"120", "280", "150", "350"}},
      {twenty, weighted, false, {"250", "750", "416,25", "1248,7"}},
      {emptyCount, base, false, {"150", "310", "150", "310"}},
      {fenCount, fenOnly, false, {"90", "210", "30", "70"}},
      {fenCount, fenOnly, true, {"90", "203,52", "30", "63,529"}},
  };
  for (const auto& c : cases) {
    const FenSbsBounds b = fenSbsScoreBounds(c.counts, c.constants, c.institution);
    EXPECT_EQ(b.message, QString());
    EXPECT_EQ(fenTexts(b), c.boxes);
  }
  // The correction comes from the rounded biggest TM sum: 210 − 210 × 33 / 1071.
  const FenSbsBounds k = fenSbsScoreBounds(fenCount, fenOnly, true);
  // The table compares cut texts, so the exact values are checked here. The same amount, about
  // 6,47, comes off both high bounds, and the low bounds keep their values.
  EXPECT_DOUBLE_EQ(*k.tmHigh, 210 - 210.0 * 33 / 1071);
  EXPECT_DOUBLE_EQ(*k.mfHigh, 70 - 210.0 * 33 / 1071);
}

TEST(FenSbsScoreBounds, AWeightedLessonThatCannotBeScoredNamesItsBoxes) {
  std::array<FenSbsConstants, FenSbsLessonCount> all;
  all.fill(lesson("10", "5", "10", "50", "1", "1"));
  // The deviation is the divisor, so 0 leaves the lesson without a score. With both weights at 1
  // it is part of all four bounds.
  all[FbFen] = lesson("10", "0", "10", "50", "1", "1");
  std::array<QString, FenSbsLessonCount> counts;
  counts.fill(QStringLiteral("20"));
  const QString fen = QStringLiteral("Fen Bilgisi dersinin puanı hesaplanamıyor: \"Sapma\" 0 olamaz.");
  FenSbsBounds b = fenSbsScoreBounds(counts, all, false);
  EXPECT_EQ(fenTexts(b), (QStringList{"-", "-", "-", "-"}));
  EXPECT_EQ(b.message, fen + kLineBreak +
                           "Hesaplanamayan kutular: En Küçük TM_ASP, En Büyük TM_ASP, "
                           "En Küçük MF_ASP, En Büyük MF_ASP");

  // Only the TM weight needs the lesson: the MF bounds are computed by the OSYM formula; the
  // institution's biggest MF sum needs the TM correction too.
  all[FbFen] = lesson("10", "0", "10", "50", "0", "1");
  b = fenSbsScoreBounds(counts, all, false);
  EXPECT_EQ(fenTexts(b), (QStringList{"-", "-", "120", "280"}));
  b = fenSbsScoreBounds(counts, all, true);
  EXPECT_EQ(fenTexts(b), (QStringList{"-", "-", "120", "-"}));
  EXPECT_TRUE(b.message.endsWith("En Küçük TM_ASP, En Büyük TM_ASP, En Büyük MF_ASP"));
}

// Halves go up, not away from zero: 12.345 gives 12.35 but -12.345 gives -12.34. The texts keep 15
// significant digits, so 0.1 + 0.2 reads 0,3, and 1e16 is written without an exponent.
TEST(ComputedNumbers, RoundingAndTexts) {
  const struct {
    double value;
    double rounded;
  } rounding[] = {{12.345, 12.35}, {-12.345, -12.34}, {83.3333, 83.33},
                  {416.6667, 416.67}, {-2.347, -2.35}, {150, 150}};
  for (const auto& r : rounding) EXPECT_DOUBLE_EQ(roundToHundredths(r.value), r.rounded) << r.value;
  const struct {
    double value;
    const char* text;
  } texts[] = {{44, "44"},           {-22, "-22"},          {72.28571428571429, "72,2857142857143"},
               {-123.45, "-123,45"}, {2.5e-14, "0,000000000000025"}, {1e16, "10000000000000000"},
               {0.1 + 0.2, "0,3"},   {-0.0, "0"}};
  for (const auto& t : texts) EXPECT_EQ(computedNumberText(t.value), QString::fromUtf8(t.text));
}
