#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// One row of a table, its values in field order.
class Row {
 public:
  Row() = default;
  explicit Row(std::shared_ptr<const TableLayout> layout);

  qint64 rowId() const { return rowId_; }
  void setRowId(qint64 id) { rowId_ = id; }
  const TableLayout& layout() const { return *layout_; }
  bool isValid() const { return layout_ != nullptr; }

  bool has(const QString& field) const;
  QVariant value(const QString& field) const;   // invalid when the field is missing
  QVariant value(int i) const { return values_.value(i); }
  QString text(const QString& field) const;     // Null gives ""
  double number(const QString& field) const;    // Null gives 0
  bool isEmpty(const QString& field) const;     // Null or a zero-length text
  void set(const QString& field, const QVariant& v);
  void set(int i, const QVariant& v) { values_[i] = v; }
  const QVector<QVariant>& values() const { return values_; }

 private:
  std::shared_ptr<const TableLayout> layout_;
  QVector<QVariant> values_;
  qint64 rowId_ = -1;
};

// A table opened by name, read in the order of one of its named indexes, sought by index.
class Table {
 public:
  Table() = default;
  Table(Database& db, const QString& name);

  bool isOpen() const { return db_ != nullptr && layout_ != nullptr; }
  QString name() const { return layout_ ? layout_->name : QString(); }
  const TableLayout& layout() const { return *layout_; }
  Database* database() const { return db_; }

  Row newRow() const { return Row(layout_); }
  int count() const;
  // Rows in the order of the index (insertion order without one).
  QList<Row> rows(const QString& indexName = {}) const;
  // The first row equal to `key` on the index's leading fields.
  std::optional<Row> seek(const QString& indexName, const QVariantList& key) const;
  QList<Row> seekAll(const QString& indexName, const QVariantList& key) const;

  bool add(Row& row, QString* error = nullptr);
  bool update(const Row& row, QString* error = nullptr);
  bool remove(const Row& row, QString* error = nullptr);
  bool removeWhere(const QString& field, const QVariant& value, QString* error = nullptr);
  bool removeAll(QString* error = nullptr);

 private:
  QString orderBy(const Index* ix) const;
  QList<Row> select(const QString& where, const QVariantList& binds, const QString& order,
                    int limit) const;

  Database* db_ = nullptr;
  std::shared_ptr<const TableLayout> layout_;
};

// A value made fit for a field: texts checked against their size ("" is Null where the field
// refuses it), 16-bit integers range-checked, singles rounded to float, dates as ISO text.
// nullopt with a Turkish message when the value does not fit.
std::optional<QVariant> storedValue(const Field& field, const QVariant& value, QString* error);
// A stored value as the program reads it (dates as QDate/QDateTime, booleans as bool).
QVariant readValue(const Field& field, const QVariant& stored);

}  // namespace vemor
