/*
 * Reads the FEN/SBS constants and answer keys into an exam object and scores single sheets against
 * it. Faults in the input are reported as texts or through the check, and scoring itself tests
 * little: it relies on the bounds and keys having passed their checks. A sheet goes from marks to
 * right and wrong counts, to nets, to weighted lesson terms, and finally to two totals mapped onto
 * the 100 to 700 scale. Scoring changes nothing in the exam.
 */
#include "evaluation/fen_scoring.h"

#include "base/turkish.h"
#include "constants/fen_sbs_constants.h"
#include "data/table.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/topic_results.h"
#include "evaluation/scoring.h"
#include "exams/fen_lessons.h"

namespace vemor {
namespace {

// The loops below use one lesson number for both the scoring arrays and the constants' tables, so
// the two counts must agree.
static_assert(kFenLessons == kFenLessonCount);

// Brings a key to exactly 30 characters, cutting a longer one and filling a shorter one with
// blanks. The key check reads every position without testing the length.
QString filled30(const QString& key) {
  if (key.size() >= kFenQuestions) return key.left(kFenQuestions);
  return key + QString(kFenQuestions - key.size(), u' ');
}

bool weighs(const FenSbsValue& w) { return w.state == FenSbsValue::Number && w.value != 0; }

}  // namespace

const QStringList& fenLessonNames() {
  static const QStringList n = {"Fen", "Matematik", "Türkçe", "Sosyal", "Yabancı Dil"};
  return n;
}

void FenExam::setKeys(const Row& keyRow) {
  for (int b = 0; b < kFenBooklets; ++b)
    for (int l = 0; l < kFenLessons; ++l)
      keys[b][l] = filled30(keyRow.text(fenLessons()[l].keyStem + QChar(u'A' + b)));
}

// Goes on after a fault, using 0 for a missing value, so one pass can report everything that is
// wrong. The exam is usable only if the check ends without faults.
void readFenConstants(const Row& row, ConstantsCheck& check, FenExam* exam) {
  const auto dy = check.need(QStringLiteral("dy"), fenSbsFieldCaption(FbBoxDivisor));
  exam->divisor = wrongPerRightDivisor(dy.value_or(0));
  for (int l = 0; l < kFenLessons; ++l)
    exam->counts[l] = check.need(QString::fromLatin1(kFenSbsLessons[l].count),
                                 fenSbsFieldCaption(kFenSbsCountBoxes[l]))
                          .value_or(0);

  for (int l = 0; l < kFenLessons; ++l) {
    const FenSbsConstants c = fenSbsConstantsOfRow(row, l);
    exam->constants[l] = c;
    // A weight that is no number is missing; a weight of 0 (or none) needs nothing else.
    bool needed = false;
    for (int w : {FbMfWeight, FbTmWeight}) {
      if (c[w].state == FenSbsValue::NotNumber) check.missing(fenSbsGridCaption(l, w));
      needed = needed || weighs(c[w]);
    }
    // With an MF weight of 0 and a TM weight of 0.3 the lesson still needs its mean, deviation,
    // factor and increment; with both weights 0 it needs none of them.
    if (!needed) continue;
    for (int b : {FbMean, FbDeviation, FbFactor, FbIncrement})
      if (c[b].state != FenSbsValue::Number) check.missing(fenSbsGridCaption(l, b));
    // Tested only when it is a number, so a missing deviation is not reported a second time as
    // zero.
    if (c[FbDeviation].state == FenSbsValue::Number)
      check.notZero(c[FbDeviation].value, fenSbsGridCaption(l, FbDeviation));
  }

  // In the order the totals are mapped: MF, then TM.
  const auto bound = [&](int box, const char* field) {
    return check.need(QString::fromLatin1(field), fenSbsFieldCaption(box)).value_or(0);
  };
  exam->mfLowest = bound(46, "EKMFASP");
  exam->mfHighest = bound(47, "EBMFASP");
  exam->tmLowest = bound(44, "EKTMASP");
  exam->tmHighest = bound(45, "EBTMASP");
}

// Equal bounds would make the mapping of the totals divide by zero. MF is tested first, and only
// one fault is returned.
QString fenBoundsFault(const FenExam& exam) {
  if (exam.mfLowest == exam.mfHighest)
    return QStringLiteral("En Küçük ve En Büyük MF_ASP değerlerini kontrol edin");
  if (exam.tmLowest == exam.tmHighest)
    return QStringLiteral("En Küçük ve En Büyük TM_ASP değerlerini kontrol edin");
  return {};
}

// Stops at the first bad letter, going through all lessons of a question before the next question.
// Booklet 1, lesson 1, position 4 is reported as booklet B, Matematik, question 5.
std::optional<QString> fenKeyFault(const FenExam& exam) {
  for (int b = 0; b < kFenBooklets; ++b)
    for (int q = 0; q < kFenQuestions; ++q)
      for (int l = 0; l < kFenLessons; ++l) {
        if (isKeyLetter(exam.keys[b][l].at(q))) continue;
        return QStringLiteral("Kitapçık: %1 Ders: %2, Soru No: %3")
            .arg(QChar(u'A' + b))
            .arg(fenLessonNames()[l])
            .arg(q + 1);
      }
  return std::nullopt;
}

// Maps lowest to 100 and highest to 700, then adds the extra points and clamps. A total of 50
// between 20 and 80 gives 100 + 1800 / 60 = 400, and 5 added points make it 405. The clamp comes
// last, so added points cannot lift a score above 700.
double fenMappedTotal(double total, double lowest, double highest, double addedPoints) {
  const double a = 600 * (total - lowest);
  const double d = highest - lowest;
  double v = (100 + a / d) + addedPoints;
  if (v > 700) v = 700;
  if (v < 100) v = 100;
  return v;
}

// The booklet indexes the keys directly and must be in range. Outcomes are filled only when a
// place for them is given, and answer texts only when asked for; neither choice affects the
// scores.
FenSheetScore scoreFenMarks(const FenExam& exam, int booklet,
                            const std::array<QStringView, kFenLessons>& marks, FenOutcomes* outcomes,
                            bool withAnswers) {
  FenSheetScore s;
  const auto& keys = exam.keys[booklet];
  for (int l = 0; l < kFenLessons; ++l) {
    // Through raw pointers: 150 marks a sheet, read on every sheet twice.
    const QString& key = keys[l];
    const QStringView m = marks[l];
    const qsizetype keyLength = key.size(), markLength = m.size();
    const QChar* kp = key.constData();
    const QChar* mp = m.constData();
    QChar* out = nullptr;
    if (withAnswers) {
      s.answers[l] = QString(kFenQuestions, u' ');
      out = s.answers[l].data();
    }
    std::uint8_t* outcome = outcomes ? (*outcomes)[l].data() : nullptr;
    for (int q = 0; q < kFenQuestions; ++q) {
      // Positions past the end of a key or of the marks read as blank, so short texts are never
      // overrun.
      const char16_t k = q < keyLength ? kp[q].unicode() : u' ';
      const QChar a = q < markLength ? mp[q] : QChar(u' ');
      std::uint8_t result = 0;
      QChar shown = u' ';
      // An X in the key counts as correct for everyone, even where the sheet is blank.
      if (k == u'X') {
        result = 1;
        shown = a;
      } else if (k == u' ') {
        // A cancelled question keeps its position: the mark in lower case.
        if (out) shown = lowerMark(a);
      } else if (a != u' ') {
        // A key letter that is neither right nor wrong is ruled out by the key check.
        switch (checkAnswer(QChar(k), a)) {
          case 1: result = 1; shown = a; break;
          case 2: result = 2; if (out) shown = lowerMark(a); break;
          default: break;
        }
      }
      s.correct[l] += result == 1;
      s.wrong[l] += result == 2;
      if (out) out[q] = shown;
      // Written for every question, zeros included, so an array used for an earlier sheet is fully
      // replaced.
      if (outcome) outcome[q] = result;
    }
    s.net[l] = net(s.correct[l], s.wrong[l], exam.divisor);
  }
  // Added in the order Fen, Matematik, Türkçe, Sosyal, Yabancı Dil.
  double nets = 0, counts = 0;
  // Floating-point sums depend on the order of adding, so another order could change the last
  // digits of a total and with them a tie.
  for (int l = 0; l < kFenLessons; ++l) {
    s.mf[l] = fenSbsTerm(l, exam.constants[l], FenSbsWeight::Mf, s.net[l]).value;
    s.tm[l] = fenSbsTerm(l, exam.constants[l], FenSbsWeight::Tm, s.net[l]).value;
    s.mfTotal += s.mf[l];
    s.tmTotal += s.tm[l];
    // A net of 15 out of 30 questions gives 50. A lesson with a count of 0 is passed over to avoid
    // the division.
    if (exam.counts[l] != 0) s.success[l] = 100 * (s.net[l] / exam.counts[l]);
    nets += s.net[l];
    counts += exam.counts[l];
  }
  s.top = fenMappedTotal(s.mfTotal, exam.mfLowest, exam.mfHighest, exam.addedPoints);
  s.topTm = fenMappedTotal(s.tmTotal, exam.tmLowest, exam.tmHighest, exam.addedPoints);
  // Taken from the sums, not from the lessons' percentages: nets of 15 out of 30 and 10 out of 10
  // give 25 / 40, or 62.5, where averaging 50 and 100 would give 75.
  if (counts != 0) s.topSuccess = 100 * (nets / counts);
  return s;
}

}  // namespace vemor
