#pragma once

#include <QList>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;

// The ÇDDÖ results list: one block per student, grouped by group and student number, the
// seven category scores with their comments.
std::shared_ptr<const ReportDefinition> ListeDReh(const AppState* state);

// Gives PreListeDReh its definition and header text.
void attachGuidanceListDefinitions(QList<PreviewDescriptor>& windows);

}  // namespace vemor
