/*
 * Looks up the items of a laid-out page by object name; both text lists are built on the pointer
 * search, and pages count from 0 here.
 */
#include "report_engine/report_pages.h"

namespace vemor {

QList<const PlacedItem*> ReportPages::find(int page, const QString& name) const {
  QList<const PlacedItem*> out;
  if (page < 0 || page >= pages.size()) return out;
  // The pointers lead into the page's own item list, so they hold only while `pages` stays
  // unchanged.
  for (const PlacedItem& item : pages[page].items)
    if (item.name == name) out << &item;
  return out;
}

QStringList ReportPages::texts(int page, const QString& name) const {
  QStringList out;
  for (const PlacedItem* item : find(page, name)) out << item->text;
  return out;
}

QStringList ReportPages::allTexts(const QString& name) const {
  QStringList out;
  for (int p = 0; p < pages.size(); ++p) out << texts(p, name);
  return out;
}

}  // namespace vemor
