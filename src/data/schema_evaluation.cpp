#include "data/schema.h"

#include "data/table.h"

namespace vemor {

TableLayout topicCatalogueLayout(const QString& name) {
  return {name,
          {textField("E_GrNo", 3), textField("E_GrAd", 25), textField("E_Ders", 10)},
          {indexOn("E_GrNo", {"E_GrNo"})}};
}

TableLayout dbsPointsLayout() {
  TableLayout t{"PuanTablo", {textField("s_no", 4), textField("A", 4)}, {}};
  for (const char* f : {"B", "C", "D", "E", "F", "Puan"})
    t.fields << Field{QString::fromLatin1(f), FieldType::Text, 4, true};
  t.indexes << indexOn("s_no", {"s_no"});
  for (const char* b : {"A", "B", "C", "D", "E", "F"})
    t.indexes << indexOn(QString::fromLatin1(b), {"s_no", QString::fromLatin1(b)});
  return t;
}

TableLayout topicResultsLayout(const QString& name) {
  return {name,
          {textField("E_DERNO", 16), textField("Sec_Kod", 3), singleField("Sor"),
           singleField("Dog"), singleField("Yan")},
          {indexOn("Bir", {"E_Derno", "Sec_Kod"})}};
}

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

bool addTopicDefaults(Database& db, const QString& table, const QList<TopicDefault>& topics,
                      QString* error) {
  Table t(db, table);
  if (!t.isOpen()) {
    if (error) *error = QStringLiteral("%1 tablosu bulunamadı.").arg(table);
    return false;
  }
  for (const TopicDefault& r : topics) {
    const QString code = QString::fromLatin1(r.code);
    auto found = db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE E_GrNo = ? LIMIT 1")
                                   .arg(quoteIdent(t.name())),
                               {code}, error);
    if (!found) return false;
    QSqlQuery q = std::move(*found);
    if (q.next()) continue;
    Row row = t.newRow();
    row.set("E_GrNo", code);
    row.set("E_GrAd", QString::fromUtf8(r.name).leftJustified(25));
    row.set("E_Ders", QString::fromUtf8(r.subject));
    if (!t.add(row, error)) return false;
  }
  return true;
}

bool addYgsTopicDefaults(Database& db, QString* error) {
  return addTopicDefaults(db, QStringLiteral("KonularY"),
                          {{"F", "Fen Diğer", "Fen"},
                           {"M", "Matematik Diğer", "Matematik"},
                           {"S", "Sosyal Diğer", "Sosyal"},
                           {"T", "Türkçe Diğer", "Türkçe"}},
                          error);
}

QList<TableLayout> evaluationShippedTables(const QString& dbFile) {
  QList<TableLayout> t;
  if (dbFile == QString::fromUtf16(kVemorDb)) {
    t << topicCatalogueLayout("KonularY");
  } else if (dbFile == QString::fromUtf16(kDbsDb)) {
    t << topicCatalogueLayout("Konular") << dbsPointsLayout();
    // Lines of a DBS data file while it is rewritten; read back in the order added.
    t << TableLayout{"dbsmemo", {memoField("memo1")}, {}};
  }
  return t;
}

}  // namespace vemor
