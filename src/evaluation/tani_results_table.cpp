/*
 * Declares the results table of a TANI exam as one column plan that pairs a field with the
 * function reading its value from a TaniResultRow. makePlan() lists the fields, then the indexes;
 * fields declared without a reader, the ranks among them, take nothing from the row.
 * taniResultsPlan() keeps one checked plan for the whole program, and taniResultsLayout() derives
 * a named table's layout from it, so layout and stored values come from the same declaration.
 */
#include "evaluation/tani_results_table.h"

#include "exams/tani_lessons.h"

namespace vemor {
namespace {

using R = TaniResultRow;
using L = TaniLessonResult;
using Plan = ColumnPlan<R>;

// The table's lesson stems run FEN, MAT, TUR, SOS, then 5 and 6 after the totals.
constexpr int kFirstLessons[] = {3, 1, 0, 4};
constexpr int kLastLessons[] = {2, 5};

Plan::Text value(QString R::*field) {
  return [field](const R& r) { return r.*field; };
}
// A plain double is wrapped so that it always carries a value; the lesson() reader below passes an
// empty optional on instead.
Plan::Number value(double R::*field) {
  return [field](const R& r) { return std::optional<double>(r.*field); };
}
Plan::Text lesson(int l, QString L::*field) {
  return [l, field](const R& r) { return r.lessons[l].*field; };
}
Plan::Number lesson(int l, std::optional<double> L::*field) {
  return [l, field](const R& r) { return r.lessons[l].*field; };
}

Plan makePlan() {
  Plan p;
  const auto& ls = taniLessons();
  // Captures the plan by reference, so it may be used only while makePlan() runs.
  auto counts = [&p, &ls](int l) {
    p.single(ls[l].correct, lesson(l, &L::correct));
    p.single(ls[l].wrong, lesson(l, &L::wrong));
    p.single(ls[l].net, lesson(l, &L::net));
  };
  p.text("s_no", 4, value(&R::examNo));
  p.text("E_Adi", 20, value(&R::name));
  p.text("E_Grno", 3, value(&R::group));
  p.text("E_DERNO", 16, value(&R::studentNo));
  p.text("E_TelNo", 10);
  p.text("E_TC", 11, value(&R::identityNo));
  p.text("E_KT", 1, value(&R::booklet));
  for (int l : kFirstLessons) counts(l);
  for (int l : kFirstLessons) p.single(ls[l].score, lesson(l, &L::score));
  p.single(kTaniTotalScore, value(&R::weightedTotal));
  for (int l : kFirstLessons) p.single(ls[l].rank);
  p.single(kTaniTotalRank);
  for (int l : kFirstLessons) p.single(ls[l].groupRank);
  p.single("gder_top");
  for (int l : kFirstLessons) p.text(ls[l].answers, 50, lesson(l, &L::answers));
  for (int l : kFirstLessons) p.text(ls[l].key, 50, lesson(l, &L::key));
  p.single("tt", value(&R::gender));
  for (int l : kFirstLessons) p.single(ls[l].percent, lesson(l, &L::percent));
  p.single("topbas", value(&R::percentTotal));
  // The sums the evaluation keeps stand in fields named for other totals.
  p.single("E_FENPUANT", value(&R::questionTotal));
  p.single("E_MATPUANT", value(&R::netSum));
  p.single("E_TURPUANT").single("E_SOSPUANT");
  // The unweighted sum; the weighted one goes into the kTaniTotalScore field further up.
  p.single("E_TOPPUANT", value(&R::scoreSum));
  p.single("E_Top_Der").single("E_Top_Gr_Der");
  p.text("GrupAdi", 50, value(&R::groupName));
  // Unlike the first four lessons, whose fields are grouped by kind of value, each of these two
  // has its counts, score and ranks together before the next begins.
  for (int l : kLastLessons) {
    counts(l);
    p.single(ls[l].score, lesson(l, &L::score));
    p.single(ls[l].rank).single(ls[l].groupRank);
  }
  p.text("E_Kurum", 8, value(&R::institution));
  p.text("E_Gr2", 3).text("E_Cins", 1);
  for (int l : kLastLessons) p.text(ls[l].answers, 50, lesson(l, &L::answers));
  for (int l : kLastLessons) p.text(ls[l].key, 50, lesson(l, &L::key));
  for (int l : kLastLessons) p.single(ls[l].percent, lesson(l, &L::percent));
  for (int n = 1; n <= 6; ++n) p.single(QStringLiteral("b%1").arg(n));

  p.index("E_Adi", {"E_Adi"});
  // The student number orders equal scores. rankTaniResults() sorts the same way and hands out
  // ranks from the end, so of two rows with score 80 the one with the later number gets the better
  // rank.
  for (const char* score :
       {"E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN", "E_5PUAN", "E_6PUAN", "E_TOPPUAN"})
    p.index(score, {score, "E_DERNO"});
  p.index("E_DERNO", {"E_DERNO"});
  for (const char* rank : {"der_fen", "der_mat", "der_tur", "der_sos", "der_5", "der_6", "der_top"})
    p.index(rank, {rank});
  // Leading with the group keeps its rows together, in order of the overall rank.
  p.index("GrupFen", {"E_Grno", "der_fen"}).index("GrupFen2", {"E_Gr2", "der_fen"});
  p.index("GrupMat", {"E_Grno", "der_mat"}).index("GrupMat2", {"E_Gr2", "der_mat"});
  p.index("GrupTur", {"E_Grno", "der_tur"}).index("GrupTur2", {"E_Gr2", "der_tur"});
  p.index("GrupSos", {"E_Grno", "der_sos"}).index("Grup5", {"E_Grno", "der_5"});
  p.index("Grup6", {"E_Grno", "der_6"}).index("GrupTop", {"E_Grno", "der_top"});
  p.index("E_TOPPUANT", {"E_TOPPUANT"}).index("E_Top_Der", {"E_Top_Der"});
  p.index("E_Top_Gr_Der", {"E_Grno", "E_Top_Der"});
  p.index("Kurum", {"E_Kurum", "E_Top_Der"}).index("Kurum2", {"E_Kurum", "E_Adi"});
  p.index("GrupSos2", {"E_Gr2", "der_sos"}).index("Grup52", {"E_Gr2", "der_5"});
  p.index("Grup62", {"E_Gr2", "der_6"}).index("GrupTop2", {"E_Gr2", "der_top"});
  p.index("E_Top_Gr_Der2", {"E_Gr2", "E_Top_Der"});
  // The lists' "TC Kimlik No" order.
  p.index("E_TC", {"E_TC"});
  return p;
}

}  // namespace

ColumnPlan<TaniResultRow> taniResultsDeclaration() { return makePlan(); }

// Built and checked on the first call, then shared by reference for as long as the program runs.
const ColumnPlan<TaniResultRow>& taniResultsPlan() {
  static const Plan p = makePlan().sound("vem");
  return p;
}

TableLayout taniResultsLayout(const QString& name) { return taniResultsPlan().layout(name); }

}  // namespace vemor
