// Evaluated DBS, ÖSS and FEN/SBS exams seeded through the results creators, and what the
// lists tests read back.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "reports/ReportPreviewForm.h"
#include "support/program_state.h"
#include "support/table_rows.h"

namespace vemor::test {

// Empty overrides satisfy the interface wireState gets through .mainWindow, so a call that
// disables the frames or sets a status text does nothing and leaves no trace to compare.
struct FakeMain : MainWindowLink {
  void disableMainFrames() override {}
  void enableMainFrames() override {}
  void setStatusText(const QString&) override {}
};

inline void addRow(Database& db, const QString& table, const QVariantHash& values) { addTableRow(db, table, values); }

// Runs python3 with a script over a file; its standard output read as JSON.
inline QJsonObject runPython(const char* script, const QStringList& args) {
  // Debian's python3, which holds python3-openpyxl.
  const QString python =
      QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  QProcess p;
  p.start(python, QStringList{QStringLiteral("-c"), QString::fromUtf8(script)} + args);
  // A false wait covers a python3 that could not start as well as one still running after 60
  // seconds; a nonzero exit code is how an uncaught Python exception shows. ADD_FAILURE marks the
  // test as failed without leaving the function, which a function returning a value needs, so the
  // caller goes on with an empty object.
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Every cell of the active sheet as openpyxl reads it: values, types, formats.
inline const char* kSheetReader = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
cells = [[ws.cell(row=r, column=c).value for c in range(1, ws.max_column + 1)] for r in range(1, ws.max_row + 1)]
formats = [[ws.cell(row=r, column=c).number_format for c in range(1, ws.max_column + 1)] for r in range(1, ws.max_row + 1)]
types = [[ws.cell(row=r, column=c).data_type for c in range(1, ws.max_column + 1)] for r in range(1, ws.max_row + 1)]
bold = [[bool(ws.cell(row=r, column=c).font.b) for c in range(1, ws.max_column + 1)] for r in range(1, ws.max_row + 1)]
m = ws.page_margins
fit = ws.sheet_properties.pageSetUpPr
print(json.dumps({"title": ws.title, "cells": cells, "formats": formats, "types": types, "bold": bold,
                  "margins": [m.left, m.right, m.top, m.bottom], "images": len(ws._images),
                  "columns": ws.max_column, "landscape": ws.page_setup.orientation == "landscape",
                  "fitToPage": bool(fit and fit.fitToPage)}, default=str))
)";

// One student's line for makeDbs. The net is stored as given and not worked out from correct and
// wrong, so a test that compares nets must supply the figure it expects.
struct DbsRow {
  QString name, no, group;
  double correct, wrong, net, score;
};

class ListsTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    wireState({.dbs = true, .mainWindow = &main});
    // The same number stands as S_No in the sabit row below; change both together, or the exam and
    // its constants no longer match.
    state.setExamNo(ExamType::Dbs, QStringLiteral("5"));
    state.examTitle[ExamType::Dbs] = QStringLiteral("1. DÖNEM DERS BAŞARI SINAVI");
    state.examDate[ExamType::Dbs] = QStringLiteral("12.03.2006");
    state.values[QStringLiteral("DbsExamDescription")] = QStringLiteral("Matematik");
    state.dbsLessonNames = QStringLiteral("Mat");  // cut by an evaluation: the constants hold the whole name
    // Put end to end, Ders1 and Ders2 read "Matematik ve Geometri": the trailing blank of the
    // first is the space between the words. SosSS is the 40 from which makeDbs subtracts to fill
    // tt, so 10 correct and 2 wrong leave 28.
    addRow(*dbs, "sabit", {{"S_No", "5"}, {"Ders1", "Matematik "}, {"Ders2", "ve Geometri"}, {"SosSS", 40}, {"Ders8", "Matematik"}});
    state.reportSortIndex = QStringLiteral("GrupNo");
    state.reportSortCaption = QStringLiteral("Grup No - No");
    state.groupedListFlag = 1;
  }

  // Removes preview forms a test left open, so the next test does not find them among the
  // top-level widgets. A form from load() held in a local variable is already gone here, as the
  // test body ends before TearDown; one kept in a fixture member would still be owned when this
  // deletes it.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ReportPreviewForm*>(w)) delete w;
  }

  // "oss" + number of dbs.mdb through its creator.
  void makeDbs(const QString& examNo, const QList<DbsRow>& rows) {
    const QString table = QStringLiteral("oss") + examNo;
    ASSERT_TRUE(CreateDbsResultsTable(*dbs, table));
    // Ranks follow the order of the list, not the scores, and run on across groups. Braced
    // initialisers are evaluated left to right, so der_sos reads the rank before gder_sos raises
    // it and both store the same number.
    int rank = 1;
    for (const DbsRow& r : rows)
      addRow(*dbs, table, {{"s_no", examNo}, {"E_Adi", r.name}, {"E_DERNO", r.no}, {"E_Grno", r.group},
                           {"E_SD", r.correct}, {"E_SY", r.wrong}, {"E_SN", r.net}, {"E_SOSPUAN", r.score},
                           {"tt", 40 - r.correct - r.wrong}, {"der_sos", rank}, {"gder_sos", rank++}});
  }

  // Two groups of `perGroup` students: 001 (named in Gruplar) and 002 (not).
  QList<DbsRow> twoGroups(int perGroup) {
    // With perGroup 3 the numbers are 1000 to 1002 and 2000 to 2002. Correct answers cycle from 10
    // to 14 while the score climbs from 50. From 1001 students per group on, the first group would
    // run into the numbers of the second.
    QList<DbsRow> rows;
    for (int g = 1; g <= 2; ++g)
      for (int i = 0; i < perGroup; ++i)
        rows << DbsRow{QStringLiteral("ÖĞRENCİ %1-%2").arg(g).arg(i), QString::number(g * 1000 + i),
                       QStringLiteral("00%1").arg(g), double(10 + i % 5), 2, 9.5, 50.0 + i};
    return rows;
  }

  // Null stands both for a window name without a descriptor and for a form whose load failed, so a
  // test must check the pointer before using it. The caller owns the form.
  std::unique_ptr<ReportPreviewForm> load(const QString& window) {
    const PreviewDescriptor* d = findPreviewWindow(window);
    if (!d) return nullptr;
    auto form = std::make_unique<ReportPreviewForm>(state, *d);
    if (!form->load()) return nullptr;
    return form;
  }

  FakeMain main;
};

}  // namespace vemor::test
