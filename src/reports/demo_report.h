#pragma once

#include <memory>

#include "report_engine/report_definition.h"
#include "report_engine/report_rows.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;

// A small student list used to try the engine and the preview: title, exam sentence, sort
// caption and question count set by the preview, the logo in the page header, one row per
// student with its blank count, the average score at the end; grouped by E_Grno on request.
std::shared_ptr<const ReportDefinition> demoStudentList(const AppState* state, bool grouped = false);

// Students with the fields of the list, made up from a fixed set of Turkish names.
RowSet demoStudentRows(int count, int groups = 4);

// The demo list behind a preview window of the TANI kind.
PreviewDescriptor demoPreviewWindow(bool grouped = false);

}  // namespace vemor
