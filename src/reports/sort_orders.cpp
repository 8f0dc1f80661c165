/*
 * Turns the text chosen in a sort box into the index name, group flag and caption that the report
 * state carries. Each table is a static list built on its first call and handed out by reference.
 * The DBS and ÖSS mappings share one lookup helper, while the FEN mapping runs its own loop
 * because it treats an unmatched text differently. The text must equal a table item exactly,
 * including case and spaces.
 */
#include "reports/sort_orders.h"

#include "base/app_state.h"

namespace vemor {

namespace {
// The flag is cleared before the search, so an unmatched text ends with flag 0 beside the earlier
// index. With the DBS table, "Grup No - Puan" gives index GrupSos and flag 1.
void select(AppState& state, const QList<SortOrder>& orders, const QString& text) {
  state.groupedListFlag = 0;
  for (const SortOrder& o : orders)
    if (o.item == text) {
      state.reportSortIndex = o.index;
      state.groupedListFlag = o.grouped;
      break;
    }
  state.reportSortCaption = text;
}
}  // namespace

// The reference stays valid for the rest of the run, so callers may iterate it without a copy.
const QList<SortOrder>& dbsSortOrders() {
  static const QList<SortOrder> t = {{QStringLiteral("Adı Soyadı"), QStringLiteral("E_Adi"), 0},
                                     {QStringLiteral("Öğrenci No"), QStringLiteral("E_DERNO"), 0},
                                     {QStringLiteral("Puan"), QStringLiteral("der_sos"), 0},
                                     {QStringLiteral("Grup No - Puan"), QStringLiteral("GrupSos"), 1},
                                     {QStringLiteral("Grup No - No"), QStringLiteral("GrupNo"), 1}};
  return t;
}

// "Adı Soyadı" and "Öğrenci No" stand in all three tables, but here they name Adi and DERNO
// without the E_ prefix, so a text must be looked up in its own exam's table.
const QList<SortOrder>& ossSortOrders() {
  static const QList<SortOrder> t = {
      {QStringLiteral("Adı Soyadı"), QStringLiteral("Adi"), 0},
      {QStringLiteral("Öğrenci No"), QStringLiteral("DERNO"), 0},
      {QStringLiteral("Grup No (Sözel - 1)"), QStringLiteral("GrupSoz1"), 1},
      {QStringLiteral("Grup No (Sayısal - 1)"), QStringLiteral("GrupSay1"), 1},
      {QStringLiteral("Grup No (Eşit Ağırlıklı - 1)"), QStringLiteral("GrupEa1"), 1},
      {QStringLiteral("Sözel Puan - 1"), QStringLiteral("der_soz1"), 0},
      {QStringLiteral("Sayısal Puan - 1"), QStringLiteral("der_say1"), 0},
      {QStringLiteral("Eşit Ağırlıklı Puan - 1"), QStringLiteral("der_ea1"), 0},
      {QStringLiteral("Grup No (Sözel - 2)"), QStringLiteral("GrupSoz2"), 1},
      {QStringLiteral("Grup No (Sayısal - 2)"), QStringLiteral("GrupSay2"), 1},
      {QStringLiteral("Grup No (Eşit Ağırlıklı - 2)"), QStringLiteral("GrupEa2"), 1},
      {QStringLiteral("Sözel Puan - 2"), QStringLiteral("der_soz2"), 0},
      {QStringLiteral("Sayısal Puan - 2"), QStringLiteral("der_say2"), 0},
      {QStringLiteral("Eşit Ağırlıklı Puan - 2"), QStringLiteral("der_ea2"), 0}};
  return t;
}

// Index names are shared with the DBS table under other texts: der_sos is "Puan" there and "Sosyal
// Bilgiler Puanı" here. "Grup 2 (Okul)" is a group order although it stands among the scores.
const QList<SortOrder>& fenSortOrders() {
  static const QList<SortOrder> t = {
      {QStringLiteral("Adı Soyadı"), QStringLiteral("E_Adi"), 0},
      {QStringLiteral("Öğrenci No"), QStringLiteral("E_DERNO"), 0},
      {QStringLiteral("Grup No (Fen Bilgisi)"), QStringLiteral("GrupFen"), 1},
      {QStringLiteral("Grup No (Matematik)"), QStringLiteral("GrupMat"), 1},
      {QStringLiteral("Grup No (Türkçe)"), QStringLiteral("GrupTur"), 1},
      {QStringLiteral("Grup No (Sosyal Bilgiler)"), QStringLiteral("GrupSos"), 1},
      {QStringLiteral("Grup No (Toplam)"), QStringLiteral("GrupTop"), 1},
      {QStringLiteral("Fen Bilgisi Puanı"), QStringLiteral("der_fen"), 0},
      {QStringLiteral("Grup 2 (Okul)"), QStringLiteral("E_Gr2"), 1},
      {QStringLiteral("Matematik Puanı"), QStringLiteral("der_mat"), 0},
      {QStringLiteral("Türkçe Puanı"), QStringLiteral("der_tur"), 0},
      {QStringLiteral("Sosyal Bilgiler Puanı"), QStringLiteral("der_sos"), 0},
      {QStringLiteral("Fen Ağırlıklı Toplam Puan"), QStringLiteral("der_top"), 0},
      {QStringLiteral("Toplam Ağırlıklı Puan"), QStringLiteral("E_Top_Der"), 0}};
  return t;
}

// Index and flag change together or not at all, so after an unmatched text they still describe the
// same earlier order; only the caption moves on.
void SelectFenSortOrder(AppState& state, const QString& boxText) {
  for (const SortOrder& o : fenSortOrders())
    if (o.item == boxText) {
      state.reportSortIndex = o.index;
      state.groupedListFlag = o.grouped;
      break;
    }
  state.reportSortCaption = boxText;
}

void SelectDbsSortOrder(AppState& state, const QString& boxText) { select(state, dbsSortOrders(), boxText); }
void SelectOssSortOrder(AppState& state, const QString& boxText) { select(state, ossSortOrders(), boxText); }

}  // namespace vemor
