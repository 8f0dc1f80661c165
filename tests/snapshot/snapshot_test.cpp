// Writes what every evaluation stores and what every report places as plain text, so that two
// builds can be compared line by line (tools/snapshot-compare). With VEMOR_SNAPSHOT_OUT set
// the files go into that folder; without it two dumps of one run must be equal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <iostream>

#include "exam_runs.h"
#include "report_pages.h"

namespace vemor::snapshot {
namespace {

struct Snapshot {
  QStringList tables, reports;
};

Snapshot take() {
  Snapshot s;
  s.tables = evaluatedExamTables() + evaluatedGuidanceTables();
  s.reports = previewWindowDescriptions() + worstCaseReportPages() + cardFixtureReportPages() + worstCaseMailPages();
  return s;
}

void write(const QString& folder, const QString& name, const QStringList& lines) {
  QFile f(QDir(folder).filePath(name));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << f.fileName().toStdString();
  const QByteArray text = lines.join(u'\n').toUtf8() + '\n';
  ASSERT_EQ(f.write(text), text.size());
}

// The first line where two dumps part, or "".
QString firstDifference(const QStringList& a, const QStringList& b) {
  for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i)
    if (a.value(i) != b.value(i))
      return QStringLiteral("line %1:\n- %2\n+ %3").arg(i + 1).arg(a.value(i), b.value(i));
  return {};
}

void summarise(const Snapshot& s) {
  int tables = 0, rows = 0, windows = 0, items = 0, pages = 0;
  for (const QString& l : s.tables) {
    if (l.startsWith(QLatin1String("== "))) ++tables;
    if (l.startsWith(QLatin1String("row "))) ++rows;
  }
  for (const QString& l : s.reports) {
    if (l.startsWith(QLatin1String("report "))) ++windows;
    else if (l.startsWith(QLatin1String("-- page "))) ++pages;
    else if (QRegularExpression(QStringLiteral("^(Text|Line|Box|Picture|Chart) ")).match(l).hasMatch()) ++items;
  }
  std::cout << "tables " << tables << ", rows " << rows << "; reports laid out " << windows << ", pages " << pages
            << ", placed items " << items << "\n";
}

TEST(Snapshot, TablesAndReportPages) {
  const QString out = qEnvironmentVariable("VEMOR_SNAPSHOT_OUT");
  const Snapshot first = take();
  ASSERT_FALSE(::testing::Test::HasFailure());
  summarise(first);
  if (!out.isEmpty()) {
    ASSERT_TRUE(QDir().mkpath(out));
    write(out, QStringLiteral("tables.txt"), first.tables);
    write(out, QStringLiteral("reports.txt"), first.reports);
    return;
  }
  // Nothing of the run's own (a folder, today's date, an order by chance) may reach the dump.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  write(dir.path(), QStringLiteral("tables.txt"), first.tables);
  write(dir.path(), QStringLiteral("reports.txt"), first.reports);
  const Snapshot second = take();
  EXPECT_EQ(firstDifference(first.tables, second.tables), QString());
  EXPECT_EQ(firstDifference(first.reports, second.reports), QString());
  for (const QString& l : first.tables + first.reports)
    if (l.contains(QDir::tempPath())) {
      ADD_FAILURE() << "a temporary path in the dump: " << l.toStdString();
      break;
    }
}

}  // namespace
}  // namespace vemor::snapshot
