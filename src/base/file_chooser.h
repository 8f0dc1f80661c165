#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vemor {

// The platform's open and save dialogs, behind a seam so tests choose the path.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // `filters` as "Veri Dosyaları (*.dat)"; returns the chosen path or an empty text.
  virtual QString chooseOpen(const QString& title, const QString& initialDir,
                             const QStringList& filters, bool mustExist) = 0;
  virtual QString chooseSave(const QString& title, const QString& initialDir,
                             const QStringList& filters, const QString& defaultSuffix) = 0;
  // A folder (a backup drive where the platform has no drive letters); empty: cancelled.
  virtual QString chooseFolder(const QString& title, const QString& initialDir) = 0;
};

class ScriptedFileChooser : public FileChooser {
 public:
  QString chooseOpen(const QString& title, const QString& initialDir, const QStringList& filters,
                     bool mustExist) override;
  QString chooseSave(const QString& title, const QString& initialDir, const QStringList& filters,
                     const QString& defaultSuffix) override;
  QString chooseFolder(const QString& title, const QString& initialDir) override;

  QStringList next;  // the paths chosen next; empty: the dialog is cancelled
  struct Call {
    QString title, initialDir;
    QStringList filters;
  };
  QList<Call> calls;
};

}  // namespace vemor
