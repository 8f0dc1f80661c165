#include "evaluation/dbs_results_table.h"

#include "data/exam_tables.h"
#include "data/schema.h"

namespace vemor {

TableLayout dbsResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("E_Adi", 26), textField("E_Grno", 3),
                 textField("E_DERNO", 16), textField("E_KT", 1)},
                {}};
  addFields(t, FieldType::Single,
            {"E_FD", "E_FY", "E_FN", "E_SD", "E_SY", "E_SN", "E_FENPUAN", "E_SOSPUAN",
             "E_EAPUAN"});
  for (const char* lesson : {"MAT", "FIZ", "KIM", "BIY", "TUR", "TAR", "COG", "FEL"})
    for (const char* part : {"D", "Y", "N"})
      t.fields << singleField(QStringLiteral("E_%1%2").arg(lesson, part));
  addFields(t, FieldType::Single,
            {"der_fen", "der_sos", "der_ea", "gder_fen", "gder_sos", "gder_ea"});
  t.fields << textField("E_CEVFEN", 120) << textField("E_CEVSOS", 120) << singleField("tt");
  addFields(t, FieldType::Single,
            {"E_FENALAN", "E_SOSALAN", "E_EAALAN", "E_FENAD", "E_SOSAD", "E_EAAD"});
  t.indexes << indexOn("E_Adi", {"E_Adi"}) << indexOn("E_SOSPUAN", {"E_SOSPUAN"})
            << indexOn("E_DERNO", {"E_DERNO"}) << indexOn("der_sos", {"der_sos"})
            << indexOn("GrupSos", {"E_Grno", "der_sos"})
            << indexOn("GrupNo", {"E_Grno", "E_DERNO"});
  return t;
}

bool createDbsResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(dbsResultsLayout(name), error);
}

bool dropDbsResultsTable(Database& db, const QString& examNo, QString* error) {
  const auto name = perExamTable(QStringLiteral("oss"), examNo);
  if (!name || !db.tableExists(*name)) return true;
  return db.dropTable(*name, error);
}

bool createTopicResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(topicResultsLayout(name), error);
}

}  // namespace vemor
