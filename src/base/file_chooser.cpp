/*
 * Answers file dialogs from a script: a call is recorded in `calls` and takes the first path off
 * `next`. Open, save and folder requests share that one queue, so paths must be queued in the
 * order the dialogs will come.
 */
#include "base/file_chooser.h"

namespace vemor {

QString ScriptedFileChooser::chooseOpen(const QString& title, const QString& initialDir,
                                        const QStringList& filters, bool) {
  calls.append({title, initialDir, filters});
  return next.isEmpty() ? QString() : next.takeFirst();
}

QString ScriptedFileChooser::chooseSave(const QString& title, const QString& initialDir,
                                        const QStringList& filters, const QString&) {
  calls.append({title, initialDir, filters});
  return next.isEmpty() ? QString() : next.takeFirst();
}

QString ScriptedFileChooser::chooseFolder(const QString& title, const QString& initialDir) {
  calls.append({title, initialDir, {}});
  return next.isEmpty() ? QString() : next.takeFirst();
}

}  // namespace vemor
