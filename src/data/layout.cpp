/*
 * Finds fields and indexes in a table layout by name, and translates field types to and from the
 * column types declared in the database file. declaredType() and fieldFromDeclared() are a pair:
 * what one writes the other must read back, so a type changed in one needs the same change in the
 * other.
 */
#include "data/layout.h"

#include <QRegularExpression>

namespace vemor {

int TableLayout::fieldIndex(const QString& field) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(field, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// The pointer leads into `indexes`, so it holds only while that list is unchanged and the layout
// lives.
const Index* TableLayout::index(const QString& n) const {
  for (const Index& i : indexes)
    if (i.name.compare(n, Qt::CaseInsensitive) == 0) return &i;
  return nullptr;
}

void addFields(TableLayout& t, FieldType type, const QStringList& names, int size) {
  for (const QString& n : names) t.fields.append({n, type, size});
}

// Each declared type keeps SQLite's affinity right: TEXT for texts, REAL for floats.
QString declaredType(const Field& f) {
  switch (f.type) {
    case FieldType::Text:
      // The ZL prefix is what carries allowZeroLength through the file: ZLTEXT(50) reads back as
      // Text, size 50, allowed.
      return QStringLiteral("%1(%2)").arg(f.allowZeroLength ? "ZLTEXT" : "TEXT").arg(f.size);
    case FieldType::Memo: return QStringLiteral("LONGTEXT");
    case FieldType::Byte: return QStringLiteral("TINYINT");
    case FieldType::Integer: return QStringLiteral("SMALLINT");
    case FieldType::Long: return QStringLiteral("INT");
    case FieldType::Single: return QStringLiteral("FLOAT");
    case FieldType::Double: return QStringLiteral("DOUBLE");
    case FieldType::Currency: return QStringLiteral("DECIMAL(19,4)");
    case FieldType::Date: return QStringLiteral("DATETIME");
    case FieldType::Boolean: return QStringLiteral("BIT");
  }
  return QStringLiteral("TEXT(255)");
}

Field fieldFromDeclared(const QString& name, const QString& declared) {
  const QString d = declared.toUpper();
  // Anchored at the start only, so LONGTEXT falls through to the memo test and text after the
  // bracket is ignored.
  static const QRegularExpression textRe(QStringLiteral("^(ZL)?TEXT\\((\\d+)\\)"));
  const auto m = textRe.match(d);
  if (m.hasMatch()) return {name, FieldType::Text, m.captured(2).toInt(), !m.captured(1).isEmpty()};
  if (d.startsWith("LONGTEXT")) return {name, FieldType::Memo, 0};
  if (d.startsWith("TINYINT")) return {name, FieldType::Byte, 0};
  if (d.startsWith("SMALLINT")) return {name, FieldType::Integer, 0};
  // A prefix test, so INTEGER reads as Long too.
  if (d.startsWith("INT")) return {name, FieldType::Long, 0};
  if (d.startsWith("FLOAT")) return {name, FieldType::Single, 0};
  if (d.startsWith("DOUBLE")) return {name, FieldType::Double, 0};
  if (d.startsWith("DECIMAL")) return {name, FieldType::Currency, 0};
  if (d.startsWith("DATETIME")) return {name, FieldType::Date, 0};
  if (d.startsWith("BIT")) return {name, FieldType::Boolean, 0};
  // Any other declaration, a TEXT without a size included, becomes a 255-character text field.
  return {name, FieldType::Text, 255};
}

}  // namespace vemor
