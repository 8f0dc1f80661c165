#pragma once

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "data/layout.h"
#include "data/schema.h"

namespace vemor {

// The layout (ygsResultsLayout) and the subjects (ygsSubjects) come from data/schema.h.

// Creates the table with its indexes under the name as given; an existing table is left as
// it is.
bool createYgsResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

}  // namespace vemor
