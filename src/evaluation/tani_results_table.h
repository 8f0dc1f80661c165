#pragma once

#include <QString>

#include "data/layout.h"
#include "evaluation/column_plan.h"
#include "evaluation/tani_scoring.h"

namespace vemor {

// The results table of a TANI exam, "vem" followed by the exam number, in vemor.mdb: its 83
// fields and its indexes (the lists and report cards sort by them by name).
TableLayout taniResultsLayout(const QString& name);

// The values a results row stores, given to the layout's fields by name; the ranks are the
// run's to add.
const ColumnPlan<TaniResultRow>& taniResultsPlan();

}  // namespace vemor
