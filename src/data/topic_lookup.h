#pragma once

#include <QString>

namespace vemor {

// Topic code -> name (or, with fieldIndex >= 2, the field at that position) in a topic
// catalogue or a topic-results table of `dbFile` in `folder`. Any failure gives "".
QString lookupTopicName(const QString& folder, const QString& dbFile, const QString& tableName,
                        const QString& code, bool listAll = false, int fieldIndex = 1);
// Topic name -> code; the name is compared as a value, without regard to case.
QString lookupTopicCode(const QString& folder, const QString& dbFile, const QString& tableName,
                        const QString& name);

}  // namespace vemor
