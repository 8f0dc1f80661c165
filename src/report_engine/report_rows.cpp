/*
 * Holds report rows in memory under shared column names, and reads them from a database table
 * through a filter. A filter is a tree: leaves compare one field with a value, rules call a
 * function, and and/or nodes join whole filters. Reading a table wraps each of its rows as a
 * candidate so that the filter can find fields by name, then adds the ones that match in index
 * order.
 */
#include "report_engine/report_rows.h"

#include <QDate>
#include <QDateTime>

#include "base/turkish.h"
#include "data/database.h"
#include "data/table.h"

namespace vemor {

RowColumns::RowColumns(const QStringList& names) : names_(names) {
  for (int i = 0; i < names.size(); ++i) folded_.insert(names[i].toCaseFolded(), i);
}

int RowColumns::indexOf(const QString& name) const { return folded_.value(name.toCaseFolded(), -1); }

QVariant ReportRow::value(const QString& field) const {
  if (!columns_) return {};
  const int i = columns_->indexOf(field);
  return i < 0 ? QVariant() : values_.value(i);
}

RowSet::RowSet(const QStringList& columns) : columns_(std::make_shared<RowColumns>(columns)) {}

void RowSet::add(QVector<QVariant> values) {
  // Short rows are padded with invalid values and long ones cut, so each row added has one value
  // per column.
  values.resize(columns_->count());
  rows_.append(ReportRow(columns_, std::move(values)));
}

namespace {

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
    case QMetaType::ULongLong: case QMetaType::Double: case QMetaType::Float:
    case QMetaType::Short: case QMetaType::UShort:
      return true;
    default:
      return false;
  }
}

// <0, 0, >0; numbers by value when both sides are numbers, texts the Turkish way.
int compareValues(const QVariant& a, const QVariant& b) {
  if (isNumber(a) && isNumber(b)) {
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  // When just one side is a number, the other is read as one if it can be: 10 against the text "9"
  // compares as numbers and is greater. "1,5" does not parse with its comma, so that pair compares
  // as text, as two texts always do, even "10" and "9".
  if (isNumber(a) || isNumber(b)) {
    bool ok1 = false, ok2 = false;
    const double x = a.toString().trimmed().toDouble(&ok1), y = b.toString().trimmed().toDouble(&ok2);
    if (ok1 && ok2) return x < y ? -1 : (x > y ? 1 : 0);
  }
  return compareTr(a.toString(), b.toString());
}

}  // namespace

RowFilter RowFilter::where(const QString& field, Op op, const QVariant& value) {
  RowFilter f;
  f.kind_ = Kind::Leaf;
  f.field_ = field;
  f.op_ = op;
  f.value_ = value;
  return f;
}

RowFilter RowFilter::rule(std::function<bool(const ReportRow&)> keeps) {
  RowFilter f;
  f.kind_ = Kind::Rule;
  f.rule_ = std::move(keeps);
  return f;
}

RowFilter RowFilter::operator&&(const RowFilter& other) const {
  // An empty filter adds no condition, so conditions can be gathered onto a default filter one by
  // one. With || that start would swallow the rest, so an or-chain has to begin with a real
  // condition.
  if (isEmpty()) return other;
  if (other.isEmpty()) return *this;
  RowFilter f;
  f.kind_ = Kind::And;
  f.parts_ = {*this, other};
  return f;
}

RowFilter RowFilter::operator||(const RowFilter& other) const {
  // Either side letting every row through lets every row through.
  if (isEmpty() || other.isEmpty()) return RowFilter();
  RowFilter f;
  f.kind_ = Kind::Or;
  f.parts_ = {*this, other};
  return f;
}

bool RowFilter::matches(const ReportRow& row) const {
  switch (kind_) {
    case Kind::All:
      return true;
    case Kind::And:
      for (const RowFilter& p : parts_)
        if (!p.matches(row)) return false;
      return true;
    case Kind::Or:
      for (const RowFilter& p : parts_)
        if (p.matches(row)) return true;
      return false;
    case Kind::Rule:
      // A rule without a function keeps every row, though isEmpty() is false for it.
      return !rule_ || rule_(row);
    case Kind::Leaf:
      break;
  }
  const QVariant v = row.value(field_);
  // Tested before the null check below, since a null has to count as empty here; text of blanks
  // alone does too.
  if (op_ == Op::IsEmpty) return v.isNull() || v.toString().trimmed().isEmpty();
  // A null, which a missing field also gives, matches no comparison except NotEqual against a real
  // value. Equal with a null value therefore finds no null rows; IsEmpty does.
  if (v.isNull()) return op_ == Op::NotEqual && !value_.isNull();
  switch (op_) {
    case Op::Equal: return compareValues(v, value_) == 0;
    case Op::NotEqual: return compareValues(v, value_) != 0;
    case Op::Less: return compareValues(v, value_) < 0;
    case Op::LessOrEqual: return compareValues(v, value_) <= 0;
    case Op::Greater: return compareValues(v, value_) > 0;
    case Op::GreaterOrEqual: return compareValues(v, value_) >= 0;
    case Op::StartsWith:
      return upperTr(v.toString()).startsWith(upperTr(value_.toString()));
    case Op::Contains:
      return upperTr(v.toString()).contains(upperTr(value_.toString()));
    case Op::IsEmpty:
      break;
  }
  return false;
}

RowSet tableRowSet(const Table& table, const QString& indexName, const RowFilter& filter) {
  // A table that is not open gives a set without rows or columns.
  if (!table.isOpen()) return RowSet();
  QStringList names;
  for (const Field& f : table.layout().fields) names << f.name;
  RowSet out(names);
  for (const Row& r : table.rows(indexName)) {
    // The candidate shares the column names of `out`, so no names are copied per row.
    ReportRow candidate(out.columns(), r.values());
    if (filter.matches(candidate)) out.add(r.values());
  }
  return out;
}

TableOpen openReportTable(Database& db, const QString& name, const QString& indexName, RowSet* rows,
                          const RowFilter& filter) {
  const Table table(db, name);
  // Both checks come before `rows` is written, so on Missing or NoIndex the caller's rows stay as
  // they were. On Ok they are replaced, not added to; a null `rows` makes the call a mere check.
  if (!table.isOpen()) return TableOpen::Missing;
  if (!indexName.isEmpty() && !table.layout().index(indexName)) return TableOpen::NoIndex;
  if (rows) *rows = tableRowSet(table, indexName, filter);
  return TableOpen::Ok;
}

}  // namespace vemor
