#include "evaluation/ygs_results_table.h"

namespace vemor {

QStringList ygsSubjects() {
  return {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1", "COG1", "FEL1"};
}

TableLayout ygsResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("Adi", 18), textField("Grno", 3),
                 textField("DERNO", 5), textField("KT", 1), textField("Bolum", 1),
                 textField("Kimlik", 11)},
                {}};
  addFields(t, FieldType::Single,
            {"SAY1D", "SAY1Y", "SAY1N", "SOZ1D", "SOZ1Y", "SOZ1N", "SAY1PUAN", "SOZ1PUAN",
             "EA1PUAN"});
  for (const QString& subject : ygsSubjects())
    for (const char* count : {"D", "Y", "N"})
      t.fields << singleField(subject + QString::fromLatin1(count));
  addFields(t, FieldType::Single,
            {"der_say1", "der_soz1", "der_ea1", "gder_say1", "gder_soz1", "gder_ea1"});
  t.fields << textField("C_Say1", 100) << textField("C_Soz1", 100) << singleField("tt")
           << textField("D_Say1", 100) << textField("D_Soz1", 100);
  for (const char* prefix : {"YGS%1P", "der%1", "gder%1"})
    for (int n = 1; n <= 6; ++n) t.fields << singleField(QString::fromLatin1(prefix).arg(n));

  auto single = [&t](const QString& field) { t.indexes << indexOn(field, {field}); };
  single("Adi");
  for (int n = 1; n <= 6; ++n) single(QStringLiteral("YGS%1P").arg(n));
  single("DERNO");
  for (const char* prefix : {"der%1", "gder%1"})
    for (int n = 1; n <= 6; ++n) single(QString::fromLatin1(prefix).arg(n));
  // The group passes walk the overall rank within each group.
  for (int n = 1; n <= 6; ++n)
    t.indexes << indexOn(QStringLiteral("GYGS%1").arg(n),
                         {QStringLiteral("Grno"), QStringLiteral("der%1").arg(n)});
  return t;
}

bool createYgsResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(ygsResultsLayout(name), error);
}

}  // namespace vemor
