/*
 * Builds the item-analysis layouts by extending what frequencyTableLayout() returns, and gives
 * shippedTables() those that vemor.mdb and dbs.mdb are delivered with. The mixed tables are not
 * among them.
 */
#include "data/schema.h"

namespace vemor {

TableLayout mixedFrequencyTableLayout(const QString& name, bool byGroup) {
  TableLayout t = frequencyTableLayout(name, byGroup);
  // Widens the inherited field in place, from 15 to 50; the name has to match the one
  // frequencyTableLayout() uses.
  t.fields[t.fieldIndex(QStringLiteral("SozelSayisal"))].size = 50;
  addFields(t, FieldType::Integer, {"SoruNoB", "SoruNoC", "SoruNoD", "SoruNoE"});
  const QStringList lead = byGroup ? QStringList{"Kitap", "Grup", "SozelSayisal"}
                                   : QStringList{"Kitap", "SozelSayisal"};
  // Booklet B gets the index Kitap2 and E gets Kitap5, beside the inherited Kitap, which ends in
  // SoruNo.
  int n = 2;
  for (const char* f : {"SoruNoB", "SoruNoC", "SoruNoD", "SoruNoE"})
    t.indexes << indexOn(QStringLiteral("Kitap%1").arg(n++), lead + QStringList{QString::fromLatin1(f)});
  return t;
}

TableLayout analysisRegisterLayout() {
  return {QStringLiteral("AnalizKaydi"),
          {textField("Tablo", 20), textField("SinavTuru", 5), textField("S_No", 4)},
          {indexOn("Tablo", {"Tablo"})}};
}

QList<TableLayout> analysisShippedTables(const QString& dbFile) {
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    // The FEN/SBS frequency tables: the record of Frekans and frekans1, frekansF closed by
    // the item-statistics columns.
    TableLayout general = frequencyTableLayout(QStringLiteral("frekansF"), false);
    // With these seven columns frekansF has 26 fields, while frekans1F keeps the plain 19.
    addFields(general, FieldType::Integer, {"UstD", "AltD"});
    addFields(general, FieldType::Single, {"UstYuzde", "AltYuzde", "Gucluk", "Ayirt"});
    general.fields << textField("Yorum", 30);
    return {analysisRegisterLayout(), general, frequencyTableLayout(QStringLiteral("frekans1F"), true)};
  }
  if (dbFile == QString::fromUtf16(kDbsDb)) return {analysisRegisterLayout()};
  return {};
}

}  // namespace vemor
