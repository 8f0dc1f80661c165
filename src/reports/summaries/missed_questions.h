#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "reports/lists/other_lists.h"

namespace vemor {

struct AppState;
class Database;

// The question a typed text names: its leading number when that is a whole number from 1 to
// `last`; nothing otherwise ("5x" is 5; "5.5", "0", "" and anything above `last` are nothing).
std::optional<int> questionOfText(const QString& text, int last);

// The missed-question list a "Liste" of the panels asks for (the booklet, the lesson's or
// section's answer and key fields, the question and the subtitle), or nothing.
// "Liste" of Frame11 with TANI: the lesson of Combo7, booklet and question text.
std::optional<MissedQuestionRequest> taniMissedQuestion(const QString& lesson, const QString& booklet,
                                                    const QString& questionText);
// "Liste" of Frame11 with DBS and one question: the subtitle begins with the exam's title.
std::optional<MissedQuestionRequest> dbsMissedQuestion(const QString& examTitle, const QString& booklet,
                                                   const QString& questionText);
// "Liste" of Frame12: the section of Combo8.
std::optional<MissedQuestionRequest> ossMissedQuestion(const QString& section, const QString& booklet,
                                                   const QString& questionText);

// The questions a range text such as "11 - 20" names, cut to 1 to 120; first above last is
// an empty range.
struct QuestionRange {
  int first = 1;
  int last = 0;
};
QuestionRange questionRangeOfText(const QString& text);

// What the missed-question workbook wrote, or why it wrote nothing.
struct MissedSheetOutcome {
  bool ok = false;
  QString path;
  QString message;
};

// The DBS workbook of a question range ("Tarvok"): a block per question listing the students
// of every booklet who missed it, in GrupNo order; a new file in the folder Excel.
MissedSheetOutcome ExportMissedQuestionSheet(const AppState& state, Database& dbs, const QString& rangeText,
                                             const QDateTime& now);

}  // namespace vemor
