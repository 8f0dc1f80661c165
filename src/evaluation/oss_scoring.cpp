/*
 * Reads the constants of an ÖSS exam and scores its sheets. readOssConstants fills the OssExam and
 * lays the subjects out over the positions of each block, and setKeys adds the keys of one
 * booklet. Both must be done before ossKeyFault or scoreOssSheet, which look up the same position
 * in the subject map and in the key. A sheet's marks become counts by subject, then nets by
 * subject, block and test, and ossScores turns the test nets into the six scores.
 */
#include "evaluation/oss_scoring.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QList>

#include "base/numbers.h"
#include "constants/oss_weights.h"
#include "data/table.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/topic_results.h"
#include "evaluation/scoring.h"

namespace vemor {
namespace {

// Indexes the key stems, test names, nets, means and deviations. A part 2 test is its part 1 test
// plus 4, which readOssConstants relies on when it writes to 4 * p + t.
enum Test { T1, S1, M1, F1, T2, S2, M2, F2 };

// The block is a position in ossBlockCodes. Each block joins two tests, and secondTest puts the
// subject in the latter one.
struct Subject {
  const char* countField;
  const char* caption;  // on the constants window, without the part
  int block;
  bool secondTest;
};

// In the order of the results fields, MAT1 ... MAN2.
constexpr Subject kSubjects[kOssSubjects] = {
    {"MatSS", "Matematik Soru Sayısı", 0, false},   {"geoss", "Geometri Soru Sayısı", 0, false},
    {"fizikss", "Fizik Soru Sayısı", 0, true},      {"kimyass", "Kimya Soru Sayısı", 0, true},
    {"biyoss", "Biyoloji Soru Sayısı", 0, true},    {"TurSS", "Türkçe Soru Sayısı", 1, false},
    {"tarss", "Tarih Soru Sayısı", 1, true},        {"Cogss", "Coğrafya Soru Sayısı", 1, true},
    {"felss", "Felsefe Soru Sayısı", 1, true},      {"Mat2", "Matematik Soru Sayısı", 2, false},
    {"Geo2", "Geometri Soru Sayısı", 2, false},     {"fiz2", "Fizik Soru Sayısı", 2, true},
    {"kim2", "Kimya Soru Sayısı", 2, true},         {"biy2", "Biyoloji Soru Sayısı", 2, true},
    {"Tur2", "Türk D. E. Soru Sayısı", 3, false},   {"Cog2", "T. Coğrafyası Soru Say.", 3, false},
    {"Psi2", "Psikoloji Soru Sayısı", 3, false},    {"Tar2", "Tarih Soru Sayısı", 3, true},
    {"Ucog2", "Ü. Coğrafyası Soru Say.", 3, true},  {"Sos2", "Sosyoloji Soru Sayısı", 3, true},
    {"Man2", "Mantık Soru Sayısı", 3, true},
};

// Per block: its two tests (their keys joined in this order).
constexpr int kBlockTests[kOssBlocks][2] = {{M1, F1}, {T1, S1}, {M2, F2}, {T2, S2}};
// The subjects of each test, in the order their nets are added.
constexpr int kTestSubjects[kOssTests][4] = {
    {5, -1, -1, -1}, {6, 7, 8, -1},   {0, 1, -1, -1},   {2, 3, 4, -1},
    {14, 15, 16, -1}, {17, 18, 19, 20}, {9, 10, -1, -1}, {11, 12, 13, -1},
};
// By Test; setKeys appends the booklet letter, so mathematics of part 1 in booklet B is read from
// Mat1B.
constexpr const char* kKeyStems[kOssTests] = {"Tur1", "Sos1", "Mat1", "Fen1",
                                              "Tur2", "Sos2", "Mat2", "Fen2"};

// Standard mode: the constants window's row captions of the tests.
constexpr const char* kTestRows[4] = {"Türkçe", "Sosyal", "Matematik", "Fen Bilgisi"};

// By score, in the results' order SAY1, SOZ1, EA1, SAY2, SOZ2, EA2: the shared weight table's
// score, and the constants window's row captions (it lists Sözel, Sayısal, Eşit Ağırlıklı).
constexpr OssScore kSharedScore[kOssScores] = {OsSay1, OsSoz1, OsEa1, OsSay2, OsSoz2, OsEa2};
constexpr const char* kScoreRows[3] = {"Sayısal", "Sözel", "Eşit Ağırlıklı"};
// Positions in kScoreRows: the window's first row is Sözel, which the results keep at 1.
constexpr int kWindowRowOrder[3] = {1, 0, 2};

struct Term {
  int test;
  double weight;
};

struct Formula {
  double constant;
  std::vector<Term> terms;
};

// The fixed formulas, a constant plus the test nets, added in this order.
const std::array<Formula, kOssScores>& fixedFormulas() {
  // For example, SAY1 with a T1 net of 20, an M1 net of 10 and the others 0 is 128.37 + 15 + 22.26
  // = 165.63.
  static const std::array<Formula, kOssScores> f = {{
      {128.37, {{T1, 0.75}, {S1, 0.527}, {M1, 2.226}, {F1, 2.218}}},
      {127.05, {{T1, 2.549}, {S1, 1.886}, {M1, 0.682}, {F1, 0.648}}},
      {126.45, {{T1, 2.128}, {S1, 0.842}, {M1, 2.138}, {F1, 0.677}}},
      {115.23, {{T1, 0.801}, {S1, 0.563}, {M1, 1.191}, {F1, 1.187}, {M2, 1.372}, {F2, 1.045}}},
      {123.63, {{T1, 1.219}, {S1, 0.901}, {M1, 0.653}, {F1, 0.62}, {T2, 1.323}, {S2, 1.163}}},
      {120.12, {{T1, 1.056}, {S1, 0.838}, {M1, 1.061}, {F1, 0.672}, {T2, 1.149}, {M2, 1.22}}},
  }};
  return f;
}

QString part(int p) { return QStringLiteral(" (%1. Bölüm)").arg(p); }

// Both tests of a block must take exactly 30 places, or a short first key would shift every
// question of the second. The blanks added read as cancelled questions.
QString filled30(const QString& key) {
  if (key.size() >= 30) return key.left(30);
  return key + QString(30 - key.size(), u' ');
}

}  // namespace

// A block's number everywhere in the scoring is its position in this list.
const QStringList& ossBlockCodes() {
  static const QStringList c = {"SAY1", "SOZ1", "SAY2", "SOZ2"};
  return c;
}

const QStringList& ossTestNames() {
  static const QStringList n = {"Türkçe-1", "Sosyal-1", "Matematik-1", "Fen-1",
                                "Türkçe-2", "Sosyal-2", "Matematik-2", "Fen-2"};
  return n;
}

// Must stay in the order of kSubjects, as both are indexed by the same subject number.
const QStringList& ossSubjectCodes() {
  static const QStringList c = {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1",
                                "COG1", "FEL1", "MAT2", "GEO2", "FIZ2", "KIM2", "BIY2",
                                "TUR2", "COG2", "PSI2", "TAR2", "UCOG2", "SOS2", "MAN2"};
  return c;
}

// Maps each position of a block to its subject, or to -1 where none owns it. With counts 20, 10,
// 13, 9 and 8, the SAY1 block gives MAT1 positions 1 to 20, GEO1 21 to 30, FIZ1 31 to 43, KIM1 44
// to 52 and BIY1 53 to 60.
void OssExam::setCounts(const std::array<int, kOssSubjects>& c) {
  counts = c;
  for (auto& block : subjectAt) block.fill(-1);
  for (int b = 0; b < kOssBlocks; ++b) {
    int firstTotal = 0;
    for (int s = 0; s < kOssSubjects; ++s)
      if (kSubjects[s].block == b && !kSubjects[s].secondTest) firstTotal += std::max(0, c[s]);
    // The second test starts at 31 even when the first has fewer than 30 questions, so 25
    // questions leave 26 to 30 unowned. A first test of 35 moves the start to 36.
    int next[2] = {1, std::max(30, firstTotal) + 1};  // first position of the next subject
    for (int s = 0; s < kOssSubjects; ++s) {
      if (kSubjects[s].block != b) continue;
      // A reference, so that adding n below moves the start for the next subject of the same test.
      int& from = next[kSubjects[s].secondTest ? 1 : 0];
      const int n = std::max(0, c[s]);
      // Questions that would run past the end of the block get no position.
      for (int p = from; p < from + n && p <= kOssPositions; ++p)
        subjectAt[b][p - 1] = static_cast<std::int8_t>(s);
      from += n;
    }
  }
}

void OssExam::setKeys(int booklet, const Row& keyRow) {
  const QChar letter(u'A' + booklet);
  for (int b = 0; b < kOssBlocks; ++b) {
    QString joined;
    for (int t : kBlockTests[b])
      joined += filled30(keyRow.text(QString::fromLatin1(kKeyStems[t]) + letter));
    keys[booklet][b] = joined;
  }
}

// A missing value does not end the reading: a fallback stands in, or the field stays empty, and
// the next constants are still asked for. The early returns leave the means, deviations and bounds
// not yet reached as they were in the exam.
void readOssConstants(const Row& row, ConstantsCheck& check, OssExam* exam) {
  const auto dy = check.need(QStringLiteral("dy"), QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"));
  exam->divisor = wrongPerRightDivisor(dy.value_or(0));

  std::array<int, kOssSubjects> counts{};
  for (int s = 0; s < kOssSubjects; ++s) {
    const auto c = check.need(QString::fromLatin1(kSubjects[s].countField),
                              QString::fromUtf8(kSubjects[s].caption) + part(s < 9 ? 1 : 2));
    // Half a question rounds to the even number, so 12.5 becomes 12 and 13.5 becomes 14; the
    // result is held within 0 to 99.
    counts[s] = c ? static_cast<int>(std::clamp(roundHalfEven(*c), 0.0, 99.0)) : 0;
  }
  exam->setCounts(counts);

  // Left unset when the option is off, and ossScores then adds nothing.
  if (check.value(QStringLiteral("OobpSec")).value_or(0) != 0)
    exam->addedPoints = check.need(QStringLiteral("OObp"), QStringLiteral("İlave Puan"));
  // The fixed formulas carry their own constants, so none of the standard ones is asked for.
  exam->formulas = check.value(QStringLiteral("formulmu")).value_or(0) != 0;
  if (exam->formulas) return;

  // The fourteen standard constants of a part, in the window's order: means and deviations
  // row by row, then the bounds row by row.
  for (int p = 0; p < 2; ++p) {
    struct Box {
      QString field, caption;
    };
    // Boxes 0 to 7 hold mean and deviation by test, and 8 to 13 highest and lowest by window row.
    // The reads further down count on these places.
    QList<Box> boxes;
    for (int t = 0; t < 4; ++t) {
      const QString row = QString::fromUtf8(kTestRows[t]);
      boxes << Box{QString::fromLatin1(kOssMeanFields[4 * p + t]), row + QStringLiteral(" Ortalama") + part(p + 1)}
            << Box{QString::fromLatin1(kOssDeviationFields[4 * p + t]), row + QStringLiteral(" Sapma") + part(p + 1)};
    }
    for (int r : kWindowRowOrder) {
      const QString row = QString::fromUtf8(kScoreRows[r]);
      const OssScore shared = kSharedScore[3 * p + r];
      boxes << Box{QString::fromLatin1(kOssHighFields[shared]), row + QStringLiteral(" En Yüksek") + part(p + 1)}
            << Box{QString::fromLatin1(kOssLowFields[shared]), row + QStringLiteral(" En Düşük") + part(p + 1)};
    }
    if (p == 1) {
      // An exam without a second part: its constants are all empty, or (as the window saves
      // untouched boxes) all 0 with no part-2 question.
      bool allEmpty = true, allZero = true, noQuestions = true;
      for (const Box& b : boxes) {
        const auto v = check.value(b.field);
        if (v) allEmpty = false;
        if (v && *v != 0) allZero = false;
      }
      for (int s = 9; s < kOssSubjects; ++s)
        if (counts[s] != 0) noQuestions = false;
      // Part 2 bounds stay unset, so ossScores gives no part 2 score, while part 1 is already
      // read. Zeros beside a part 2 question count go on to the checks instead.
      if (allEmpty || (allZero && noQuestions)) return;
    }
    for (int t = 0; t < 4; ++t) {
      const int i = 4 * p + t;
      exam->mean[i] = check.need(boxes[2 * t].field, boxes[2 * t].caption);
      exam->deviation[i] = check.need(boxes[2 * t + 1].field, boxes[2 * t + 1].caption);
      // ossScores takes a test with a zero deviation as unknown and leaves out the scores that
      // need it.
      check.notZero(exam->deviation[i], boxes[2 * t + 1].caption);
    }
    for (int k = 0; k < 3; ++k) {
      // k finds the boxes in window order and r the place in the results' order: at k = 0 in part
      // 1, boxes 8 and 9 go to position 1, SOZ1.
      const int r = kWindowRowOrder[k];
      const Box& high = boxes[8 + 2 * k];
      const Box& low = boxes[8 + 2 * k + 1];
      exam->highest[3 * p + r] = check.need(high.field, high.caption);
      exam->lowest[3 * p + r] = check.need(low.field, low.caption);
      // The scaling in ossScores divides by the difference of these two.
      check.notEqual(exam->highest[3 * p + r], exam->lowest[3 * p + r], high.caption, low.caption);
    }
  }
}

// Goes by booklet, then position, then block, so the first fault returned is the one at the lowest
// position, not the first in the SAY1 block.
std::optional<QString> ossKeyFault(const OssExam& exam) {
  for (int k = 0; k < kOssBooklets; ++k)
    for (int p = 0; p < kOssPositions; ++p)
      for (int b = 0; b < kOssBlocks; ++b) {
        // A position no subject owns is not scored against a letter, so its key may hold anything.
        if (exam.subjectAt[b][p] < 0) continue;
        const QString& key = exam.keys[k][b];
        const QChar c = p < key.size() ? key.at(p) : QChar(u' ');
        if (isKeyLetter(c)) continue;
        // The number restarts with the second test: index 34 of the SAY1 block is reported as
        // Fen-1, question 5.
        return QStringLiteral("Kitapçık: %1 Ders: %2, Soru No: %3")
            .arg(QChar(u'A' + k))
            .arg(ossTestNames()[kBlockTests[b][p < 30 ? 0 : 1]])
            .arg(p % 30 + 1);
      }
  return std::nullopt;
}

// The booklet indexes the keys unchecked, 0 for A. Marks shorter than the block read as blanks.
OssSheetScore scoreOssSheet(const OssExam& exam, int booklet,
                            const std::array<QStringView, kOssBlocks>& marks) {
  OssSheetScore s;
  // Kept in the result so that the results row can store the keys of the same booklet.
  s.booklet = booklet;
  const auto& keys = exam.keys[booklet];
  for (int b = 0; b < kOssBlocks; ++b) {
    // One block at a time through raw pointers: the marks are read 720 times a sheet, and
    // QString's checked, detaching operator[] and the full Unicode lowering cost more than the
    // scoring itself.
    s.answers[b] = QString(kOssPositions, u' ');
    // Valid only while the string is neither resized nor reassigned, so the loop writes through it
    // alone.
    QChar* out = s.answers[b].data();
    const QString& key = keys[b];
    const QStringView mark = marks[b];
    const qsizetype keyLength = key.size(), markLength = mark.size();
    const QChar* kp = key.constData();
    const QChar* mp = mark.constData();
    const std::int8_t* subjectAt = exam.subjectAt[b].data();
    for (int p = 0; p < kOssPositions; ++p) {
      const char16_t k = p < keyLength ? kp[p].unicode() : u' ';
      const QChar m = p < markLength ? mp[p] : QChar(u' ');
      const int subject = subjectAt[p];
      // An X gives the question to everyone: it counts as right whatever the mark, even a blank,
      // and the mark is kept as read.
      if (k == u'X') {
        if (subject >= 0) {
          ++s.correct[subject];
          out[p] = m;
        }
      } else if (k == u' ') {
        // A cancelled question counts neither way. This comes before the test for an owner, so a
        // mark at an unowned position also shows here in small letters.
        out[p] = lowerMark(m);
      } else if (m == u' ' || subject < 0) {
        // No mark, or a position no subject owns: a blank, nothing counted.
      } else if (checkAnswer(QChar(k), m) == 1) {
        ++s.correct[subject];
        out[p] = m;
      } else {
        // A letter the key check let through is either right or wrong.
        ++s.wrong[subject];
        out[p] = lowerMark(m);
      }
    }
  }
  for (int x = 0; x < kOssSubjects; ++x) {
    s.blockCorrect[kSubjects[x].block] += s.correct[x];
    s.blockWrong[kSubjects[x].block] += s.wrong[x];
    s.subjectNet[x] = net(s.correct[x], s.wrong[x], exam.divisor);
  }
  // Worked out from the block's own totals, not by adding the subject nets.
  for (int b = 0; b < kOssBlocks; ++b) s.blockNet[b] = net(s.blockCorrect[b], s.blockWrong[b], exam.divisor);
  for (int t = 0; t < kOssTests; ++t) {
    // The first subject always exists and -1 ends the list. Adding in another order could change
    // the last digits of the sum.
    double sum = s.subjectNet[kTestSubjects[t][0]];
    for (int i = 1; i < 4 && kTestSubjects[t][i] >= 0; ++i) sum += s.subjectNet[kTestSubjects[t][i]];
    s.testNet[t] = sum;
  }
  s.score = ossScores(exam, s.testNet);
  return s;
}

// A score stays empty when its bounds are missing or equal, or when a test it weighs has no
// standard score; the other scores are still worked out.
std::array<std::optional<double>, kOssScores> ossScores(const OssExam& exam,
                                                        const std::array<double, kOssTests>& nets) {
  std::array<std::optional<double>, kOssScores> score;
  if (exam.formulas) {
    for (int i = 0; i < kOssScores; ++i) {
      double x = fixedFormulas()[i].constant;
      for (const Term& t : fixedFormulas()[i].terms) x += nets[t.test] * t.weight;
      score[i] = x;
    }
  } else {
    std::array<double, kOssTests> standard{};
    // Tells a test without mean or deviation from one whose standard score really is 0.
    std::array<bool, kOssTests> known{};
    for (int t = 0; t < kOssTests; ++t)
      if (exam.mean[t] && exam.deviation[t] && *exam.deviation[t] != 0) {
        standard[t] = ossStandardScore(nets[t], *exam.mean[t], *exam.deviation[t]);
        known[t] = true;
      }
    for (int i = 0; i < kOssScores; ++i) {
      const OssWeightedScore& w = kOssWeights[kSharedScore[i]];
      if (!exam.lowest[i] || !exam.highest[i] || *exam.lowest[i] == *exam.highest[i]) continue;
      // Only the first count terms of the weight entry are in use, so the rest must not be looked
      // at.
      if (!std::all_of(w.terms.begin(), w.terms.begin() + w.count,
                       [&](const OssTerm& t) { return known[t.test]; }))
        continue;
      const double x = ossWeightedSum(kSharedScore[i], standard);
      // Stretches lowest to highest over 100 to 300: with bounds 80 and 130, a sum of 105 gives
      // 100 + 25 × 4 = 200. Sums outside the bounds are cut to the nearer end.
      double v = 100 + (x - *exam.lowest[i]) * (200 / (*exam.highest[i] - *exam.lowest[i]));
      if (v > 300) v = 300;
      if (v < 100) v = 100;
      score[i] = v;
    }
  }
  // Added after the scaling and in both modes, so the upper limit is applied again: 290 with 15
  // added gives 300. An empty score stays empty.
  if (exam.addedPoints)
    for (auto& v : score)
      if (v) v = std::min(*v + *exam.addedPoints, 300.0);
  return score;
}

}  // namespace vemor
