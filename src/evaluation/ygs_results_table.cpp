#include "evaluation/ygs_results_table.h"

namespace vemor {
namespace {

using R = YgsResultsRow;
using Plan = ColumnPlan<R>;

Plan makePlan() {
  Plan p(ygsResultsLayout(QString()));
  p.bindText("s_no", [](const R& r) { return r.examNo; });
  p.bindView("Adi", [](const R& r) { return r.sheet[kYgsName]; });
  p.bindView("Grno", [](const R& r) { return r.sheet[kYgsGroup]; });
  p.bindView("DERNO", [](const R& r) { return r.sheet[kYgsNumber]; });
  p.bindView("KT", [](const R& r) {
    const QStringView b = r.sheet[kYgsBooklet];
    return b.trimmed().isEmpty() ? QStringView(u"A") : b;
  });
  p.bindView("Bolum", [](const R& r) { return r.sheet[kYgsDepartment]; });
  p.bindView("Kimlik", [](const R& r) { return r.sheet[kYgsIdentity]; });
  const char* const sides[kYgsSides] = {"Say1", "Soz1"};
  for (int side = 0; side < kYgsSides; ++side) {
    const QString stem = QString::fromLatin1(sides[side]).toUpper();
    p.bindNumber(stem + u'D', [side](const R& r) { return r.score.sideCorrect[side]; });
    p.bindNumber(stem + u'Y', [side](const R& r) { return r.score.sideWrong[side]; });
    p.bindNumber(stem + u'N', [side](const R& r) { return r.score.sideNet[side]; });
    p.bindText(QStringLiteral("C_") + QLatin1String(sides[side]), [side](const R& r) { return r.score.marks[side]; });
    p.bindText(QStringLiteral("D_") + QLatin1String(sides[side]), [side](const R& r) { return r.keys[side]; });
  }
  const QStringList subjects = ygsSubjects();
  for (int x = 0; x < kYgsSubjects; ++x) {
    const QString& s = subjects[x];
    p.bindNumber(s + u'D', [x](const R& r) { return r.score.correct[x]; });
    p.bindNumber(s + u'Y', [x](const R& r) { return r.score.wrong[x]; });
    p.bindNumber(s + u'N', [x](const R& r) { return r.score.net[x]; });
  }
  // Rank slots 0..5 der1 ... der6, then 6..11 gder1 ... gder6.
  for (int x = 0; x < kYgsScores; ++x) {
    p.bindNumber(QStringLiteral("YGS%1P").arg(x + 1), [x](const R& r) { return r.score.score[x]; });
    p.bindNumber(QStringLiteral("der%1").arg(x + 1), [x](const R& r) { return r.ranking.rank(r.index, x); });
    p.bindNumber(QStringLiteral("gder%1").arg(x + 1),
                 [x](const R& r) { return r.ranking.rank(r.index, kYgsScores + x); });
  }
  return p;
}

}  // namespace

const ColumnPlan<YgsResultsRow>& ygsResultsPlan() {
  static const Plan p = makePlan();
  return p;
}

bool CreateYgsResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(ygsResultsLayout(name), error);
}

}  // namespace vemor
