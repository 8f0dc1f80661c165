#include "evaluation/tani_results_table.h"

#include "exams/tani_lessons.h"

namespace vemor {

TableLayout taniResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("E_Adi", 20), textField("E_Grno", 3),
                 textField("E_DERNO", 16), textField("E_TelNo", 10), textField("E_TC", 11),
                 textField("E_KT", 1)},
                {}};
  addFields(t, FieldType::Single,
            {"E_FD", "E_FY", "E_FN", "E_MD", "E_MY", "E_MN", "E_TD", "E_TY", "E_TN", "E_SD",
             "E_SY", "E_SN", "E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN", "E_TOPPUAN",
             "der_fen", "der_mat", "der_tur", "der_sos", "der_top", "gder_fen", "gder_mat",
             "gder_tur", "gder_sos", "gder_top"});
  addFields(t, FieldType::Text,
            {"E_CEVFEN", "E_CEVMAT", "E_CEVTUR", "E_CEVSOS", "DFEN", "DMAT", "DTUR", "DSOS"}, 50);
  addFields(t, FieldType::Single,
            {"tt", "fenbas", "matbas", "turbas", "sosbas", "topbas", "E_FENPUANT", "E_MATPUANT",
             "E_TURPUANT", "E_SOSPUANT", "E_TOPPUANT", "E_Top_Der", "E_Top_Gr_Der"});
  t.fields << textField("GrupAdi", 50);
  addFields(t, FieldType::Single,
            {"E_5D", "E_5Y", "E_5N", "E_5PUAN", "der_5", "gder_5", "E_6D", "E_6Y", "E_6N",
             "E_6PUAN", "der_6", "gder_6"});
  t.fields << textField("E_Kurum", 8) << textField("E_Gr2", 3) << textField("E_Cins", 1);
  addFields(t, FieldType::Text, {"E_CEV5", "E_CEV6", "DCE5", "DCE6"}, 50);
  addFields(t, FieldType::Single, {"ce5bas", "ce6bas", "b1", "b2", "b3", "b4", "b5", "b6"});

  t.indexes = {
      indexOn("E_Adi", {"E_Adi"}),
      indexOn("E_FENPUAN", {"E_FENPUAN", "E_DERNO"}),
      indexOn("E_MATPUAN", {"E_MATPUAN", "E_DERNO"}),
      indexOn("E_TURPUAN", {"E_TURPUAN", "E_DERNO"}),
      indexOn("E_SOSPUAN", {"E_SOSPUAN", "E_DERNO"}),
      indexOn("E_5PUAN", {"E_5PUAN", "E_DERNO"}),
      indexOn("E_6PUAN", {"E_6PUAN", "E_DERNO"}),
      indexOn("E_TOPPUAN", {"E_TOPPUAN", "E_DERNO"}),
      indexOn("E_DERNO", {"E_DERNO"}),
      indexOn("der_fen", {"der_fen"}),
      indexOn("der_mat", {"der_mat"}),
      indexOn("der_tur", {"der_tur"}),
      indexOn("der_sos", {"der_sos"}),
      indexOn("der_5", {"der_5"}),
      indexOn("der_6", {"der_6"}),
      indexOn("der_top", {"der_top"}),
      indexOn("GrupFen", {"E_Grno", "der_fen"}),
      indexOn("GrupFen2", {"E_Gr2", "der_fen"}),
      indexOn("GrupMat", {"E_Grno", "der_mat"}),
      indexOn("GrupMat2", {"E_Gr2", "der_mat"}),
      indexOn("GrupTur", {"E_Grno", "der_tur"}),
      indexOn("GrupTur2", {"E_Gr2", "der_tur"}),
      indexOn("GrupSos", {"E_Grno", "der_sos"}),
      indexOn("Grup5", {"E_Grno", "der_5"}),
      indexOn("Grup6", {"E_Grno", "der_6"}),
      indexOn("GrupTop", {"E_Grno", "der_top"}),
      indexOn("E_TOPPUANT", {"E_TOPPUANT"}),
      indexOn("E_Top_Der", {"E_Top_Der"}),
      indexOn("E_Top_Gr_Der", {"E_Grno", "E_Top_Der"}),
      indexOn("Kurum", {"E_Kurum", "E_Top_Der"}),
      indexOn("Kurum2", {"E_Kurum", "E_Adi"}),
      indexOn("GrupSos2", {"E_Gr2", "der_sos"}),
      indexOn("Grup52", {"E_Gr2", "der_5"}),
      indexOn("Grup62", {"E_Gr2", "der_6"}),
      indexOn("GrupTop2", {"E_Gr2", "der_top"}),
      indexOn("E_Top_Gr_Der2", {"E_Gr2", "E_Top_Der"}),
      // The lists' "TC Kimlik No" order.
      indexOn("E_TC", {"E_TC"}),
  };
  return t;
}

namespace {

using R = TaniResultRow;

ColumnPlan<R> makePlan() {
  ColumnPlan<R> p(taniResultsLayout(QString()));
  for (const auto& [field, value] :
       {std::pair{"s_no", &R::examNo}, {"E_Adi", &R::name}, {"E_Grno", &R::group},
        {"E_DERNO", &R::studentNo}, {"E_TC", &R::identityNo}, {"E_KT", &R::booklet},
        {"E_Kurum", &R::institution}, {"GrupAdi", &R::groupName}})
    p.bindText(QString::fromLatin1(field), [value](const R& r) { return r.*value; });
  for (const auto& [field, value] :
       {std::pair{"tt", &R::gender}, {"E_TOPPUAN", &R::weightedTotal}, {"E_TOPPUANT", &R::scoreSum},
        {"E_FENPUANT", &R::questionTotal}, {"E_MATPUANT", &R::netSum}, {"topbas", &R::percentTotal}})
    p.bindNumber(QString::fromLatin1(field), [value](const R& r) { return std::optional<double>(r.*value); });
  for (int l = 0; l < kTaniLessons; ++l) {
    const TaniLesson& ls = taniLessons()[l];
    p.bindText(ls.answers, [l](const R& r) { return r.lessons[l].answers; });
    p.bindText(ls.key, [l](const R& r) { return r.lessons[l].key; });
    for (const auto& [field, value] :
         {std::pair{&ls.percent, &TaniLessonResult::percent}, {&ls.correct, &TaniLessonResult::correct},
          {&ls.wrong, &TaniLessonResult::wrong}, {&ls.score, &TaniLessonResult::score},
          {&ls.net, &TaniLessonResult::net}})
      p.bindNumber(*field, [l, value](const R& r) { return r.lessons[l].*value; });
  }
  return p;
}

}  // namespace

const ColumnPlan<TaniResultRow>& taniResultsPlan() {
  static const ColumnPlan<R> p = makePlan();
  return p;
}

}  // namespace vemor
