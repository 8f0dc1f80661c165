#pragma once

#include <gtest/gtest.h>

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "main_window_fakes.h"
#include "sheets/held_sheets.h"
#include "support/program_state.h"
#include "table_dump.h"

namespace vemor::test {

using FieldValues = QList<std::pair<QString, QVariant>>;

// Sheets as a layout dialog hands them back: a row of values per sheet over `fields`, the
// values a row lacks empty.
inline HeldSheets heldSheets(const QStringList& fields, const QList<QStringList>& rows) {
  HeldSheets held(fields);
  for (QStringList values : rows) {
    while (values.size() < fields.size()) values << QString();
    held.add(values);
  }
  return held;
}

// A program folder with vemor.mdb, the scripted messages and file chooser, the recording main
// window and percent panel, wired into one AppState for exam "12". Each exam's fixture derives
// from it and adds its constants, keys and hooks.
class EvaluationFixture : public ProgramStateTest {
 protected:
  EvaluationFixture() { messages.replies = {kEvaluateAgain}; }

  // `type` is the exam type the main window shows; the exam number is set for `numberOf`
  // (FEN is evaluated while the SBS panel is open).
  void openProgramFolder(ExamType type, ExamType numberOf) {
    wireState({.mainWindow = &main, .progress = &panel});
    state.examType = type;
    state.setExamNo(numberOf, "12");
    state.openConstantsWindow = [this] { ++constantsOpened; };
  }
  void openProgramFolder(ExamType type) { openProgramFolder(type, type); }

  // The table holds one row: `values`, then `changes` over them.
  void replaceWithRow(const QString& table, FieldValues values, const FieldValues& changes = {}) {
    Table t(*db, table);
    t.removeAll();
    Row r = t.newRow();
    values += changes;
    for (const auto& [f, v] : values) r.set(f, v);
    ASSERT_TRUE(t.add(r));
  }

  // The data file the chooser offers next.
  void offerDataFile(const QString& name, const QByteArray& content) {
    folder.write(name, content);
    files.next = {folder.file(name)};
  }
  // The same, one record a line.
  void offerDataFile(const QString& name, const QList<QByteArray>& records) {
    QByteArray content;
    for (const QByteArray& l : records) content += l + "\r\n";
    offerDataFile(name, content);
  }

  QStringList dump(const QString& table) { return dumpTable(*db, table); }

  // The rows of a results table by their trimmed student number.
  QMap<QString, Row> rowsByNumber(const QString& table, const QString& numberField) {
    QMap<QString, Row> out;
    for (const Row& r : Table(*db, table).rows()) out.insert(r.text(numberField).trimmed(), r);
    return out;
  }

  std::unique_ptr<Database>& db = vemor;
  RecordingMainWindow main;
  ProgressPanel panel;
  int constantsOpened = 0;
};

}  // namespace vemor::test
