/*
 * Handles a key sheet found in a DBS data file in two independent steps: one stores its answers as
 * a booklet's key in the database, the other takes its line out of the file. Both report failure
 * through a local `fail`, which adds to the reason a line saying that nothing was saved or
 * changed.
 */
#include "sheets/dbs_key_sheet.h"

#include <QDir>

#include "base/codepages.h"
#include "base/files.h"
#include "base/lines.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "sheets/sheet_store.h"

namespace vemor {

KeyAssignment assignSheetAsAnswerKey(Database& dbs, const QString& examNo, const QString& booklet,
                                     const QString& answers, QString* error) {
  static const QString letters = QStringLiteral("ABCDEF");
  if (booklet.size() != 1 || !letters.contains(booklet[0])) return KeyAssignment::NotABooklet;
  auto fail = [&](const QString& why) {
    if (error) *error = why + kLineBreak + QStringLiteral("Cevap anahtarı kaydedilmedi.");
    return KeyAssignment::Failed;
  };
  const auto no = validExamNo(examNo);
  if (!no) return fail(kExamNoMessage);
  Table keys(dbs, QStringLiteral("Cevap"));
  Table copy(dbs, QStringLiteral("GeciciCevap"));
  if (!keys.isOpen()) return fail(QStringLiteral("Cevap tablosu açılamadı."));

  // Parallel to `letters`: booklet C has index 2 and goes to sozel_c, F has index 5 and goes to
  // sozel_a1.
  static const char* fields[6] = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e",
                                  "sozel_a1"};
  Transaction tx(dbs);
  QString why;
  // An existing row is changed rather than replaced, which keeps the keys of the exam's other
  // booklets.
  std::optional<Row> row = keys.seek(QStringLiteral("S_No"), {*no});
  const bool found = row.has_value();
  if (!found) row = keys.newRow();
  row->set(QStringLiteral("S_No"), *no);
  row->set(QString::fromLatin1(fields[letters.indexOf(booklet[0])]), answers);
  if (!(found ? keys.update(*row, &why) : keys.add(*row, &why))) return fail(why);
  // GeciciCevap is optional: when it cannot be opened or has no row, the key is stored all the
  // same.
  if (copy.isOpen()) {
    QList<Row> rows = copy.rows();
    if (!rows.isEmpty()) {
      for (int i = 0; i < 5; ++i)
        rows[0].set(QString::fromLatin1(fields[i]), row->value(QString::fromLatin1(fields[i])));
      if (!copy.update(rows[0], &why)) return fail(why);
    }
  }
  if (!tx.commit()) return fail(databaseErrorText(dbs.lastError()));
  return KeyAssignment::Stored;
}

bool removeKeySheetLine(Database& dbs, const QString& dataFile, const QString& programFolder,
                        QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why + kLineBreak + QStringLiteral("Veri dosyası değiştirilmedi.");
    return false;
  };
  const auto content = readWholeFile(dataFile);
  if (!content) return fail(QStringLiteral("Veri dosyası okunamadı."));
  QList<QByteArray> lines = splitLines(*content);
  // An empty file has no line to remove and passes through the remaining steps as it is.
  if (!lines.isEmpty()) lines.removeFirst();

  SheetRows memo;
  memo.fields = {QStringLiteral("memo1")};
  for (const QByteArray& l : lines) memo.values << decodeWindows1254(l);
  QString why;
  if (!replaceSheetRows(dbs, QStringLiteral("dbsmemo"), memo, &why)) return fail(why);

  // The copy must come before the write below, while dataFile still holds its first line; if it
  // fails, the data file has not been touched.
  if (!copyFileReplacing(dataFile, QDir(programFolder).filePath(kBackupFileName), &why))
    return fail(why);

  QByteArray out;
  out.reserve(content->size());
  // The last line gets a CR LF too, even if it had none before.
  for (const QByteArray& l : lines) out += l + "\r\n";
  if (!writeFileAtomically(dataFile, out, &why)) return fail(why);
  return true;
}

}  // namespace vemor
