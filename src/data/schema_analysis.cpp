#include "data/schema.h"

namespace vemor {

TableLayout mixedFrequencyTableLayout(const QString& name, bool byGroup) {
  TableLayout t = frequencyTableLayout(name, byGroup);
  t.fields[t.fieldIndex(QStringLiteral("SozelSayisal"))].size = 50;
  addFields(t, FieldType::Integer, {"SoruNoB", "SoruNoC", "SoruNoD", "SoruNoE"});
  const QStringList lead = byGroup ? QStringList{"Kitap", "Grup", "SozelSayisal"}
                                   : QStringList{"Kitap", "SozelSayisal"};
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
  if (dbFile == QString::fromUtf16(kVemorDb) || dbFile == QString::fromUtf16(kDbsDb))
    return {analysisRegisterLayout()};
  return {};
}

}  // namespace vemor
