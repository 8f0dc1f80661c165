/*
 * Gives table access by field name or position on top of SQL: a Table takes its layout from the
 * Database, builds its statements from it and hands out Rows that share it. Values pass through
 * storedValue() on the way into add() and update() and through readValue() on the way out of
 * select(), so the two must agree on the stored form of each type. A Row is a detached copy tied
 * to its record only by the rowid, and changes reach the database through update().
 */
#include "data/table.h"

#include <QDateTime>
#include <QSqlRecord>
#include <cmath>
#include <limits>

#include "base/numbers.h"

namespace vemor {

// Without a layout the row has no values, and access by field name then finds nothing.
Row::Row(std::shared_ptr<const TableLayout> layout)
    : layout_(std::move(layout)), values_(layout_ ? layout_->fields.size() : 0) {}

bool Row::has(const QString& field) const { return layout_ && layout_->fieldIndex(field) >= 0; }

QVariant Row::value(const QString& field) const {
  if (!layout_) return {};
  const int i = layout_->fieldIndex(field);
  return i < 0 ? QVariant() : values_[i];
}

QString Row::text(const QString& field) const {
  const QVariant v = value(field);
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
  return v.toString();
}

double Row::number(const QString& field) const {
  const QVariant v = value(field);
  return v.isNull() ? 0.0 : v.toDouble();
}

// A number 0 or a false is a value here, although number() reads Null as 0 too.
bool Row::isEmpty(const QString& field) const {
  const QVariant v = value(field);
  if (v.isNull() || !v.isValid()) return true;
  return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// A field the layout lacks is passed over silently; has() tells beforehand.
void Row::set(const QString& field, const QVariant& v) {
  if (!layout_) return;
  const int i = layout_->fieldIndex(field);
  if (i >= 0) values_[i] = v;
}

// Two outcomes look alike but differ: nullopt means the value was refused and `error` is set,
// while an engaged but null QVariant means the field is to hold Null.
std::optional<QVariant> storedValue(const Field& f, const QVariant& v, QString* error) {
  if (!v.isValid() || v.isNull()) return QVariant();
  auto fail = [&](const QString& why) -> std::optional<QVariant> {
    if (error) *error = QStringLiteral("%1 alanı: %2").arg(f.name, why);
    return std::nullopt;
  };
  auto asNumber = [&](bool* ok) -> double {
    if (v.typeId() == QMetaType::QString) {
      const QString s = v.toString().trimmed();
      if (s.isEmpty()) {
        *ok = true;
        // NaN stands for blank text, which the numeric cases below turn into Null instead of
        // refusing it as not a number.
        return std::numeric_limits<double>::quiet_NaN();
      }
      return s.toDouble(ok);
    }
    if (v.typeId() == QMetaType::Bool) {
      *ok = true;
      // True counts as -1 in numeric fields too, the same form the Boolean case stores.
      return v.toBool() ? -1 : 0;
    }
    return v.toDouble(ok);
  };
  switch (f.type) {
    case FieldType::Text: {
      const QString s = v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                        : v.toString();
      if (s.isEmpty() && !f.allowZeroLength) return QVariant();
      // A size of 0 sets no limit. Text that is too long is refused, not cut.
      if (f.size > 0 && s.size() > f.size)
        return fail(QStringLiteral("değer %1 karakterden uzun.").arg(f.size));
      return QVariant(s);
    }
    case FieldType::Memo: return QVariant(v.toString());
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: {
      bool ok = false;
      double d = asNumber(&ok);
      if (!ok) return fail(QStringLiteral("sayı değil."));
      if (std::isnan(d)) return QVariant();
      // Rounding comes before the range check, so for a Byte 255.4 becomes 255 and fits, while
      // 255.6 becomes 256 and is refused.
      d = roundHalfEven(d);
      const double lo = f.type == FieldType::Byte ? 0 : f.type == FieldType::Integer ? -32768 : -2147483648.0;
      const double hi = f.type == FieldType::Byte ? 255 : f.type == FieldType::Integer ? 32767 : 2147483647.0;
      if (d < lo || d > hi) return fail(QStringLiteral("değer sınırların dışında."));
      return QVariant(static_cast<qint64>(d));
    }
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: {
      bool ok = false;
      double d = asNumber(&ok);
      if (!ok) return fail(QStringLiteral("sayı değil."));
      if (std::isnan(d)) return QVariant();
      // Done here so that the value stored is what a float can hold: 0.1 is kept as about
      // 0.100000001.
      if (f.type == FieldType::Single) d = static_cast<double>(static_cast<float>(d));
      return QVariant(d);
    }
    case FieldType::Date: {
      if (v.typeId() == QMetaType::QDate) return QVariant(v.toDate().toString(Qt::ISODate));
      if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = v.toDateTime();
        // Midnight is stored as a bare date of ten characters, so readValue() gives such a value
        // back as a QDate, not a QDateTime.
        if (dt.time() == QTime(0, 0)) return QVariant(dt.date().toString(Qt::ISODate));
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
      }
      const QString s = v.toString().trimmed();
      if (s.isEmpty()) return QVariant();
      QDate d = QDate::fromString(s, Qt::ISODate);
      // Day-first text is accepted as well: "5.3.2024" is stored as "2024-03-05".
      if (!d.isValid()) d = QDate::fromString(s, QStringLiteral("d.M.yyyy"));
      if (d.isValid()) return QVariant(d.toString(Qt::ISODate));
      const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
      if (dt.isValid()) return QVariant(dt.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
      return fail(QStringLiteral("tarih değil."));
    }
    case FieldType::Boolean: return QVariant(v.toBool() ? -1 : 0);
  }
  return v;
}

QVariant readValue(const Field& f, const QVariant& stored) {
  if (stored.isNull()) return QVariant();
  switch (f.type) {
    case FieldType::Date: {
      const QString s = stored.toString();
      // The length tells the two stored forms apart: "2024-03-05" has 10 characters, a date with a
      // time has more.
      if (s.size() == 10) return QVariant(QDate::fromString(s, Qt::ISODate));
      return QVariant(QDateTime::fromString(s, Qt::ISODate));
    }
    // Anything but 0 is true, which covers the -1 that storedValue() writes.
    case FieldType::Boolean: return QVariant(stored.toLongLong() != 0);
    case FieldType::Byte:
    case FieldType::Integer:
    case FieldType::Long: return QVariant(stored.toLongLong());
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: return QVariant(stored.toDouble());
    case FieldType::Text:
    case FieldType::Memo: return QVariant(stored.toString());
  }
  return stored;
}

// Both members are set only once the layout is found; otherwise the table stays closed, and the
// reading and writing methods return empty, 0 or false.
Table::Table(Database& db, const QString& name) {
  auto l = db.layout(name);
  if (!l) return;
  db_ = &db;
  layout_ = std::make_shared<const TableLayout>(std::move(*l));
}

int Table::count() const {
  if (!isOpen()) return 0;
  auto q = db_->exec(QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(name())));
  // A failed query gives 0 as well, so 0 does not prove that the table is empty.
  return q && q->next() ? q->value(0).toInt() : 0;
}

QString Table::orderBy(const Index* ix) const {
  QStringList parts;
  if (ix)
    for (int i = 0; i < ix->fields.size(); ++i)
      parts << quoteIdent(ix->fields[i]) +
                   (ix->descending.value(i, false) ? QStringLiteral(" DESC") : QString());
  // The rowid settles ties between equal index values, so "first row" is well defined for seek();
  // with no index it is the whole order.
  parts << QStringLiteral("rowid");
  return parts.join(QStringLiteral(", "));
}

QList<Row> Table::select(const QString& where, const QVariantList& binds, const QString& order,
                         int limit) const {
  QList<Row> out;
  if (!isOpen()) return out;
  QStringList cols;
  for (const Field& f : layout_->fields) cols << quoteIdent(f.name);
  // The rowid takes column 0, which is why field i is read from column i + 1 below.
  QString sql = QStringLiteral("SELECT rowid, %1 FROM %2").arg(cols.join(u','), quoteIdent(name()));
  if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
  sql += QStringLiteral(" ORDER BY ") + order;
  if (limit > 0) sql += QStringLiteral(" LIMIT %1").arg(limit);
  auto q = db_->exec(sql, binds);
  // A failed query gives an empty list, the same as no match.
  if (!q) return out;
  const int n = layout_->fields.size();
  while (q->next()) {
    Row r(layout_);
    r.setRowId(q->value(0).toLongLong());
    for (int i = 0; i < n; ++i) r.set(i, readValue(layout_->fields[i], q->value(i + 1)));
    out.append(std::move(r));
  }
  return out;
}

QList<Row> Table::rows(const QString& indexName) const {
  // An index name the layout does not know falls back to rowid order without an error.
  const Index* ix = indexName.isEmpty() || !isOpen() ? nullptr : layout_->index(indexName);
  return select({}, {}, orderBy(ix), 0);
}

// Matches on as many leading index fields as `key` has values; surplus values are ignored. An
// empty key sets no condition and returns the whole table in index order.
QList<Row> Table::seekAll(const QString& indexName, const QVariantList& key) const {
  if (!isOpen()) return {};
  const Index* ix = layout_->index(indexName);
  if (!ix) return {};
  QStringList conds;
  QVariantList binds;
  for (int i = 0; i < key.size() && i < ix->fields.size(); ++i) {
    const int fi = layout_->fieldIndex(ix->fields[i]);
    QString e;
    // The key is converted as a stored value would be, so that a QDate, for example, is compared
    // as the ISO text in the table.
    const auto sv = storedValue(layout_->fields[fi], key[i], &e);
    if (!sv || sv->isNull()) {
      // In SQL "= NULL" matches no row, so a Null key needs its own test and binds nothing.
      conds << quoteIdent(ix->fields[i]) + QStringLiteral(" IS NULL");
    } else {
      conds << quoteIdent(ix->fields[i]) + QStringLiteral(" = ?");
      binds << *sv;
    }
  }
  return select(conds.join(QStringLiteral(" AND ")), binds, orderBy(ix), 0);
}

std::optional<Row> Table::seek(const QString& indexName, const QVariantList& key) const {
  auto all = seekAll(indexName, key);
  // All matching rows have been read by now, though only the first is returned.
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

// Writes every field of the layout, unset ones as Null. The first value that does not fit stops
// the insert before any SQL runs. The row receives its new rowid only on success, and its own
// values stay as the caller set them, not as converted for storage.
bool Table::add(Row& row, QString* error) {
  if (!isOpen()) return false;
  QStringList cols, marks;
  QVariantList binds;
  for (int i = 0; i < layout_->fields.size(); ++i) {
    const auto sv = storedValue(layout_->fields[i], row.value(i), error);
    if (!sv) return false;
    cols << quoteIdent(layout_->fields[i].name);
    marks << QStringLiteral("?");
    binds << *sv;
  }
  auto q = db_->exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(quoteIdent(name()), cols.join(u','), marks.join(u',')),
                     binds, error);
  if (!q) return false;
  row.setRowId(q->lastInsertId().toLongLong());
  return true;
}

// Rewrites all fields, not just changed ones, so a row read earlier overwrites what was stored
// since. A row that was never stored has rowid -1 and is refused.
bool Table::update(const Row& row, QString* error) {
  if (!isOpen() || row.rowId() < 0) return false;
  QStringList sets;
  QVariantList binds;
  for (int i = 0; i < layout_->fields.size(); ++i) {
    const auto sv = storedValue(layout_->fields[i], row.value(i), error);
    if (!sv) return false;
    sets << quoteIdent(layout_->fields[i].name) + QStringLiteral(" = ?");
    binds << *sv;
  }
  // Bound last because its placeholder follows those of the SET list.
  binds << row.rowId();
  return db_->exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                       .arg(quoteIdent(name()), sets.join(u',')),
                   binds, error)
      .has_value();
}

bool Table::remove(const Row& row, QString* error) {
  if (!isOpen() || row.rowId() < 0) return false;
  return db_->exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdent(name())),
                   {row.rowId()}, error)
      .has_value();
}

// The value is bound without storedValue(), so it must come in stored form, such as -1 for a true
// Boolean; a Null matches no row.
bool Table::removeWhere(const QString& field, const QVariant& value, QString* error) {
  if (!isOpen() || layout_->fieldIndex(field) < 0) return false;
  return db_->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                       .arg(quoteIdent(name()), quoteIdent(field)),
                   {value}, error)
      .has_value();
}

bool Table::removeAll(QString* error) {
  if (!isOpen()) return false;
  return db_->exec(QStringLiteral("DELETE FROM %1").arg(quoteIdent(name())), {}, error)
      .has_value();
}

}  // namespace vemor
