#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

#include "base/text_hash.h"

namespace vemor {

class Database;
class Table;

// The field names of a set of rows, looked up without regard to case.
class RowColumns {
 public:
  explicit RowColumns(const QStringList& names);
  int indexOf(const QString& name) const;  // -1 when missing
  const QStringList& names() const { return names_; }
  int count() const { return names_.size(); }

 private:
  QStringList names_;
  TextHash<int> folded_;
};

// One row handed to a report: named values, shared column names.
class ReportRow {
 public:
  ReportRow() = default;
  ReportRow(std::shared_ptr<const RowColumns> columns, QVector<QVariant> values)
      : columns_(std::move(columns)), values_(std::move(values)) {}

  bool has(const QString& field) const { return columns_ && columns_->indexOf(field) >= 0; }
  QVariant value(const QString& field) const;  // invalid when missing
  QVariant value(int column) const { return values_.value(column); }
  const QVector<QVariant>& values() const { return values_; }

 private:
  std::shared_ptr<const RowColumns> columns_;
  QVector<QVariant> values_;
};

// The rows of one report table, in the order they are printed.
class RowSet {
 public:
  RowSet() : RowSet(QStringList{}) {}
  explicit RowSet(const QStringList& columns);

  void add(QVector<QVariant> values);
  int count() const { return rows_.size(); }
  bool isEmpty() const { return rows_.isEmpty(); }
  const ReportRow& row(int i) const { return rows_[i]; }
  const QList<ReportRow>& rows() const { return rows_; }
  const std::shared_ptr<const RowColumns>& columns() const { return columns_; }
  int column(const QString& name) const { return columns_->indexOf(name); }

 private:
  std::shared_ptr<const RowColumns> columns_;
  QList<ReportRow> rows_;
};

// A record selection as a structure: field, comparison, value, joined by and / or.
// Texts compare the Turkish way without regard to case; numbers by value.
class RowFilter {
 public:
  enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, StartsWith, Contains, IsEmpty };

  RowFilter() = default;  // lets every row through
  static RowFilter where(const QString& field, Op op, const QVariant& value = {});
  // A rule no comparison states (a question scored as the evaluation scores it).
  static RowFilter rule(std::function<bool(const ReportRow&)> keeps);
  RowFilter operator&&(const RowFilter& other) const;
  RowFilter operator||(const RowFilter& other) const;

  bool isEmpty() const { return kind_ == Kind::All; }
  bool matches(const ReportRow& row) const;

 private:
  enum class Kind { All, Leaf, And, Or, Rule };
  Kind kind_ = Kind::All;
  QString field_;
  Op op_ = Op::Equal;
  QVariant value_;
  QList<RowFilter> parts_;
  std::function<bool(const ReportRow&)> rule_;
};

// The rows of a table in the order of its named index (stored order without one), through
// the filter.
RowSet tableRowSet(const Table& table, const QString& indexName = {}, const RowFilter& filter = {});

enum class TableOpen { Ok, Missing, NoIndex };
// Opens a report table by name: Missing when the table is not there, NoIndex when it lacks
// the index asked for (an empty name asks for none).
TableOpen openReportTable(Database& db, const QString& name, const QString& indexName, RowSet* rows,
                          const RowFilter& filter = {});

}  // namespace vemor
