/*
 * Opens card previews by window name; the wait cursor is set before the preview is built, without
 * owner and with the selection.
 */
#include "reports/cards/card_windows.h"

#include <QApplication>

#include "reports/preview_opener.h"

namespace vemor {

void openReportCard(AppState& state, const QString& window, const RowFilter& selection) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  openPreviewWindow(state, window, nullptr, selection);
}

void openAnswerSheetReport(AppState& state) { openReportCard(state, QStringLiteral("PreCevapKagit")); }

}  // namespace vemor
