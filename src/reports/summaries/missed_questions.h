#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vemor {

struct AppState;
class Database;

// Which results table a missed-question list reads (the preview's MissedQuestionExamKind;
// TANI has a preview of its own).
enum class MissedExamKind { FenSbs = 0, Oss = 1, Dbs = 2, Tani = 3 };

// One "Liste" of a missed-question panel, ready for its preview: the booklet and the lesson's
// or section's answer and key fields of the results table, the question and the subtitle.
struct MissedQuestionAsk {
  MissedExamKind kind = MissedExamKind::Dbs;
  QString subtitle;      // ReportSubtitle, printed before ". soruyu yapamayan öğrenci listesi"
  QString booklet;
  QString bookletField;
  QString answerField;
  QString keyField;
  int question = 0;      // 1-based
};

// The question a typed text names: its leading number when that is a whole number from 1 to
// `last`; nothing otherwise ("5x" is 5; "5.5", "0", "" and anything above `last` are nothing).
std::optional<int> questionOfText(const QString& text, int last);

// "Liste" of Frame11 with TANI: the lesson of Combo7, booklet and question text.
std::optional<MissedQuestionAsk> taniMissedQuestion(const QString& lesson, const QString& booklet,
                                                    const QString& questionText);
// "Liste" of Frame11 with DBS and one question: the subtitle begins with the exam's title.
std::optional<MissedQuestionAsk> dbsMissedQuestion(const QString& examTitle, const QString& booklet,
                                                   const QString& questionText);
// "Liste" of Frame12: the section of Combo8.
std::optional<MissedQuestionAsk> ossMissedQuestion(const QString& section, const QString& booklet,
                                                   const QString& questionText);

// Whether a student missed question q (1-based) under the evaluation's per-question rule:
// a wrong mark or a blank; an "X" or cancelled question misses nobody. Compared in capitals.
bool missedQuestion(const QString& key, const QString& marks, int question);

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
