#include "data/schema.h"
#include "data/sheet_tables.h"

namespace vemor {

QStringList SheetTable::fieldNames() const {
  QStringList names;
  for (const SheetTableField& f : fields) names << sheetText(f.name);
  return names;
}

TableLayout SheetTable::layout() const {
  TableLayout t{tableName(), {}, {}};
  for (const SheetTableField& f : fields)
    t.fields << textField(sheetText(f.name), f.width);
  return t;
}

namespace {

TableLayout textTable(const QString& name, std::initializer_list<std::pair<const char*, int>> fields) {
  TableLayout t{name, {}, {}};
  for (const auto& [field, size] : fields) t.fields << textField(QString::fromLatin1(field), size);
  return t;
}

}  // namespace

QList<TableLayout> sheetShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    for (const SheetTable* s : {&sheet_tables::FNGECICI, &sheet_tables::YGGecici, &sheet_tables::L1Gecici,
                                &sheet_tables::L2Gecici, &sheet_tables::L3Gecici, &sheet_tables::L4Gecici})
      t << s->layout();
  } else if (dbFile == QString::fromUtf16(kDbsDb)) {
    // Work table of the removal of a key-sheet line.
    t << TableLayout{QStringLiteral("dbsmemo"), {memoField(QStringLiteral("memo1"))}, {}};
  } else if (dbFile == QString::fromUtf16(kRehberDb)) {
    t << textTable(QStringLiteral("FNGECICI"), {{"E_Adi", 19}, {"E_Grno", 3}, {"E_DERNO", 5},
                                                {"E_TelNo", 10}, {"E_TC", 11}, {"E_Cins", 1},
                                                {"E_CevFen", 230}});
    t << textTable(QStringLiteral("Gecici"), {{"AdSoyad", 19}, {"Grup", 3}, {"Numara", 5},
                                              {"Telefon", 10}, {"Cevap", 73}});
    t << textTable(QStringLiteral("skoGecici"), {{"AdSoyad", 19}, {"Grup", 3}, {"Numara", 5},
                                                 {"Telefon", 10}, {"Cevap", 50}});
  }
  return t;
}

}  // namespace vemor
