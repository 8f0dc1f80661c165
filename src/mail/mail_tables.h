#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "data/database.h"

namespace vemor {

struct AppState;

// The e-mail window's own connections to vemor.mdb and veli.mdb and the current exam's
// results table on the first.
struct MailTables {
  std::unique_ptr<Database> mainDb;
  std::unique_ptr<Database> parentsDb;
  QString resultsTable;  // "fen" + the current exam number
  int resultCount = 0;
};

// Opens both databases for the current FEN/SBS exam; nothing when a database, the results
// table, sabit1 or Veli is missing.
std::optional<MailTables> openMailTables(const AppState& state);

// An exam of the register offered for the chart.
struct RegisterExam {
  QString examNo;
  QString entryText;  // the number right-justified to four, two blanks, the date (or eight blanks)
};

// The other exams of sabit1 by date, without the current one and those without a number.
QList<RegisterExam> otherExamsByDate(Database& mainDb, const QString& currentExamNo, int atMost);

// A student of the results table as the picker lists him.
struct ResultStudent {
  QString studentNo;
  QString name;
};

// The results table's students by number.
QList<ResultStudent> resultStudents(Database& mainDb, const QString& resultsTable);

}  // namespace vemor
