#pragma once

#include <QString>
#include <functional>

#include "data/database.h"
#include "data/table.h"

namespace vemor {

enum class SaveOutcome { Saved, Refused, Failed };

// Writes the exam's row of a constants table: the row found by `S_NO`, or a new one when the
// exam has none yet. `fill` sets the fields. Failed leaves the table as it was and puts the
// Turkish reason in *message.
SaveOutcome storeConstantsRow(Database& db, const QString& table, const QString& examNo,
                              const std::function<void(Row&)>& fill, QString* message);

}  // namespace vemor
