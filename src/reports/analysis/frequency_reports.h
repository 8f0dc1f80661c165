#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "base/exam_type.h"
#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;

// The question-analysis reports by name: "Frekans", "Frekans1", "Frekans2", "Frekans3"; null
// for any other name.
std::shared_ptr<const ReportDefinition> frequencyReportDefinition(const QString& name);

// The index of Frekans2 and Frekans3 that the booklet choice names ("A" Kitap, "B" Kitap2 ...
// "E" Kitap5); empty (stored order) for any other text.
QString mixedBookletIndex(const QString& booklet);

// The table a question-analysis preview shows for the checked exam type; empty when the type
// has none.
QString frequencyPreviewTable(const QString& window, const AppState& state);

// Opens a question-analysis preview as if `type` were checked: a table that holds another
// type's analysis than the checked one's shows under that type's heading.
void showFrequencyPreviewAs(AppState& state, const QString& window, ExamType type);

// The four question-analysis previews preFrekans to preFrekans3 and the answer listings
// PreFrekOgr and PreFrekOgrD.
QList<PreviewDescriptor> analysisPreviewWindows();

}  // namespace vemor
