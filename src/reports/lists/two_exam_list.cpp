/*
 * Describes the landscape list that sets two DBS exams side by side, with a combined score per
 * student. twoExamListShape gives the columns, blocks and links; twoExamListDefinition builds the
 * report from it and adds the percentage parameter and the formula SonPuan, which the last column
 * prints by name. checkPercentage is the parameter's check, and the formula relies on its range of
 * 0 to 100 for the two weights.
 */
#include <QRegularExpression>

#include "base/numbers.h"
#include "base/value_slots.h"
#include "report_engine/report_engine.h"
#include "reports/lists/list_shapes.h"
#include "reports/report_style.h"

namespace vemor {

namespace {
using namespace style;

const QString kPercentMessage = QStringLiteral("Yüzde 0 ile 100 arasında bir sayı olmalıdır.");
}  // namespace

// The pattern asks only for a number at the start, after all spaces are removed, and the range is
// tested next: "abc" and "%60" fail the pattern, "-5" passes it but fails the range, and 0 and 100
// are both accepted.
QString checkPercentage(const QString& answer) {
  static const QRegularExpression leadingNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
  QString bare = answer;
  bare.remove(QRegularExpression(QStringLiteral("\\s")));
  if (!leadingNumber.match(bare).hasMatch()) return kPercentMessage;
  const double p = numericValue(answer);
  return p < 0 || p > 100 ? kPercentMessage : QString();
}

ListShape twoExamListShape() {
  ListShape s;
  s.name = QStringLiteral("ListeD1Ikili");
  s.orientation = PaperOrientation::Landscape;
  auto column = [](const char* heading, const QString& field, NumberFormat f, int width, const char* average,
                   NumberFormat averageFormat) {
    return numberColumn(QString::fromUtf8(heading), field, f, width, average ? QString::fromLatin1(average) : QString(),
                        averageFormat);
  };
  s.columns << runningNumberColumn(500) << textColumn(QStringLiteral("No"), QStringLiteral("e_derno"), 1500)
            << textColumn(QStringLiteral("Adı Soyadı"), QStringLiteral("e_adi"), 3600);
  // The second exam at the left, the first at the right.
  for (const char* prefix : {"DBSMASTER1.", ""}) {
    // The prefix turns a field into one of the linked table: "e_sd" becomes "DBSMASTER1.e_sd" in
    // the first round and stays as it is in the second.
    const QString p = QString::fromLatin1(prefix);
    const bool second = !p.isEmpty();
    // Taken before the four columns are added, so the block covers exactly these: 3 to 6 for the
    // second exam, 7 to 10 for the first.
    const int first = s.columns.size();
    s.columns << column("Doğru", p + QStringLiteral("e_sd"), kPlainWhole, 800, second ? "soz2dogort" : "sozdogort", kPlainOne)
              << column("Yanlış", p + QStringLiteral("e_sy"), kPlainWhole, 800, second ? "soz2yanort" : "sozyanort", kPlainOne)
              << column("Net", p + QStringLiteral("e_sn"), kPlainTwo, 900, second ? "soz2netort" : "soznetort", kPlainTwo)
              << column("Puan", p + QStringLiteral("e_sospuan"), kPlainThree, 1100, second ? "soz2puanort" : "sozpuanort",
                        kPlainThree);
    s.blocks << ListBlock{second ? QStringLiteral("Text17") : QStringLiteral("Text16"), {}, first, first + 3};
  }
  // An empty field alone would mean a running number, so the formula has to be set, under the name
  // twoExamListDefinition gives it.
  ListColumn combined = column("Puan", {}, kPlainThree, 1100, nullptr, {});
  combined.formula = QStringLiteral("SonPuan");
  combined.bold = true;
  s.columns << combined;
  s.groupField = QStringLiteral("e_grno");
  s.groupNameField = QStringLiteral("gruplar.E_Grad");
  s.sortGroups = true;
  s.links << TableLink{QStringLiteral("gruplar"), QStringLiteral("E_Grno"), QStringLiteral("e_grno")}
          << TableLink{QStringLiteral("DBSMASTER1"), QStringLiteral("E_DERNO"), QStringLiteral("e_derno"),
                       // One student across the two exams: "00123" is "123".
                       [](const QVariant& v) { return lookupKey(v.toString()); }};
  return s;
}

std::shared_ptr<ReportDefinition> twoExamListDefinition(const AppState* state) {
  auto d = buildResultList(twoExamListShape(), state);
  ReportParameter percent;
  percent.name = QStringLiteral("Yuzdesi");
  percent.prompt = QStringLiteral("Bu sınavın yüzdesini giriniz.");
  percent.defaultValue = QStringLiteral("60");
  percent.check = checkPercentage;
  d->parameters << percent;
  // The first exam weighs p, the second 100 - p; without a second score there is none.
  d->formulas << valueFormula(QStringLiteral("SonPuan"), [](const ReportEval& e) {
    const QVariant first = e.value(QStringLiteral("e_sospuan"));
    const QVariant second = e.value(QStringLiteral("DBSMASTER1.e_sospuan"));
    // A student without a score in either exam gets no combined one, even where the percentage
    // would give that exam no weight.
    if (!first.isValid() || first.isNull() || !second.isValid() || second.isNull()) return QVariant();
    const double p = numericValue(e.parameter(QStringLiteral("Yuzdesi")));
    // With 60 percent, 80 in the first exam and 70 in the second give 48 + 28 = 76.
    return QVariant(first.toDouble() * p / 100 + second.toDouble() * (100 - p) / 100);
  });
  return d;
}

}  // namespace vemor
