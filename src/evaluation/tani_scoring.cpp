/*
 * Scores the answers of a TANI sheet against its booklet's keys and builds the results row from
 * the tallies. A TaniExam holds the shared input: question counts, keys, weights and the topic
 * map, which setTopicMap() must fill before topics can be counted. taniKeyFault() searches the
 * keys for a bad letter; scoreTaniSheet() stops at one and sets badKey. Its TaniSheetScore feeds
 * taniResultRow(), which adds nets, scores and totals, and countTaniTopics(), either at once or in
 * a later call.
 */
#include "evaluation/tani_scoring.h"

#include <algorithm>
#include <cmath>

#include "base/messages.h"
#include "base/turkish.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/topic_results.h"
#include "evaluation/scoring.h"

namespace vemor {
namespace {

// Lessons in the order the keys are checked: Fen, Mat, Tür, Sos, Din, Yab.
constexpr std::array<int, kTaniLessons> kCheckOrder = {3, 1, 0, 4, 2, 5};

bool isTurkishLower(QChar c) {
  if (c >= u'a' && c <= u'z') return true;
  switch (c.unicode()) {
    case 0x00E7: case 0x011F: case 0x0131: case 0x00F6: case 0x015F: case 0x00FC: return true;
    default: return false;
  }
}

bool lessonAbsent(const QString& answers) { return answers.left(3).trimmed() == kTaniAbsentLesson; }

}  // namespace

// Makes codes that differ only in case equal, for use as lookup keys. Characters other than the
// listed lower-case letters stay as they are.
QString taniFoldKey(const QString& text) {
  QString out(text);
  for (QChar& c : out)
    if (isTurkishLower(c)) c = upperTrChar(c);
  return out;
}

// With the full number of lessons each one is scored; otherwise a box text must equal the lesson's
// name exactly, and with no boxes nothing is scored.
bool TaniExam::scored(int lesson) const {
  if (lessonCount == kTaniLessons) return true;
  for (const QString& box : lessonBoxes)
    if (box == taniLessons()[lesson].name) return true;
  return false;
}

int TaniExam::questionsOf(int lesson) const {
  const auto& c = questionCount[lesson];
  // NaN needs its own test because NaN < 1 is false and converting it to int is undefined. A count
  // of 3.7 gives 3 questions.
  if (!c || std::isnan(*c) || *c < 1) return 0;
  return static_cast<int>(std::min<double>(std::floor(*c), kTaniMaxQuestions));
}

double TaniExam::questionTotal() const {
  double t = 0;
  for (int l : kTaniSumOrder) t += questionCount[l].value_or(0);
  return t;
}

int TaniExam::topicId(const QString& code) {
  const QString key = taniFoldKey(code);
  auto it = topicIds_.constFind(key);
  if (it != topicIds_.cend()) return *it;
  // The id is the code's index in topicCodes, so it is taken before the append. With "ab1" then
  // "AB1" both get one id and the first spelling stays.
  const int id = topicCodes.size();
  topicCodes << code;
  topicIds_.insert(key, id);
  return id;
}

// Starts over, so ids handed out before are no longer valid. A blank code, or a question past the
// end of codes, falls under the lesson's letter.
void TaniExam::setTopicMap(
    const std::vector<std::array<std::array<QString, kTaniBooklets>, kTaniLessons>>& codes) {
  topicCodes.clear();
  topicIds_.clear();
  topicOf.assign(kTaniMaxQuestions, {});
  for (int q = 0; q < kTaniMaxQuestions; ++q)
    for (int l = 0; l < kTaniLessons; ++l)
      for (int b = 0; b < kTaniBooklets; ++b) {
        const QString code = q < int(codes.size()) ? codes[q][l][b] : QString();
        topicOf[q][l][b] = topicId(code.trimmed().isEmpty() ? taniLessons()[l].letter : code);
      }
}

std::optional<QString> taniKeyFault(const TaniExam& exam) {
  for (int b = 0; b < kTaniBooklets; ++b)
    for (int l : kCheckOrder) {
      if (!exam.scored(l)) continue;
      const QString& key = exam.keys[l][b];
      // Stops at the shorter of question count and key, so missing key letters are not reported
      // here.
      for (int i = 0; i < exam.questionsOf(l) && i < key.size(); ++i) {
        const QChar k = key.at(i);
        if (!isKeyLetter(k))
          return QStringLiteral("Kitapçık: %1 Ders: %2, Soru No: %3")
              .arg(QChar(u'A' + b))
              .arg(taniLessons()[l].name)
              .arg(i + 1);
      }
    }
  return std::nullopt;
}

QString taniKeyFaultMessage(const QString& place) {
  return keyFaultMessage(place);
}

TaniSheetScore scoreTaniSheet(const TaniExam& exam, const TaniSheet& sheet,
                              TopicResults* topics) {
  TaniSheetScore s;
  const QChar letter = sheet.booklet.isEmpty() ? QChar(u'A') : sheet.booklet.at(0);
  // Booklet C gives index 2; a letter outside A to D is scored as booklet A, like an empty one.
  const int b = letter >= u'A' && letter <= u'D' ? letter.unicode() - u'A' : 0;
  s.booklet = b;
  for (int l = 0; l < kTaniLessons; ++l) s.key[l] = exam.keys[l][b];

  for (int l = 0; l < kTaniLessons && !s.badKey; ++l) {
    const int n = exam.questionsOf(l);
    const QString& answers = sheet.answers[l];
    const bool absent = lessonAbsent(answers);
    for (int i = 0; i < n; ++i) {
      const QuestionResult r = scoreQuestion(s.key[l], answers, i, absent);
      if (r == QuestionResult::BadKey) {
        s.badKey = true;
        break;
      }
      if (r == QuestionResult::Correct) ++s.correct[l];
      if (r == QuestionResult::Wrong) ++s.wrong[l];
      s.outcome[l][i] = static_cast<unsigned char>(r);
      // Covers only questions with a recorded outcome: a bad key at i = 5 leaves 5 here, and
      // countTaniTopics() reads no further.
      s.scoredQuestions[l] = i + 1;
    }
  }
  if (topics) countTaniTopics(exam, s, *topics);
  return s;
}

void countTaniTopics(const TaniExam& exam, const TaniSheetScore& score, TopicResults& topics) {
  if (exam.topicOf.empty()) return;
  for (int l = 0; l < kTaniLessons; ++l) {
    if (!exam.scored(l)) continue;
    for (int i = 0; i < score.scoredQuestions[l]; ++i) {
      const auto r = static_cast<QuestionResult>(score.outcome[l][i]);
      topics.count(exam.topicOf[i][l][score.booklet], r == QuestionResult::Correct,
                   r == QuestionResult::Wrong);
    }
  }
}

int taniGenderCode(const QString& mark) {
  const QString m = mark.trimmed();
  if (m == u"1" || m == u"K" || m == u"A") return 1;
  if (m == u"2" || m == u"E" || m == u"B") return 2;
  return 0;
}

TaniResultRow taniResultRow(const TaniExam& exam, const TaniSheet& sheet,
                            const TaniSheetScore& score, const QString& name,
                            const QString& groupName,
                            const std::array<TaniLessonResult, kTaniLessons>* stored) {
  TaniResultRow r;
  r.examNo = exam.examNo;
  r.name = name;
  r.group = sheet.group;
  r.studentNo = sheet.studentNo;
  r.identityNo = sheet.identityNo;
  r.booklet = sheet.booklet;
  r.institution = sheet.institution;
  r.groupName = groupName;
  r.gender = taniGenderCode(sheet.gender);

  for (int l = 0; l < kTaniLessons; ++l) {
    TaniLessonResult& out = r.lessons[l];
    if (sheet.answers[l] != kTaniAbsentLesson) {
      const double n = net(score.correct[l], score.wrong[l], exam.divisor);
      const double count = exam.questionCount[l].value_or(0);
      out.answers = sheet.answers[l];
      out.key = score.key[l];
      out.correct = score.correct[l];
      out.wrong = score.wrong[l];
      out.net = n;
      out.score = exam.weight[l].value_or(0) * n;
      // No questions: nothing was reached, so nothing succeeded.
      out.percent = count != 0 ? (n / count) * 100 : 0.0;
    } else if (stored && !(*stored)[l].answers.isEmpty()) {
      // Keeps the earlier result whole, key and counts included, so a lesson absent from this
      // sheet does not wipe it out.
      out = (*stored)[l];
    } else {
      out.answers = QStringLiteral(" ");
      out.key = QStringLiteral(" ");
      out.percent = out.correct = out.wrong = out.score = out.net = 0.0;
    }
  }

  auto scoreOf = [&](int l) { return r.lessons[l].score.value_or(0); };
  for (int l : kTaniSumOrder) r.scoreSum += scoreOf(l);
  double w = 0;
  // The weights stand in lesson index order and add up to 18, so the total is a weighted mean
  // scaled to 700: a score of 50 in every lesson gives w = 900, then 50, then 350.
  const std::array<double, kTaniLessons> weights = {4, 4, 2, 4, 2, 2};
  for (int l = 0; l < kTaniLessons; ++l) w += weights[l] * scoreOf(l);
  r.weightedTotal = ((w / 18) / 100) * 700;
  r.questionTotal = exam.questionTotal();
  for (int l : kTaniSumOrder) r.netSum += r.lessons[l].net.value_or(0);
  // Guards the division; a net sum of 60 over 120 questions gives 50.
  r.percentTotal = r.questionTotal != 0 ? (r.netSum / r.questionTotal) * 100 : 0;
  return r;
}

}  // namespace vemor
