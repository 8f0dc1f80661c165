/*
 * Finds an exam's row by its number and turns its fields into text. A database that is not open, a
 * missing table and an empty one all end in std::nullopt, so callers have one case to handle.
 */
#include "exams/exam_record.h"

#include <QDate>
#include <QDateTime>

#include "base/app_state.h"
#include "base/turkish.h"
#include "exams/exam_types.h"

namespace vemor {

std::optional<Row> findExamRow(Database* db, const QString& table, const QString& examNo) {
  if (!db) return std::nullopt;
  const Table t(*db, table);
  if (!t.isOpen() || t.count() == 0) return std::nullopt;
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

std::optional<Row> examConstantsRow(const AppState& state, ExamType type, const QString& examNo) {
  return findExamRow(examDatabase(state, type), examTypeInfo(type).constantsTable, examNo);
}

QString fieldAsText(const Row& row, const QString& field) {
  const QVariant v = row.value(field);
  if (v.isNull() || !v.isValid()) return {};
  // Caught before toString, which would write a date in ISO form.
  if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
    return turkishDateText(v);
  return v.toString();
}

}  // namespace vemor
