#pragma once

#include <sqlite3.h>

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vemor {

// UTF-16 text as UTF-8 from `o` on, which has room for three bytes a unit: the end of what
// was written, or null when the text holds a surrogate (such text is left to SQLite's
// conversion, so that it is stored as before).
inline char* utf8Into(QStringView v, char* o) {
  const char16_t* p = v.utf16();
  const char16_t* const end = p + v.size();
  // Four ASCII characters at a time: the answers of a sheet are all ASCII.
  for (; end - p >= 4; p += 4) {
    quint64 w;
    std::memcpy(&w, p, sizeof w);
    if (w & 0xFF80FF80FF80FF80ULL) break;
    for (int k = 0; k < 4; ++k) o[k] = char(p[k]);
    o += 4;
  }
  for (; p < end; ++p) {
    const char16_t c = *p;
    if (c < 0x80) {
      *o++ = char(c);
    } else if (c < 0x800) {
      *o++ = char(0xC0 | (c >> 6));
      *o++ = char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c < 0xE000) {
      return nullptr;
    } else {
      *o++ = char(0xE0 | (c >> 12));
      *o++ = char(0x80 | ((c >> 6) & 0x3F));
      *o++ = char(0x80 | (c & 0x3F));
    }
  }
  return o;
}

// UTF-16 text as UTF-8 into `out`, for binding into the UTF-8 databases without SQLite's own
// conversion and its allocation per value. False (and `out` undefined) when the text holds a
// surrogate.
inline bool utf8Of(QStringView v, std::string& out) {
  out.resize(size_t(v.size()) * 3);
  const char* end = utf8Into(v, out.data());
  if (!end) return false;
  out.resize(size_t(end - out.data()));
  return true;
}

// Binds text as UTF-8 from `buffer`, which must stay untouched until the statement has run
// (one buffer per bound value); an empty text is no value.
inline int bindUtf8(sqlite3_stmt* st, int i, QStringView v, std::string& buffer) {
  if (v.isEmpty()) return sqlite3_bind_null(st, i);
  if (utf8Of(v, buffer))
    return sqlite3_bind_text(st, i, buffer.data(), int(buffer.size()), SQLITE_STATIC);
  return sqlite3_bind_text16(st, i, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
}

// A prepared statement on the raw connection (Database::handle()), for the hot paths that
// write hundreds of thousands of rows: one statement text, bound again for every row.
class Statement {
 public:
  Statement(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, nullptr) != SQLITE_OK)
      error_ = QString::fromUtf8(sqlite3_errmsg(db));
    // Sized once: SQLite keeps pointers into these buffers until they are bound again.
    else
      buffers_.resize(size_t(sqlite3_bind_parameter_count(stmt_)) + 1);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  QString error() const { return error_; }

  // Empty texts are no value: text fields of the tables refuse zero-length text.
  void text(int i, const QString& v) { text(i, QStringView(v)); }
  void text(int i, QStringView v) {
    if (size_t(i) < buffers_.size()) bindUtf8(stmt_, i, v, buffers_[size_t(i)]);
  }
  // Single-precision fields hold the value rounded to float.
  void single(int i, std::optional<double> v) {
    if (!v || std::isnan(*v))
      sqlite3_bind_null(stmt_, i);
    else
      sqlite3_bind_double(stmt_, i, static_cast<double>(static_cast<float>(*v)));
  }
  void integer(int i, long long v) { sqlite3_bind_int64(stmt_, i, v); }
  void null(int i) { sqlite3_bind_null(stmt_, i); }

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
    const unsigned char* p = sqlite3_column_text(stmt_, c);
    if (!p) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(p), sqlite3_column_bytes(stmt_, c));
  }
  // The text as SQLite holds it, valid until the next step; nothing for a NULL.
  std::optional<QByteArrayView> utf8At(int c) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, c));
    if (!p) return std::nullopt;
    return QByteArrayView(p, sqlite3_column_bytes(stmt_, c));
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
  std::vector<std::string> buffers_;  // the UTF-8 of each bound text, by its number
};

}  // namespace vemor
