/*
 * Declares, column by column, how one scored YGS sheet becomes a row of the results table. Each
 * column either carries a small function that reads its value from a YgsResultsRow or is declared
 * by name alone, and the indexes follow the columns in the same plan. The table layout is derived
 * from that plan, so the order of the calls in makePlan is the order of the fields.
 */
#include "evaluation/ygs_results_table.h"

namespace vemor {

QStringList ygsScoreFields() {
  QStringList f;
  for (int x = 0; x < kYgsScores; ++x) f << QStringLiteral("YGS%1P").arg(x + 1);
  return f;
}

QStringList ygsSubjects() {
  return {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1", "COG1", "FEL1"};
}

namespace {

using R = YgsResultsRow;
using Plan = ColumnPlan<R>;

// The place k is captured by value, so the returned function can be kept in the plan after this
// call ends.
Plan::View sheetField(YgsSheetField k) {
  return [k](const R& r) { return r.sheet[k]; };
}

Plan makePlan() {
  Plan p;
  p.text("s_no", 4, [](const R& r) { return r.examNo; });
  p.textView("Adi", 18, sheetField(kYgsName));
  p.textView("Grno", 3, sheetField(kYgsGroup));
  p.textView("DERNO", 5, sheetField(kYgsNumber));
  // A blank booklet is stored as A. The view of the literal stays valid after the return because
  // literals live as long as the program.
  p.textView("KT", 1, [](const R& r) {
    const QStringView b = r.sheet[kYgsBooklet];
    return b.trimmed().isEmpty() ? QStringView(u"A") : b;
  });
  p.textView("Bolum", 1, sheetField(kYgsDepartment));
  p.textView("Kimlik", 11, sheetField(kYgsIdentity));
  const char* const sides[kYgsSides] = {"Say1", "Soz1"};
  for (int side = 0; side < kYgsSides; ++side) {
    // The stem is upper case, giving SAY1D, SAY1Y and SAY1N, while the C_ and D_ columns below
    // keep the mixed case, as in C_Say1.
    const QString stem = QString::fromLatin1(sides[side]).toUpper();
    p.single(stem + u'D', [side](const R& r) { return r.score.sideCorrect[side]; });
    p.single(stem + u'Y', [side](const R& r) { return r.score.sideWrong[side]; });
    p.single(stem + u'N', [side](const R& r) { return r.score.sideNet[side]; });
  }
  // Declared without a reading function, yet they must keep their places because the fields are
  // copied by position elsewhere.
  p.single("SAY1PUAN").single("SOZ1PUAN").single("EA1PUAN");
  const QStringList subjects = ygsSubjects();
  for (int x = 0; x < kYgsSubjects; ++x) {
    // x indexes both this name list and the score arrays, so the two must keep one order: x = 2
    // pairs FIZ1 with correct[2].
    const QString& s = subjects[x];
    p.single(s + u'D', [x](const R& r) { return r.score.correct[x]; });
    p.single(s + u'Y', [x](const R& r) { return r.score.wrong[x]; });
    p.single(s + u'N', [x](const R& r) { return r.score.net[x]; });
  }
  for (const char* rank : {"der_say1", "der_soz1", "der_ea1", "gder_say1", "gder_soz1", "gder_ea1"})
    p.single(rank);
  for (int side = 0; side < kYgsSides; ++side)
    p.text(QStringLiteral("C_") + QLatin1String(sides[side]), 100, [side](const R& r) { return r.score.marks[side]; });
  p.single("tt");
  for (int side = 0; side < kYgsSides; ++side)
    p.text(QStringLiteral("D_") + QLatin1String(sides[side]), 100, [side](const R& r) { return r.keys[side]; });
  const QStringList scores = ygsScoreFields();
  for (int x = 0; x < kYgsScores; ++x) p.single(scores[x], [x](const R& r) { return r.score.score[x]; });
  // Each rank names its source column: der1 ranks by YGS1P, and gder1 below builds on der1.
  for (int x = 0; x < kYgsScores; ++x) p.rank(QStringLiteral("der%1").arg(x + 1), scores[x]);
  for (int x = 0; x < kYgsScores; ++x)
    p.groupRank(QStringLiteral("gder%1").arg(x + 1), QStringLiteral("der%1").arg(x + 1));

  // Makes a one-field index that bears the name of its field.
  auto one = [&p](const QString& field) { p.index(field, {field}); };
  one("Adi");
  for (int n = 1; n <= kYgsScores; ++n) one(QStringLiteral("YGS%1P").arg(n));
  one("DERNO");
  for (const char* rank : {"der%1", "gder%1"})
    for (int n = 1; n <= kYgsScores; ++n) one(QString::fromLatin1(rank).arg(n));
  // The group passes walk the overall rank within each group.
  for (int n = 1; n <= kYgsScores; ++n)
    p.index(QStringLiteral("GYGS%1").arg(n), {QStringLiteral("Grno"), QStringLiteral("der%1").arg(n)});
  return p;
}

}  // namespace

ColumnPlan<YgsResultsRow> ygsResultsDeclaration() { return makePlan(); }

const ColumnPlan<YgsResultsRow>& ygsResultsPlan() {
  // Built and checked on the first call only; later calls return the same object.
  static const Plan p = makePlan().sound("ygs");
  return p;
}

TableLayout ygsResultsLayout(const QString& name) { return ygsResultsPlan().layout(name); }

bool CreateYgsResultsTable(Database& db, const QString& name, QString* error) {
  // The columns of an existing table are not compared with the plan, so a changed plan reaches
  // only tables created afterwards.
  if (db.tableExists(name)) return true;
  return db.createTable(ygsResultsLayout(name), error);
}

}  // namespace vemor
