#pragma once

#include <QString>

namespace vemor {

class Database;

enum class KeyAssignment { NotABooklet, Stored, Failed };

// Stores the answers of a key sheet as the key of its booklet ("A" to "F"; F in sozel_a1) for
// the exam in Cevap of dbs.mdb, keeping the other booklets' keys, and copies the keys of A to
// E into the first row of GeciciCevap, in one transaction. A booklet other than the six
// letters stores nothing (NotABooklet, no message); a failure (a bad exam number, answers
// longer than the key field, a database error) stores nothing and gives a message in *error.
KeyAssignment assignSheetAsAnswerKey(Database& dbs, const QString& examNo, const QString& booklet,
                                     const QString& answers, QString* error = nullptr);

// Removes line 1 of the data file. The removal is built in memory: dbsmemo is refilled with the
// lines that stay, the file as it was is copied to yedek.dat in `programFolder` (an old copy
// is replaced only once the new one exists) and the remaining lines are written back through
// a temporary file, each ended by CR LF. Any failure leaves the data file (and, before the copy,
// yedek.dat) as they were and gives a message in *error.
bool removeKeySheetLine(Database& dbs, const QString& dataFile, const QString& programFolder,
                        QString* error = nullptr);

inline const QString kBackupFileName = QStringLiteral("yedek.dat");

}  // namespace vemor
