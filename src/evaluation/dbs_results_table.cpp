/*
 * Declares the DBS results table, and creates or drops it and creates the topic results tables.
 * makePlan ties fields to the values a scored row gives them; the layout for creating the table
 * and the binding of rows both come from that one plan, so they cannot drift apart. dbsResultsPlan
 * keeps the checked plan, which ends the program on a faulty declaration. Creating a table that
 * exists and dropping one that does not both count as success.
 */
#include "evaluation/dbs_results_table.h"

#include "data/exam_tables.h"
#include "data/schema.h"

namespace vemor {

namespace {

using R = DbsResultsRow;
using Plan = ColumnPlan<R>;

Plan makePlan() {
  Plan p;
  p.text("s_no", 4, [](const R& r) { return r.examNo; });
  p.text("E_Adi", 26, [](const R& r) { return r.result.name; });
  p.textView("E_Grno", 3, [](const R& r) { return r.sheet[kDbsGroup]; });
  p.textView("E_DERNO", 16, [](const R& r) { return r.sheet[kDbsNumber]; });
  p.textView("E_KT", 1, [](const R& r) { return r.sheet[kDbsBooklet]; });
  // Only the verbal test is scored; the other tests' fields stay empty.
  for (const char* f : {"E_FD", "E_FY", "E_FN"}) p.single(QString::fromLatin1(f));
  p.single("E_SD", [](const R& r) { return r.result.correct; });
  p.single("E_SY", [](const R& r) { return r.result.wrong; });
  p.single("E_SN", [](const R& r) { return r.result.netScore; });
  p.single("E_FENPUAN");
  p.single("E_SOSPUAN", [](const R& r) { return r.result.score; });
  p.single("E_EAPUAN");
  for (const char* lesson : {"MAT", "FIZ", "KIM", "BIY", "TUR", "TAR", "COG", "FEL"})
    for (const char* part : {"D", "Y", "N"}) p.single(QStringLiteral("E_%1%2").arg(lesson, part));
  p.single("der_fen");
  // Order matters: der_sos needs E_SOSPUAN declared above it and gder_sos needs der_sos, or the
  // plan records a fault.
  p.rank("der_sos", "E_SOSPUAN");
  p.single("der_ea").single("gder_fen");
  p.groupRank("gder_sos", "der_sos");
  p.single("gder_ea");
  // E_CEVFEN takes the key of the sheet's booklet, not answers; E_CEVSOS below takes the answers
  // as scoring rewrote them, wrong ones in lower case.
  p.text("E_CEVFEN", 120, [](const R& r) { return r.key; });
  p.text("E_CEVSOS", 120, [](const R& r) { return r.result.answers; });
  p.single("tt", [](const R& r) { return r.result.blank; });
  for (const char* f : {"E_FENALAN", "E_SOSALAN", "E_EAALAN", "E_FENAD", "E_SOSAD", "E_EAAD"})
    p.single(QString::fromLatin1(f));
  p.index("E_Adi", {"E_Adi"}).index("E_SOSPUAN", {"E_SOSPUAN"}).index("E_DERNO", {"E_DERNO"});
  p.index("der_sos", {"der_sos"}).index("GrupSos", {"E_Grno", "der_sos"});
  p.index("GrupNo", {"E_Grno", "E_DERNO"});
  return p;
}

}  // namespace

ColumnPlan<DbsResultsRow> dbsResultsDeclaration() { return makePlan(); }

const ColumnPlan<DbsResultsRow>& dbsResultsPlan() {
  static const Plan p = makePlan().sound("dbs");
  return p;
}

TableLayout dbsResultsLayout(const QString& name) { return dbsResultsPlan().layout(name); }

bool CreateDbsResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(dbsResultsLayout(name), error);
}

bool dropDbsResultsTable(Database& db, const QString& examNo, QString* error) {
  const auto name = perExamTable(QStringLiteral("oss"), examNo);
  if (!name || !db.tableExists(*name)) return true;
  return db.dropTable(*name, error);
}

bool CreateTopicResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(topicResultsLayout(name), error);
}

}  // namespace vemor
