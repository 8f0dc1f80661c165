#include "evaluation/fen_results_table.h"

namespace vemor {

TableLayout fenResultsLayout(const QString& name) {
  TableLayout t{name,
                {textField("s_no", 4), textField("E_Adi", 20), textField("E_Grno", 3),
                 textField("E_DERNO", 5), textField("E_TelNo", 10), textField("E_TC", 11),
                 textField("E_KT", 1)},
                {}};
  addFields(t, FieldType::Single,
            {"E_FD", "E_FY", "E_FN", "E_MD", "E_MY", "E_MN", "E_TD", "E_TY", "E_TN", "E_SD",
             "E_SY", "E_SN", "E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN", "E_TOPPUAN",
             "der_fen", "der_mat", "der_tur", "der_sos", "der_top", "gder_fen", "gder_mat",
             "gder_tur", "gder_sos", "gder_top"});
  addFields(t, FieldType::Text,
            {"E_CEVFEN", "E_CEVMAT", "E_CEVTUR", "E_CEVSOS", "DFEN", "DMAT", "DTUR", "DSOS"}, 30);
  addFields(t, FieldType::Single,
            {"tt", "fenbas", "matbas", "turbas", "sosbas", "topbas", "E_FENPUANT", "E_MATPUANT",
             "E_TURPUANT", "E_SOSPUANT", "E_TOPPUANT"});
  // Three sections of four lessons, each correct, wrong and net: positions 54 to 89.
  for (const char* lesson : {"fen", "mat", "tur", "sos"})
    for (int section = 1; section <= 3; ++section)
      for (const char* count : {"d", "y", "n"})
        t.fields << singleField(QString::fromLatin1(lesson) + QString::number(section) +
                                QString::fromLatin1(count));
  addFields(t, FieldType::Single, {"E_Top_Der", "E_Top_Gr_Der"});
  t.fields << textField("GrupAdi", 50);
  addFields(t, FieldType::Single, {"E_ID", "E_IY", "E_IN", "E_INGPUAN", "E_INGPUANT"});
  t.fields << textField("E_CEVING", 30) << singleField("ingbas") << textField("DING", 30)
           << textField("E_Gr2", 3) << singleField("der_ing") << singleField("gder_ing");

  for (const char* one : {"E_Adi", "E_FENPUAN", "E_MATPUAN", "E_TURPUAN", "E_SOSPUAN",
                          "E_INGPUAN", "E_TOPPUAN", "E_DERNO", "der_fen", "der_mat", "der_tur",
                          "der_sos", "der_top"})
    t.indexes << indexOn(QString::fromLatin1(one), {QString::fromLatin1(one)});
  for (const auto& [index, rank] : {std::pair{"GrupFen", "der_fen"}, {"GrupMat", "der_mat"},
                                    {"GrupTur", "der_tur"}, {"GrupSos", "der_sos"},
                                    {"GrupTop", "der_top"}})
    t.indexes << indexOn(QString::fromLatin1(index), {QStringLiteral("E_Grno"), QString::fromLatin1(rank)});
  t.indexes << indexOn("E_TOPPUANT", {"E_TOPPUANT"}) << indexOn("E_Top_Der", {"E_Top_Der"})
            << indexOn("E_Top_Gr_Der", {"E_Grno", "E_Top_Der"}) << indexOn("E_Gr2", {"E_Gr2"})
            << indexOn("der_ing", {"der_ing"}) << indexOn("GrupIng", {"E_Grno", "der_ing"});
  return t;
}

bool createFenResultsTable(Database& db, const QString& name, QString* error) {
  if (db.tableExists(name)) return true;
  return db.createTable(fenResultsLayout(name), error);
}

}  // namespace vemor
