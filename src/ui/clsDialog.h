#pragma once

#include <QString>
#include <QStringList>

namespace vemor {

struct AppState;

// The open and save dialogs of a window; each instance remembers the last path chosen
// through it.
class clsDialog {
 public:
  explicit clsDialog(AppState& state) : state_(state) {}

  // Flags 2048: the folder of a typed name must exist; the file itself need not, the caller
  // checks it. Returns the chosen path or an empty text.
  QString ShowOpen(const QString& title = QStringLiteral("Dosya Aç"), const QString& initDir = {},
                   const QString& filter = {}, int flags = 2048);
  // `filter` as pairs of description and pattern, each followed by a NUL character.
  QString ShowSave(const QString& title, const QString& initDir, const QString& filter,
                   const QString& defExt, int flags = 0);

  QString FileName() const { return fileName_; }
  void setFileName(const QString& name) { fileName_ = name; }

  // The filters of the open dialog, the first one preselected.
  static QStringList openFilters(const QString& dataFileExtension);

 private:
  QString initialFolder(const QString& initDir) const;

  AppState& state_;
  QString fileName_;
};

}  // namespace vemor
