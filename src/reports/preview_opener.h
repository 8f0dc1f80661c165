#pragma once

#include <QString>

#include "report_engine/report_rows.h"

class QWidget;

namespace vemor {

struct AppState;

// Opens a preview window by its name, as the preview window itself does (ReportPreviewForm::
// showPreview): for the modules below it that open previews and need nothing else of it.
void openPreviewWindow(AppState& state, const QString& window, QWidget* owner = nullptr,
                       const RowFilter& selection = {});
// Whether a window of that name has a report to show yet.
bool previewWindowReady(const QString& window);

}  // namespace vemor
