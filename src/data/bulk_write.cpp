#include "data/bulk_write.h"

#include <cmath>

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

bool ResultsWrite::create(TableLayout layout) {
  for (const Index& ix : layout.indexes) pendingIndexes_.append({layout.name, ix});
  layout.indexes.clear();
  QString e;
  return db_.createTable(layout, &e) ? true : fail(db_.lastError());
}

bool ResultsWrite::replaceRows(const TableLayout& layout) {
  if (!ok()) return false;
  if (!db_.tableExists(layout.name)) return create(layout);
  // The rows go in without their indexes, which are built again afterwards: one sort per
  // index instead of an index update per row.
  const auto stored = db_.layout(layout.name);
  if (!stored) return fail(db_.lastError());
  QString e;
  for (const Index& ix : stored->indexes) {
    if (!db_.dropIndex(layout.name, ix.name, &e)) return fail(db_.lastError());
    pendingIndexes_.append({layout.name, ix});
  }
  if (!db_.exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(layout.name)), {}, &e))
    return fail(db_.lastError());
  return true;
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
  for (const auto& [table, ix] : pendingIndexes_)
    if (!db_.createIndex(table, ix, &e)) return fail(db_.lastError());
  pendingIndexes_.clear();
  if (!tx_->commit()) return fail(db_.lastError());
  return true;
}

BulkRows::BulkRows(ResultsWrite& write, const QString& table, const QStringList& fields,
                   LongTexts longTexts)
    : write_(write) {
  const auto layout = write.db().layout(table);
  if (!layout) {
    write.fail(write.db().lastError());
    return;
  }
  QStringList names, marks;
  for (const QString& f : fields) {
    const int i = layout->fieldIndex(f);
    names << quoteIdent(i >= 0 ? layout->fields[i].name : f);
    marks << QStringLiteral("?");
    const bool sized = longTexts == LongTexts::Dropped && i >= 0 &&
                       layout->fields[i].type == FieldType::Text;
    sizes_ << (sized ? layout->fields[i].size : 0);
  }
  statement_ = std::make_unique<Statement>(
      write.db().handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoteIdent(layout->name), names.join(u','), marks.join(u',')));
  if (!statement_->ok()) write.fail(statement_->error());
}

void BulkRows::text(int field, QStringView v) {
  const int size = sizes_.value(field);
  statement_->text(field + 1, size > 0 && v.size() > size ? QStringView() : v);
}

void BulkRows::real(int field, std::optional<double> v) {
  if (!v || std::isnan(*v)) sqlite3_bind_null(statement_->get(), field + 1);
  else sqlite3_bind_double(statement_->get(), field + 1, *v);
}

bool BulkRows::add() {
  if (!ok()) return false;
  return statement_->run() ? true : write_.fail(statement_->error());
}

}  // namespace vemor
