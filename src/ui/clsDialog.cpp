/*
 * Asks for a path through the file chooser in the application state and returns it trimmed.
 * Without a chooser, or when the choice is empty or too long, the result is empty. An accepted
 * path is remembered, and the next open or save starts from its folder unless the caller names
 * one.
 */
#include "ui/clsDialog.h"

#include <QFileInfo>

#include "base/app_state.h"
#include "base/file_chooser.h"

namespace vemor {
namespace {
constexpr int kMaxPath = 254;  // the room of the dialog's file-name buffer
}

QStringList clsDialog::openFilters(const QString& ext) {
  const QString dat = QStringLiteral("Veri Dosyaları (*.dat)");
  const QString txt = QStringLiteral("Metin Dosyaları (*.txt)");
  const QString all = QStringLiteral("Tüm Dosyalar (*)");
  return ext == QLatin1String("dat") ? QStringList{dat, txt, all} : QStringList{txt, dat, all};
}

// The caller's folder wins, then the remembered path, then the program folder. A remembered
// /a/b.dat gives /a, while a remembered folder is used itself.
QString clsDialog::initialFolder(const QString& initDir) const {
  if (!initDir.isEmpty()) return initDir;
  if (fileName_.isEmpty()) return state_.programFolder;
  const QFileInfo fi(fileName_);
  return fi.isDir() ? fileName_ : fi.absolutePath();
}

QString clsDialog::ShowOpen(const QString& title, const QString& initDir, const QString&,
                            int flags) {
  if (!state_.files) return {};
  const QString chosen = state_.files
                             ->chooseOpen(title, initialFolder(initDir),
                                          openFilters(state_.dataFileExtension), (flags & 2048) != 0)
                             .trimmed();
  if (chosen.isEmpty() || chosen.size() > kMaxPath) return {};
  fileName_ = chosen;
  return chosen;
}

QString clsDialog::ShowSave(const QString& title, const QString& initDir, const QString& filter,
                            const QString& defExt, int) {
  if (!state_.files) return {};
  QStringList filters;
  const QStringList parts = filter.split(QChar(0), Qt::SkipEmptyParts);
  // Steps by two: the parts "Metin" and "*.txt" become "Metin (*.txt)", and a last part without a
  // partner is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2)
    filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
  const QString chosen =
      state_.files->chooseSave(title, initialFolder(initDir), filters, defExt).trimmed();
  if (chosen.size() > kMaxPath) return {};
  // A cancelled dialog keeps the earlier path.
  if (!chosen.isEmpty()) fileName_ = chosen;
  return chosen;
}

}  // namespace vemor
