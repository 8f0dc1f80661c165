#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vemor {

class Database;
struct AppState;
struct MaintenanceHost;

// One step of a schema run: the table it works on, in which database file, and its work. It
// runs in a transaction of its own; false with the Turkish reason.
struct SchemaStep {
  QString file;  // kVemorDb or kDbsDb
  QString table;
  std::function<bool(Database& db, QString* error)> run;
};

// A step that did not land: its table, the database file and why; the table is as it was
// before the step. An empty table stands for a database that did not open.
struct StepFailure {
  QString table;
  QString file;  // vemor.mdb or dbs.mdb
  QString reason;
};

// Test seam: asked with a step's table when its work is done and before it commits; false
// fails the step there.
using StepInterruption = std::function<bool(const QString& table)>;

// What a database that did not open gives: one failure of its own, before those of the
// steps, or one failure per step of it.
enum class UnopenedDatabase { FailsOnce, FailsEachStep };

// Runs the steps in their order on the connection of their file, each landing whole or
// leaving its table as it was, the later steps going on after a failure. A null connection
// fails with its open error as `unopened` says; the other database's steps still run.
QList<StepFailure> runSchemaSteps(const QList<SchemaStep>& steps, Database* mainDb,
                                  const QString& mainOpenError, Database* dbsDb,
                                  const QString& dbsOpenError, UnopenedDatabase unopened,
                                  const StepInterruption& interrupt = {});

// The lines of the end message: one per failure ("Cevap (dbs.mdb): reason", "dbs.mdb: reason"
// for a database), or one per database and reason naming its tables ("sabit, Ogrenci
// (dbs.mdb): reason"); a line is given once.
enum class FailureLines { OnePerStep, OnePerReason };
QStringList stepFailureLines(const QList<StepFailure>& failures, FailureLines lines);

// A command's own texts: when every step landed, and the heading of the failed ones.
struct StepRunTexts {
  QString done;
  QString failedHeading;
};

// `done` without failures, otherwise the heading and the failure lines, each on its own line.
QString stepsEndMessage(const QStringList& failureLines, const StepRunTexts& texts);

// A steps command: refused while another window or connection holds the databases; `run`
// (which opens and closes its own connections) between the main window's release and
// reattach, then the end message of its failure lines.
void runStepsCommand(AppState& state, MaintenanceHost& host,
                     const std::function<QStringList()>& run, const StepRunTexts& texts);

}  // namespace vemor
