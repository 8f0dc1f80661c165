#pragma once

#include <QApplication>
#include <QStringList>

#include "data/table.h"
#include "sheetcheck/check_fixture.h"

namespace vemor::test {

// A program folder whose windows open their own connections; rows are laid in and read back
// through a connection of the test's own.
struct MasterFixture : ProgramState {
  FakeMainWindow main;

  MasterFixture() { wireState({.vemor = false, .mainWindow = &main}); }

  void addRows(const QString& dbFile, const QString& table, const QStringList& fields,
               const QList<QStringList>& rows) {
    auto db = folder.open(dbFile);
    Table t(*db, table);
    ASSERT_TRUE(t.isOpen()) << table.toStdString();
    for (const QStringList& values : rows) {
      Row r = t.newRow();
      for (int i = 0; i < fields.size(); ++i) r.set(fields[i], values.value(i));
      ASSERT_TRUE(t.add(r));
    }
  }
  // One field of every row, in stored order ("<null>" for a value never written).
  QStringList column(const QString& dbFile, const QString& table, const QString& field) {
    auto db = folder.open(dbFile);
    QStringList out;
    for (const Row& r : Table(*db, table).rows())
      out << (r.value(field).isNull() ? QStringLiteral("<null>") : r.text(field));
    return out;
  }
  bool exec(const QString& dbFile, const QString& sql) {
    auto db = folder.open(dbFile);
    return db->exec(sql).has_value();
  }
};

}  // namespace vemor::test
