#pragma once

#include <QList>
#include <QString>
#include <functional>

#include "maintenance/step_runner.h"

namespace vemor {

// A step of the table builder that did not land: its table, the database file and why. The
// table is as it was before the step.
using TableStepFailure = StepFailure;

// Test seam: asked with a step's table when its work is done and before it commits; false
// fails the step there.
using TableStepInterruption = StepInterruption;

// The table builder's 22 steps in their order, each one transaction on the database it
// names: the LYS constants, key and sheet tables, the TANI constants, key and sheet tables,
// the student list OgrenciDB and the YGS all-exams table ygsgenel of vemor.mdb, brought to
// their one layout (missing tables made, missing fields and indexes added, narrower text
// fields widened with their values; nothing removed), cevap6's keys widened to 44 in their
// order, L4Gecici made again empty, and the DBS sabit and Ogrenci completed. A null database
// fails each of its steps with `*OpenError`; the other database's steps still run.
QList<TableStepFailure> buildTables(Database* mainDb, const QString& mainOpenError,
                                    Database* dbsDb, const QString& dbsOpenError,
                                    const TableStepInterruption& interrupt = {});

// Opens vemor.mdb and dbs.mdb of the program folder on connections of its own and runs the
// steps on them; a database that will not open fails its steps with the reason.
QList<TableStepFailure> buildTablesIn(const QString& programFolder,
                                      const TableStepInterruption& interrupt = {});

// The end message: "Tablo oluşturma işlemi tamamlandı." when every step landed, otherwise the
// tables whose steps failed, each with its reason.
QString tableBuilderMessage(const QList<TableStepFailure>& failures);

// "Tablo Oluşturma": the steps between the main window's release and reattach of its
// databases, then the end message; refused while another window or connection holds them.
void CreateYgsLysTables(AppState& state, MaintenanceHost& host);

}  // namespace vemor
