#pragma once

#include <QString>
#include <QStringList>

#include "base/exam_type.h"

namespace vemor {

struct AppState;

// The all-exams table of a type and where its exams come from.
struct AllExamsSource {
  bool dbs = false;            // dbs.mdb (else vemor.mdb)
  QString registerTable;       // the exam register, read by its index TARIH
  QString resultsPrefix;       // results table of one exam: prefix + exam number
  QString table;               // the all-exams table
  bool dropAndCreate = false;  // made anew (FEN/SBS, DBS) rather than emptied (ÖSS, YGS)
  bool examNoFromRegister = false;  // S_No is the register's number (DBS), not a results field
  QStringList fields;          // written in this order, from the results field of that name
};

// ÖSS, FEN/SBS, YGS and DBS; nothing for TANI and LYS.
const AllExamsSource* allExamsSource(ExamType type);

struct AllExamsOutcome {
  bool ok = false;
  int exams = 0;  // exams merged
  int rows = 0;
  QString message;  // the failure, naming the table and the reason
};

// Merges every exam of the type's register, in TARIH order, into its all-exams table, each
// exam's rows in stored order, in one transaction: an exam without a results table is left
// out; the table is made from the type's results layout when missing. A failure leaves the
// previous rows.
AllExamsOutcome mergeAllExams(AppState& state, ExamType type);

// The status line after a merge.
QString allExamsStatus(const AllExamsOutcome& outcome);

}  // namespace vemor
