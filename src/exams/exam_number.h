#pragma once

#include <QString>

namespace vemor {

struct AppState;

// What the exam-number panel's "Tamam" makes of its text.
struct ExamNoChoice {
  enum Kind { Empty, Refused, Accepted };
  Kind kind = Empty;
  QString number;  // the accepted number
};

// `picked` is the exam number of the list entry the text stands for, or null when the text
// was typed: a picked entry gives its row's number, a typed text is trimmed; either must be
// 1 to 4 digits.
ExamNoChoice readExamNoChoice(const QString& text, const QString* picked);

// Makes the number current for the checked type; a DBS number also gets its topic map and
// the group index of its results table.
void storeExamNo(AppState& state, const QString& number);
// Runs the loader of the checked type for its current number.
void loadChosenExam(AppState& state);

// The two-exam DBS list's second exam, from the combo's text whether an entry was chosen,
// pasted or typed: the number is its first four characters after leading blanks (an entry's
// number column), without blanks; the lesson names go to the preview's header.
void chooseSecondDbsExam(AppState& state, const QString& text);

}  // namespace vemor
