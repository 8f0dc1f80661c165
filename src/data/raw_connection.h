#pragma once

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include "data/database.h"

namespace vemor {

// A connection of SQLite's own: for a copy being written or checked, which the program's
// Database would turn into a WAL database on opening it, and for a read beside the thread that
// holds the program's connection.
class RawConnection {
 public:
  RawConnection(const QString& path, int flags, const char* vfs = nullptr) {
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &h_, flags, vfs) != SQLITE_OK) {
      error_ = reason();
      sqlite3_close_v2(h_);
      h_ = nullptr;
      return;
    }
    sqlite3_busy_timeout(h_, 5000);
    registerTurkishCollation(h_);
  }
  ~RawConnection() { close(); }
  void close() {
    if (h_) sqlite3_close_v2(h_);
    h_ = nullptr;
  }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  sqlite3* handle() const { return h_; }
  QString error() const { return error_; }
  QString reason() const {
    return h_ ? databaseFailureReason(QString::fromUtf8(sqlite3_errmsg(h_)),
                                      sqlite3_extended_errcode(h_))
              : databaseFailureReason(QStringLiteral("out of memory"), SQLITE_NOMEM);
  }
  bool exec(const char* sql) {
    if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error_ = reason();
    return false;
  }
  // The first column of each row a statement gives.
  bool column(const char* sql, QStringList* out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h_, sql, -1, &st, nullptr) != SQLITE_OK) {
      error_ = reason();
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
      *out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    error_ = reason();
    return false;
  }

 private:
  sqlite3* h_ = nullptr;
  QString error_;
};

}  // namespace vemor
