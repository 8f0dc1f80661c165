/*
 * Gathers the names under which the constants, keys, sheet and results tables know each TANI
 * lesson, and finds a lesson by its box text. The entries are filled by position, so they must
 * follow the member order of TaniLesson. kTaniSumOrder holds positions in this table, as 3 for
 * Fen, so moving a lesson would change the order of the sums.
 */
#include "exams/tani_lessons.h"

#include "data/sheet_tables.h"

namespace vemor {
namespace {

constexpr const SheetTable& kSheets = sheet_tables::TGecici;

}  // namespace

const std::array<TaniLesson, kTaniLessons>& taniLessons() {
  // The digit in names such as Ce5SS, Cev5 or DCE5 is not the lesson's number: 5 marks lesson 3,
  // Din Kültürü, while lesson 5 uses the SOS names.
  static const std::array<TaniLesson, kTaniLessons> lessons = {{
      {QString::fromUtf8("Türkçe"), "TurSS", "KAT1", "TurCev",
       sheetText(kSheets.field("E_CEVTUR")), "Tur", "T",
       "E_CEVTUR", "E_TD", "E_TY", "E_TN", "E_TURPUAN", "turbas", "DTUR", "der_tur", "GrupTur",
       "gder_tur", QString::fromUtf8("Türkçe")},
      {QString::fromUtf8("Matematik"), "MatSS", "KAT2", "MatCev",
       sheetText(kSheets.field("E_CEVMAT")), "Mat", "M",
       "E_CEVMAT", "E_MD", "E_MY", "E_MN", "E_MATPUAN", "matbas", "DMAT", "der_mat", "GrupMat",
       "gder_mat", "Matematik"},
      {QString::fromUtf8("Din Kültürü"), "Ce5SS", "KAT3", "Cev5",
       sheetText(kSheets.field("E_Cev5")), "Din", "D",
       "E_CEV5", "E_5D", "E_5Y", "E_5N", "E_5PUAN", "ce5bas", "DCE5", "der_5", "Grup5", "gder_5",
       "Din"},
      {QString::fromUtf8("Fen ve Teknoloji"), "FenSS", "KAT4", "FenCev",
       sheetText(kSheets.field("E_CevFen")), "Fen", "F",
       "E_CEVFEN", "E_FD", "E_FY", "E_FN", "E_FENPUAN", "fenbas", "DFEN", "der_fen", "GrupFen",
       "gder_fen", "Fen"},
      {QString::fromUtf8("TC İnkılap Tarihi"), "SosSS", "KAT5", "SosCev",
       sheetText(kSheets.field("E_CEVSOS")), "Sos", "S",
       "E_CEVSOS", "E_SD", "E_SY", "E_SN", "E_SOSPUAN", "sosbas", "DSOS", "der_sos", "GrupSos",
       "gder_sos", QString::fromUtf8("TC İnk")},
      {QString::fromUtf8("Yabancı Dil"), "Ce6SS", "KAT6", "Cev6",
       sheetText(kSheets.field("E_Cev6")), "Ing", "I",
       "E_CEV6", "E_6D", "E_6Y", "E_6N", "E_6PUAN", "ce6bas", "DCE6", "der_6", "Grup6", "gder_6",
       "Yab. Dil"},
  }};
  return lessons;
}

int taniLessonByName(const QString& boxText) {
  const auto& ls = taniLessons();
  // The result is a position, one less than the lesson's number: "Yabancı Dil" gives 5. Test for
  // -1 before using it as an index.
  for (int i = 0; i < kTaniLessons; ++i)
    if (ls[i].name == boxText) return i;
  return -1;
}

}  // namespace vemor
