/*
 * Carries the YGS constants between the window's form, the exam's row of sabit2 and the
 * program-wide title and date. The two totals are derived from the subject boxes whenever they are
 * needed, and both the button state and the save rest on them. As the form has no field for them,
 * they cannot drift from the boxes.
 */
#include "constants/ygs_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "constants/constants_heading.h"
#include "constants/constants_rules.h"

namespace vemor {

const std::array<const char*, 9> kYgsSubjectFields = {
    "MatSS", "geoss", "fizikss", "kimyass", "biyoss", "TurSS", "tarss", "Cogss", "felss"};

namespace {

const QString kTable = QStringLiteral("sabit2");

// Stops before to: 0, 5 takes the five numeric boxes and 5, 9 the four verbal ones, so the order
// of kYgsSubjectFields has to keep that split.
double sum(const YgsForm& f, int from, int to) {
  double s = 0;
  for (int i = from; i < to; ++i) s += numericValue(f.subjects[i]);
  return s;
}

}  // namespace

std::optional<Row> findYgsConstants(Database& db, const QString& examNo) {
  Table t(db, kTable);
  return t.seek(QStringLiteral("S_NO"), {examNo});
}

YgsForm ygsFormFromRow(const Row& row, int currentFormula) {
  YgsForm f;
  readHeading(row, kLowerHeadingFields, f);
  for (int i = 0; i < 9; ++i)
    f.subjects[i] = storedNumberText(row.value(QString::fromLatin1(kYgsSubjectFields[i])));
  f.formula = currentFormula;
  if (!row.isEmpty(QStringLiteral("formulmu"))) {
    const double v = row.number(QStringLiteral("formulmu"));
    // Compared before the cast, which would cut a stored 0.5 to 0 and let it pass.
    if (v == 0 || v == 1) f.formula = static_cast<int>(v);
  }
  return f;
}

double ygsNumericTotal(const YgsForm& f) { return sum(f, 0, 5); }
double ygsVerbalTotal(const YgsForm& f) { return sum(f, 5, 9); }

// Covers two conditions only; saveYgsConstants tests the total again and has the heading checked
// too.
bool ygsCanSave(const YgsForm& f) {
  return ygsNumericTotal(f) + ygsVerbalTotal(f) != 0 && parseTurkishDate(f.date).has_value();
}

SaveOutcome saveYgsConstants(Database& db, YgsForm& f, QString* message) {
  BoxChecks checks;
  const HeadingValues heading = checkHeading(checks, f);
  if (ygsNumericTotal(f) + ygsVerbalTotal(f) == 0)
    checks.add(QStringLiteral("En az bir dersin soru sayısını girin."));
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  return storeConstantsRow(db, kTable, f.number, [&](Row& row) {
    writeHeading(row, kLowerHeadingFields, f, heading);
    // Both totals come from the same boxes as the subject fields below, so the stored row agrees
    // with itself.
    row.set(QStringLiteral("Say1ss"), ygsNumericTotal(f));
    row.set(QStringLiteral("Soz1ss"), ygsVerbalTotal(f));
    for (int i = 0; i < 9; ++i)
      row.set(QString::fromLatin1(kYgsSubjectFields[i]), numericValue(f.subjects[i]));
    row.set(QStringLiteral("formulmu"), f.formula);
  }, message);
}

void setYgsSharedValues(AppState& state, const YgsForm& f) {
  state.examTitle[ExamType::Ygs] = f.institution;
  state.examDate[ExamType::Ygs] = f.date;
}

}  // namespace vemor
