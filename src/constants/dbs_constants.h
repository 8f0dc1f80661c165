#pragma once

#include <QString>
#include <optional>

#include "constants/tani_constants.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

struct AppState;

// The boxes of the DBS constants window.
struct DbsForm {
  QString number;
  QString description;
  QString date;
  QString institution;
  QString divisor;
  QString lesson;       // "Ders Adı", up to 30 characters: Ders1 holds 1 to 10, Ders2 11 to 30
  QString count;
  QString coefficient;
  bool perQuestionPoints = false;
};

std::optional<Row> findDbsConstants(Database& dbs, const QString& examNo);
DbsForm dbsFormFromRow(const Row& row);

// Checks every box and writes the exam's row of dbs.mdb `sabit`, adding it when missing.
// *storedCount gets the question count as stored (the typed count, or 120, or 0).
SaveOutcome saveDbsConstants(Database& dbs, const DbsForm& form, QString* message,
                             QString* storedCount);
void setDbsSharedValues(AppState& state, const DbsForm& form, const QString& storedCount);

// "&Hesapla": the coefficient for a count, or nullopt when the count is not above 0.
std::optional<QString> dbsCoefficientFor(const QString& countText);

// The exam's 120 question rows of PuanTablo ("1" to "120" in booklet A), added only when
// the exam has no row there at all. Returns the number of rows added, or -1 on a failure
// (then nothing was added and *error says why).
int ensureDbsPointRows(Database& dbs, const QString& examNo, QString* error);

}  // namespace vemor
