#pragma once

#include <QString>
#include <optional>

#include "base/exam_type.h"
#include "data/table.h"

namespace vemor {

struct AppState;

// An exam's row by an equality seek on the index S_NO of a table; a table without rows, or
// one that is not there, gives none.
std::optional<Row> findExamRow(Database* db, const QString& table, const QString& examNo);
// The exam's row in its type's constants table (its register).
std::optional<Row> examConstantsRow(const AppState& state, ExamType type, const QString& examNo);

// A field that holds Null or a text of length zero; a number, 0 included, is never empty.
inline bool isEmptyField(const Row& row, const QString& field) {
  return !row.has(field) || row.isEmpty(field);
}
// A date field as the short Turkish date text; other values as their text.
QString fieldAsText(const Row& row, const QString& field);

}  // namespace vemor
