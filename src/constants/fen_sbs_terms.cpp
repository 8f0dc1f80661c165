/*
 * Turns a subject's six constants into a weighted score, or into a Turkish message saying why that
 * cannot be done. Box texts and stored fields are first converted to FenSbsValue, which keeps
 * empty, numeric and unreadable apart. faultsOf() then decides what blocks a score, both for a
 * single term and for the check over all five subjects, so the two agree on what is a fault.
 */
#include "constants/fen_sbs_terms.h"

#include "constants/constants_rules.h"

namespace vemor {
namespace {

constexpr const char* kBoxCaptions[FenSbsBoxCount] = {"Ortalama",   "Sapma",      "Katsayı 1",
                                                      "Artım",      "MF Katsayı", "TM Katsayı"};

QString quoted(int box) { return u'"' + fenSbsBoxCaption(box) + u'"'; }

QString fault(int box, const FenSbsValue& v) {
  return quoted(box) +
         (v.state == FenSbsValue::Empty ? QStringLiteral(" boş") : QStringLiteral(" sayı değil"));
}

// Why the subject's score under `weight` cannot be formed; empty when it can.
QStringList faultsOf(const FenSbsConstants& c, FenSbsWeight weight) {
  const int w = weight == FenSbsWeight::Mf ? FbMfWeight : FbTmWeight;
  // The weight is judged first: an unreadable one is the sole fault reported, and an empty or zero
  // one ends the check, since the product is 0 whatever the rest holds.
  if (c[w].state == FenSbsValue::NotNumber) return {fault(w, c[w])};
  if (c[w].state == FenSbsValue::Empty || c[w].value == 0) return {};
  QStringList faults;
  for (int b : {FbMean, FbDeviation, FbFactor, FbIncrement})
    if (c[b].state != FenSbsValue::Number) faults << fault(b, c[b]);
  // An empty deviation also has value 0; testing the state keeps it from being reported twice.
  if (c[FbDeviation].state == FenSbsValue::Number && c[FbDeviation].value == 0)
    faults << quoted(FbDeviation) + QStringLiteral(" 0 olamaz");
  return faults;
}

QString problemText(int subject, const QStringList& faults) {
  return QStringLiteral("%1 dersinin puanı hesaplanamıyor: %2.")
      .arg(fenSbsLessonCaption(subject), faults.join(QStringLiteral(", ")));
}

}  // namespace

QString fenSbsLessonCaption(int subject) {
  return QString::fromUtf8(kFenSbsLessons[subject].caption);
}

QString fenSbsBoxCaption(int box) { return QString::fromUtf8(kBoxCaptions[box]); }

FenSbsValue FenSbsValue::ofText(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  const auto v = convertTurkishNumber(text);
  return v ? FenSbsValue{Number, *v} : FenSbsValue{NotNumber, 0};
}

FenSbsValue FenSbsValue::ofStored(const QVariant& stored) {
  if (!stored.isValid() || stored.isNull()) return {};
  // Text fields use the Turkish parser because QVariant's own conversion reads text in the C
  // locale and rejects a decimal comma.
  if (stored.typeId() == QMetaType::QString) return ofText(stored.toString());
  bool ok = false;
  const double v = stored.toDouble(&ok);
  return ok ? FenSbsValue{Number, v} : FenSbsValue{NotNumber, 0};
}

FenSbsConstants fenSbsConstantsOfRow(const Row& row, int subject) {
  FenSbsConstants c;
  for (int b = 0; b < FenSbsBoxCount; ++b)
    c[b] = FenSbsValue::ofStored(row.value(QString::fromLatin1(kFenSbsLessons[subject].fields[b])));
  return c;
}

FenSbsConstants fenSbsConstantsOfTexts(const std::array<QString, FenSbsBoxCount>& texts) {
  FenSbsConstants c;
  for (int b = 0; b < FenSbsBoxCount; ++b) c[b] = FenSbsValue::ofText(texts[b]);
  return c;
}

FenSbsTerm fenSbsTerm(int subject, const FenSbsConstants& c, FenSbsWeight weight, double net) {
  FenSbsTerm t;
  const QStringList faults = faultsOf(c, weight);
  if (!faults.isEmpty()) {
    t.problem = problemText(subject, faults);
    return t;
  }
  const FenSbsValue& w = c[weight == FenSbsWeight::Mf ? FbMfWeight : FbTmWeight];
  // This must come before the division: faultsOf() passes a zero weight without looking at the
  // deviation.
  if (w.state == FenSbsValue::Empty || w.value == 0) return t;
  // With net 57, mean 45, deviation 12, factor 10, increment 50 and weight 3: 12 / 12 = 1, then
  // 10, then 60, giving 180.
  t.value = ((((net - c[FbMean].value) / c[FbDeviation].value) * c[FbFactor].value) +
             c[FbIncrement].value) *
            w.value;
  return t;
}

QStringList fenSbsConstantsProblems(const std::array<FenSbsConstants, FenSbsLessonCount>& all) {
  QStringList problems;
  for (int s = 0; s < FenSbsLessonCount; ++s) {
    QStringList faults = faultsOf(all[s], FenSbsWeight::Mf) + faultsOf(all[s], FenSbsWeight::Tm);
    // With both weights in use, a bad mean is found twice; it should be named once.
    faults.removeDuplicates();
    if (!faults.isEmpty()) problems << problemText(s, faults);
  }
  return problems;
}

}  // namespace vemor
