#include "constants/ygs_constants.h"

#include "base/app_state.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"

namespace vemor {

const std::array<const char*, 9> kYgsSubjectFields = {
    "MatSS", "geoss", "fizikss", "kimyass", "biyoss", "TurSS", "tarss", "Cogss", "felss"};

namespace {

const QString kTable = QStringLiteral("sabit2");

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
  f.number = row.text(QStringLiteral("S_No"));
  f.date = turkishDateText(row.value(QStringLiteral("tarih")));
  f.institution = row.text(QStringLiteral("der_adi"));
  f.description = row.text(QStringLiteral("Aciklama"));
  f.divisor = storedNumberText(row.value(QStringLiteral("dy")));
  for (int i = 0; i < 9; ++i)
    f.subjects[i] = storedNumberText(row.value(QString::fromLatin1(kYgsSubjectFields[i])));
  f.formula = currentFormula;
  if (!row.isEmpty(QStringLiteral("formulmu"))) {
    const double v = row.number(QStringLiteral("formulmu"));
    if (v == 0 || v == 1) f.formula = static_cast<int>(v);
  }
  return f;
}

double ygsNumericTotal(const YgsForm& f) { return sum(f, 0, 5); }
double ygsVerbalTotal(const YgsForm& f) { return sum(f, 5, 9); }

bool ygsCanSave(const YgsForm& f) {
  return ygsNumericTotal(f) + ygsVerbalTotal(f) != 0 && parseTurkishDate(f.date).has_value();
}

SaveOutcome saveYgsConstants(Database& db, YgsForm& f, QString* message) {
  BoxChecks checks;
  const auto date = checks.date(QStringLiteral("Tarih"), f.date, true);
  if (f.description.trimmed().isEmpty()) f.description = QStringLiteral(" ");
  checks.length(QStringLiteral("Kurum Adı"), f.institution, 50);
  checks.length(QStringLiteral("Açıklama"), f.description, 25);
  const auto divisor = checks.number(QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), f.divisor);
  if (ygsNumericTotal(f) + ygsVerbalTotal(f) == 0)
    checks.add(QStringLiteral("En az bir dersin soru sayısını girin."));
  if (!checks.ok()) {
    if (message) *message = checks.message();
    return SaveOutcome::Refused;
  }

  return storeConstantsRow(db, kTable, f.number, [&](Row& row) {
    row.set(QStringLiteral("S_No"), f.number);
    row.set(QStringLiteral("Aciklama"), f.description);
    row.set(QStringLiteral("tarih"), *date);
    row.set(QStringLiteral("der_adi"), f.institution);
    row.set(QStringLiteral("dy"), divisor ? QVariant(*divisor) : QVariant());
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
