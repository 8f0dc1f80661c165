/*
 * Hands a finished workbook to the desktop and speaks up only on failure.
 */
#include "reports/spreadsheet/open_workbook.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "base/app_state.h"
#include "base/messages.h"

namespace vemor {

void openWrittenWorkbook(AppState& state, const QString& path) {
  // A seam set in the state replaces the desktop call entirely, and its result counts the same.
  const bool opened =
      state.openWithSystem ? state.openWithSystem(path) : QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  if (!opened && state.messages)
    state.messages->show(QStringLiteral("Çalışma kitabı yazıldı, ancak açılamadı: ") + QDir::toNativeSeparators(path));
}

}  // namespace vemor
