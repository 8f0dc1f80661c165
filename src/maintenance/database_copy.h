#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "data/database.h"

namespace vemor {

// How a copy goes through SQLite's backup API: pages per step, and a call after each step
// (tests hold or watch a copy there).
struct CopyHooks {
  int pagesPerStep = 4096;
  std::function<void(const QString& target, int remaining, int total)> afterStep;
};

// Writes the database open on `source` into `target` as one self-contained file: through the
// backup API into a temporary file beside it, checked with quick_check, and only then renamed
// over the old target. A failure (or a killed copy) leaves the old target and the source as
// they were; false with the Turkish reason.
bool copyDatabaseTo(Database& source, const QString& target, const CopyHooks& hooks,
                    QString* error);

// Removes what a cut-off copy to `target` left beside it: the temporary file, which is never
// read as a copy, and its companions.
void removeCutOffCopy(const QString& target);

// Opens a database file read-only and checks it: a whole SQLite file (quick_check, not cut
// short) holding every table of `requiredTables`. False with the Turkish reason.
bool checkDatabaseFile(const QString& path, const QStringList& requiredTables, QString* error);

// Replaces the live database open on `live` by the database file `source` through the backup
// API, whole or not at all, once the source has passed checkDatabaseFile.
bool restoreDatabaseFrom(const QString& source, Database& live, const QStringList& requiredTables,
                         const CopyHooks& hooks, QString* error);

// Compacts a database in place on the program's connection (the Turkish order of its indexes
// comes from TRNOCASE) and folds its WAL back into the file. A failure leaves it whole.
bool compactDatabase(Database& db, QString* error);

}  // namespace vemor
