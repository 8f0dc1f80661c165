#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/database.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance/step_runner.h"

namespace vemor {

// Every upgrade step in the order of the schema upgrades, for the tables these databases hold
// (the ÖSS and FEN/SBS steps once per results table of vemor.mdb).
QList<SchemaStep> schemaUpgradeSteps(Database* mainDb, Database* dbsDb);

// Runs the steps on the two connections, each step landing whole or leaving its table as it
// was, the later steps going on after a failure; returns one line per failed step
// ("Cevap (dbs.mdb): reason"). A null connection is one line with its open error, and the
// other database's steps still run.
QStringList runSchemaUpgrades(Database* mainDb, Database* dbsDb,
                              const StepInterruption& beforeStepCommit = {},
                              const QString& mainOpenError = {},
                              const QString& dbsOpenError = {});

// The steps themselves, on the connection of their database.
bool CreateStudentTable(Database& dbs, QString* error);
bool RebuildOssSummaryTable(Database& main, QString* error);
bool FillTopicSubjects(Database& main, QString* error);
bool UpgradeOssResultColumns(Database& main, const QString& tableName, QString* error);
bool UpgradeFenResultColumns(Database& main, const QString& tableName, QString* error);
// The subject a topic code stands for when it has none ("" when no range holds).
QString topicSubjectOfCode(const QString& code);

// "Tablo Güncelleme": every step between the main window's release and reattach, then one
// message.
void UpgradeTables(AppState& state, MaintenanceHost& host);

}  // namespace vemor
