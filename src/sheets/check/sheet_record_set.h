#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/table.h"

namespace vemor {

class Database;

// The sheets of a sheet table in their stored order (the file's lines, sheets added later at
// the end), with a current row that may also stand before the first or after the last row.
class SheetRecordSet {
 public:
  SheetRecordSet() = default;
  SheetRecordSet(Database& db, const QString& table);

  bool isOpen() const { return table_.isOpen(); }
  const Table& table() const { return table_; }
  // Reads the rows again; the current row stays where it was by its id when it still exists.
  void reload();

  int count() const { return int(rows_.size()); }
  bool isEmpty() const { return rows_.isEmpty(); }
  const QList<Row>& rows() const { return rows_; }
  // 0-based position of the current row; -1 before the first row (and when there is none),
  // count() after the last.
  int position() const { return pos_; }
  bool hasCurrent() const { return pos_ >= 0 && pos_ < count(); }
  bool beforeFirst() const { return pos_ < 0; }
  bool afterLast() const { return pos_ >= count(); }
  const Row* current() const { return hasCurrent() ? &rows_[pos_] : nullptr; }
  qint64 currentId() const { return hasCurrent() ? rows_[pos_].rowId() : -1; }

  void moveFirst() { pos_ = isEmpty() ? -1 : 0; }
  void moveLast() { pos_ = count() - 1; }
  void movePrevious() { if (pos_ >= 0) --pos_; }
  void moveNext() { if (pos_ < count()) ++pos_; }
  bool moveTo(int position);
  bool moveToId(qint64 id);

  // The first row from `from` on whose field equals `text` (blanks at the end not counted) /
  // begins with `text`, compared literally and without regard to case the Turkish way; -1 when
  // there is none.
  int findEqual(const QString& field, const QString& text, int from = 0) const;
  int findPrefix(const QString& field, const QString& text, int from = 0) const;

  // Adds a row at the end or changes the current one; the stored row becomes current.
  bool add(const QStringList& fields, const QStringList& values, QString* error = nullptr);
  bool updateCurrent(const QStringList& fields, const QStringList& values,
                     QString* error = nullptr);
  // Deletes the current row; the next row becomes current, the last when it was the last.
  bool removeCurrent(QString* error = nullptr);

 private:
  Table table_;
  QList<Row> rows_;
  int pos_ = -1;
};

}  // namespace vemor
