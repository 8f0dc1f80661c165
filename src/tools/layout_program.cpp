// Lays out the program folder: the delivered databases (completed, never emptied) and the
// files of assets/program.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>

#include "base/files.h"
#include "data/schema.h"
#include "reports/cards/card_common.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: vemor_layout PROGRAM_DIR ASSETS_DIR\n");
    return 2;
  }
  const QString target = QString::fromLocal8Bit(argv[1]);
  const QString assets = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(target);
  QString error;
  if (!vemor::createShippedDatabases(target, &error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  const QDir from(assets + QStringLiteral("/program"));
  QDirIterator it(from.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString src = it.next();
    const QString dst = QDir(target).filePath(from.relativeFilePath(src));
    QDir().mkpath(QFileInfo(dst).absolutePath());
    const QFileInfo s(src), d(dst);
    if (d.exists() && d.lastModified() >= s.lastModified() && d.size() == s.size()) continue;
    if (!vemor::copyFileReplacing(src, dst, &error)) {
      std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
      return 1;
    }
  }
  // The form of the pre-printed report cards, drawn by the program.
  if (!vemor::cards::ensureCardTemplate(target, &error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
