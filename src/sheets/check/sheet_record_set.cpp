/*
 * Keeps a sheet table's rows in memory with a cursor over them, and sends each change to the table
 * before touching the list. A failed write therefore leaves both rows and cursor as they were.
 * Searches only return a position; the caller moves there with moveTo.
 */
#include "sheets/check/sheet_record_set.h"

#include "base/turkish.h"

namespace vemor {

SheetRecordSet::SheetRecordSet(Database& db, const QString& table) : table_(db, table) {
  reload();
  moveFirst();
}

void SheetRecordSet::reload() {
  const qint64 id = currentId();
  rows_ = table_.isOpen() ? table_.rows() : QList<Row>();
  // When the row is gone, or the cursor stood outside the rows, the old position is kept within -1
  // and count(): position 4 over 3 remaining rows becomes 3, after the last.
  if (id < 0 || !moveToId(id)) pos_ = qBound(-1, pos_, count());
}

bool SheetRecordSet::moveTo(int position) {
  if (position < 0 || position >= count()) return false;
  pos_ = position;
  return true;
}

bool SheetRecordSet::moveToId(qint64 id) {
  for (int i = 0; i < count(); ++i)
    if (rows_[i].rowId() == id) {
      pos_ = i;
      return true;
    }
  return false;
}

namespace {

// The columns of a data file leave blanks after a short value.
QString withoutTrailingBlanks(const QString& s) {
  qsizetype n = s.size();
  while (n > 0 && s[n - 1] == u' ') --n;
  return s.left(n);
}

}  // namespace

int SheetRecordSet::findEqual(const QString& field, const QString& text, int from) const {
  const QString wanted = withoutTrailingBlanks(text);
  for (int i = qMax(0, from); i < count(); ++i)
    if (compareTr(withoutTrailingBlanks(rows_[i].text(field)), wanted) == 0) return i;
  return -1;
}

int SheetRecordSet::findPrefix(const QString& field, const QString& text, int from) const {
  for (int i = qMax(0, from); i < count(); ++i)
    if (compareTr(rows_[i].text(field).left(text.size()), text) == 0) return i;
  return -1;
}

bool SheetRecordSet::add(const QStringList& fields, const QStringList& values, QString* error) {
  // A closed table fails without setting *error.
  if (!table_.isOpen()) return false;
  Row row = table_.newRow();
  for (int i = 0; i < fields.size(); ++i) row.set(fields[i], values.value(i));
  if (!table_.add(row, error)) return false;
  rows_ << row;
  pos_ = count() - 1;
  return true;
}

bool SheetRecordSet::updateCurrent(const QStringList& fields, const QStringList& values,
                                   QString* error) {
  if (!hasCurrent()) return false;
  // A copy is edited, so a refused update leaves the row in rows_ unchanged.
  Row row = rows_[pos_];
  for (int i = 0; i < fields.size(); ++i) row.set(fields[i], values.value(i));
  if (!table_.update(row, error)) return false;
  // Read back as stored ("" as Null).
  reload();
  return true;
}

bool SheetRecordSet::removeCurrent(QString* error) {
  if (!hasCurrent()) return false;
  if (!table_.remove(rows_[pos_], error)) return false;
  rows_.removeAt(pos_);
  // The next row has moved into pos_ by itself; only removing the last row needs a step back,
  // which gives -1 when no row is left.
  if (pos_ >= count()) pos_ = count() - 1;
  return true;
}

}  // namespace vemor
