/*
 * Deletes an exam of the checked type: its results table, its key row and its constants row.
 * deleteExam asks for the number, checks it, has the user confirm and reports the outcome, while
 * deleteExamRecords does the database work in one transaction.
 */
#include "exams/exam_deletion.h"

#include "base/app_state.h"
#include "base/messages.h"
#include "data/exam_tables.h"
#include "exams/exam_record.h"
#include "exams/exam_types.h"

namespace vemor {

DeletionOutcome deleteExamRecords(AppState& state, const QString& examNo) {
  DeletionOutcome out;
  const ExamTypeInfo& info = examTypeInfo(state.examType);
  Database* db = examDatabase(state, state.examType);
  // Gives no value when no table name can be formed from the number; that ends the deletion before
  // anything is touched.
  const auto results = perExamTable(info.resultsPrefix, examNo);
  if (!db || !results) {
    out.error = QStringLiteral("Veritabanı açık değil.");
    return out;
  }
  // Each return before tx.commit() leaves the work uncommitted, which is what lets the caller
  // report that nothing was deleted.
  Transaction tx(*db);
  if (!tx.ok()) {
    out.error = databaseErrorText(db->lastError());
    return out;
  }
  out.hadResultsTable = db->tableExists(*results);
  if (out.hadResultsTable && !db->dropTable(*results, &out.error)) return out;
  Table keys(*db, info.keysTable);
  // An exam may have no key row or results table; the flags record this for the report. Only the
  // constants row below is required.
  if (const auto keyRow = findExamRow(db, info.keysTable, examNo)) {
    out.hadKeyRow = true;
    if (!keys.remove(*keyRow, &out.error)) return out;
  }
  Table constants(*db, info.constantsTable);
  const auto row = findExamRow(db, info.constantsTable, examNo);
  if (!row || !constants.remove(*row, &out.error)) return out;
  out.ok = tx.commit();
  if (!out.ok) out.error = databaseErrorText(db->lastError());
  return out;
}

void deleteExam(AppState& state) {
  MessageSink& msg = *state.messages;
  QString typed;
  if (!msg.input(QStringLiteral("Silinecek sınav numarasını giriniz"), QString(), QString(),
                 &typed) ||
      typed.trimmed().isEmpty())
    return;
  // Both sides are trimmed, so " 12" still matches a current exam 12. The exam in use cannot be
  // deleted.
  if (state.currentNo().trimmed() == typed.trimmed()) {
    msg.show(QStringLiteral("Şu an aktif olan dosyayı silmeye çalıştınız.") + kLineBreak +
                 QStringLiteral("Sınav No Değiştirdikten sonra deneyiniz."),
             MsgButtons::Ok);
    return;
  }
  // From here on the validated number is used, not the typed text.
  const auto no = validExamNo(typed);
  if (!no) {
    msg.show(kExamNoMessage, MsgButtons::Ok, MsgIcon::Warning);
    return;
  }
  // Checked before the question, so the user is not asked to confirm the deletion of an
  // unregistered exam.
  if (!examConstantsRow(state, state.examType, *no)) {
    msg.show(QStringLiteral("%1 numaralı sınav kayıtlı değil. Hiçbir şey silinmedi.").arg(*no),
             MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  const ExamTypeInfo& info = examTypeInfo(state.examType);
  const QString named = examNamePrefix(state.examType) + *no;
  const QString question =
      QStringLiteral("%1 numaralı sınavın sonuç tablosu, cevap anahtarı ve sabitleri silinecek.").arg(named) +
      kLineBreak + QStringLiteral("Emin misiniz?");
  // No is the default button, and any answer other than Yes ends here without a change.
  if (msg.show(question, MsgButtons::YesNoDefaultNo, MsgIcon::Question) != MsgAnswer::Yes) return;
  const DeletionOutcome out = deleteExamRecords(state, *no);
  if (!out.ok) {
    msg.error(QStringLiteral("Sınav silinemedi: %1").arg(out.error) + kLineBreak +
              QStringLiteral("Hiçbir şey silinmedi."));
    return;
  }
  QStringList lines{QStringLiteral("%1 numaralı sınav silindi:").arg(named)};
  // The dereference relies on out.ok: deleteExamRecords succeeds only after the same prefix and
  // number gave a table name.
  lines << (out.hadResultsTable
                ? QStringLiteral("- sonuç tablosu %1").arg(*perExamTable(info.resultsPrefix, *no))
                : QStringLiteral("- sonuç tablosu yoktu (sınav değerlendirilmemiş)"));
  lines << (out.hadKeyRow ? QStringLiteral("- cevap anahtarı")
                          : QStringLiteral("- cevap anahtarı yoktu"));
  lines << QStringLiteral("- sabitler");
  msg.show(lines.join(kLineBreak), MsgButtons::Ok, MsgIcon::Information);
}

}  // namespace vemor
