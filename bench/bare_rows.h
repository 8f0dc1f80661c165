#pragma once

// The rows a program run stored, kept so that a bare baseline can write exactly them again:
// into a table of the same fields without indexes, with one prepared INSERT, from values
// made beforehand (texts as UTF-8, the database's own encoding). Where a benchmark also weighs
// what the indexes cost, the table can be made with the captured table's indexes instead.

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/database.h"
#include "paired.h"

namespace vemor::bench {

class StoredRows {
 public:
  // Every row of `table` in rowid order; nothing when there is no such table (the baseline
  // then fails).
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

  // Untimed: `name` made afresh with the fields of the captured table, bare (no index) unless
  // `withIndexes`.
  void makeTable(Database& db, const QString& name, bool withIndexes = false) const {
    TableLayout t = layout_;
    t.name = name;
    if (!withIndexes) t.indexes.clear();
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

// The baseline of a program run that stored `tables`: their rows as they stand now (after a
// run), written again into "<table>Bare" (or, `withIndexes`, into "<table>Indexed" with the
// tables' indexes), one prepared INSERT per table, in one transaction.
inline Side rewriteStored(Database& db, const QStringList& tables, bool withIndexes = false) {
  auto stored = std::make_shared<std::vector<StoredRows>>();
  const QString suffix = withIndexes ? QStringLiteral("Indexed") : QStringLiteral("Bare");
  if (!onlyProgram())
    for (const QString& t : tables) stored->push_back(StoredRows::capture(db, t));
  return {[&db, stored, tables, suffix, withIndexes] {
            for (size_t i = 0; i < stored->size(); ++i)
              (*stored)[i].makeTable(db, tables[int(i)] + suffix, withIndexes);
          },
          [&db, stored, tables, suffix] {
            const BulkWriteSettings settings(db);
            Transaction tx(db);
            for (size_t i = 0; i < stored->size(); ++i)
              if (!(*stored)[i].insertInto(db, tables[int(i)] + suffix)) return false;
            return tx.commit();
          }};
}

// The program, after a run of it, paired with the rewrite of what it stored in `tables`: bare,
// or (`withIndexes`) with the tables' indexes, the name then saying so.
inline void runAgainstStored(benchmark::State& state, const std::string& name, const Side& program,
                             Database& db, const QStringList& tables, bool withIndexes = false,
                             double limit = 0) {
  runPaired(state, (withIndexes ? name + ", against an indexed baseline" : name).c_str(), program,
            rewriteStored(db, tables, withIndexes), limit);
}

}  // namespace vemor::bench
