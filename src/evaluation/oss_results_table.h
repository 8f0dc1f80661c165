#pragma once

#include <QString>
#include <QStringList>

#include "data/database.h"
#include "data/layout.h"

namespace vemor {

// The ÖSS results table: "oss" + exam number in vemor.mdb, and the all-exams table ossgenel.
// 109 fields and 20 indexes; every count, net, score and rank a Single.
TableLayout ossResultsLayout(const QString& name);

// Creates the table with its indexes; an existing table is left as it is.
bool createOssResultsTable(Database& mainDb, const QString& name, QString* error = nullptr);

// The subjects of each part in question order, and the block totals.
QStringList ossPart1Subjects();  // MAT1 GEO1 FIZ1 KIM1 BIY1 TUR1 TAR1 COG1 FEL1
QStringList ossPart2Subjects();  // MAT2 ... MAN2

}  // namespace vemor
