/*
 * Turns the sheet descriptions into table layouts and lists the sheet tables each database is
 * delivered with. fieldNames() and layout() walk the same fields in the same order, so a name's
 * position is also its column's.
 */
#include "data/schema.h"
#include "data/sheet_tables.h"

namespace vemor {

QStringList SheetTable::fieldNames() const {
  QStringList names;
  for (const SheetTableField& f : fields) names << sheetText(f.name);
  return names;
}

// Each column is text of the field's own width, and the table gets no index.
TableLayout SheetTable::layout() const {
  TableLayout t{tableName(), {}, {}};
  for (const SheetTableField& f : fields)
    t.fields << textField(sheetText(f.name), f.width);
  return t;
}

QList<TableLayout> sheetShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    // TGecici and OSGECICI are not repeated here, as shippedVemorTables() adds them.
    for (const SheetTable* s : {&sheet_tables::FNGECICI, &sheet_tables::YGGecici, &sheet_tables::L1Gecici,
                                &sheet_tables::L2Gecici, &sheet_tables::L3Gecici, &sheet_tables::L4Gecici})
      t << s->layout();
  } else if (dbFile == QString::fromUtf16(kDbsDb)) {
    // Work table of the removal of a key-sheet line.
    t << TableLayout{QStringLiteral("dbsmemo"), {memoField(QStringLiteral("memo1"))}, {}};
  } else if (dbFile == QString::fromUtf16(kRehberDb)) {
    for (const SheetTable* s :
         {&sheet_tables::rehberFNGECICI, &sheet_tables::Gecici, &sheet_tables::skoGecici})
      t << s->layout();
  }
  return t;
}

}  // namespace vemor
