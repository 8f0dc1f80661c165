#pragma once

#include <QList>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
class Report;

// The ÇDDÖ results list: one block per student, grouped by group and student number, the
// seven category scores with their comments.
std::shared_ptr<const ReportDefinition> ListeDReh(const AppState* state);

// The header text of its window: the questionnaire's name.
void fillCddoListTexts(Report& report, const AppState& state);

}  // namespace vemor
