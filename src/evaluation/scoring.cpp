/*
 * Scores single questions and keeps no state between calls. scoreQuestion settles absent lessons,
 * X keys and blanks itself, and passes only a real mark to checkAnswer, whose 1, 2 or 0 becomes
 * the result. net works later, on the counts.
 */
#include "evaluation/scoring.h"

#include <cmath>

#include "base/messages.h"
#include "base/numbers.h"
#include "base/turkish.h"

namespace vemor {
int checkAnswer(QChar keyLetter, QChar mark) {
  // The options of each key letter as bits of A..E (asked for every question of every sheet).
  static constexpr unsigned char kMarks[21] = {1, 2, 4, 8, 16, 3, 5, 9, 17, 6, 10, 18, 12, 20, 24};
  const int code = static_cast<int>(keyLetter.unicode()) - 65;
  if (code < 0 || code > 20) return 0;
  const char16_t m = mark.unicode();
  // Key H is code 7, mask 9 (bits 0 and 3): A and D give 1, B gives 2. Testing the range first
  // keeps the shift within 0 to 4.
  return m >= u'A' && m <= u'E' && (kMarks[code] >> (m - u'A')) & 1 ? 1 : 2;
}

int bookletIndex(QStringView booklet, int booklets) {
  if (booklet.isEmpty() || booklet == u" ") return 0;
  if (booklet.size() != 1) return -1;
  const int i = upperCaseKey(booklet.at(0)).unicode() - u'A';
  return i >= 0 && i < booklets ? i : -1;
}

double net(double correct, double wrong, int divisor) {
  if (divisor == 0) return correct < 0 ? 0 : correct;
  // 10 correct and 5 wrong with divisor 4 give 8.75; 1 and 8 give -1, returned as 0.
  const double n = correct - wrong / static_cast<double>(divisor);
  return n < 0 ? 0 : n;
}

QString keyFaultMessage(const QString& place) {
  QString m = QStringLiteral("Cevap anahtarında hatalı giriş.") + kLineBreak +
              QStringLiteral("Lütfen cevap anahtarlarını kontrol edin. Tekrar değerlendirin.");
  if (!place.isEmpty()) m += kLineBreak + place;
  return m;
}

// A dy of 0.5 rounds to 0, so net then ignores wrong answers.
int wrongPerRightDivisor(double dy) { return static_cast<int>(roundHalfEven(dy)); }

QuestionResult scoreQuestion(QStringView key, QStringView answers, int i, bool lessonAbsent) {
  // An absent TANI lesson counts nothing, not even its X questions.
  if (lessonAbsent) return QuestionResult::Blank;
  // Positions past the key's end read as blank and are cancelled.
  const QChar k = i < key.size() ? key.at(i) : QChar(u' ');
  if (k == u'X') return QuestionResult::Correct;
  if (k == u' ') return QuestionResult::Cancelled;
  const QChar a = i < answers.size() ? answers.at(i) : QChar(u' ');
  if (a == u' ') return QuestionResult::Blank;
  switch (checkAnswer(k, a)) {
    case 1: return QuestionResult::Correct;
    case 2: return QuestionResult::Wrong;
    // Reached only with a mark present: a bad key letter under a blank answer stays Blank.
    default: return QuestionResult::BadKey;
  }
}

}  // namespace vemor
