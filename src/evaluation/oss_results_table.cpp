#include "evaluation/oss_results_table.h"

namespace vemor {

QStringList ossPart1Subjects() {
  return {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1", "COG1", "FEL1"};
}

QStringList ossPart2Subjects() {
  return {"MAT2", "GEO2", "FIZ2", "KIM2", "BIY2", "TUR2", "COG2", "PSI2", "TAR2", "UCOG2", "SOS2", "MAN2"};
}

TableLayout ossResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("Adi", 18), textField("Grno", 3), textField("DERNO", 5),
                 textField("KT", 1), textField("Bolum", 1), textField("Kimlik", 11)},
                {}};
  auto counts = [&t](const QStringList& codes) {
    for (const QString& c : codes)
      for (const char* part : {"D", "Y", "N"}) t.fields << singleField(c + QLatin1String(part));
  };
  counts({"SAY1", "SOZ1", "SAY2", "SOZ2"});
  addFields(t, FieldType::Single, {"SAY1PUAN", "SOZ1PUAN", "EA1PUAN", "SAY2PUAN", "SOZ2PUAN", "EA2PUAN"});
  counts(ossPart1Subjects());
  counts(ossPart2Subjects());
  const QStringList scores = {"say1", "soz1", "ea1", "say2", "soz2", "ea2"};
  for (const QString& s : scores) t.fields << singleField(QStringLiteral("der_") + s);
  for (const QString& s : scores) t.fields << singleField(QStringLiteral("gder_") + s);
  t.fields << textField("C_Say1", 60) << textField("C_Soz1", 60) << textField("C_Say2", 60)
           << textField("C_Soz2", 60) << singleField("tt") << textField("D_Say1", 60)
           << textField("D_Soz1", 60) << textField("D_Say2", 60) << textField("D_Soz2", 60);

  t.indexes << indexOn("Adi", {"Adi"}) << indexOn("Say1PUAN", {"SAY1PUAN"}) << indexOn("Soz1PUAN", {"SOZ1PUAN"})
            << indexOn("EA1PUAN", {"EA1PUAN"}) << indexOn("Say2PUAN", {"SAY2PUAN"})
            << indexOn("Soz2PUAN", {"SOZ2PUAN"}) << indexOn("EA2PUAN", {"EA2PUAN"}) << indexOn("DERNO", {"DERNO"});
  for (const QString& s : scores) t.indexes << indexOn(QStringLiteral("der_") + s, {QStringLiteral("der_") + s});
  for (const auto& [index, rank] : {std::pair{"GrupSay1", "der_say1"}, {"GrupSoz1", "der_soz1"},
                                    {"GrupEa1", "der_ea1"}, {"GrupSay2", "der_say2"},
                                    {"GrupSoz2", "der_soz2"}, {"GrupEa2", "der_ea2"}})
    t.indexes << indexOn(QString::fromLatin1(index), {QStringLiteral("Grno"), QString::fromLatin1(rank)});
  return t;
}

bool createOssResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(ossResultsLayout(name), error);
}

}  // namespace vemor
