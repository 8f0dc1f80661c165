// A program folder with its databases, the state the summaries read, and evaluated exams
// seeded through the results creators.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "reports/ReportPreviewForm.h"
#include "support/program_state.h"
#include "support/table_rows.h"

namespace vemor::test {

// Takes the main window's place: it keeps the last status text and counts how often the main
// frames are enabled, while disabling them is ignored.
struct StatusLine : MainWindowLink {
  void disableMainFrames() override {}
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString& t) override { text = t; }
  QString text;
  int enabled = 0;
};

// The state holds a pointer to `status` and a callback that fills `opened`, so tests read the
// effects of a command from these two members.
class SummariesTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    // The fields not named keep their defaults, so vemor.mdb is opened too and serves as the main
    // connection.
    wireState({.dbs = true, .mainWindow = &status});
    // Records the path and reports success, so no outside program is started for a finished
    // workbook.
    state.openWithSystem = [this](const QString& path) {
      opened << path;
      return true;
    };
  }

  void TearDown() override {
    // Previews are windows of their own that the test's widgets do not delete; left alone, they
    // would turn up in the next test's search.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ReportPreviewForm*>(w)) delete w;
  }

  // A register row: exam number and date.
  void registerExam(Database& db, const QString& table, const QString& no, int day) {
    // `day` counts from 0: 0 gives 1 January 2010, 31 gives 1 February.
    addTableRow(db, table, {{"S_No", no}, {"tarih", QDate(2010, 1, 1).addDays(day)}});
  }

  // Rows in stored order of one table, the named fields as texts.
  QList<QStringList> rowsOf(Database& db, const QString& table, const QStringList& fields) {
    QList<QStringList> out;
    QStringList cols;
    for (const QString& f : fields) cols << quoteIdent(f);
    // Both texts go into one arg() call, so a percent sign in a column name is not taken for a
    // placeholder.
    auto q = db.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(cols.join(u','), quoteIdent(table)));
    if (!q) {
      // Marks the test as failed but lets it go on with an empty list.
      ADD_FAILURE() << "cannot read " << table.toStdString();
      return out;
    }
    while (q->next()) {
      QStringList r;
      for (int i = 0; i < fields.size(); ++i) r << q->value(i).toString();
      out << r;
    }
    return out;
  }

  StatusLine status;
  QStringList opened;
};

// Every cell of the active sheet as openpyxl reads it, with bold and the picture count.
inline QJsonObject readSheet(const QString& path) {
  // Reads columns A to D only, from row 1 to the last used row; default=str turns values JSON
  // lacks, such as dates, into text.
  static const char* script = R"(
import json, sys, zipfile, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = [[ws.cell(row=r, column=c).value for c in range(1, 5)] for r in range(1, ws.max_row + 1)]
types = [[ws.cell(row=r, column=c).data_type for c in range(1, 5)] for r in range(1, ws.max_row + 1)]
bold = [[bool(ws.cell(row=r, column=c).font.b) for c in range(1, 5)] for r in range(1, ws.max_row + 1)]
widths = [ws.column_dimensions[c].width for c in "ABCD"]
m = ws.page_margins
print(json.dumps({"title": ws.title, "cells": cells, "types": types, "bold": bold, "widths": widths,
                  "margins": [m.left, m.right, m.top, m.bottom], "images": len([n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith("xl/media/")])}, default=str))
)";
  const QString python =
      QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  QProcess p;
  p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script), path});
  // Also true when python cannot be started or runs longer than a minute; the caller then gets an
  // empty object, whose lookups give empty values.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace vemor::test
