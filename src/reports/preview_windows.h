#pragma once

#include <QList>
#include <QString>

#include "reports/preview_descriptor.h"

// The catalogue of preview windows: every window of the lists, report cards and analyses with
// the report it shows and the texts it sets.
namespace vemor {

const QList<PreviewDescriptor>& previewWindows();
const PreviewDescriptor* findPreviewWindow(const QString& window);

}  // namespace vemor
