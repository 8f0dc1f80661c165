/*
 * Sets up the small OSS exam that the evaluation tests run on. SetUp opens the program folder,
 * stores constants and keys and fills lines; a test then changes what it needs and calls
 * evaluate(), which offers the lines as oss.dat and starts the run. ossLine makes a single sheet
 * line and also serves tests without the fixture.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/oss_evaluation.h"
#include "evaluation_fixture.h"
#include "record_fields.h"

namespace vemor::test {

struct OssSheetLine {
  QString name, group, number, booklet;
  QString marks;  // repeated over the 240 marks
};

// The head takes 18 + 3 + 5 + 1 + 1 + 11 = 39 bytes, and with 240 marks the line has the 279 the
// evaluation demands.
inline QByteArray ossLine(const OssSheetLine& s) {
  QByteArray b = pad(s.name, 18) + pad(s.group, 3) + pad(s.number, 5) + pad(s.booklet, 1) +
                 pad("S", 1) + pad("12345678901", 11);
  // Needs at least one character in s.marks to grow; what goes beyond 240 is cut off.
  QString marks;
  while (marks.size() < 240) marks += s.marks;
  return b + pad(marks.left(240), 240);
}

// Exam 12: part 1 counts fill both blocks (SAY1 15+15 | 10+10+10, SOZ1 30 | 10+10+10), part 2
// has no question; fixed formulas, dy 0. Booklet A's keys are all "A", booklet B's all "B".
class OssEvaluation : public EvaluationFixture {
 protected:
  void SetUp() override {
    openProgramFolder(ExamType::Oss);
    setConstants({});
    setKeys('A', "A");
    setKeys('B', "B");
    lines = {
        ossLine({"ÇAĞRI ÖZ", "9A", "00101", "b", "B"}),
        "",
        ossLine({"ALİ", "9a ", "102", " ", "A"}),
        QByteArray(18, '\0') + "001" + QByteArray(5, '\0') + QByteArray(253, ' '),
        ossLine({"VELİ", "10", "103", "F", " "}),
        "   ",
        ossLine({"AYŞE", " 10", "104", "A", "A"}).left(39) + QByteArray(15, 'A') +
            QByteArray(15, 'B') + QByteArray(210, ' '),
    };
  }

  void setConstants(const FieldValues& changes) {
    FieldValues values = {
        {"S_No", "12"}, {"dy", 0}, {"formulmu", 1}, {"MatSS", 15}, {"geoss", 15},
        {"fizikss", 10}, {"kimyass", 10}, {"biyoss", 10}, {"TurSS", 30}, {"tarss", 10},
        {"Cogss", 10}, {"felss", 10}};
    // Set to 0, not left out, since an empty count is reported as a missing constant.
    for (const char* f : {"Mat2", "Geo2", "fiz2", "kim2", "biy2", "Tur2", "Cog2", "Psi2", "Tar2",
                          "Ucog2", "Sos2", "Man2"})
      values.append({f, 0});
    replaceWithRow("sabit", values, changes);
  }

  // The first call adds the row of exam 12 and later ones update it, so the other booklets'
  // columns stay as they are.
  void setKeys(QChar booklet, const QString& letter) {
    Table t(*db, "Cevap");
    auto row = t.seek("S_No", {"12"});
    Row r = row ? *row : t.newRow();
    r.set("S_No", "12");
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"})
      r.set(QString(stem) + booklet, letter.repeated(30));
    ASSERT_TRUE(row ? t.update(r) : t.add(r));
  }

  void evaluate() {
    offerDataFile("oss.dat", lines);
    EvaluateOssExam(state);
  }

  // "number" -> the row of oss12.
  QMap<QString, Row> results() { return rowsByNumber("oss12", "DERNO"); }

  // Tests rely on the positions here, as messages name line numbers.
  QList<QByteArray> lines;
};

}  // namespace vemor::test
