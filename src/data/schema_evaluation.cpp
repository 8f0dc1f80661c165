/*
 * Builds the layouts of the topic catalogues, the topic results and the DBS points table, and
 * fills a catalogue with its default topics. KonularY reaches vemor.mdb through
 * evaluationShippedTables(); addYgsTopicDefaults() can run only after that table is created, since
 * addTopicDefaults() fails when it cannot open its table.
 */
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
  // A to F each get an index led by s_no; Puan gets none.
  for (const char* b : {"A", "B", "C", "D", "E", "F"})
    t.indexes << indexOn(QString::fromLatin1(b), {"s_no", QString::fromLatin1(b)});
  return t;
}

TableLayout topicResultsLayout(const QString& name) {
  // The index says E_Derno where the field is E_DERNO; SQLite matches column names without regard
  // to case.
  return {name,
          {textField("E_DERNO", 16), textField("Sec_Kod", 3), singleField("Sor"),
           singleField("Dog"), singleField("Yan")},
          {indexOn("Bir", {"E_Derno", "Sec_Kod"})}};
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
    // SQL cannot bind a table name, so it is quoted into the text, while the code is bound. A code
    // that is already present is skipped whole, so a topic renamed since keeps its name.
    auto found = db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE E_GrNo = ? LIMIT 1")
                                   .arg(quoteIdent(t.name())),
                               {code}, error);
    if (!found) return false;
    QSqlQuery q = std::move(*found);
    if (q.next()) continue;
    Row row = t.newRow();
    row.set("E_GrNo", code);
    // Pads to the width of E_GrAd: "Fen Diğer" has 9 characters and gets 16 spaces. A longer name
    // than 25 would not be cut.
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
