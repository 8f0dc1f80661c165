#pragma once

#include <QList>
#include <QString>

namespace vemor {

struct AppState;

// One item of a sort box: its text, the results-table index it names, and whether it is a
// group order.
struct SortOrder {
  QString item;
  QString index;
  int grouped = 0;
};

const QList<SortOrder>& dbsSortOrders();  // the DBS box Combo6(0), in its item order
const QList<SortOrder>& ossSortOrders();  // the ÖSS box Combo2
const QList<SortOrder>& fenSortOrders();  // the FEN/SBS box Combo4

// The sort mappings of the lists panels: the box's text to ReportSortIndex and
// GroupedListFlag (0 first); ReportSortCaption is always the text. A text that is no item
// (nothing chosen yet) leaves the index as it was.
void SelectDbsSortOrder(AppState& state, const QString& boxText);
void SelectOssSortOrder(AppState& state, const QString& boxText);
// The FEN/SBS mapping leaves GroupedListFlag as it was when the text is no item.
void SelectFenSortOrder(AppState& state, const QString& boxText);

}  // namespace vemor
