#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

class Database;

// The earlier FEN/SBS exams of the detailed report card, in date order: each the exam number
// right-aligned in four characters, two blanks and the date (eight blanks without one); rows
// without a number and the current exam are left out, at most 50 entries. Empty when the
// register cannot be read.
QStringList earlierFenSbsExams(Database& mainDb, const QString& currentExamNo);

}  // namespace vemor
