/*
 * Collects the result rows of the exams in a type's register into one table for that type. A
 * static description per type supplies the register, the table names and the field list. The merge
 * picks the register's exams that have a results table, prepares the target through one
 * ResultsWrite and copies each exam with a single INSERT from a SELECT. The commit comes after the
 * last exam, and an error on the way returns before it. The outcome carries the counts for the
 * status line, or the reason for a failure.
 */
#include "reports/summaries/all_exams.h"

#include <QFileInfo>

#include "base/app_state.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/ygs_results_table.h"

namespace vemor {

namespace {

QStringList words(const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

// Types without a case of their own get the FEN layout. TANI and LYS do not get this far, because
// the merge returns as soon as allExamsSource has nothing for them.
TableLayout resultsLayoutOf(ExamType type, const QString& name) {
  switch (type) {
    case ExamType::Oss: return ossResultsLayout(name);
    case ExamType::Ygs: return ygsResultsLayout(name);
    case ExamType::Dbs: return dbsResultsLayout(name);
    default: return fenResultsLayout(name);
  }
}

// SBS shares FEN's description in allExamsSource, so its table needs FEN's layout too.
ExamType sourceType(ExamType type) { return type == ExamType::Sbs ? ExamType::Fen : type; }

}  // namespace

// The descriptions are built on the first call and live until the program ends, so callers may
// keep the pointer and must not delete it.
const AllExamsSource* allExamsSource(ExamType type) {
  static const AllExamsSource oss{
      false, QStringLiteral("sabit"), QStringLiteral("oss"), QStringLiteral("ossgenel"), false, false,
      words("Adi S_No GrNo Derno SAY1D Say1n SAY1y Soz1d Soz1n Soz1y Say1puan Soz1puan Ea1puan der_ea1 "
            "der_say1 der_soz1 gder_ea1 Say2d Say2n Say2y Soz2d Soz2n Soz2y Say2puan Soz2puan Ea2puan "
            "der_ea2 der_say2 der_soz2 gder_ea2")};
  static const AllExamsSource fen{
      false, QStringLiteral("sabit1"), QStringLiteral("fen"), QStringLiteral("fengenel"), true, false,
      words("E_Adi S_No E_Grno E_DERNO E_FD E_FN E_FY E_MD E_MN E_MY E_TD E_TN E_TY E_SD E_SN E_SY E_ID "
            "E_IN E_IY E_FENPUAN E_Matpuan E_TURPUAN E_SOSPUAN E_INGPUAN E_TOPPUAN E_FENPUANT E_MatpuanT "
            "E_TURPUANT E_SOSPUANT E_INGPUANT E_TOPPUANT der_top der_fen der_mat der_tur der_sos der_ing "
            "gder_top")};
  static const AllExamsSource ygs{
      false, QStringLiteral("sabit2"), QStringLiteral("ygs"), QStringLiteral("ygsgenel"), false, false,
      words("S_No Adi GrNo Derno Kt Bolum Kimlik SAY1D SAY1y Soz1d Soz1y Mat1D MAT1Y Geo1d Geo1y FIZ1D "
            "FIZ1Y kim1d kim1y Biy1d Biy1y Tur1D TUR1Y TAR1D TAR1Y Cog1d Cog1y Fel1d Fel1y C_Say1 C_Soz1 "
            "D_Say1 D_Soz1 MAT1N GEO1N FIZ1N KIM1N BIY1N TUR1N TAR1N COG1N FEL1N Say1n Soz1n Say1puan "
            "Soz1puan Ea1puan ygs1p ygs2p ygs3p ygs4p ygs5p ygs6p")};
  // Register, prefix and table have the same names as for ÖSS; only the first flag, which selects
  // the other database, keeps the two apart.
  static const AllExamsSource dbs{
      true, QStringLiteral("sabit"), QStringLiteral("oss"), QStringLiteral("ossgenel"), true, true,
      words("S_No E_Adi E_Grno E_DERNO E_Kt E_SD E_SY E_CEVSOS E_CevFen tt E_SN E_SOSPUAN")};
  switch (type) {
    case ExamType::Oss: return &oss;
    case ExamType::Fen:
    case ExamType::Sbs: return &fen;
    case ExamType::Ygs: return &ygs;
    case ExamType::Dbs: return &dbs;
    default: return nullptr;
  }
}

AllExamsOutcome mergeAllExams(AppState& state, ExamType type) {
  AllExamsOutcome out;
  const AllExamsSource* src = allExamsSource(type);
  // An unsupported type comes back with ok false and an empty message, unlike the failures below.
  if (!src) return out;
  Database* db = src->dbs ? state.dbsDb : state.mainDb;
  // Built before the null check, with a fixed file name as fallback, so that the message about a
  // closed database can still name the file.
  const QString where = src->table + QStringLiteral(" (") +
                        (db ? QFileInfo(db->filePath()).fileName() : QString::fromLatin1(src->dbs ? "dbs.mdb" : "vemor.mdb")) +
                        QStringLiteral(")");
  // Returns a copy of the outcome, so each failure is a single return statement. Counts added
  // before the failure stay in it; they mean something only when ok is true.
  auto fail = [&](const QString& reason) {
    out.ok = false;
    out.message = QStringLiteral("Tüm sınavlar tablosu ") + where + QStringLiteral(" hazırlanamadı: ") + reason;
    return out;
  };
  if (!db) return fail(QStringLiteral("Veri tabanı açık değil."));

  // The exams with a results table, in date order; a number that names no table is left out.
  struct Exam {
    QString no;
    QString table;
  };
  QList<Exam> exams;
  Table reg(*db, src->registerTable);
  if (reg.isOpen())
    for (const Row& r : reg.rows(QStringLiteral("TARIH"))) {
      // The number is checked before it becomes part of a table name.
      const auto no = validExamNo(r.text(QStringLiteral("S_No")));
      if (!no) continue;
      const auto table = perExamTable(src->resultsPrefix, *no);
      if (table && db->tableExists(*table)) exams << Exam{*no, *table};
    }

  // One write: the table emptied or made afresh, its rows in without its indexes, which the
  // commit builds after them (one sort each instead of an index update per row).
  ResultsWrite w(*db);
  const TableLayout layout = resultsLayoutOf(sourceType(type), src->table);
  if (!(src->dropAndCreate ? w.recreate(layout) : w.replaceRows(layout))) return fail(w.error());
  QString error;
  // Read only after the table has been prepared, so the field test below goes by the table as it
  // now stands.
  const auto target = db->layout(src->table);
  if (!target) return fail(databaseFailureReason(db->lastError()));

  // An empty list is not a failure: the commit still follows, and the status reports 0 exams and 0
  // rows.
  for (const Exam& e : exams) {
    const auto from = db->layout(e.table);
    if (!from) return fail(databaseFailureReason(db->lastError()));
    QStringList into, values;
    QVariantList binds;
    for (const QString& f : src->fields) {
      if (!target->has(f)) continue;
      // The number is bound as a constant, so each row copied from this exam carries the
      // register's number. For exam 7 the lists begin with S_No on one side and a placeholder
      // bound to 7 on the other.
      if (src->examNoFromRegister && f.compare(QLatin1String("S_No"), Qt::CaseInsensitive) == 0) {
        into << quoteIdent(f);
        values << QStringLiteral("?");
        binds << e.no;
      } else if (from->has(f)) {  // a field the exam lacks stays empty
        into << quoteIdent(f);
        values << quoteIdent(f);
      }
    }
    // An exam that shares no field with the target is skipped and not counted.
    if (into.isEmpty()) continue;
    // Both lists grow in pairs, so the column at one position receives the value at the same
    // position. Table and field names cannot be bound as parameters and are therefore quoted into
    // the text.
    auto q = db->exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                          .arg(quoteIdent(src->table), into.join(u','), values.join(u','), quoteIdent(e.table)),
                      binds, &error);
    if (!q) return fail(error);
    out.rows += q->numRowsAffected();
    ++out.exams;
  }
  if (!w.commit()) return fail(w.error());
  out.ok = true;
  return out;
}

QString allExamsStatus(const AllExamsOutcome& o) {
  return QStringLiteral("Tüm sınavlar tablosu hazırlandı: %1 sınav, %2 satır.").arg(o.exams).arg(o.rows);
}

}  // namespace vemor
