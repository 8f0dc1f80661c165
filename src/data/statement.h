#pragma once

#include <sqlite3.h>

#include <QString>
#include <cmath>
#include <optional>

namespace vemor {

// A prepared statement on the raw connection (Database::handle()), for the hot paths that
// write hundreds of thousands of rows: one statement text, bound again for every row.
class Statement {
 public:
  Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
      error_ = QString::fromUtf8(sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  QString error() const { return error_; }

  // Empty texts are no value: text fields of the tables refuse zero-length text.
  void text(int i, const QString& v) {
    if (v.isEmpty())
      sqlite3_bind_null(stmt_, i);
    else
      sqlite3_bind_text16(stmt_, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
  }
  // Single-precision fields hold the value rounded to float.
  void single(int i, std::optional<double> v) {
    if (!v || std::isnan(*v))
      sqlite3_bind_null(stmt_, i);
    else
      sqlite3_bind_double(stmt_, i, static_cast<double>(static_cast<float>(*v)));
  }
  void integer(int i, long long v) { sqlite3_bind_int64(stmt_, i, v); }

  // One step of a writing statement; false with the reason in error().
  bool run() {
    const int rc = sqlite3_step(stmt_);
    sqlite3_reset(stmt_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    return false;
  }
  // Reading: next() until false, then done() tells an end from a failure.
  bool next() {
    last_ = sqlite3_step(stmt_);
    return last_ == SQLITE_ROW;
  }
  bool done() {
    const int rc = last_;
    sqlite3_reset(stmt_);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    error_ = QString::fromUtf8(sqlite3_errmsg(db_));
    return false;
  }
  bool isNull(int c) const { return sqlite3_column_type(stmt_, c) == SQLITE_NULL; }
  QString textAt(int c) const {
    const void* p = sqlite3_column_text16(stmt_, c);
    if (!p) return {};
    return QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(stmt_, c) / 2);
  }
  std::optional<QString> optionalText(int c) const {
    if (isNull(c)) return std::nullopt;
    return textAt(c);
  }
  std::optional<double> number(int c) const {
    if (isNull(c)) return std::nullopt;
    return sqlite3_column_double(stmt_, c);
  }
  long long int64(int c) const { return sqlite3_column_int64(stmt_, c); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  QString error_;
  int last_ = SQLITE_DONE;
};

}  // namespace vemor
