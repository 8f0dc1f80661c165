#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "data/table.h"
#include "sheets/sheet_layout.h"
#include "support/program_folder.h"

namespace vemor::test {

// A DBS sheet line as the reader writes it (student number of 5).
inline QByteArray dbsLine(const QByteArray& name, const QByteArray& group, const QByteArray& no,
                          const QByteArray& booklet, const QByteArray& answers) {
  return name.leftJustified(20, ' ', true) + group.leftJustified(3, ' ', true) +
         no.leftJustified(5, ' ', true) + booklet.leftJustified(1, ' ', true) + answers;
}

// The plan of "&Tarvok Kağıdı" for a kind, as the dialog leaves it.
inline SheetLayout presetLayout(SheetLayoutKind kind, int n = 5) {
  SheetLayout l;
  for (const SheetLayoutRow& r : sheetLayoutRows(kind, n))
    l.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
  return l;
}

// Every row of a table, each as its values joined by "|" (Null as "").
inline QStringList tableRows(Database& db, const QString& table) {
  QStringList out;
  for (const Row& r : Table(db, table).rows()) {
    QStringList v;
    for (int i = 0; i < r.values().size(); ++i) v << r.value(i).toString();
    out << v.join(u'|');
  }
  return out;
}

}  // namespace vemor::test
