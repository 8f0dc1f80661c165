#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/database.h"
#include "data/layout.h"
#include "data/statement.h"

namespace vemor {

// Everything a run or an import stores, in one transaction: open it after any dialog that
// imports on its own connection has returned. Tables the run fills get their indexes after
// their rows. The transaction rolls back unless commit() succeeds, leaving every table as it
// was.
class ResultsWrite {
 public:
  explicit ResultsWrite(Database& db);
  ~ResultsWrite();
  ResultsWrite(const ResultsWrite&) = delete;
  ResultsWrite& operator=(const ResultsWrite&) = delete;

  bool ok() const { return error_.isEmpty(); }
  // The Turkish reason of the first failure.
  QString error() const { return error_; }
  Database& db() { return db_; }

  // The table empty and ready for rows: an existing one keeps its layout and loses its rows,
  // a missing one is made in `layout`.
  bool replaceRows(const TableLayout& layout);
  // The table made afresh in `layout`, whatever stood there.
  bool recreate(const TableLayout& layout);
  // The table made in `layout` when missing, with its indexes at once (for a table the run
  // also looks rows up in while it fills it); an existing one is left as it is.
  bool ensure(const TableLayout& layout);
  // The table's rows gone; its layout and indexes stay.
  bool clear(const QString& table);
  // The table's indexes dropped now and built again by commit(), after the rows.
  bool holdIndexes(const QString& table);

  // Asked by stopsNow(), now and then while commit() builds the indexes held back and once
  // more before it commits: true ends the write, rolled back. It may let the window's events
  // through.
  void setStopped(std::function<bool()> stopped) { stopped_ = std::move(stopped); }
  // Whether the write is stopped (it has failed then); asks `stopped` until it says so. For
  // the caller's loop over its rows too.
  bool stopsNow();

  // Builds the indexes held back and commits. False (and rolled back) on a failure or a stop.
  bool commit();
  // Notes a failure of the caller's own statement; always false.
  bool fail(const QString& rawReason);
  // Notes a failure already worded for the user; always false.
  bool refuse(const QString& reason);

 private:
  bool create(TableLayout layout);

  Database& db_;
  std::unique_ptr<BulkWriteSettings> settings_;  // outlives the transaction
  std::unique_ptr<Transaction> tx_;
  QList<std::pair<QString, Index>> pendingIndexes_;
  std::function<bool()> stopped_;
  bool stop_ = false;
  QString error_;
};

// While it stands, commits leave what they wrote in the write-ahead log instead of copying it
// into the database file when the log has grown; when it ends, the log is copied once (as a
// commit would have). A run that commits twice, one table after the other, then waits for the
// disk once.
class LogCopiedAtEnd {
 public:
  explicit LogCopiedAtEnd(Database& db);
  ~LogCopiedAtEnd();
  LogCopiedAtEnd(const LogCopiedAtEnd&) = delete;
  LogCopiedAtEnd& operator=(const LogCopiedAtEnd&) = delete;

 private:
  sqlite3* h_;
  int pages_ = -1;  // the log's size in pages that starts a copy, -1 when not read
  int frames_ = 0;  // the log's size after the last commit
};

// Rows added to one table of a ResultsWrite through one prepared statement. Values are set by
// the field's position in `fields`; an empty text is no value. A text longer than its field
// is dropped (no value), kept as it is, or refused: a refused text fails its row with
// "Alan: değer 8 karakterden uzun.", and the refusing rows also name a missing table or field
// instead of leaving it to the database's reason.
class BulkRows {
 public:
  enum class LongTexts { Dropped, Kept, Refused };
  BulkRows(ResultsWrite& write, const QString& table, const QStringList& fields,
           LongTexts longTexts = LongTexts::Dropped);
  bool ok() const { return statement_ && statement_->ok(); }

  void text(int field, QStringView v);
  void text(int field, const QString& v) { text(field, QStringView(v)); }
  // A text already in UTF-8 as the database gives it back: stored as text() stores the same
  // text, without converting it twice.
  void utf8(int field, QByteArrayView v);
  // The text of `column` in the row `from` stands on (a table read while this one is filled).
  void textOf(int field, const Statement& from, int column);
  void null(int field) { statement_->null(field + 1); }
  void single(int field, std::optional<double> v) { statement_->single(field + 1, v); }
  // A Double field: the value as computed, not rounded to Single.
  void real(int field, std::optional<double> v);
  void integer(int field, long long v) { statement_->integer(field + 1, v); }
  // Adds the row; false (with the reason in the ResultsWrite) when it fails.
  bool add();
  // The row id of the row added last.
  long long lastRowId() const;

 private:
  ResultsWrite& write_;
  std::unique_ptr<Statement> statement_;
  QList<int> sizes_;
  QStringList fields_;  // as the caller named them, for a refusal
  bool refuseLong_ = false;
  int refused_ = -1;  // the first field of this row whose text was refused
  std::vector<std::string> utf8Buffers_;  // bound until the field is bound again
};

}  // namespace vemor
