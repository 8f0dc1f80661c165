/*
 * Builds, for each of the four LYS types, the columns and indexes of its results table together
 * with the functions that fill those columns from one scored sheet. What differs between the types
 * sits in lysFamily, and makePlan turns one family into a ColumnPlan. The finished plans are kept
 * by lysResultsPlan; table creation and the evaluation's row binding both go through them, so a
 * column and its value are declared in one place.
 */
#include "evaluation/lys_results_tables.h"

#include <QStringList>

namespace vemor {
namespace {

using R = LysResultsRow;
using Plan = ColumnPlan<R>;

// Every type's table gets columns for all nine scores in this order, whether or not its family
// computes them.
const QList<int>& allScores() {
  static const QList<int> s = {kMF1, kMF2, kMF3, kMF4, kTS1, kTS2, kTM1, kTM2, kTM3};
  return s;
}

// The getters are kept in the plan and run long after this returns, so they capture their
// positions by value; a captured reference to a loop variable would dangle.
Plan makePlan(int type) {
  const LysFamily& f = lysFamily(type);
  Plan p;
  p.text("s_no", 4, [](const R& r) { return r.examNo; });
  // Each from the sheet's field of its name.
  constexpr const SheetTable& h = sheet_tables::lysHead;
  const struct {
    const char* field;
    int width;
    int from;
  } identity[] = {{"Adi", 22, h.at("E_Adi")},     {"Grno", 4, h.at("E_GrNo")},
                  {"DERNO", 5, h.at("E_Derno")},  {"KT", 1, h.at("E_Kt")},
                  {"Bolum", 1, h.at("E_Bolum")},  {"Kimlik", 11, h.at("E_Kimlik")}};
  for (const auto& [field, width, from] : identity)
    p.textView(QString::fromLatin1(field), width, [from](const R& r) { return r.identity[from]; });
  for (int k = 0; k < f.stems.size(); ++k) {
    // Subjects go by their place in the family, nets by the net constant, because r.nets also
    // holds the linked exams' nets. In type 2, Kim is subject 1 but its net is at kKimN.
    const int net = f.nets[k];
    p.single(f.stems[k] + u'D', [k](const R& r) { return r.subjects[k].correct; });
    p.single(f.stems[k] + u'Y', [k](const R& r) { return r.subjects[k].wrong; });
    p.single(f.stems[k] + u'N', [net](const R& r) { return r.nets[net]; });
  }
  for (const char* reserved : {"der_say1", "der_soz1", "der_ea1", "gder_say1", "gder_soz1", "gder_ea1"})
    p.single(QString::fromLatin1(reserved));
  static const char* const marks[3] = {"Say1", "Soz1", "Soz2"};
  // Names go by position: type 1 has two widths, so it gets C_Say1 (50) and C_Soz1 (30) but no
  // C_Soz2. A fourth width would run past marks.
  for (int k = 0; k < f.widths.size(); ++k)
    p.text(QStringLiteral("C_") + QLatin1String(marks[k]), f.widths[k], [k](const R& r) { return r.subjects[k].marks; });
  p.single("tt");
  for (int k = 0; k < f.widths.size(); ++k)
    p.text(QStringLiteral("D_") + QLatin1String(marks[k]), f.widths[k], [k](const R& r) { return r.keys[k]; });
  for (int s : allScores()) {
    // r.scores is filled in the order of f.scores, so the place there is what the getter needs:
    // kTM1 is 4 in type 1 but 2 in type 3. At -1 the column is declared without a getter.
    const int x = int(f.scores.indexOf(s));
    if (x < 0) p.real(lysScoreField(s));
    else p.real(lysScoreField(s), [x](const R& r) { return r.scores[x]; });
  }
  p.real("Dil1").real("Dil2");
  for (const char* prefix : {"der", "gder"})
    for (QChar letter : f.letters) p.single(QLatin1String(prefix) + letter);
  // The family's scores are ranked; the other rank fields stay empty.
  for (int group = 0; group < 2; ++group)
    for (int s : allScores()) {
      const QString overall = QStringLiteral("der") + lysScoreSuffix(s);
      const QString field = group ? u'g' + overall : overall;
      if (!f.scores.contains(s)) p.single(field);
      else if (group) p.groupRank(field, overall);
      else p.rank(field, lysScoreField(s));
    }

  auto single = [&p](const QString& field) { p.index(field, {field}); };
  auto grouped = [&p](const QString& index, const QString& rank) {
    p.index(index, {QStringLiteral("Grno"), rank});
  };
  single("Adi");
  for (int n = 1; n <= 4; ++n) single(QStringLiteral("LYSMF%1").arg(n));
  single("DERNO");
  for (const char* prefix : {"der", "gder"})
    for (QChar letter : f.letters) single(QLatin1String(prefix) + letter);
  for (QChar letter : f.letters) grouped(QStringLiteral("G") + letter, QStringLiteral("der") + letter);
  // The rank indexes of the scores this family's evaluation ranks: the score orders (the MF
  // ones are in the head already), then the group orders; LYS1 puts its group orders first.
  QStringList own;
  for (int s : f.scores)
    if (!lysScoreSuffix(s).startsWith(QLatin1String("MF"))) own << lysScoreField(s);
  if (!f.rankIndexes)
    for (const QString& s : own) single(s);
  // The index bears the group rank's name but covers Grno and the overall rank column.
  for (int s : f.scores) grouped(QStringLiteral("gder") + lysScoreSuffix(s), QStringLiteral("der") + lysScoreSuffix(s));
  if (f.rankIndexes) {
    for (int s : f.scores) single(QStringLiteral("der") + lysScoreSuffix(s));
    for (const QString& s : own) single(s);
  }
  return p;
}

bool create(Database& db, int type, const QString& name, QString* error) {
  // An existing table is accepted as it stands; its columns are not compared with the layout.
  if (db.tableExists(name)) return true;
  return db.createTable(lysResultsLayout(type, name), error);
}

}  // namespace

QString lysScoreField(int score) { return QStringLiteral("LYS") + lysScoreSuffix(score); }

const LysFamily& lysFamily(int type) {
  // Stems, nets and widths are parallel lists, one entry per subject.
  static const LysFamily f[4] = {
      {{"MAT", "GEO"}, {kMatN, kGeoN}, {50, 30}, "MG", {kMF1, kMF2, kMF3, kMF4, kTM1, kTM2, kTM3}, true},
      {{"Fiz", "Kim", "Biy"}, {kFizN, kKimN, kBiyN}, {30, 30, 30}, "FKB", {kMF1, kMF2, kMF3, kMF4}, false},
      {{"TDE", "Cog"}, {kTdeN, kCogN}, {56, 24}, "TC", {kTS1, kTS2, kTM1, kTM2, kTM3}, false},
      {{"Tar", "Cog2", "Fel"}, {kTarN, kCog2N, kFelN}, {44, 44, 44}, "TCF", {kTS1, kTS2}, false},
  };
  return f[qBound(1, type, 4) - 1];
}

ColumnPlan<LysResultsRow> lysResultsDeclaration(int type) { return makePlan(qBound(1, type, 4)); }

const ColumnPlan<LysResultsRow>& lysResultsPlan(int type) {
  // All four plans are built on the first call and live until the program ends, so callers may
  // keep the reference.
  static const Plan plans[4] = {makePlan(1).sound("lys1"), makePlan(2).sound("lys2"),
                                makePlan(3).sound("lys3"), makePlan(4).sound("lys4")};
  return plans[qBound(1, type, 4) - 1];
}

TableLayout lysResultsLayout(int type, const QString& name) { return lysResultsPlan(type).layout(name); }

bool CreateLys1ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 1, name, error);
}
bool CreateLys2ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 2, name, error);
}
bool CreateLys3ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 3, name, error);
}
bool CreateLys4ResultsTable(Database& db, const QString& name, QString* error) {
  return create(db, 4, name, error);
}

}  // namespace vemor
