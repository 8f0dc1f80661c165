#pragma once

#include <QList>
#include <QString>

#include "data/database.h"
#include "data/table.h"

namespace vemor {

// The question rows of one DBS exam in PuanTablo, in the order of one booklet's numbers.
class DbsPointRows {
 public:
  static inline const QStringList kColumns = {"s_no", "A", "B", "C", "D", "E", "F", "Puan"};

  DbsPointRows(Database& dbs, const QString& examNo);

  // Re-reads the rows, ordered by the numeric value of booklet `letter` ('A' to 'F'); empty
  // cells first, rows with equal keys in the order they were made.
  void load(QChar letter);
  int count() const { return rows_.size(); }
  QString cell(int row, int column) const;
  // Writes one cell; false with a Turkish message when it is refused or the store fails
  // (the row then keeps its stored value).
  bool setCell(int row, int column, const QString& value, QString* message);

 private:
  Table table_;
  QString examNo_;
  QList<Row> rows_;
};

}  // namespace vemor
