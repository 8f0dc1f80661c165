#include "data/bulk_write.h"

#include <QScopeGuard>
#include <cmath>
#include <utility>

namespace vemor {

ResultsWrite::ResultsWrite(Database& db)
    : db_(db),
      settings_(std::make_unique<BulkWriteSettings>(db)),
      tx_(std::make_unique<Transaction>(db)) {
  if (!tx_->ok()) fail(db_.lastError());
}

ResultsWrite::~ResultsWrite() {
  tx_.reset();  // the settings come back once the transaction has ended
}

bool ResultsWrite::fail(const QString& rawReason) {
  if (error_.isEmpty()) {
    error_ = databaseErrorText(rawReason);
    if (error_.isEmpty()) error_ = QStringLiteral("Veri tabanına yazılamadı.");
  }
  return false;
}

bool ResultsWrite::refuse(const QString& reason) {
  if (error_.isEmpty()) error_ = reason;
  return false;
}

bool ResultsWrite::create(TableLayout layout) {
  for (const Index& ix : layout.indexes) pendingIndexes_.append({layout.name, ix});
  layout.indexes.clear();
  QString e;
  return db_.createTable(layout, &e) ? true : fail(db_.lastError());
}

bool ResultsWrite::holdIndexes(const QString& table) {
  if (!ok()) return false;
  // The rows go in without their indexes, which are built again afterwards: one sort per
  // index instead of an index update per row.
  const auto stored = db_.layout(table);
  if (!stored) return fail(db_.lastError());
  QString e;
  for (const Index& ix : stored->indexes) {
    if (!db_.dropIndex(table, ix.name, &e)) return fail(db_.lastError());
    pendingIndexes_.append({table, ix});
  }
  return true;
}

bool ResultsWrite::clear(const QString& table) {
  if (!ok()) return false;
  QString e;
  if (!db_.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(table)), {}, &e))
    return fail(db_.lastError());
  return true;
}

bool ResultsWrite::replaceRows(const TableLayout& layout) {
  if (!ok()) return false;
  if (!db_.tableExists(layout.name)) return create(layout);
  // A table just as `layout` makes it is made again, which costs less than dropping its
  // indexes one by one and then its rows, and leaves the same table. One that differs in any
  // way (an older layout, a field or index of a user's own) keeps what it has. One without
  // indexes is only emptied: that costs no more, and is not refused while a statement reads.
  if (!layout.indexes.isEmpty() && db_.standsAsMade(layout)) return recreate(layout);
  return holdIndexes(layout.name) && clear(layout.name);
}

bool ResultsWrite::recreate(const TableLayout& layout) {
  if (!ok()) return false;
  QString e;
  if (db_.tableExists(layout.name) && !db_.dropTable(layout.name, &e)) return fail(db_.lastError());
  return create(layout);
}

bool ResultsWrite::ensure(const TableLayout& layout) {
  if (!ok()) return false;
  QString e;
  return db_.createTable(layout, &e) ? true : fail(db_.lastError());
}

bool ResultsWrite::commit() {
  if (!ok()) return false;
  QString e;
  {
    // An index of a large table takes a while to build: SQLite asks every few thousand steps
    // of its program, and a stop interrupts the statement. The stop may let the window's events
    // through inside this SQLite call, so whatever they run must not touch this connection: that
    // holds only because a write given a stop (the student import) goes through a connection
    // of its own that nothing else uses meanwhile.
    sqlite3* const h = stopped_ ? db_.handle() : nullptr;
    if (h)
      sqlite3_progress_handler(
          h, 4000, [](void* w) { return int(static_cast<ResultsWrite*>(w)->stopsNow()); }, this);
    const auto unhook = qScopeGuard([h] {
      if (h) sqlite3_progress_handler(h, 0, nullptr, nullptr);
    });
    for (const auto& [table, ix] : pendingIndexes_)
      if (!db_.createIndex(table, ix, &e)) return stopsNow() ? false : fail(db_.lastError());
  }
  pendingIndexes_.clear();
  if (stopsNow()) return false;
  if (!tx_->commit()) return fail(db_.lastError());
  return true;
}

bool ResultsWrite::stopsNow() {
  if (!stop_ && stopped_ && stopped_()) {
    stop_ = true;
    refuse(QStringLiteral("Yazma yarıda bırakıldı; hiçbir şey değiştirilmedi."));
  }
  return stop_;
}

LogCopiedAtEnd::LogCopiedAtEnd(Database& db) : h_(db.handle()) {
  sqlite3_stmt* st = nullptr;
  if (!h_ || sqlite3_prepare_v2(h_, "PRAGMA wal_autocheckpoint", -1, &st, nullptr) != SQLITE_OK) return;
  if (sqlite3_step(st) == SQLITE_ROW) pages_ = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  if (pages_ <= 0) return;
  // In place of SQLite's own hook, which copies once the log has grown that far: the log's
  // size is noted at every commit.
  sqlite3_wal_hook(
      h_,
      [](void* frames, sqlite3*, const char*, int n) {
        *static_cast<int*>(frames) = n;
        return SQLITE_OK;
      },
      &frames_);
}

LogCopiedAtEnd::~LogCopiedAtEnd() {
  if (pages_ <= 0) return;
  sqlite3_wal_autocheckpoint(h_, pages_);
  // As SQLite would have after the last commit: what no reader still needs, without waiting.
  if (frames_ >= pages_) sqlite3_wal_checkpoint_v2(h_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

BulkRows::BulkRows(ResultsWrite& write, const QString& table, const QStringList& fields,
                   LongTexts longTexts)
    : write_(write), refuseLong_(longTexts == LongTexts::Refused) {
  const auto layout = write.db().layout(table);
  if (!layout) {
    if (refuseLong_) write.refuse(QStringLiteral("%1 tablosu açılamadı.").arg(table));
    else write.fail(write.db().lastError());
    return;
  }
  QStringList names, marks;
  for (const QString& f : fields) {
    const int i = layout->fieldIndex(f);
    if (i < 0 && refuseLong_) {
      write.refuse(QStringLiteral("%1 tablosunda %2 alanı yok.").arg(table, f));
      return;
    }
    names << quoteIdent(i >= 0 ? layout->fields[i].name : f);
    marks << QStringLiteral("?");
    const bool sized = longTexts != LongTexts::Kept && i >= 0 &&
                       layout->fields[i].type == FieldType::Text;
    sizes_ << (sized ? layout->fields[i].size : 0);
  }
  if (refuseLong_) fields_ = fields;
  // One buffer per field from the start: a buffer moved by a growing list would leave the
  // fields bound before pointing at freed memory.
  utf8Buffers_.resize(size_t(fields.size()));
  statement_ = std::make_unique<Statement>(
      write.db().handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdent(layout->name), names.join(u','), marks.join(u',')));
  if (!statement_->ok()) write.fail(statement_->error());
}

void BulkRows::text(int field, QStringView v) {
  const int size = sizes_.value(field);
  if (size > 0 && v.size() > size) {
    if (refuseLong_ && refused_ < 0) refused_ = field;
    v = QStringView();
  }
  statement_->text(field + 1, v);
}

void BulkRows::utf8(int field, QByteArrayView v) {
  const int size = sizes_.value(field);
  if (size > 0 && v.size() > size) {
    // The width counts UTF-16 units: every byte that does not continue a character starts
    // one, and a four-byte character takes two.
    qsizetype units = 0;
    for (const char b : v) {
      const auto u = static_cast<unsigned char>(b);
      units += (u & 0xC0) != 0x80;
      units += u >= 0xF0;
    }
    if (units > size) {
      if (refuseLong_ && refused_ < 0) refused_ = field;
      v = QByteArrayView();
    }
  }
  if (v.isEmpty()) {
    statement_->null(field + 1);
    return;
  }
  if (utf8Buffers_.size() <= size_t(field)) utf8Buffers_.resize(size_t(field) + 1);
  std::string& b = utf8Buffers_[size_t(field)];
  b.assign(v.data(), size_t(v.size()));
  sqlite3_bind_text(statement_->get(), field + 1, b.data(), int(b.size()), SQLITE_STATIC);
}

void BulkRows::textOf(int field, const Statement& from, int column) {
  utf8(field, from.utf8At(column).value_or(QByteArrayView()));
}

void BulkRows::real(int field, std::optional<double> v) {
  if (!v || std::isnan(*v)) sqlite3_bind_null(statement_->get(), field + 1);
  else sqlite3_bind_double(statement_->get(), field + 1, *v);
}

bool BulkRows::add() {
  if (!ok()) return false;
  if (refused_ >= 0) {
    const int f = std::exchange(refused_, -1);
    return write_.refuse(QStringLiteral("%1 alanı: değer %2 karakterden uzun.")
                             .arg(fields_.value(f))
                             .arg(sizes_.value(f)));
  }
  return statement_->run() ? true : write_.fail(statement_->error());
}

long long BulkRows::lastRowId() const { return sqlite3_last_insert_rowid(write_.db().handle()); }

}  // namespace vemor
