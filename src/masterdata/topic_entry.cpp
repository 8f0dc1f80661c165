/*
 * Reads topic catalogues and loads or saves one column of topic codes in a question-to-topic map.
 * Loading and saving both find an exam's rows through rowsByQuestion, so they work on the same row
 * of a question. A stored blank loads as an empty text, which stays distinct from a question that
 * has no row.
 */
#include "masterdata/topic_entry.h"

#include <QHash>

#include "data/database.h"
#include "data/table.h"

namespace vemor {
namespace {

// The first row of every question of the exam.
QHash<QString, Row> rowsByQuestion(const Table& map, const QString& examNo) {
  // Where a question is repeated, the first row in table order wins and the later ones are neither
  // read nor changed. The exam number is compared as it stands, so callers trim theirs first.
  QHash<QString, Row> out;
  for (const Row& r : map.rows(QStringLiteral("s_no")))
    if (r.text(QStringLiteral("s_No")) == examNo && !out.contains(r.text(QStringLiteral("SoruNo"))))
      out.insert(r.text(QStringLiteral("SoruNo")), r);
  return out;
}

}  // namespace

QList<CatalogueTopic> catalogueTopics(Database& db, const QString& table,
                                      const std::optional<QString>& subject) {
  QList<CatalogueTopic> out;
  Table t(db, table);
  if (!t.isOpen()) return out;
  for (const Row& r : t.rows(QStringLiteral("E_GrNo"))) {
    if (subject && r.text(QStringLiteral("E_Ders")) != *subject) continue;
    const QString name = r.text(QStringLiteral("E_GrAd")).trimmed();
    const QString code = r.text(QStringLiteral("E_GrNo")).trimmed();
    // A row without a code is left out too, as there would be nothing to store for it.
    if (name.isEmpty() || code.isEmpty()) continue;
    out << CatalogueTopic{code, name};
  }
  return out;
}

std::optional<QList<std::optional<QString>>> loadTopicCodes(Database& db, const QString& mapTable,
                                                            const QString& examNo,
                                                            const QString& column, int count) {
  Table map(db, mapTable);
  if (!map.isOpen() || !map.layout().has(column)) return std::nullopt;
  const QHash<QString, Row> rows = rowsByQuestion(map, examNo.trimmed());
  QList<std::optional<QString>> out;
  for (int q = 1; q <= count; ++q) {
    // Questions are looked up by their plain decimal text, "1", "2" and so on.
    const auto it = rows.constFind(QString::number(q));
    if (it == rows.constEnd())
      out << std::nullopt;
    else
      out << it->text(column).trimmed();
  }
  return out;
}

bool saveTopicCodes(Database& db, const QString& mapTable, const QString& examNo,
                    const QString& column, const QStringList& codes, QString* error) {
  Table map(db, mapTable);
  if (!map.isOpen()) {
    if (error) *error = QStringLiteral("%1 tablosu açılamadı.").arg(mapTable);
    return false;
  }
  if (!map.layout().has(column)) {
    if (error) *error = QStringLiteral("%1 tablosunda %2 alanı yok.").arg(mapTable, column);
    return false;
  }
  const QString exam = examNo.trimmed();
  Transaction tx(db);
  if (!tx.ok()) {
    if (error) *error = databaseErrorText(db.lastError());
    return false;
  }
  QHash<QString, Row> rows = rowsByQuestion(map, exam);
  for (int q = 1; q <= codes.size(); ++q) {
    const QString number = QString::number(q);
    // Only a blank code is replaced by one space; another is stored with its surrounding blanks,
    // which loadTopicCodes trims again.
    const QString code = codes[q - 1].trimmed().isEmpty() ? QStringLiteral(" ") : codes[q - 1];
    auto it = rows.find(number);
    if (it != rows.end()) {
      it->set(column, code);
      // Leaving before the commit gives up the rows already written in this transaction.
      if (!map.update(*it, error)) return false;
    } else {
      Row r = map.newRow();
      r.set(QStringLiteral("s_No"), exam);
      r.set(QStringLiteral("SoruNo"), number);
      r.set(column, code);
      if (!map.add(r, error)) return false;
    }
  }
  if (!tx.commit()) {
    if (error) *error = databaseErrorText(db.lastError());
    return false;
  }
  return true;
}

}  // namespace vemor
