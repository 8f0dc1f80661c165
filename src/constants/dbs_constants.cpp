/*
 * Moves a DBS exam's constants between its form and the sabit table, and creates the exam's rows
 * in PuanTablo. dbsFormFromRow() and saveDbsConstants() use the same field names in opposite
 * directions, so a change to one needs its match in the other. A successful save hands out the
 * count text that setDbsSharedValues() takes together with the form.
 */
#include "constants/dbs_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "constants/constants_heading.h"
#include "constants/constants_rules.h"

namespace vemor {
namespace {

const QString kTable = QStringLiteral("sabit");

}  // namespace

std::optional<Row> findDbsConstants(Database& dbs, const QString& examNo) {
  Table t(dbs, kTable);
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

DbsForm dbsFormFromRow(const Row& row) {
  DbsForm f;
  HeadingFields fields = kLowerHeadingFields;
  fields.description = QStringLiteral("Ders8");  // DBS keeps its description in a lesson field
  readHeading(row, fields, f);
  f.count = storedNumberText(row.value(QStringLiteral("SosSS")));
  f.coefficient = storedNumberText(row.value(QStringLiteral("SOZ_SAP")));
  const QString d1 = row.text(QStringLiteral("Ders1"));
  const QString d2 = row.text(QStringLiteral("Ders2"));
  f.lesson = d1.isEmpty() ? QString() : d1 + d2;
  // An empty field B, or a value other than 1, means no per-question points.
  f.perQuestionPoints = !row.isEmpty(QStringLiteral("B")) && row.number(QStringLiteral("B")) == 1;
  return f;
}

SaveOutcome saveDbsConstants(Database& dbs, const DbsForm& f, QString* message,
                             QString* storedCount) {
  BoxChecks checks;
  const auto date = checks.date(QStringLiteral("Tarih"), f.date, false);
  checks.length(QStringLiteral("Açıklama"), f.description, 30);
  checks.length(QStringLiteral("Kurum Adı"), f.institution, 50);
  checks.length(QStringLiteral("Ders Adı"), f.lesson, 30);
  const auto divisor = checks.number(QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), f.divisor);
  const auto coefficient = checks.number(QStringLiteral("Katsayı"), f.coefficient);
  // Stays an invalid QVariant when the box is empty, so that no count is stored rather than 0.
  QVariant count;
  QString countText;
  if (!f.count.trimmed().isEmpty()) {
    if (const auto n = leadingNumber(f.count)) {
      // Counts are limited to 0 to 120: 130 is stored as 120 and -3 as 0, and the text handed out
      // is then written from the limited number. Inside the range the typed text is handed out as
      // it stands.
      const double c = *n > 120 ? 120 : *n < 0 ? 0 : *n;
      count = c;
      countText = (*n > 120 || *n < 0) ? plainNumber(c) : f.count;
    } else {
      checks.add(badNumberMessage(QStringLiteral("Soru Sayısı")));
    }
  }
  // Every check has run by now, so the message lists all problems and a refused form never reaches
  // the table.
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  auto blankIfEmpty = [](const QString& s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
  const SaveOutcome out = storeConstantsRow(dbs, kTable, f.number, [&](Row& row) {
    row.set(QStringLiteral("S_No"), f.number);
    row.set(QStringLiteral("tarih"), date ? QVariant(*date) : QVariant());
    row.set(QStringLiteral("Ders8"), blankIfEmpty(f.description));
    row.set(QStringLiteral("der_adi"), f.institution);
    row.set(QStringLiteral("dy"), divisor ? QVariant(*divisor) : QVariant());
    row.set(QStringLiteral("SOZ_SAP"), coefficient ? QVariant(*coefficient) : QVariant());
    row.set(QStringLiteral("B"), f.perQuestionPoints ? 1 : 0);
    row.set(QStringLiteral("SosSS"), count);
    // The lesson name is split over two fields, ten characters and then up to twenty:
    // "Elektroteknik" is stored as "Elektrotek" and "nik". This is why the length check above
    // allows 30.
    row.set(QStringLiteral("Ders1"), blankIfEmpty(f.lesson.left(10)));
    row.set(QStringLiteral("Ders2"), blankIfEmpty(f.lesson.mid(10, 20)));
  }, message);
  // The caller's string is left untouched unless the row was saved.
  if (out == SaveOutcome::Saved && storedCount) *storedCount = countText;
  return out;
}

void setDbsSharedValues(AppState& state, const DbsForm& f, const QString& storedCount) {
  state.examTitle[ExamType::Dbs] = f.institution;
  state.examDate[ExamType::Dbs] = f.date;
  state.dbsLessonNames = f.lesson;
  state.values[QStringLiteral("DbsQuestionCount")] = storedCount;
  state.values[QStringLiteral("DbsExamDescription")] = f.description;
  state.dbsUsesScoreTable = f.perQuestionPoints;
}

// Written as !(n > 0) so that NaN is turned away along with 0 and negative counts. A count of 30
// gives "3,3333", cut to six characters.
std::optional<QString> dbsCoefficientFor(const QString& countText) {
  const double n = numericValue(countText);
  if (!(n > 0)) return std::nullopt;
  return weightText(n, 6);
}

// Returns the number of rows added: 120 for a new exam, 0 when it already has a row, -1 on failure
// with the reason in *error.
int ensureDbsPointRows(Database& dbs, const QString& examNo, QString* error) {
  Table t(dbs, QStringLiteral("PuanTablo"));
  if (!t.isOpen()) {
    if (error) *error = QStringLiteral("PuanTablo tablosu açılamadı.");
    return -1;
  }
  if (t.seek(QStringLiteral("s_no"), {examNo})) return 0;
  // All rows belong to one transaction because the test above takes a single row as proof of a
  // full set; a partial set would never be completed later.
  Transaction tx(dbs);
  if (!tx.ok()) {
    if (error) *error = databaseErrorText(dbs.lastError());
    return -1;
  }
  // Field A holds the numbers 1 to 120 as text, reaching the same upper limit that
  // saveDbsConstants() sets for the question count.
  for (int i = 1; i <= 120; ++i) {
    Row r = t.newRow();
    r.set(QStringLiteral("s_no"), examNo);
    r.set(QStringLiteral("A"), QString::number(i));
    if (!t.add(r, error)) return -1;
  }
  if (!tx.commit()) {
    if (error) *error = databaseErrorText(dbs.lastError());
    return -1;
  }
  return 120;
}

}  // namespace vemor
