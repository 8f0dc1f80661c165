/*
 * Builds fixed-width answer records and gives guidance tests a fresh program folder in which an
 * evaluation can run without a window. A test writes records with file(), hands the path to run(),
 * then reads the result table with rows() and checks what the host callbacks recorded. The window
 * tests bypass host, because the windows take their file names from files.next.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "base/progress.h"
#include "data/database.h"
#include "data/table.h"
#include "guidance/guidance_evaluation.h"
#include "support/program_state.h"

namespace vemor::test {

// Text fields laid one after another, each filled with blanks to its width.
inline QByteArray cols(std::initializer_list<std::pair<QByteArray, int>> parts) {
  QByteArray out;
  // The true argument cuts text longer than its width, so a long name cannot shift the fields
  // after it. Widths count bytes, not letters.
  for (const auto& [text, width] : parts) out += text.leftJustified(width, ' ', true);
  return out;
}

// One record is 19 + 3 + 5 + 10 + 11 + 1 + 230 = 279 bytes before the line end; short answers are
// filled with blanks.
inline QByteArray abkoLine(const QByteArray& name, const QByteArray& answers,
                           const QByteArray& no = "00012") {
  return cols({{name, 19}, {"9A", 3}, {no, 5}, {"5551234567", 10}, {"12345678901", 11}, {"K", 1},
               {answers, 230}});
}
inline QByteArray skoLine(const QByteArray& name, const QByteArray& answers) {
  return cols({{name, 19}, {"9A", 3}, {"00012", 5}, {"5551234567", 10}, {answers, 50}});
}
inline QByteArray cddoLine(const QByteArray& name, const QByteArray& answers) {
  return cols({{name, 19}, {"9A", 3}, {"00012", 5}, {"5551234567", 10}, {answers, 73}});
}
inline QByteArray crlf(const QList<QByteArray>& lines) {
  QByteArray out;
  for (const QByteArray& l : lines) out += l + "\r\n";
  return out;
}

struct RecordingProgress : ProgressView {
  QList<int> shown;  // every percentage shown, as tens * 10 + units
  bool visible = false;
  QColor colour;
  void setDigits(int tens, int units) override { shown << tens * 10 + units; }
  void setPanelColour(const QColor& c) override { colour = c; }
  void setPanelVisible(bool v) override { visible = v; }
};

// rehber.mdb of a fresh program folder and a host as the questionnaire window lends it.
struct GuidanceFixture : ProgramState {
  std::unique_ptr<Database> rehber = folder.open("rehber.mdb");
  RecordingProgress view;
  Progress progress;
  QStringList statuses;
  QList<bool> busy;
  QStringList nextFiles;
  int yields = 0;
  GuidanceRunHost host;

  // host keeps raw pointers to members, and its lambdas capture this, so the fixture must stay
  // where it was constructed.
  GuidanceFixture() {
    wireState({.vemor = false});
    progress.view = &view;
    host.state = &state;
    host.db = rehber.get();
    host.chooseFile = [this] { return nextFiles.isEmpty() ? QString() : nextFiles.takeFirst(); };
    host.setStatus = [this](const QString& s) { statuses << s; };
    host.setBusy = [this](bool b) { busy << b; };
    host.progress = &progress;
    host.yield = [this] { ++yields; };
  }
  QString file(const QByteArray& content, const QString& name = "rehber.dat") {
    folder.write(name, content);
    return folder.file(name);
  }
  // The enum value is the key of the exam number. nextFiles is replaced, so the first chooseFile
  // call gets path and later ones an empty string.
  GuidanceRunOutcome run(GuidanceTest t, const QString& examNo, const QString& path) {
    state.guidanceExamNo[int(t)] = examNo;
    nextFiles = {path};
    return EvaluateGuidanceTest(t, host);
  }
  QList<Row> rows(const QString& table) { return Table(*rehber, table).rows(); }
  QString lastStatus() const { return statuses.isEmpty() ? QString() : statuses.last(); }
};

}  // namespace vemor::test
