// Lays out the program folder: the delivered databases (completed, never emptied), the
// files of assets/program and the theme pictures (painted where missing).
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <cstdio>

#include "base/files.h"
#include "maintenance/delivered_databases.h"
#include "reports/cards/card_common.h"
#include "tools/theme_pictures.h"

namespace {

// Temalar/<theme>/resim1..3.jpg, and the program folder's own three from the default theme;
// pictures already there are kept (a theme choice replaces the program folder's).
bool paintThemePictures(const QString& target) {
  const QStringList themes{"Doga", "Kediler", "Arabalar", "Osmanli", "Ressamlar", "Bebekler",
                           "Bervili"};
  for (const QString& theme : themes)
    for (int i = 1; i <= 3; ++i) {
      const QString dir = target + QStringLiteral("/Temalar/") + theme;
      const QString file = dir + QStringLiteral("/resim%1.jpg").arg(i);
      if (QFileInfo::exists(file)) continue;
      QDir().mkpath(dir);
      if (!vemor::tools::themePicture(theme, i).save(file, "JPG", 88)) return false;
    }
  for (int i = 1; i <= 3; ++i) {
    const QString file = target + QStringLiteral("/resim%1.jpg").arg(i);
    if (QFileInfo::exists(file)) continue;
    if (!vemor::copyFileReplacing(target + QStringLiteral("/Temalar/Ressamlar/resim%1.jpg").arg(i),
                                  file))
      return false;
  }
  return true;
}

}  // namespace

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
  if (!vemor::createDeliveredDatabases(target, &error)) {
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
  if (!paintThemePictures(target)) {
    std::fprintf(stderr, "theme pictures could not be written\n");
    return 1;
  }
  // The form of the pre-printed report cards, drawn by the program.
  if (!vemor::cards::ensureCardTemplate(target, &error)) {
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
