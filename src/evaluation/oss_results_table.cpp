/*
 * Declares the ÖSS results table once, as a column plan that pairs its fields with the functions
 * reading their values from a scored sheet. The table layout, the rank walks and the binding of
 * rows all come from this plan, so a field added here reaches all of them. The name lists are
 * matched to the scoring's arrays by position alone, so their order must follow the scoring's.
 */
#include "evaluation/oss_results_table.h"

#include <tuple>

namespace vemor {

// Position x here must be the score at position x in OssSheetScore.
QStringList ossScoreFields() {
  return {"SAY1PUAN", "SOZ1PUAN", "EA1PUAN", "SAY2PUAN", "SOZ2PUAN", "EA2PUAN"};
}

// Followed by the part 2 list, this gives the same codes in the same order as ossSubjectCodes.
QStringList ossPart1Subjects() {
  return {"MAT1", "GEO1", "FIZ1", "KIM1", "BIY1", "TUR1", "TAR1", "COG1", "FEL1"};
}

QStringList ossPart2Subjects() {
  return {"MAT2", "GEO2", "FIZ2", "KIM2", "BIY2", "TUR2", "COG2", "PSI2", "TAR2", "UCOG2", "SOS2", "MAN2"};
}

namespace {

using R = OssResultsRow;
using Plan = ColumnPlan<R>;

// The fields add up to 1 + 6 + 12 + 6 + 63 + 12 + 4 + 1 + 4 = 109, and the indexes to 8 + 6 + 6 =
// 20.
Plan makePlan() {
  Plan p;
  p.text("s_no", 4, [](const R& r) { return r.examNo; });
  // The functions run long after this loop has ended, so they capture the place by value, as the
  // loops below do with their counters.
  for (const auto& [field, width, k] : {std::tuple{"Adi", 18, kOssName}, {"Grno", 3, kOssGroup},
                                        {"DERNO", 5, kOssNumber}, {"KT", 1, kOssBooklet},
                                        {"Bolum", 1, kOssDepartment}, {"Kimlik", 11, kOssIdentity}})
    p.textView(field, width, [k](const R& r) { return r.sheet[k]; });
  for (int b = 0; b < kOssBlocks; ++b) {
    const QString& c = ossBlockCodes()[b];
    p.single(c + u'D', [b](const R& r) { return r.score.blockCorrect[b]; });
    p.single(c + u'Y', [b](const R& r) { return r.score.blockWrong[b]; });
    p.single(c + u'N', [b](const R& r) { return r.score.blockNet[b]; });
  }
  // These stems name the rank fields and their indexes, and run in the order of ossScoreFields so
  // that one x serves both lists.
  const QStringList scores = {"say1", "soz1", "ea1", "say2", "soz2", "ea2"};
  for (int x = 0; x < kOssScores; ++x)
    p.single(ossScoreFields()[x], [x](const R& r) { return r.score.score[x]; });
  for (int x = 0; x < kOssSubjects; ++x) {
    const QString& c = ossSubjectCodes()[x];
    p.single(c + u'D', [x](const R& r) { return r.score.correct[x]; });
    p.single(c + u'Y', [x](const R& r) { return r.score.wrong[x]; });
    p.single(c + u'N', [x](const R& r) { return r.score.subjectNet[x]; });
  }
  // A rank names the score field it is worked out from, and a group rank names the overall rank.
  for (int x = 0; x < kOssScores; ++x) p.rank(QStringLiteral("der_") + scores[x], ossScoreFields()[x]);
  for (int x = 0; x < kOssScores; ++x)
    p.groupRank(QStringLiteral("gder_") + scores[x], QStringLiteral("der_") + scores[x]);
  // The answers and keys by block, in the checking's order SAY1, SOZ1, SAY2, SOZ2.
  const QStringList blocks = {"Say1", "Soz1", "Say2", "Soz2"};
  for (int b = 0; b < kOssBlocks; ++b)
    p.text(QStringLiteral("C_") + blocks[b], 60, [b](const R& r) { return r.score.answers[b]; });
  p.single("tt");
  for (int b = 0; b < kOssBlocks; ++b)
    p.text(QStringLiteral("D_") + blocks[b], 60, [b](const R& r) { return r.keys[b]; });

  p.index("Adi", {"Adi"}).index("Say1PUAN", {"SAY1PUAN"}).index("Soz1PUAN", {"SOZ1PUAN"});
  p.index("EA1PUAN", {"EA1PUAN"}).index("Say2PUAN", {"SAY2PUAN"}).index("Soz2PUAN", {"SOZ2PUAN"});
  p.index("EA2PUAN", {"EA2PUAN"}).index("DERNO", {"DERNO"});
  for (const QString& s : scores) p.index(QStringLiteral("der_") + s, {QStringLiteral("der_") + s});
  // With the group first in the index, rows can be read group by group, in rank order within each.
  for (const auto& [index, rank] : {std::pair{"GrupSay1", "der_say1"}, {"GrupSoz1", "der_soz1"},
                                    {"GrupEa1", "der_ea1"}, {"GrupSay2", "der_say2"},
                                    {"GrupSoz2", "der_soz2"}, {"GrupEa2", "der_ea2"}})
    p.index(QString::fromLatin1(index), {QStringLiteral("Grno"), QString::fromLatin1(rank)});
  return p;
}

}  // namespace

ColumnPlan<OssResultsRow> ossResultsDeclaration() { return makePlan(); }

// Built at the first call and shared from then on; ossResultsDeclaration builds a new plan at each
// call.
const ColumnPlan<OssResultsRow>& ossResultsPlan() {
  static const Plan p = makePlan().sound("oss");
  return p;
}

TableLayout ossResultsLayout(const QString& name) { return ossResultsPlan().layout(name); }

// An existing table counts as success without its fields being compared with the layout.
bool CreateOssResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(ossResultsLayout(name), error);
}

}  // namespace vemor
