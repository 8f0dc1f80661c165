/*
 * Carries the TANI constants between the window's form, the exam's row of sabit7 and the
 * program-wide values. Loading finds the row and turns its values into box texts; saving checks
 * the form first and goes to the table only when nothing was found wrong. An index stands for the
 * same lesson in names, counts and weights, and the numbered field names count from 1. Saving does
 * not publish the values: setTaniSharedValues is a separate step.
 */
#include "constants/tani_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "constants/constants_heading.h"
#include "constants/constants_rules.h"

namespace vemor {

const std::array<const char*, 6> kTaniCountFields = {"TurSS", "MatSS", "Ce5SS",
                                                     "FenSS", "SosSS", "Ce6SS"};

namespace {

const QString kTable = QStringLiteral("sabit7");

QString slotField(const char* stem, int slot) {
  return QString::fromLatin1(stem) + QString::number(slot + 1);
}

QString weightLabel(int slot) { return QStringLiteral("Katsayı (%1. ders)").arg(slot + 1); }

}  // namespace

std::optional<Row> findTaniConstants(Database& db, const QString& examNo) {
  Table t(db, kTable);
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

TaniForm taniFormFromRow(const Row& row) {
  TaniForm f;
  readHeading(row, kUpperHeadingFields, f);
  for (int i = 0; i < 6; ++i) {
    f.counts[i] = storedNumberText(row.value(QString::fromLatin1(kTaniCountFields[i])));
    const QString name = slotField("Ders", i);
    // A lesson without a name comes into its box as "0", so saving a loaded form unchanged stores
    // "0", not the blank that saveTaniConstants writes for an emptied box.
    f.names[i] = row.isEmpty(name) ? QStringLiteral("0") : row.text(name);
    f.weights[i] = storedNumberText(row.value(slotField("KAT", i)), 7);
  }
  return f;
}

// Looks only for text in the boxes. A date that does not parse passes here and is refused by
// saveTaniConstants.
bool taniCanSave(const TaniForm& f) {
  return !f.counts[0].isEmpty() && !f.number.isEmpty() && !f.date.isEmpty() &&
         !f.institution.isEmpty() && !f.divisor.isEmpty();
}

SaveOutcome saveTaniConstants(Database& db, TaniForm& f, QString* message) {
  BoxChecks checks;
  HeadingValues heading;
  heading.date = parseTurkishDate(f.date);
  if (!heading.date) checks.add(kTaniDateMessage);
  // This comes before the checks, so the form holds the blank even when the save is then refused.
  if (f.description.isEmpty()) f.description = QStringLiteral(" ");
  checks.length(QStringLiteral("Kurum Adı"), f.institution, 50);
  checks.length(QStringLiteral("Açıklama"), f.description, 25);
  heading.divisor = checks.number(QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), f.divisor);
  std::array<std::optional<double>, 6> weights;
  for (int i = 0; i < 6; ++i) {
    checks.length(QStringLiteral("Ders Adı (%1. ders)").arg(i + 1), f.names[i], 50);
    weights[i] = checks.number(weightLabel(i), f.weights[i]);
  }
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  // The lambda changes the form as well as the row: an emptied lesson name becomes one blank in
  // both.
  return storeConstantsRow(db, kTable, f.number, [&](Row& row) {
    writeHeading(row, kUpperHeadingFields, f, heading);
    row.set(QStringLiteral("S_NO1"), f.number);
    for (int i = 0; i < 6; ++i) {
      row.set(QString::fromLatin1(kTaniCountFields[i]), numericValue(f.counts[i]));
      if (f.names[i].isEmpty()) f.names[i] = QStringLiteral(" ");
      row.set(slotField("Ders", i), f.names[i]);
      // A weight without a value is stored as null, which keeps it apart from a weight of 0.
      row.set(slotField("KAT", i), weights[i] ? QVariant(*weights[i]) : QVariant());
    }
  }, message);
}

void setTaniSharedValues(AppState& state, const TaniForm& f) {
  state.examTitle[ExamType::Tani] = f.institution;
  state.examDate[ExamType::Tani] = f.date;
  for (int i = 0; i < 6; ++i) state.values[QStringLiteral("TaniLessonName%1").arg(i + 1)] = f.names[i];
  auto& v = state.values;
  v[QStringLiteral("TurkishQuestionCount")] = f.counts[0];
  v[QStringLiteral("MathQuestionCount")] = f.counts[1];
  // Index 2 goes out as lesson 5 and index 5 as lesson 6, in line with Ce5SS and Ce6SS. The loop
  // at the end counts by position instead, so there the count at index 2 has number 3.
  v[QStringLiteral("HistoryQuestionCount")] = f.counts[2];
  v[QStringLiteral("TaniLesson5QuestionCount")] = f.counts[2];
  v[QStringLiteral("ScienceQuestionCount")] = f.counts[3];
  v[QStringLiteral("SocialQuestionCount")] = f.counts[4];
  v[QStringLiteral("GeographyQuestionCount")] = f.counts[5];
  v[QStringLiteral("TaniLesson6QuestionCount")] = f.counts[5];
  for (int i = 0; i < 6; ++i) v[taniQuestionCountName(i + 1)] = f.counts[i];
}

}  // namespace vemor
