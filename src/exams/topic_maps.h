#pragma once

#include <QString>

#include "base/exam_type.h"
#include "data/layout.h"

namespace vemor {

class Database;

// The question-to-topic map of a TANI (KonuT), YGS (KonuY), DBS (KonuD) or FEN/SBS (Konu)
// exam.
TableLayout topicMapLayout(ExamType type, const QString& tableName);
// The map's table name for an exam number; empty for other types (FEN/SBS too: nothing
// creates its map) or an invalid number.
QString topicMapName(ExamType type, const QString& examNo);

// Creates the exam's empty map with its indexes; a map that exists keeps its rows.
bool createTopicMap(Database& db, ExamType type, const QString& examNo);
// Gives an evaluated DBS exam's results table its group index GrupNo.
void addDbsGroupIndex(Database& dbsDb, const QString& examNo);

}  // namespace vemor
