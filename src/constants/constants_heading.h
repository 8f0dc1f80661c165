#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "base/numbers.h"
#include "constants/constants_rules.h"
#include "data/table.h"

namespace vemor {

// The heading every exam's constants form starts with (a form has the members number, date,
// institution, divisor and description), and where a constants table keeps it: the tables
// spell the fields in two ways.
struct HeadingFields {
  QString number, date, institution, description, divisor;
};
inline const HeadingFields kUpperHeadingFields{QStringLiteral("S_NO"), QStringLiteral("TARIH"),
                                               QStringLiteral("DER_ADI"), QStringLiteral("Aciklama"),
                                               QStringLiteral("DY")};
inline const HeadingFields kLowerHeadingFields{QStringLiteral("S_No"), QStringLiteral("tarih"),
                                               QStringLiteral("der_adi"), QStringLiteral("Aciklama"),
                                               QStringLiteral("dy")};

// The heading boxes as a stored row fills them.
template <class Form>
void readHeading(const Row& row, const HeadingFields& fields, Form& f) {
  f.number = row.text(fields.number);
  f.date = turkishDateText(row.value(fields.date));
  f.institution = row.text(fields.institution);
  f.description = row.text(fields.description);
  f.divisor = storedNumberText(row.value(fields.divisor));
}

// The heading's stored values, once its boxes passed their checks.
struct HeadingValues {
  std::optional<QDate> date;
  std::optional<double> divisor;
};

// The YGS and LYS checks of the heading: a date is required, the institution takes 50
// characters and the description 25; an empty description becomes one blank in `f`.
template <class Form>
HeadingValues checkHeading(BoxChecks& checks, Form& f) {
  HeadingValues v;
  v.date = checks.date(QStringLiteral("Tarih"), f.date, true);
  if (f.description.trimmed().isEmpty()) f.description = QStringLiteral(" ");
  checks.length(QStringLiteral("Kurum Adı"), f.institution, 50);
  checks.length(QStringLiteral("Açıklama"), f.description, 25);
  v.divisor = checks.number(QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"), f.divisor);
  return v;
}

template <class Form>
void writeHeading(Row& row, const HeadingFields& fields, const Form& f, const HeadingValues& v) {
  row.set(fields.number, f.number);
  row.set(fields.date, v.date ? QVariant(*v.date) : QVariant());
  row.set(fields.institution, f.institution);
  row.set(fields.description, f.description);
  row.set(fields.divisor, v.divisor ? QVariant(*v.divisor) : QVariant());
}

}  // namespace vemor
