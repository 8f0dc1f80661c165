#pragma once

// The rows a program run stored, kept so that what the program is measured against can write
// exactly them again, with one prepared INSERT per table, from values made beforehand (texts
// as UTF-8, the database's own encoding):
//   the floor: the tables made again by the statements SQLite keeps for them, the rows in
//     without indexes, then the tables' indexes built by their own stored CREATE INDEX
//     statements in the order the program made them, the previous floor tables dropped first,
//     all in one transaction under the program's bulk-write settings; what SQLite alone
//     takes to leave the same tables behind;
//   the bare write: the rows into tables of the same fields without indexes, made untimed.
// VEMOR_BENCH_SHOW_FLOOR set: the floor's statements printed as they were read back.

#include <sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/database.h"
#include "paired.h"

namespace vemor::bench {

class StoredRows {
 public:
  // Every row of `table` in rowid order; nothing when there is no such table (the writes of
  // them then fail).
  static StoredRows capture(Database& db, const QString& table) {
    StoredRows r;
    const std::optional<TableLayout> layout = db.layout(table);
    if (!layout) return r;
    r.layout_ = *layout;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdent(table)).toUtf8();
    sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr);
    r.columns_ = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
      ++r.rows_;
      for (int c = 0; c < r.columns_; ++c) {
        const int type = sqlite3_column_type(st, c);
        r.data_.append(char(type));
        if (type == SQLITE_INTEGER) r.put(sqlite3_column_int64(st, c));
        else if (type == SQLITE_FLOAT) r.put(sqlite3_column_double(st, c));
        else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
          const void* p = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, c))
                                              : sqlite3_column_blob(st, c);
          const int n = sqlite3_column_bytes(st, c);
          r.put(n);
          r.data_.append(static_cast<const char*>(p), n);
        }
      }
    }
    sqlite3_finalize(st);
    return r;
  }

  int rows() const { return rows_; }
  bool isEmpty() const { return rows_ == 0; }

  // Untimed: `name` made afresh with the fields of the captured table, without indexes.
  void makeTable(Database& db, const QString& name) const {
    TableLayout t = layout_;
    t.name = name;
    t.indexes.clear();
    db.dropTable(name);
    db.createTable(t);
  }

  // Timed: the rows into `name`, inside the caller's transaction.
  bool insertInto(Database& db, const QString& name) const {
    if (layout_.fields.isEmpty()) return false;
    QStringList cols, marks;
    for (const Field& f : layout_.fields) {
      cols << quoteIdent(f.name);
      marks << QStringLiteral("?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdent(name), cols.join(u','), marks.join(u','))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK) return false;
    const char* p = data_.constData();
    bool ok = true;
    for (int r = 0; r < rows_ && ok; ++r) {
      for (int c = 1; c <= columns_; ++c) {
        const int type = *p++;
        if (type == SQLITE_INTEGER) sqlite3_bind_int64(st, c, take<long long>(p));
        else if (type == SQLITE_FLOAT) sqlite3_bind_double(st, c, take<double>(p));
        else if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
          const int n = take<int>(p);
          if (type == SQLITE_TEXT) sqlite3_bind_text(st, c, p, n, SQLITE_STATIC);
          else sqlite3_bind_blob(st, c, p, n, SQLITE_STATIC);
          p += n;
        } else {
          sqlite3_bind_null(st, c);
        }
      }
      ok = sqlite3_step(st) == SQLITE_DONE;
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return ok;
  }

 private:
  template <typename T>
  void put(T v) {
    data_.append(reinterpret_cast<const char*>(&v), sizeof v);
  }
  template <typename T>
  static T take(const char*& p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    p += sizeof v;
    return v;
  }

  TableLayout layout_;
  int columns_ = 0, rows_ = 0;
  QByteArray data_;
};

namespace floor_detail {

// `sql` with the first `from` (a quoted name, matched without regard to case) at or after
// *at replaced by `to`, *at then just past it; nullopt when there is none.
inline std::optional<QString> renamed(QString sql, const QString& from, const QString& to, qsizetype* at) {
  const qsizetype i = sql.indexOf(quoteIdent(from), *at, Qt::CaseInsensitive);
  if (i < 0) return std::nullopt;
  const QString quoted = quoteIdent(to);
  sql.replace(i, quoteIdent(from).size(), quoted);
  *at = i + quoted.size();
  return sql;
}

inline QString floorName(const QString& table) { return table + QStringLiteral("Floor"); }

// The floor's own name for an index of `table`, kept in the program's pattern of names.
inline QString floorIndexName(const QString& table, const QString& index) {
  const QString prefix = physicalIndexName(table, QString());
  return index.startsWith(prefix, Qt::CaseInsensitive)
             ? physicalIndexName(floorName(table), index.mid(prefix.size()))
             : index + QStringLiteral("Floor");
}

inline bool exec(Database& db, const QString& sql) {
  QString error;
  if (db.exec(sql, {}, &error)) return true;
  std::fprintf(stderr, "floor: %s: %s\n", qPrintable(sql.left(120)), qPrintable(error));
  return false;
}

}  // namespace floor_detail

// The floor of a run that stored `tables` (their rows in `stored`, in the same order), its
// statements read back from sqlite_master now, after a run of the program: false from the
// timed run when a statement could not be followed.
inline Side floorOf(Database& db, const QStringList& tables,
                    std::shared_ptr<const std::vector<StoredRows>> stored) {
  using namespace floor_detail;
  struct Statements {
    QStringList drops, creates, indexes;
    bool ok = true;
  };
  auto s = std::make_shared<Statements>();
  auto fail = [&](const QString& why) {
    std::fprintf(stderr, "floor: %s\n", qPrintable(why));
    s->ok = false;
  };
  QStringList quotedTables;
  for (const QString& t : tables) {
    std::optional<QSqlQuery> q =
        db.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                               "COLLATE NOCASE"),
                {t});
    if (!q || !q->next()) {
      fail(QStringLiteral("no table %1").arg(t));
      continue;
    }
    const QString name = q->value(0).toString();
    qsizetype at = 0;
    const auto create = renamed(q->value(1).toString(), name, floorName(name), &at);
    if (!create) fail(QStringLiteral("no name in the statement of %1").arg(name));
    s->drops << QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoteIdent(floorName(name)));
    s->creates << create.value_or(QString());
    quotedTables << QStringLiteral("'%1'").arg(QString(name).replace(u'\'', QStringLiteral("''")));
  }
  // In the order SQLite's schema table holds them: the order they were made in, the indexes a
  // run builds after its rows last of all. Those SQLite makes for a constraint have no
  // statement and come with their table.
  if (!quotedTables.isEmpty()) {
    std::optional<QSqlQuery> q =
        db.exec(QStringLiteral("SELECT name, tbl_name, sql FROM sqlite_master WHERE type = 'index' "
                               "AND sql IS NOT NULL AND tbl_name COLLATE NOCASE IN (%1) ORDER BY rowid")
                    .arg(quotedTables.join(u',')));
    while (q && q->next()) {
      const QString index = q->value(0).toString(), table = q->value(1).toString();
      qsizetype at = 0;
      auto sql = renamed(q->value(2).toString(), index, floorIndexName(table, index), &at);
      if (sql) sql = renamed(*sql, table, floorName(table), &at);
      if (!sql) fail(QStringLiteral("no names in the statement of %1").arg(index));
      s->indexes << sql.value_or(QString());
    }
  }
  if (qEnvironmentVariableIsSet("VEMOR_BENCH_SHOW_FLOOR"))
    for (const QStringList* l : {&s->drops, &s->creates, &s->indexes})
      for (const QString& sql : *l) std::fprintf(stderr, "%s\n", qPrintable(sql));
  Side floor{{}, [&db, s, stored, tables] {
               if (!s->ok || stored->size() != size_t(tables.size())) return false;
               const BulkWriteSettings settings(db);
               Transaction tx(db);
               for (int i = 0; i < tables.size(); ++i)
                 if (!exec(db, s->drops[i]) || !exec(db, s->creates[i]) ||
                     !(*stored)[size_t(i)].insertInto(db, floorName(tables[i])))
                   return false;
               for (const QString& sql : s->indexes)
                 if (!exec(db, sql)) return false;
               return tx.commit();
             }};
  // Once untimed, so that every timed run drops the tables of the one before, as the
  // program's re-evaluations do.
  if (sideRuns("floor")) floor.run();
  return floor;
}

// The bare write of a run that stored `tables`: their rows written again into "<table>Bare",
// made afresh without indexes before every run, one prepared INSERT per table, in one
// transaction.
inline Side bareWriteOf(Database& db, const QStringList& tables,
                        std::shared_ptr<const std::vector<StoredRows>> stored) {
  const QString suffix = QStringLiteral("Bare");
  return {[&db, stored, tables, suffix] {
            for (size_t i = 0; i < stored->size(); ++i) (*stored)[i].makeTable(db, tables[int(i)] + suffix);
          },
          [&db, stored, tables, suffix] {
            if (stored->size() != size_t(tables.size())) return false;
            const BulkWriteSettings settings(db);
            Transaction tx(db);
            for (size_t i = 0; i < stored->size(); ++i)
              if (!(*stored)[i].insertInto(db, tables[int(i)] + suffix)) return false;
            return tx.commit();
          }};
}

// "pages 41000 free 300 file 160.2 MB wal 0.0 MB frames 0/0": the database's size, its free
// pages, its write-ahead log and how many of the log's frames a checkpoint has copied back
// (read from the log's index, native order: its frame count at byte 16, what was copied back
// at byte 96).
inline std::string fileState(Database& db) {
  auto value = [&](const char* sql) {
    sqlite3_stmt* st = nullptr;
    long long v = -1;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
  };
  quint32 frames = 0, copied = 0;
  QFile shm(db.filePath() + QStringLiteral("-shm"));
  if (shm.open(QIODevice::ReadOnly)) {
    const QByteArray head = shm.read(100);
    if (head.size() == 100) {
      std::memcpy(&frames, head.constData() + 16, 4);
      std::memcpy(&copied, head.constData() + 96, 4);
    }
  }
  const double mb = 1024.0 * 1024.0;
  char text[160];
  std::snprintf(text, sizeof text, "pages %lld free %lld file %.1f MB wal %.1f MB frames %u/%u",
                value("PRAGMA page_count"), value("PRAGMA freelist_count"),
                double(QFileInfo(db.filePath()).size()) / mb,
                double(QFileInfo(db.filePath() + QStringLiteral("-wal")).size()) / mb, copied, frames);
  return text;
}

// The program, after a run of it, against the floor of what it stored in `tables` and beside
// their bare write; `run` names the RATIO line.
inline void runAgainstStored(benchmark::State& state, const std::string& name, const std::string& run,
                             const Side& program, Database& db, const QStringList& tables,
                             double limit = kFloorLimit) {
  auto stored = std::make_shared<std::vector<StoredRows>>();
  if (!onlyProgram())
    for (const QString& t : tables) stored->push_back(StoredRows::capture(db, t));
  roundState() = [&db] { return fileState(db); };
  runAgainstFloor(state, name, run, program, floorOf(db, tables, stored), bareWriteOf(db, tables, stored), limit);
  roundState() = {};
}

}  // namespace vemor::bench
