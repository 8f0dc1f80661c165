/*
 * Keeps a register with one row per analysis table, saying which exam type and number its rows
 * belong to, and creates the frequency tables that are missing. recordAnalysis writes that row and
 * analysisHeldFor compares an exam with it, both through the type names of analysisTypeName.
 */
#include "analysis/analysis_register.h"

#include "data/database.h"
#include "data/schema.h"

namespace vemor {

QString analysisTypeName(ExamType type) {
  return examTypeMenuName(type == ExamType::Sbs ? ExamType::Fen : type);
}

bool recordAnalysis(Database& db, const QString& table, const QString& typeName, const QString& examNo,
                    QString* error) {
  const TableLayout reg = analysisRegisterLayout();
  if (!db.createTable(reg, error)) return false;
  // Deleting before inserting leaves one row per table name, so analysisHeldFor can stop at the
  // first row it finds.
  if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE Tablo = ?").arg(quoteIdent(reg.name)), {table}, error))
    return false;
  return db
      .exec(QStringLiteral("INSERT INTO %1 (Tablo, SinavTuru, S_No) VALUES (?, ?, ?)").arg(quoteIdent(reg.name)),
            {table, typeName, examNo}, error)
      .has_value();
}

bool analysisHeldFor(Database& db, const QString& table, ExamType type, const QString& examNo) {
  const QString reg = analysisRegisterLayout().name;
  if (examNo.isEmpty() || !db.tableExists(reg)) return false;
  auto q = db.exec(QStringLiteral("SELECT SinavTuru, S_No FROM %1 WHERE Tablo = ?").arg(quoteIdent(reg)), {table});
  if (!q || !q->next()) return false;
  // Type and number must both match. An Sbs query finds a record written for Fen, since both give
  // the same type name.
  return q->value(0).toString() == analysisTypeName(type) && q->value(1).toString() == examNo;
}

namespace {
// A table that exists keeps its fields, indexes and rows as they are.
bool createWhenMissing(Database& db, const TableLayout& layout, QString* error) {
  return db.tableExists(layout.name) || db.createTable(layout, error);
}
}  // namespace

bool CreateFrequencyTables(Database& mainDb, QString* error) {
  // The first result is kept aside so that FrekansY is still tried when Frekans1Y fails; success
  // needs both.
  const bool group = createWhenMissing(mainDb, frequencyTableLayout(QStringLiteral("Frekans1Y"), true), error);
  return createWhenMissing(mainDb, frequencyTableLayout(QStringLiteral("FrekansY"), false), error) && group;
}

bool CreateMixedFrequencyTable(Database& dbsDb, QString* error) {
  return createWhenMissing(dbsDb, mixedFrequencyTableLayout(QStringLiteral("Frekans2"), false), error);
}

bool CreateMixedGroupFrequencyTable(Database& dbsDb, QString* error) {
  return createWhenMissing(dbsDb, mixedFrequencyTableLayout(QStringLiteral("Frekans3"), true), error);
}

}  // namespace vemor
