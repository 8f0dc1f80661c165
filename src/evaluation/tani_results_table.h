#pragma once

#include <QString>

#include "data/layout.h"

namespace vemor {

// The results table of a TANI exam, "vem" followed by the exam number, in vemor.mdb: its 83
// fields and its indexes (the lists and report cards sort by them by name).
TableLayout taniResultsLayout(const QString& name);

}  // namespace vemor
