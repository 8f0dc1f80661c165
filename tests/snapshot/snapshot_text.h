// Plain-text snapshots of what the program stores and lays out, for comparing two builds.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "report_engine/report_pages.h"

namespace vemor::snapshot {

// Replaces what differs from run to run: the program folders (each a temporary folder) and
// today's date.
class Masks {
 public:
  void addFolder(const QString& path, const QString& marker);
  QString apply(QString text) const;

 private:
  QList<std::pair<QString, QString>> replacements_;
};

// One stored value with its storage class: <null>, "text", 12 (integer), 12.5r (real),
// x'00ff' (bytes).
QString valueText(const QVariant& v);

// Every database file of `folder` (*.mdb, by name): per table (by name) its fields, types,
// widths and indexes (by name), then every row in stored (rowid) order.
QStringList dumpDatabases(const QString& folder);

// One line per placed item of every page.
QStringList dumpPages(const ReportPages& pages);

}  // namespace vemor::snapshot
