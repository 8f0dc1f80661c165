#include "reports/cards/card_windows.h"

#include <QApplication>

#include "reports/ReportPreviewForm.h"

namespace vemor {

void openReportCard(AppState& state, const QString& window, const RowFilter& selection) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  ReportPreviewForm::showPreview(state, window, nullptr, selection);
}

void openAnswerSheetReport(AppState& state) { openReportCard(state, QStringLiteral("PreCevapKagit")); }

}  // namespace vemor
