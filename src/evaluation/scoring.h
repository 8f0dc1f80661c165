#pragma once

#include <QString>
#include <QStringView>

namespace vemor {

// One mark against one key letter: 1 correct, 2 wrong, 0 the key letter is no key letter
// (only capitals A to U pass). The key letters A to O stand for the options "A".."E", then the
// pairs AB, AC, AD, AE, BC, BD, BE, CD, CE, DE for F..O; P to U have none and are always wrong.
int checkAnswer(QChar keyLetter, QChar mark);
inline int checkAnswer(const QString& key, const QString& mark) {
  return checkAnswer(key.isEmpty() ? QChar() : key.at(0), mark.isEmpty() ? QChar() : mark.at(0));
}

// QChar::toLower, with the letters of plain ASCII (nearly every mark) lowered without its table.
inline QChar lowerMark(QChar m) {
  const char16_t c = m.unicode();
  if (c < 0x80) return QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
  return m.toLower();
}

// The booklet a sheet is scored with: 0 for "A" (and for none, a blank) up to booklets - 1,
// the letter upper-cased as keys are; -1 for any other mark, which is scored as A.
int bookletIndex(QStringView booklet, int booklets);

// Correct minus wrong divided by the divisor (the correct count when it is 0), never below 0.
double net(double correct, double wrong, int wrongPerRightDivisor);

// The message of a key letter the answer check rejects; `place` ("Kitapçık: A Soru No: 5")
// becomes its third line when given.
QString keyFaultMessage(const QString& place = {});

// The divisor an exam's dy gives: rounded to the nearest integer, halves to even.
int wrongPerRightDivisor(double dy);

// What one question of a sheet gives under the program's per-question rule.
enum class QuestionResult { Correct, Wrong, Cancelled, Blank, BadKey };
// `i` is 0-based; `lessonAbsent` for a TANI lesson that is not on the sheet ("---"), which
// counts nothing.
QuestionResult scoreQuestion(QStringView key, QStringView answers, int i,
                             bool lessonAbsent = false);
inline QuestionResult scoreQuestion(const QString& key, const QString& answers, int i,
                                    bool lessonAbsent = false) {
  return scoreQuestion(QStringView(key), QStringView(answers), i, lessonAbsent);
}

}  // namespace vemor
