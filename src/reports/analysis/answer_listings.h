#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "report_engine/report_definition.h"

namespace vemor {

struct AppState;
struct PreviewDescriptor;
class Database;

// The blank count of a DBS answer line: the number the question-count text begins with
// (none: 0) less correct and wrong, never below 0.
int dbsListingBlanks(const QString& questionCountText, double correct, double wrong);

// The answer listings by name, "FrekOgr" (ÖSS) and "FrekOgrD" (DBS); null for another name.
std::shared_ptr<const ReportDefinition> answerListingDefinition(const QString& name);

// The students of a results table by group, then booklet, in the order of `sortIndex`
// inside (stored order when the table has no such index); false when the table is missing.
bool groupedStudentRows(Database& db, const QString& table, const QString& sortIndex, const QString& groupField,
                        const QString& bookletField, RowSet* rows);

// PreFrekOgr and PreFrekOgrD.
QList<PreviewDescriptor> answerListingWindows();

}  // namespace vemor
