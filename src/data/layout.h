#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vemor {

enum class FieldType { Text, Memo, Byte, Integer, Long, Single, Double, Currency, Date, Boolean };

struct Field {
  QString name;
  FieldType type = FieldType::Text;
  int size = 0;                 // characters, for text fields
  bool allowZeroLength = false; // created text fields refuse "" unless told: it is stored as Null
};

struct Index {
  QString name;
  QStringList fields;
  bool unique = false;
  QList<bool> descending;  // per field; empty: all ascending
};

struct TableLayout {
  QString name;
  QList<Field> fields;
  QList<Index> indexes;

  int fieldIndex(const QString& field) const;  // case-insensitive; -1 when missing
  bool has(const QString& field) const { return fieldIndex(field) >= 0; }
  const Index* index(const QString& name) const;
};

// Shorthands for layout tables.
inline Field textField(const QString& n, int size) { return {n, FieldType::Text, size}; }
inline Field memoField(const QString& n) { return {n, FieldType::Memo, 0}; }
inline Field intField(const QString& n) { return {n, FieldType::Integer, 0}; }
inline Field longField(const QString& n) { return {n, FieldType::Long, 0}; }
inline Field singleField(const QString& n) { return {n, FieldType::Single, 0}; }
inline Field doubleField(const QString& n) { return {n, FieldType::Double, 0}; }
inline Field dateField(const QString& n) { return {n, FieldType::Date, 0}; }
inline Field boolField(const QString& n) { return {n, FieldType::Boolean, 0}; }
inline Index indexOn(const QString& n, const QStringList& fields, bool unique = false) {
  return {n, fields, unique, {}};
}

// Appends fields of one type, one per name: addFields(t, FieldType::Single, {"E_FD", ...}).
void addFields(TableLayout& t, FieldType type, const QStringList& names, int size = 0);

// The declared column type that carries a field's type and size in the database file.
QString declaredType(const Field& f);
Field fieldFromDeclared(const QString& name, const QString& declared);

}  // namespace vemor
