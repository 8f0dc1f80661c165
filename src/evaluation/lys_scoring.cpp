/*
 * Turns the marks of an LYS sheet into right and wrong counts per subject, and a set of nets into
 * one bounded score. An LysKeys needs its type set first, because setCounts and setKeys both take
 * their subjects from it. lysKeyFault and scoreLysSheet then read the limits and keys those two
 * filled. lysScore stands apart from that path: it takes finished nets, so the counts have to be
 * made into nets in between.
 */
#include "evaluation/lys_scoring.h"

#include <cmath>

#include "data/table.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/topic_results.h"
#include "evaluation/scoring.h"

namespace vemor {
namespace {

// NaN equals nothing, itself included, so this mark can only be found with std::isnan.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

struct ScoreSet {
  double intercept;
  std::array<double, kLysNets> coefficient;  // NaN: the net does not enter the score
};

// Columns: MATN GEON FizN KimN BiyN TDEN CogN TarN Cog2N FelN, then the YGS Türkçe,
// Matematik, Sosyal and Fen nets.
const ScoreSet kSets[kLysScoreTypes] = {
    {97.898, {2.319, 1.965, 1.056, 0.599, 0.504, kNone, kNone, kNone, kNone, kNone, 1.373, 1.465, 0.504, 0.718}},
    {98.236, {1.513, 1.081, 1.529, 1.274, 1.266, kNone, kNone, kNone, kNone, kNone, 1.460, 1.068, 0.537, 1.228}},
    {98.238, {1.274, 0.804, 1.502, 1.542, 1.631, kNone, kNone, kNone, kNone, kNone, 1.482, 1.085, 0.744, 1.032}},
    {97.988, {1.996, 1.663, 1.422, 0.943, 0.515, kNone, kNone, kNone, kNone, kNone, 1.404, 1.327, 0.610, 0.815}},
    {98.035, {kNone, kNone, kNone, kNone, kNone, 1.012, 1.386, 1.361, 1.593, 1.810, 1.697, 0.942, 1.221, 0.448}},
    {97.460, {kNone, kNone, kNone, kNone, kNone, 1.662, 0.835, 1.341, 1.151, 1.189, 2.307, 0.549, 1.111, 0.442}},
    {98.643, {1.924, 1.079, kNone, kNone, kNone, 2.061, 0.847, kNone, kNone, kNone, 1.452, 1.199, 0.413, 0.358}},
    {98.514, {1.641, 0.864, kNone, kNone, kNone, 2.417, 0.994, kNone, kNone, kNone, 1.418, 1.037, 0.551, 0.351}},
    {98.270, {1.339, 0.703, kNone, kNone, kNone, 2.711, 1.188, kNone, kNone, kNone, 1.479, 0.721, 0.790, 0.343}},
};

// A mark string or key shorter than the question asked for reads as blanks past its end.
QChar at(QStringView s, int i) { return i < s.size() ? s.at(i) : QChar(u' '); }

}  // namespace

// The score indexes the names unchecked, so it must be an LysScoreType below kLysScoreTypes.
QString lysScoreSuffix(int score) {
  static const char* const names[kLysScoreTypes] = {"MF1", "MF2", "MF3", "MF4", "TS1",
                                                    "TS2", "TM1", "TM2", "TM3"};
  return QString::fromLatin1(names[score]);
}

// With a MATN of 40 and every other net 0, MF1 gives 97.898 + 2.319 × 40 = 190.658. With all nets
// 0 it gives 97.898, which is raised to 100.
double lysScore(int score, const LysNets& nets) {
  const ScoreSet& s = kSets[score];
  double sum = s.intercept;
  // One NaN term would make the whole sum NaN, and neither bound below would catch it.
  for (int n = 0; n < kLysNets; ++n)
    if (!std::isnan(s.coefficient[n])) sum += s.coefficient[n] * nets[n];
  if (sum > 500) sum = 500;
  if (sum < 100) sum = 100;
  return sum;
}

// With 50 questions examined, a count of 30.7 becomes 30 and one of 80 becomes 50; a missing or
// negative count becomes 0.
void LysKeys::setCounts(const std::array<std::optional<double>, kMaxLysSubjects>& counts) {
  const QList<LysSubject>& subjects = lysExam(type).subjects;
  for (int s = 0; s < subjects.size(); ++s) {
    const double c = counts[s].value_or(0);
    // The bound is applied while the value is still a double, so a huge count cannot overflow the
    // int.
    limit[s] = c <= 0 ? 0 : int(std::min<double>(std::floor(c), subjects[s].examined));
  }
}

void LysKeys::setKeys(const Row& keyRow) {
  const QList<LysSubject>& subjects = lysExam(type).subjects;
  for (int b = 0; b < 5; ++b)
    for (int s = 0; s < subjects.size(); ++s) {
      const LysSubject& subject = subjects[s];
      const QString key = keyRow.text(subject.keyStem + QChar(u'A' + b));
      // An empty key cancels every question of the subject; a key is kept as it was saved.
      stored[b][s] = key.isEmpty() ? QString(subject.block, u' ') : key.left(subject.block);
      // The padding lets the key be read at every question examined: with 30 examined, a key of 25
      // letters leaves questions 26 to 30 blank, which is cancelled.
      keys[b][s] = stored[b][s].leftJustified(subject.examined, u' ', true);
    }
}

std::optional<QString> lysKeyFault(const LysKeys& k) {
  const QList<LysSubject>& subjects = lysExam(k.type).subjects;
  int widest = 0;
  for (const LysSubject& s : subjects) widest = std::max(widest, s.examined);
  for (int b = 0; b < 5; ++b)
    for (int q = 0; q < widest; ++q)
      for (int s = 0; s < subjects.size(); ++s) {
        // The loop runs to the widest subject, and this limit ends the shorter ones. One limit
        // serves all five booklets.
        if (q >= k.limit[s]) continue;
        if (isKeyLetter(at(k.keys[b][s], q))) continue;
        return QStringLiteral("Kitapçık: %1 Ders: %2, Soru No: %3")
            .arg(QChar(u'A' + b))
            .arg(subjects[s].name)
            .arg(q + 1);
      }
  return std::nullopt;
}

std::array<LysSubjectResult, kMaxLysSubjects> scoreLysSheet(
    const LysKeys& k, int booklet, const std::array<QStringView, kMaxLysSubjects>& marks) {
  std::array<LysSubjectResult, kMaxLysSubjects> out;
  const QList<LysSubject>& subjects = lysExam(k.type).subjects;
  for (int s = 0; s < subjects.size(); ++s) {
    const QString& key = k.keys[booklet][s];
    LysSubjectResult& r = out[s];
    const int examined = subjects[s].examined;
    r.marks.reserve(examined);
    // Runs over the questions examined, not the count, so that character q of the marks is always
    // question q + 1.
    for (int q = 0; q < examined; ++q) {
      const QChar a = at(marks[s], q);
      if (q >= k.limit[s]) {
        // Beyond the count only a cancelled question shows its mark; every other position
        // keeps its place with a blank.
        r.marks += at(key, q) == u' ' ? a.toLower() : QChar(u' ');
        continue;
      }
      switch (scoreQuestion(key, marks[s], q)) {
        case QuestionResult::Correct: ++r.correct; r.marks += a; break;
        case QuestionResult::Wrong: ++r.wrong; r.marks += a.toLower(); break;
        case QuestionResult::Cancelled: r.marks += a.toLower(); break;
        // A bad letter does not reach here: the key check comes before the first sheet.
        case QuestionResult::Blank:
        case QuestionResult::BadKey: r.marks += u' '; break;
      }
    }
  }
  return out;
}


}  // namespace vemor
