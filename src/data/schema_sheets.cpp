#include "data/schema.h"
#include "data/sheet_tables.h"

namespace vemor {

QStringList sheetFieldNames(std::span<const SheetTableField> fields) {
  QStringList names;
  for (const SheetTableField& f : fields) names << QString::fromLatin1(f.name.data(), qsizetype(f.name.size()));
  return names;
}

TableLayout sheetTableLayout(const QString& name, std::span<const SheetTableField> fields) {
  TableLayout t{name, {}, {}};
  for (const SheetTableField& f : fields)
    t.fields << textField(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())), f.width);
  return t;
}

namespace {

TableLayout textTable(const QString& name, std::initializer_list<std::pair<const char*, int>> fields) {
  TableLayout t{name, {}, {}};
  for (const auto& [field, size] : fields) t.fields << textField(QString::fromLatin1(field), size);
  return t;
}

// The LYS sheets: the common head, the answer blocks of the type, the mobile telephone.
TableLayout lysSheetTable(int type, std::initializer_list<std::pair<const char*, int>> blocks) {
  TableLayout t = textTable(QStringLiteral("L%1Gecici").arg(type),
                            {{"E_Adi", 22}, {"E_GrNo", 4}, {"E_Derno", 5}, {"E_Kt", 1},
                             {"E_Bolum", 1}, {"E_Kimlik", 11}});
  for (const auto& [field, size] : blocks) t.fields << textField(QString::fromLatin1(field), size);
  t.fields << textField(QStringLiteral("E_CepTel"), 10);
  return t;
}

}  // namespace

QList<TableLayout> sheetShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    t << sheetTableLayout(QStringLiteral("FNGECICI"), kSbsSheetFields);
    t << sheetTableLayout(QStringLiteral("YGGecici"), kYgsSheetFields);
    t << lysSheetTable(1, {{"E_Mat", 50}, {"E_Geo", 30}});
    t << lysSheetTable(2, {{"E_Fiz", 30}, {"E_Kim", 30}, {"E_Biy", 30}});
    t << lysSheetTable(3, {{"E_TDE", 56}, {"E_Cog", 24}});
    t << lysSheetTable(4, {{"E_Tar", 44}, {"E_Cog2", 44}, {"E_Fel", 44}});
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
