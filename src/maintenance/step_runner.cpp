/*
 * Runs a list of schema steps, words their failures, and wraps a whole run in the release and
 * reattach of the main window. runStepsCommand is the outer frame: the function it is given opens
 * the databases and returns failure lines, which come from runSchemaSteps by way of
 * stepFailureLines, and stepsEndMessage makes the final text of them. An empty list means success
 * throughout.
 */
#include "maintenance/step_runner.h"

#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "maintenance/maintenance_commands.h"

namespace vemor {

QList<StepFailure> runSchemaSteps(const QList<SchemaStep>& steps, Database* mainDb,
                                  const QString& mainOpenError, Database* dbsDb,
                                  const QString& dbsOpenError, UnopenedDatabase unopened,
                                  const StepInterruption& interrupt) {
  const QString vemor = QString::fromUtf16(kVemorDb);
  const QString dbs = QString::fromUtf16(kDbsDb);
  QList<StepFailure> failures;
  if (unopened == UnopenedDatabase::FailsOnce) {
    if (!mainDb) failures << StepFailure{{}, vemor, mainOpenError};
    if (!dbsDb) failures << StepFailure{{}, dbs, dbsOpenError};
  }
  for (const SchemaStep& step : steps) {
    // A file name other than that of dbs.mdb counts as vemor.mdb.
    const bool onDbs = step.file == dbs;
    Database* db = onDbs ? dbsDb : mainDb;
    if (!db) {
      if (unopened == UnopenedDatabase::FailsEachStep)
        failures << StepFailure{step.table, step.file, onDbs ? dbsOpenError : mainOpenError};
      continue;
    }
    QString error;
    // The transaction belongs to one turn of the loop: a failed step skips the commit, and tx is
    // gone before the next step starts its own.
    Transaction tx(*db);
    // Without a started transaction the step does not run, since its changes could not be taken
    // back.
    bool ok = tx.ok() && step.run(*db, &error);
    if (ok && interrupt && !interrupt(step.table)) {
      ok = false;
      error = QStringLiteral("Adım yarıda kesildi.");
    }
    if (ok && !tx.commit()) {
      ok = false;
      error = databaseFailureReason(db->lastError());
    }
    if (ok) continue;
    // A step that said no reason (or a transaction that would not start): the database's.
    if (error.isEmpty()) error = databaseFailureReason(db->lastError());
    failures << StepFailure{step.table, step.file, error};
  }
  return failures;
}

QStringList stepFailureLines(const QList<StepFailure>& failures, FailureLines lines) {
  auto line = [](const QString& tables, const QString& file, const QString& reason) {
    return tables.isEmpty() ? QStringLiteral("%1: %2").arg(file, reason)
                            : QStringLiteral("%1 (%2): %3").arg(tables, file, reason);
  };
  QStringList out;
  if (lines == FailureLines::OnePerStep) {
    for (const StepFailure& f : failures) {
      const QString l = line(f.table, f.file, f.reason);
      if (!out.contains(l)) out << l;
    }
    return out;
  }
  // One line per database and reason: a database that would not open gives one line, not
  // one per step.
  struct Group {
    QString file, reason;
    QStringList tables;
  };
  QList<Group> groups;
  for (const StepFailure& f : failures) {
    auto it = std::find_if(groups.begin(), groups.end(), [&](const Group& g) {
      return g.file == f.file && g.reason == f.reason;
    });
    if (it == groups.end()) {
      groups.append({f.file, f.reason, {}});
      // The append may move the list's storage, so the iterator is taken anew.
      it = groups.end() - 1;
    }
    // A table with two failed steps, such as cevap6 in the table builder, is named once per group.
    // A failure without a table adds no name, so its line starts with the file.
    if (!f.table.isEmpty() && !it->tables.contains(f.table)) it->tables << f.table;
  }
  for (const Group& g : groups) out << line(g.tables.join(QStringLiteral(", ")), g.file, g.reason);
  return out;
}

QString stepsEndMessage(const QStringList& failureLines, const StepRunTexts& texts) {
  if (failureLines.isEmpty()) return texts.done;
  return texts.failedHeading + kLineBreak + failureLines.join(kLineBreak);
}

void runStepsCommand(AppState& state, MaintenanceHost& host,
                     const std::function<QStringList()>& run, const StepRunTexts& texts) {
  // Checked first, so a refusal leaves the frames enabled and the main databases unreleased.
  if (refuseWhileDatabasesInUse(state, host)) return;
  if (state.mainWindow) state.mainWindow->disableMainFrames();
  // The main window must let go before run opens its own connections to the same files.
  if (host.release) host.release();
  const QStringList failures = run();
  if (host.reattach && !host.reattach()) return;  // start-up's message has ended the program
  if (state.mainWindow) state.mainWindow->enableMainFrames();
  state.messages->show(stepsEndMessage(failures, texts), MsgButtons::Ok,
                       failures.isEmpty() ? MsgIcon::Information : MsgIcon::Warning);
}

}  // namespace vemor
