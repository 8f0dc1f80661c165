#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

#include "base/exam_type.h"

namespace vemor {

struct AppState;
class Database;

// The seven counts of a frequency row: options A to E, blank, invalid ("*").
enum MarkSlot { kSlotA, kSlotB, kSlotC, kSlotD, kSlotE, kSlotBlank, kSlotInvalid, kMarkSlots };
// The count a mark raises, either case; -1 for a mark that counts nowhere.
int markSlot(QChar mark);
// The count fields and their percentage fields, in MarkSlot order.
const QStringList& countFields();
const QStringList& percentFields();

// One lesson of an analysis: its row label and where its marks and key stand.
struct AnalysisLesson {
  QString label;        // SozelSayisal of its rows
  QString answerField;  // the student's marks in the results row
  QString keyField;     // the key text in the results row; empty: the run's booklet keys
  int offset = 0;       // characters before question 1 in the answer and key texts
  int count = 0;        // questions
};

// What one frequency row stands for, and so whose students divide its counts.
enum class RowsPer {
  Booklet,          // a row per booklet and question: the booklet's students
  GroupAndBooklet,  // per group, booklet and question: the group's students of that booklet
  Group,            // across booklets, per group: every student of the group
  All,              // across booklets: every student
};

// One frequency table that an analysis writes.
struct FrequencyPlan {
  QString table;
  RowsPer rowsPer = RowsPer::Booklet;
  // A count nobody raised: empty (with an empty percentage) or 0.
  bool emptyCountIsZero = false;
  // Across booklets (RowsPer Group or All): the rows are booklet A's questions, made before
  // counting; a booklet-X student counts on the row whose number in X is his question, and
  // only booklet-A students give the key letter.
  bool acrossBooklets() const { return rowsPer == RowsPer::Group || rowsPer == RowsPer::All; }
};

// A whole analysis: the lessons, the tables, and how students are read and counted.
struct AnalysisDescription {
  QString resultsTable;
  QString bookletField;
  QString groupField;       // read when a plan has groups
  QStringList orderBy;      // the order the students are read in; empty: stored order
  QList<AnalysisLesson> lessons;
  QList<FrequencyPlan> plans;
  QHash<QString, QString> bookletKeys;  // booklet letter -> key, for lessons without a key field
  // Booklet letter -> the key of each lesson in lesson order, where each lesson has its own
  // (lessons without a key field); a booklet missing here takes bookletKeys.
  QHash<QString, QStringList> bookletLessonKeys;
  // Booklet letters B to E -> per booklet-A question (0-based) its number in that booklet.
  QHash<QString, QVector<int>> bookletNumbers;
  bool blankBookletCountsNothing = false;  // a blank booklet only counts for his denominators
  bool absentLessonCountsNothing = false;  // marks and key of one blank each: a lesson not on the sheet
  bool optionE = true;  // false: the sheets have no option E; its mark counts nowhere, E stays empty
  bool quiet = false;   // neither progress nor yielding to the event loop while reading
  QString percentStatus;                   // the status line while the percentages are made
  QString examTypeName;                    // the register's SinavTuru
  QString examNo;
};

// The status line while the percentages are made.
inline const QString kPercentStatus = QStringLiteral("Yüzdeler hesaplanıyor...");

// The failures of a run; the previous analysis stays in every case.
struct AnalysisFailure {
  QString message;
};

// Reads the students, counts them in memory, and in one transaction replaces the rows of
// every plan's table (the across-booklet ones dropped and made again) and their register
// entries. Progress and the event loop are served once per student.
std::optional<AnalysisFailure> runFrequencyAnalysis(AppState& state, Database& db,
                                                     const AnalysisDescription& desc);

// The steps every analysis command takes around its description. Each says why it stops.
// The current exam number of `type`; empty after "Sınav no girilmedi".
QString examNoToAnalyse(AppState& state, ExamType type);
// The results table `prefix` + number in `db`; none after "Bu sınav değerlendirilmemiş".
std::optional<QString> resultsTableToAnalyse(AppState& state, Database* db, const QString& prefix,
                                             const QString& examNo);
// Runs the description, hides the percent display and shows a failure; true when stored.
bool runAndReport(AppState& state, Database& db, const AnalysisDescription& desc);

// A booklet letter as the analyses compare it: upper-cased (a to z only).
QString upperBooklet(const QString& booklet);

}  // namespace vemor
