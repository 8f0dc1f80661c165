/*
 * Declares the FEN/SBS results table once, as a column plan that ties each field to the value it
 * takes from a scored sheet. The same plan yields the table layout, binds the rows and names the
 * fields to be ranked, so these cannot drift apart. Declaration order is field order, which makes
 * the sequence of calls part of the table's format.
 */
#include "evaluation/fen_results_table.h"

namespace vemor {

QStringList fenScoreFields() {
  return {"E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN", "E_INGPUAN", "E_TOPPUAN", "E_TOPPUANT"};
}

namespace {

using R = FenResultsRow;
using Plan = ColumnPlan<R>;

// An empty name or group name is stored as a single blank instead of an empty text.
QString orBlank(const QString& t) { return t.isEmpty() ? QStringLiteral(" ") : t; }

// Every lambda takes its lesson number by value, because the plan keeps them after the loops have
// ended. Loops over the first four lessons stop at 4 on purpose: running them to kFenLessons would
// insert English fields in the middle and move all later positions.
Plan makePlan() {
  Plan p;
  p.text("s_no", 4, [](const R& r) { return r.examNo; });
  p.text("E_Adi", 20, [](const R& r) { return orBlank(r.name); });
  p.textView("E_Grno", 3, [](const R& r) { return r.group; });
  p.textView("E_DERNO", 5, [](const R& r) { return r.number; });
  p.textView("E_TelNo", 10, [](const R& r) { return r.phone; });
  p.textView("E_TC", 11, [](const R& r) { return r.identity; });
  p.text("E_KT", 1, [](const R& r) { return r.booklet; });
  // Lessons 0..3 (Fen, Matematik, Türkçe, Sosyal); İngilizce (4) was added after them.
  const char* const upper[kFenLessons] = {"F", "M", "T", "S", "I"};
  const char* const stem[kFenLessons] = {"FEN", "MAT", "TUR", "SOS", "ING"};
  const char* const lower[kFenLessons] = {"fen", "mat", "tur", "sos", "ing"};
  // Adds three neighbouring fields for a lesson: lesson 0 gives E_FD, E_FY and E_FN, its correct,
  // wrong and net.
  auto counts = [&p, &upper](int l) {
    const QString e = QStringLiteral("E_") + QLatin1String(upper[l]);
    p.single(e + u'D', [l](const R& r) { return r.score.correct[l]; });
    p.single(e + u'Y', [l](const R& r) { return r.score.wrong[l]; });
    p.single(e + u'N', [l](const R& r) { return r.score.net[l]; });
  };
  const QStringList scores = fenScoreFields();
  // The two totals follow the five lesson scores in the list, at places 5 and 6.
  const QString top = scores[kFenLessons], topTm = scores[kFenLessons + 1];
  auto der = [&lower](int l) { return QStringLiteral("der_") + QLatin1String(lower[l]); };
  for (int l = 0; l < 4; ++l) counts(l);
  for (int l = 0; l < 4; ++l) p.single(scores[l], [l](const R& r) { return r.score.mf[l]; });
  p.single(top, [](const R& r) { return r.score.top; });
  // A rank names the score field it orders, and a group rank names the rank it is derived from:
  // der_fen ranks E_FENPUAN, and gder_fen follows der_fen within the group.
  for (int l = 0; l < 4; ++l) p.rank(der(l), scores[l]);
  p.rank("der_top", top);
  for (int l = 0; l < 4; ++l) p.groupRank(u'g' + der(l), der(l));
  p.groupRank("gder_top", "der_top");
  for (int l = 0; l < 4; ++l)
    p.text(QStringLiteral("E_CEV") + QLatin1String(stem[l]), 30, [l](const R& r) { return r.score.answers[l]; });
  for (int l = 0; l < 4; ++l)
    p.text(QStringLiteral("D") + QLatin1String(stem[l]), 30, [l](const R& r) { return r.keys[l]; });
  p.single("tt");  // no FEN/SBS routine writes it
  for (int l = 0; l < 4; ++l)
    p.single(QLatin1String(lower[l]) + QStringLiteral("bas"), [l](const R& r) { return r.score.success[l]; });
  p.single("topbas", [](const R& r) { return r.score.topSuccess; });
  for (int l = 0; l < 4; ++l)
    p.single(QStringLiteral("E_%1PUANT").arg(QLatin1String(stem[l])), [l](const R& r) { return r.score.tm[l]; });
  // This is field 53: 7 sheet texts, 12 counts, 5 scores, 10 ranks, 8 answer and key texts, tt, 5
  // percentages, 4 TM scores and this total. Anything added or dropped above shifts the section
  // counts that follow.
  p.single(topTm, [](const R& r) { return r.score.topTm; });
  // Three sections of four lessons, each correct, wrong and net: positions 54 to 89. No
  // section limits exist, so every section count and net is 0.
  for (int l = 0; l < 4; ++l)
    for (int section = 1; section <= 3; ++section)
      for (const char* count : {"d", "y", "n"})
        p.constant(QLatin1String(lower[l]) + QString::number(section) + QLatin1String(count), 0.0);
  p.rank("E_Top_Der", topTm);
  p.groupRank("E_Top_Gr_Der", "E_Top_Der");
  p.text("GrupAdi", 50, [](const R& r) { return orBlank(r.groupName); });
  // The fifth lesson repeats by hand what the loops did for the others, here at the end, so the
  // earlier fields keep their places.
  counts(4);
  p.single(scores[4], [](const R& r) { return r.score.mf[4]; });
  p.single("E_INGPUANT", [](const R& r) { return r.score.tm[4]; });
  p.text("E_CEVING", 30, [](const R& r) { return r.score.answers[4]; });
  p.single("ingbas", [](const R& r) { return r.score.success[4]; });
  p.text("DING", 30, [](const R& r) { return r.keys[4]; });
  p.textView("E_Gr2", 3, [](const R& r) { return r.group2; });
  p.rank(der(4), scores[4]);
  p.groupRank(u'g' + der(4), der(4));

  // These indexes carry the name of the single field they cover.
  for (const char* one : {"E_Adi", "E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN",
                          "E_INGPUAN", "E_TOPPUAN", "E_DERNO", "der_fen", "der_mat", "der_tur",
                          "der_sos", "der_top"})
    p.index(QString::fromLatin1(one), {QString::fromLatin1(one)});
  // Group first, then rank, so one group's rows can be read in rank order from the index.
  for (const auto& [index, rank] : {std::pair{"GrupFen", "der_fen"}, {"GrupMat", "der_mat"},
                                    {"GrupTur", "der_tur"}, {"GrupSos", "der_sos"},
                                    {"GrupTop", "der_top"}})
    p.index(QString::fromLatin1(index), {QStringLiteral("E_Grno"), QString::fromLatin1(rank)});
  p.index("E_TOPPUANT", {"E_TOPPUANT"}).index("E_Top_Der", {"E_Top_Der"});
  p.index("E_Top_Gr_Der", {"E_Grno", "E_Top_Der"}).index("E_Gr2", {"E_Gr2"});
  p.index("der_ing", {"der_ing"}).index("GrupIng", {"E_Grno", "der_ing"});
  return p;
}

}  // namespace

ColumnPlan<FenResultsRow> fenResultsDeclaration() { return makePlan(); }

// Built and checked on the first call, then shared by the layout, the ranking and the row writer.
const ColumnPlan<FenResultsRow>& fenResultsPlan() {
  static const Plan p = makePlan().sound("fen");
  return p;
}

TableLayout fenResultsLayout(const QString& name) { return fenResultsPlan().layout(name); }

// An existing table counts as success whatever its fields are; its layout is not compared with the
// plan, and the error text is left untouched.
bool CreateFenResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(fenResultsLayout(name), error);
}

}  // namespace vemor
