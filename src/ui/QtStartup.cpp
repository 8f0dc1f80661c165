/*
 * Prepares Qt for the program's windows: font substitutes first, then the Turkish translation that
 * qtTranslationFile finds. With no file found, the setup ends without a translator.
 */
#include "ui/QtStartup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace vemor {

namespace {
const QString kQtTranslation = QStringLiteral("qtbase_tr.qm");
}

QString qtTranslationFile(const QString& programFolder) {
  for (const QString& dir : {QDir(programFolder).filePath(QStringLiteral("translations")),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
    const QString file = QDir(dir).filePath(kQtTranslation);
    // A missing folder fails this test as a missing file does, and the next folder is tried.
    if (QFileInfo(file).isFile()) return file;
  }
  return {};
}

void prepareQtApplication(const QString& programFolder) {
  // Metric-compatible fonts where the designed ones are missing.
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  const QString file = qtTranslationFile(programFolder);
  if (file.isEmpty()) return;
  // installTranslator does not take ownership, so the application object is the parent and keeps
  // the translator alive after this call.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(file))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace vemor
