/*
 * Brings the tables of vemor.mdb and dbs.mdb up to the fields, widths and indexes the program now
 * uses. schemaUpgradeSteps lists the work as closures, each tied to one table and one file;
 * runSchemaUpgrades hands the list to runSchemaSteps, which gives each step its own transaction,
 * and turns the failures into lines. The steps look at what is stored before they change it, so
 * the command can be run again on upgraded databases.
 */
#include "maintenance/schema_upgrades.h"

#include <QDir>
#include <QRegularExpression>

#include "base/numbers.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"

namespace vemor {
namespace {

const QString kVemor = QString::fromUtf16(kVemorDb);
const QString kDbs = QString::fromUtf16(kDbsDb);

// Adds to a stored table the fields and indexes it lacks and widens its narrower text fields
// (an index over a field the table does not have is left out); a missing table is left alone.
bool addMissingTo(Database& db, const QString& table, const QList<Field>& fields,
                  const QList<Index>& indexes, QString* error) {
  const auto stored = db.layout(table);
  if (!stored) return true;
  TableLayout wanted{stored->name, fields, {}};
  for (const Index& ix : indexes) {
    bool known = true;
    // An index may mix stored and added fields: E_Top_Gr_Der needs E_Grno, which
    // UpgradeFenResultColumns does not add. On a table without E_Grno that index is left out of
    // the request, so it cannot fail the step.
    for (const QString& f : ix.fields) known = known && (stored->has(f) || wanted.has(f));
    if (known) wanted.indexes << ix;
  }
  return db.bringToLayout(wanted, error);
}

// Widens a text field in its place with its values, keeping the values it had in `oldName`
// (a field of its own at the end) unless the table has that field already.
bool widenKeepingOld(Database& db, const QString& table, const QString& field, int size,
                     const QString& oldName, QString* error) {
  const auto stored = db.layout(table);
  if (!stored) return true;
  const int at = stored->fieldIndex(field);
  if (at < 0) return true;
  const Field old = stored->fields[at];
  // After one run the field has the wanted size, so a second run stops here and the kept old
  // values are not touched.
  if (old.type != FieldType::Text || old.size >= size) return true;
  // The copy is made before the widening, into a field of the old width. An E_ADI of size 20, for
  // example, gives an E_ADIESKI of size 20 and then grows to 26. An existing field of the old name
  // is not written over.
  if (!oldName.isEmpty() && !stored->has(oldName)) {
    if (!db.addField(stored->name, {oldName, FieldType::Text, old.size, old.allowZeroLength},
                     error) ||
        !db.exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                     .arg(quoteIdent(stored->name), quoteIdent(oldName), quoteIdent(old.name)),
                 {}, error))
      return false;
  }
  return db.widenField(stored->name, old.name, size, error);
}

QList<Field> textFields(const QStringList& names, int size) {
  QList<Field> out;
  for (const QString& n : names) out << textField(n, size);
  return out;
}

QList<Field> ofType(FieldType type, const QStringList& names) {
  QList<Field> out;
  for (const QString& n : names) out << Field{n, type, 0};
  return out;
}

// The per-exam tables of a prefix in vemor.mdb, by valid exam numbers only.
QStringList perExamTables(Database& db, const QString& prefix) {
  QStringList out;
  const QRegularExpression re(QStringLiteral("^%1(.+)$").arg(prefix),
                              QRegularExpression::CaseInsensitiveOption);
  for (const QString& name : db.tableNames()) {
    const auto m = re.match(name);
    if (!m.hasMatch()) continue;
    const auto no = validExamNo(m.captured(1));
    // The number must come back from validExamNo unchanged, because the steps use the table name
    // exactly as it is stored.
    if (no && *no == m.captured(1)) out << name;
  }
  return out;
}

// Every field of `wanted` with its type (a text at least as wide) and every index by name.
bool holdsLayout(const TableLayout& stored, const TableLayout& wanted) {
  // Further fields of the stored table do not count against it. Width matters for text only: a
  // stored 50 satisfies a wanted 26, a stored 20 does not.
  for (const Field& f : wanted.fields) {
    const int at = stored.fieldIndex(f.name);
    if (at < 0 || stored.fields[at].type != f.type) return false;
    if (f.type == FieldType::Text && stored.fields[at].size < f.size) return false;
  }
  for (const Index& ix : wanted.indexes)
    if (!stored.index(ix.name)) return false;
  return true;
}

}  // namespace

bool CreateStudentTable(Database& dbs, QString* error) {
  if (dbs.tableExists(QStringLiteral("Ogrenci"))) return true;
  return dbs.createTable(studentRegisterLayout(), error);
}

bool RebuildOssSummaryTable(Database& main, QString* error) {
  const QString name = QStringLiteral("ossgenel");
  const auto stored = main.layout(name);
  // The all-exams list refills its rows; a table of the current layout is left as it is.
  if (stored && holdsLayout(*stored, ossResultsLayout(name))) return true;
  // Dropping discards the rows, so both calls rely on the step's transaction: if the create fails,
  // the drop is not committed.
  return main.dropTable(name, error) && CreateOssResultsTable(main, name, error);
}

QString topicSubjectOfCode(const QString& code) {
  // For whole codes the ranges do not overlap: 1 to 8, 9 to 26, 27 to 43 and 44 to 51. Only
  // fractions can fall in two: 26.5 passes the Matematik test, then becomes Fen. Zero, negative
  // codes and codes from 52 up give an empty subject.
  const double v = numericValue(code);
  QString subject;
  // Tested in this order; a later test that holds wins (8.5 is Matematik).
  if (v > 0 && v < 9) subject = QStringLiteral("Türkçe");
  if (v > 8 && v < 27) subject = QStringLiteral("Matematik");
  if (v > 26 && v < 44) subject = QStringLiteral("Fen");
  if (v > 43 && v < 52) subject = QStringLiteral("Sosyal");
  return subject;
}

bool FillTopicSubjects(Database& main, QString* error) {
  const QString table = QStringLiteral("Konular");
  if (!main.tableExists(table)) return true;
  if (!addTopicDefaults(main, table,
                        {{"F", "Fen Diğer", "Fen"},
                         {"I", "Yab. Dil Diğer", "Yab. Dil"},
                         {"M", "Matematik Diğer", "Matematik"},
                         {"S", "Sosyal Diğer", "Sosyal"},
                         {"T", "Türkçe Diğer", "Türkçe"}},
                        error))
    return false;
  auto q = main.exec(QStringLiteral("SELECT rowid, E_GrNo FROM %1 WHERE E_Ders IS NULL OR "
                                          "E_Ders = ''")
                               .arg(quoteIdent(table)),
                           {}, error);
  if (!q) return false;
  // The updates are gathered first and written after the loop, so no row changes while the SELECT
  // still reads the table.
  QList<QPair<qint64, QString>> updates;
  // Moving the query into the loop ends its life with the loop, before the first UPDATE runs.
  for (QSqlQuery rows = std::move(*q); rows.next();) {
    const QString subject = topicSubjectOfCode(rows.value(1).toString());
    // A code outside the ranges leaves its row without a subject, and the next run looks at it
    // again.
    if (!subject.isEmpty()) updates.append({rows.value(0).toLongLong(), subject});
  }
  for (const auto& [rowid, subject] : updates)
    if (!main.exec(QStringLiteral("UPDATE %1 SET E_Ders = ? WHERE rowid = ?").arg(quoteIdent(table)),
                   {subject, rowid}, error))
      return false;
  return true;
}

bool UpgradeOssResultColumns(Database& main, const QString& tableName, QString* error) {
  QList<Field> fields = textFields({"DFEN", "DSOS"}, 90);
  fields += ofType(FieldType::Single, {"fenbas", "sosbas", "eabas"});
  // The names are built as lesson, number and part: MAT1D, MAT1Y, MAT1N and so on up to FEL4N. The
  // last numbers add up to 34, so three parts each give 102 fields.
  for (const auto& [code, last] : {std::pair{"MAT", 5}, {"FIZ", 4}, {"KIM", 4}, {"BIY", 4},
                                   {"TUR", 5}, {"TAR", 4}, {"COG", 4}, {"FEL", 4}})
    for (int k = 1; k <= last; ++k)
      for (const char* part : {"D", "Y", "N"})
        fields << singleField(QStringLiteral("%1%2%3").arg(QLatin1String(code)).arg(k).arg(
            QLatin1String(part)));
  return addMissingTo(main, tableName, fields, {}, error);
}

bool UpgradeFenResultColumns(Database& main, const QString& tableName, QString* error) {
  QList<Field> fields = ofType(FieldType::Single, {"fenbas", "matbas", "turbas", "sosbas", "topbas",
                                                   "E_FENPUANT", "E_MATPUANT", "E_TURPUANT",
                                                   "E_SOSPUANT", "E_TOPPUANT"});
  for (const char* code : {"fen", "mat", "tur", "sos"})
    for (int k = 1; k <= 3; ++k)
      for (const char* part : {"d", "y", "n"})
        fields << singleField(QStringLiteral("%1%2%3").arg(QLatin1String(code)).arg(k).arg(
            QLatin1String(part)));
  fields += ofType(FieldType::Single, {"E_Top_Der", "E_Top_Gr_Der"});
  fields << textField("GrupAdi", 50);
  fields += ofType(FieldType::Single, {"E_INGPUAN", "E_INGPUANT", "ingbas"});
  // E_TOPPUANT and E_Top_Der are among the fields above, so addMissingTo keeps their indexes even
  // for a table that lacked both.
  return addMissingTo(main, tableName, fields,
                      {indexOn("E_TOPPUANT", {"E_TOPPUANT"}), indexOn("E_Top_Der", {"E_Top_Der"}),
                       indexOn("E_Top_Gr_Der", {"E_Grno", "E_Top_Der"})},
                      error);
}

QList<SchemaStep> schemaUpgradeSteps(Database* mainDb, Database* dbsDb) {
  QList<SchemaStep> steps;
  auto onMain = [&](const QString& table, std::function<bool(Database&, QString*)> run) {
    steps.append({kVemor, table, std::move(run)});
  };
  auto onDbs = [&](const QString& table, std::function<bool(Database&, QString*)> run) {
    steps.append({kDbs, table, std::move(run)});
  };
  auto adding = [](const QString& table, const QList<Field>& fields,
                   const QList<Index>& indexes = {}) {
    // Captured by copy, because the closure runs from runSchemaSteps, after this function has
    // returned and its parameters are gone.
    return [=](Database& db, QString* e) { return addMissingTo(db, table, fields, indexes, e); };
  };

  onDbs("Ogrenci", CreateStudentTable);
  onMain("sabit1", adding("sabit1", {textField("Aciklama", 25)}));
  onMain("Cevap", adding("Cevap", {textField("S_No", 4)}, {indexOn("S_No", {"S_No"})}));
  onMain("GeciciCevap",
         adding("GeciciCevap",
                ofType(FieldType::Integer,
                       {"MATSS", "GEOSS", "FIZIKSS", "KIMYASS", "BIYOSS", "TURSS", "TARSS", "COGSS",
                        "FELSS", "MAT2", "GEO2", "FIZ2", "KIM2", "BIY2", "TUR2", "COG2", "PSI2",
                        "TAR2", "UCOG2", "SOS2", "MAN2"})));
  // Must stay ahead of the ossgenel step of UpgradeOssResultColumns below, which completes the
  // columns of the table that this step may have just made again.
  onMain("ossgenel", RebuildOssSummaryTable);

  // The field widenings of dbs.mdb.
  onDbs("OSGECICI", [](Database& db, QString* e) {
    return widenKeepingOld(db, "OSGECICI", "E_ADI", 26, "E_ADIESKI", e);
  });
  onDbs("OSGECICI", [](Database& db, QString* e) {
    return widenKeepingOld(db, "OSGECICI", "E_CEVSOS", 120, "E_CEVSOSESKI", e);
  });
  onDbs("Cevap", [](Database& db, QString* e) {
    // The five fields share one step: if Sozel_D fails, the widening of Sozel_A to Sozel_C is not
    // committed either.
    for (const char* letter : {"A", "B", "C", "D", "E"}) {
      const QString field = QStringLiteral("Sozel_") + QLatin1String(letter);
      if (!widenKeepingOld(db, "Cevap", field, 120, field + QStringLiteral("_Eski"), e))
        return false;
    }
    return true;
  });
  onDbs("OSGECICI", [](Database& db, QString* e) {
    // The empty old name means that E_DERNO is widened without a copy of its values.
    return widenKeepingOld(db, "OSGECICI", "E_DERNO", 16, QString(), e);
  });
  onDbs("Cevap", adding("Cevap", {textField("Sozel_F", 120)}));

  onMain("Konular", FillTopicSubjects);

  // The results tables, once each; names only from valid exam numbers.
  QStringList oss, fen;
  // The names are read while the list is built, not when the steps run. Without vemor.mdb only
  // ossgenel and fengenel are listed here, and runSchemaSteps skips them.
  if (mainDb) {
    oss = perExamTables(*mainDb, QStringLiteral("oss"));
    fen = perExamTables(*mainDb, QStringLiteral("fen"));
  }
  for (const QString& t : oss + QStringList{"ossgenel"})
    onMain(t, [t](Database& db, QString* e) { return UpgradeOssResultColumns(db, t, e); });
  onMain("sabit", adding("sabit", {doubleField("geoss"), textField("Aciklama", 25)}));
  for (const QString& t : fen + QStringList{"fengenel"})
    onMain(t, [t](Database& db, QString* e) { return UpgradeFenResultColumns(db, t, e); });
  return steps;
}

QStringList runSchemaUpgrades(Database* mainDb, Database* dbsDb,
                              const StepInterruption& beforeStepCommit,
                              const QString& mainOpenError, const QString& dbsOpenError) {
  // FailsOnce gives an unopened database one line in place of one per step. Steps of one table
  // that fail for the same reason, as the three of OSGECICI may, also share a line.
  return stepFailureLines(runSchemaSteps(schemaUpgradeSteps(mainDb, dbsDb), mainDb, mainOpenError,
                                         dbsDb, dbsOpenError, UnopenedDatabase::FailsOnce,
                                         beforeStepCommit),
                          FailureLines::OnePerStep);
}

void UpgradeTables(AppState& state, MaintenanceHost& host) {
  runStepsCommand(
      state, host,
      [&] {
        const QDir folder(state.programFolder);
        QString mainError, dbsError;
        // Both connections live only inside this lambda, so they are gone before runStepsCommand
        // reattaches the main window.
        auto mainDb = Database::open(folder.filePath(kVemor), &mainError);
        auto dbsDb = Database::open(folder.filePath(kDbs), &dbsError);
        return runSchemaUpgrades(mainDb.get(), dbsDb.get(), host.beforeStepCommit, mainError,
                                 dbsError);
      },
      {QStringLiteral("Tablo güncelleme işlemi tamamlandı."),
       QStringLiteral("Şu tabloların güncellenmesi tamamlanamadı:")});
}

}  // namespace vemor
