/*
 * Lays out and creates the tables that give each question of an exam its topic per lesson and
 * booklet, and adds the group index of DBS results. createTopicMap takes the name from
 * topicMapName and the columns from topicMapLayout; the name decides which types get a table, so
 * FEN/SBS has a layout but is not created here.
 */
#include "exams/topic_maps.h"

#include "data/database.h"
#include "data/exam_tables.h"

namespace vemor {
namespace {

// Keeps a lesson's booklets together, TurA, TurB and so on before MatA. Six lessons with ABCD give
// TANI 24 columns.
void addTopicColumns(TableLayout& t, const QStringList& lessons, const QString& booklets) {
  for (const QString& lesson : lessons)
    for (QChar b : booklets) t.fields << textField(lesson + b, 3);
}

}  // namespace

TableLayout topicMapLayout(ExamType type, const QString& tableName) {
  // The index already names SoruNo, so each type's case must add that column itself; its width
  // differs, 3 for DBS and 2 for the others.
  TableLayout t{tableName, {textField("s_No", 4)}, {indexOn("s_no", {"s_No", "SoruNo"})}};
  switch (type) {
    case ExamType::Tani:
      t.fields << textField("SoruNo", 2);
      addTopicColumns(t, {"Tur", "Mat", "Fen", "Sos", "Ing", "Din"}, QStringLiteral("ABCD"));
      break;
    case ExamType::Ygs:
      t.fields << textField("SoruNo", 2);
      addTopicColumns(t, {"Tur", "Mat", "Fen", "Sos"}, QStringLiteral("ABCDE"));
      break;
    case ExamType::Dbs:
      t.fields << textField("SoruNo", 3) << textField("E_GrNo", 3) << textField("E_GrAd", 25)
               << textField("E_Ders", 10);
      addTopicColumns(t, {"Tur", "Mat", "Fen", "Sos"}, QStringLiteral("ABCDE"));
      t.indexes << indexOn("E_GrNo", {"E_Grno"});
      break;
    case ExamType::Fen:
    case ExamType::Sbs:
      // Konu + number: FenA to IngA, then FenB to IngB. Nothing creates it; the FEN/SBS
      // evaluation reads it when it exists.
      t.fields << textField("SoruNo", 2);
      // Written out because addTopicColumns would put FenB straight after FenA; here the booklet
      // is the outer loop.
      for (QChar b : QStringLiteral("AB"))
        for (const char* lesson : {"Fen", "Mat", "Tur", "Sos", "Ing"})
          t.fields << textField(QString::fromLatin1(lesson) + b, 3);
      break;
    default: break;
  }
  return t;
}

QString topicMapName(ExamType type, const QString& examNo) {
  const char* prefix = type == ExamType::Tani  ? "KonuT"
                       : type == ExamType::Ygs ? "KonuY"
                       : type == ExamType::Dbs ? "KonuD"
                                               : nullptr;
  if (!prefix) return {};
  // A refused number gives the empty name, on which createTopicMap stops before it reaches the
  // database.
  return perExamTable(QString::fromLatin1(prefix), examNo).value_or(QString());
}

bool createTopicMap(Database& db, ExamType type, const QString& examNo) {
  const QString name = topicMapName(type, examNo);
  if (name.isEmpty()) return false;
  return db.createTable(topicMapLayout(type, name));
}

void addDbsGroupIndex(Database& dbsDb, const QString& examNo) {
  const auto name = perExamTable(QStringLiteral("oss"), examNo);
  // Without a results table there is nothing to index, and choosing the same exam again finds
  // GrupNo already there.
  if (!name || !dbsDb.tableExists(*name) || dbsDb.indexExists(*name, QStringLiteral("GrupNo")))
    return;
  dbsDb.createIndex(*name, indexOn("GrupNo", {"E_Grno", "E_DERNO"}));
}

}  // namespace vemor
