#pragma once

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "maintenance/maintenance_commands.h"
#include "support/program_state.h"

namespace vemor::test {

// What SQLite holds in a database file, read without changing it: its schema and every row
// of every table, one text per row, and the result of integrity_check.
struct DatabaseDump {
  QStringList schema;
  QStringList rows;
  QString integrity;
  bool operator==(const DatabaseDump& o) const { return schema == o.schema && rows == o.rows; }
};

inline DatabaseDump dumpDatabase(const QString& path) {
  DatabaseDump d;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h, SQLITE_OPEN_READONLY, nullptr) !=
      SQLITE_OK) {
    sqlite3_close_v2(h);
    d.integrity = QStringLiteral("cannot open");
    return d;
  }
  registerTurkishCollation(h);
  auto each = [h](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) return;
    while (sqlite3_step(st) == SQLITE_ROW) row(st);
    sqlite3_finalize(st);
  };
  auto text = [](sqlite3_stmt* st, int i) {
    return sqlite3_column_type(st, i) == SQLITE_NULL
               ? QStringLiteral("<null>")
               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
  };
  QStringList tables;
  each("SELECT type, name, sql FROM sqlite_master ORDER BY name", [&](sqlite3_stmt* st) {
    d.schema << text(st, 0) + ' ' + text(st, 1) + ' ' + text(st, 2);
    if (text(st, 0) == "table") tables << text(st, 1);
  });
  for (const QString& t : tables)
    each("SELECT * FROM " + quoteIdent(t) + " ORDER BY rowid", [&](sqlite3_stmt* st) {
      QStringList cells{t};
      for (int i = 0; i < sqlite3_column_count(st); ++i) cells << text(st, i);
      d.rows << cells.join('|');
    });
  each("PRAGMA integrity_check", [&](sqlite3_stmt* st) { d.integrity += text(st, 0); });
  sqlite3_close_v2(h);
  return d;
}

// A program folder with fresh delivered databases that hold rows, deleted rows (free pages)
// and a text index to sort, a state over scripted seams, and temporary folders for drives.
struct MaintenanceFixture : ProgramState {
  QTemporaryDir driveE, driveF;
  MaintenanceHost host;

  MaintenanceFixture() {
    wireState({.vemor = false});
    // Letters as the user types them: E and F are drives, anything else is not.
    host.driveRoot = [this](QChar letter) {
      if (letter == u'E') return driveE.path();
      if (letter == u'F') return driveF.path();
      return QDir(folder.path()).filePath(QStringLiteral("yok_") + letter);
    };
    fill(folder.file("vemor.mdb"), 600);
    fill(folder.file("dbs.mdb"), 0);
  }

  // Students with Turkish surnames in OgrenciDB (index Soyadi) or, in dbs.mdb, a DBS key; then
  // `sheets` TANI sheets of which most are deleted again.
  static void fill(const QString& path, int sheets) {
    auto db = Database::open(path);
    if (Table(*db, "OgrenciDB").isOpen())
      for (const char* s : {"t", "ş", "s", "i", "ı", "d", "ç", "c"})
        db->exec("INSERT INTO OgrenciDB (E_Adi, E_Soyadi, E_Derno) VALUES ('Ad', ?, ?)",
                 {QString::fromUtf8(s), QString::fromUtf8(s)});
    else
      db->exec("INSERT INTO Cevap (S_No, sozel_a, sozel_a1) VALUES ('7', 'ABCDE', 'EDCBA')");
    db->begin();
    for (int i = 0; i < sheets; ++i)
      db->exec("INSERT INTO TGecici (E_Adi, E_DERNO, E_CEVTUR) VALUES (?, ?, ?)",
               {QStringLiteral("Öğrenci %1").arg(i), QString::number(i), QString(50, QChar(u'A' + i % 5))});
    db->commit();
    db->exec("DELETE FROM TGecici WHERE E_DERNO % 4 <> 0");
  }

  QString program(const QString& name) const { return folder.file(name); }
  QString onE(const QString& name) const { return QDir(driveE.path()).filePath(name); }
  static QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  // A file as a cut-off copy or another program leaves it.
  static void leave(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
  static int pragma(const QString& path, const QString& name) {
    auto db = Database::open(path);
    auto q = db ? db->exec("PRAGMA " + name) : std::nullopt;
    return q && q->next() ? q->value(0).toInt() : -1;
  }
};

}  // namespace vemor::test
