#pragma once

#include <QString>
#include <QVariantHash>

#include "data/database.h"

namespace vemor::test {

// Adds one row of these values to the table; a failure fails the test.
void addTableRow(Database& db, const QString& table, const QVariantHash& values);

}  // namespace vemor::test
