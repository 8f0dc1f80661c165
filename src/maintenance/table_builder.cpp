#include "maintenance/table_builder.h"

#include <QDir>

#include "data/database.h"
#include "data/schema.h"
#include "maintenance/delivered_databases.h"
#include "maintenance/maintenance_commands.h"

namespace vemor {
namespace {

QString vemorFile() { return QString::fromUtf16(kVemorDb); }
QString dbsFile() { return QString::fromUtf16(kDbsDb); }

QString missingTable(const QString& table) {
  return QStringLiteral("%1 tablosu bulunamadı.").arg(table);
}

bool fail(QString* error, const QString& reason) {
  if (error) *error = reason;
  return false;
}

// The one layout of a delivered table.
bool oneLayout(const QString& file, const QString& table, TableLayout* out, QString* error) {
  const auto l = deliveredLayout(file, table);
  if (!l) return fail(error, QStringLiteral("%1 tablosunun düzeni tanımlı değil.").arg(table));
  *out = *l;
  return true;
}

// A create step of vemor.mdb: a missing table from its layout, a stored one brought to it.
bool bringUp(Database& db, const QString& table, QString* error) {
  TableLayout l;
  return oneLayout(vemorFile(), table, &l, error) && db.bringToLayout(l, error);
}

// A create step whose stored table a later step of its own completes.
bool createIfMissing(Database& db, const QString& table, QString* error) {
  if (db.tableExists(table)) return true;
  TableLayout l;
  return oneLayout(vemorFile(), table, &l, error) && db.createTable(l, error);
}

// The sheet buffer of the LYS4 import: made again, empty, on every run.
bool remakeL4Sheets(Database& db, QString* error) {
  TableLayout l;
  return oneLayout(vemorFile(), QStringLiteral("L4Gecici"), &l, error) &&
         db.dropTable(l.name, error) && db.createTable(l, error);
}

// cevap6: the Coğrafya 2 and Felsefe keys of every booklet as wide as the Tarih keys, after
// them in booklet order, every value kept as it is. Stored keys that are wide enough already
// are left where they stand.
bool widenLys4AnswerKeys(Database& db, QString* error) {
  TableLayout wanted;
  if (!oneLayout(vemorFile(), QStringLiteral("cevap6"), &wanted, error)) return false;
  const auto stored = db.layout(wanted.name);
  if (!stored) return fail(error, missingTable(wanted.name));
  const QStringList keys = perBooklet({QStringLiteral("Cog2"), QStringLiteral("Fel")},
                                      QStringLiteral("ABCDE"));
  bool narrow = false;
  for (const QString& k : keys) {
    const int at = stored->fieldIndex(k);
    const int w = wanted.fieldIndex(k);
    if (at < 0 || (stored->fields[at].type == FieldType::Text && w >= 0 &&
                   stored->fields[at].size < wanted.fields[w].size))
      narrow = true;
  }
  if (narrow) {
    TableLayout target{stored->name, {}, stored->indexes};
    for (const Field& f : stored->fields)
      if (!keys.contains(f.name, Qt::CaseInsensitive)) target.fields << f;
    for (const QString& k : keys) {
      const int at = stored->fieldIndex(k);
      Field f = wanted.fields.value(wanted.fieldIndex(k), textField(k, 44));
      if (at >= 0) {
        const Field& had = stored->fields[at];
        f.name = had.name;
        if (had.type != FieldType::Text) f = had;
        else f.size = qMax(f.size, had.size);
      }
      target.fields << f;
    }
    if (!db.rebuildTable(target, {}, error)) return false;
  }
  return db.bringToLayout(wanted, error);
}

// DBS sabit: a Ders2 narrower than its layout's, or a Ders8, keeps its values under
// Ders2Eski or Ders8Eski in its place; the new field follows the others and holds the same
// values, which the constants window shows.
bool replaceDbsLessonFields(Database& db, QString* error) {
  TableLayout wanted;
  if (!oneLayout(dbsFile(), QStringLiteral("sabit"), &wanted, error)) return false;
  if (!db.tableExists(wanted.name)) return fail(error, missingTable(wanted.name));
  for (const QString& name : {QStringLiteral("Ders2"), QStringLiteral("Ders8")}) {
    const Field want = wanted.fields.value(wanted.fieldIndex(name));
    const auto stored = db.layout(wanted.name);
    if (!stored) return fail(error, missingTable(wanted.name));
    const int at = stored->fieldIndex(name);
    if (at < 0) {
      if (!db.addField(stored->name, want, error)) return false;
      continue;
    }
    const Field& had = stored->fields[at];
    if (had.type != FieldType::Text || had.size >= want.size) continue;
    const QString old = name + QStringLiteral("Eski");
    if (!db.renameField(stored->name, had.name, old, error) ||
        !db.addField(stored->name, want, error) ||
        !db.exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                     .arg(quoteIdent(stored->name), quoteIdent(want.name), quoteIdent(old)),
                 {}, error))
      return false;
  }
  return true;
}

// DBS Ogrenci: the student number of the DBS import.
bool addDbsStudentNo(Database& db, QString* error) {
  const TableLayout l = studentRegisterLayout();
  if (!db.tableExists(l.name)) return fail(error, missingTable(l.name));
  return db.addField(l.name, l.fields.value(l.fieldIndex(QStringLiteral("E_OgrNo"))), error);
}

QList<SchemaStep> steps() {
  const QString vemor = vemorFile(), dbs = dbsFile();
  auto up = [vemor](const QString& table) {
    return SchemaStep{vemor, table,
                      [table](Database& db, QString* e) { return bringUp(db, table, e); }};
  };
  auto created = [vemor](const QString& table) {
    return SchemaStep{vemor, table,
                      [table](Database& db, QString* e) { return createIfMissing(db, table, e); }};
  };
  return {
      up("sabit3"), up("cevap3"), up("L1Gecici"),
      up("sabit4"), up("cevap4"), up("L2Gecici"),
      up("sabit5"), up("cevap5"), up("L3Gecici"),
      up("sabit6"), created("cevap6"),
      {vemor, "cevap6", widenLys4AnswerKeys},
      {vemor, "L4Gecici", remakeL4Sheets},
      up("sabit7"), created("cevap7"), up("TGecici"), up("cevap7"),
      created("OgrenciDB"), up("ygsgenel"), up("OgrenciDB"),
      {dbs, "sabit", replaceDbsLessonFields},
      {dbs, "Ogrenci", addDbsStudentNo},
  };
}

StepRunTexts builderTexts() {
  return {QStringLiteral("Tablo oluşturma işlemi tamamlandı."),
          QStringLiteral("Şu tabloların oluşturulması tamamlanamadı:")};
}

}  // namespace

QList<TableStepFailure> buildTables(Database* mainDb, const QString& mainOpenError,
                                    Database* dbsDb, const QString& dbsOpenError,
                                    const TableStepInterruption& interrupt) {
  return runSchemaSteps(steps(), mainDb, mainOpenError, dbsDb, dbsOpenError,
                        UnopenedDatabase::FailsEachStep, interrupt);
}

QList<TableStepFailure> buildTablesIn(const QString& programFolder,
                                      const TableStepInterruption& interrupt) {
  const QDir folder(programFolder);
  QString mainError, dbsError;
  auto mainDb = Database::open(folder.filePath(vemorFile()), &mainError);
  auto dbsDb = Database::open(folder.filePath(dbsFile()), &dbsError);
  auto why = [](const QString& file, const QString& reason) {
    return QStringLiteral("%1 açılamadı: %2").arg(file, reason);
  };
  return buildTables(mainDb.get(), why(vemorFile(), mainError), dbsDb.get(),
                     why(dbsFile(), dbsError), interrupt);
}

QString tableBuilderMessage(const QList<TableStepFailure>& failures) {
  return stepsEndMessage(stepFailureLines(failures, FailureLines::OnePerReason), builderTexts());
}

void CreateYgsLysTables(AppState& state, MaintenanceHost& host) {
  runStepsCommand(
      state, host,
      [&] {
        return stepFailureLines(buildTablesIn(state.programFolder, host.beforeStepCommit),
                                FailureLines::OnePerReason);
      },
      builderTexts());
}

}  // namespace vemor
