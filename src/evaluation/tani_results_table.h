#pragma once

#include <QString>

#include "data/layout.h"
#include "evaluation/column_plan.h"
#include "evaluation/tani_scoring.h"

namespace vemor {

// The results table of a TANI exam, "vem" followed by the exam number, in vemor.mdb: its 83
// fields with the values a results row stores (the ranks are the run's to add) and its indexes
// (the lists and report cards sort by them by name).
const ColumnPlan<TaniResultRow>& taniResultsPlan();
// The plan as declared, faults and all (the plan above stops the program on a fault).
ColumnPlan<TaniResultRow> taniResultsDeclaration();
TableLayout taniResultsLayout(const QString& name);

}  // namespace vemor
