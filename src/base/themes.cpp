#include "base/themes.h"

#include <QDir>
#include <QFileInfo>

#include "base/files.h"

namespace vemor {

const QStringList& themeNames() {
  static const QStringList names{"Doga",      "Kediler",  "Arabalar", "Osmanli",
                                 "Ressamlar", "Bebekler", "Bervili"};
  return names;
}

void copyThemePictures(const QString& programFolder, const QString& theme) {
  if (theme.isEmpty() || theme.contains(u'/') || theme.contains(u'\\') || theme.contains(".."))
    return;
  const QDir folder(programFolder);
  const QDir source(folder.filePath(QStringLiteral("Temalar/") + theme));
  for (const char* file : {"resim1.jpg", "resim2.jpg", "resim3.jpg"}) {
    const QString from = source.filePath(QString::fromLatin1(file));
    if (QFileInfo(from).isFile()) copyFileReplacing(from, folder.filePath(QString::fromLatin1(file)));
  }
}

}  // namespace vemor
