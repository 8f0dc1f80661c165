/*
 * Builds LYS data file lines and the database rows an evaluation runs on. SetUp opens the program
 * folder, stores the constants and keys of one LYS1 exam and fills `lines`; a test changes what it
 * needs and calls evaluate(), which offers the lines as the data file and runs the evaluation. The
 * picker hook copies ygs, lys2 and lys3 into the state only when it is called, so a test sets them
 * before evaluate().
 */
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/ygs_results_table.h"
#include "evaluation_fixture.h"
#include "record_fields.h"

namespace vemor::test {

// One record of an LYS data file: name, surname, group, number, booklet, then the blocks.
inline QByteArray lysLine(const QString& name, const QString& group, const QString& number,
                   const QString& booklet, const QList<QPair<QString, int>>& blocks) {
  // The head takes 10 + 11 + 4 + 5 + 1 + 1 + 11 = 43 characters and the tail 10, so an LYS1 line
  // with blocks of 50 and 30 is 133 long, the length the evaluation demands.
  QByteArray b = pad(name, 10) + pad("SOYAD", 11) + pad(group, 4) + pad(number, 5) +
                 pad(booklet, 1) + pad("S", 1) + pad("12345678901", 11);
  for (const auto& [marks, width] : blocks) b += pad(marks, width);
  return b + pad("5551234567", 10);
}

inline QByteArray lys1Line(const QString& name, const QString& group, const QString& number,
                    const QString& booklet, const QString& mat, const QString& geo = {}) {
  return lysLine(name, group, number, booklet, {{mat, 50}, {geo, 30}});
}

inline QString rep(const char* s, int n) { return QString::fromLatin1(s).repeated(n); }

// LYS1 exam 12: dy 4, MatSS 40, GeoSS 30; booklet A's keys all "A", booklet B's all "B".
class LysEvaluation : public EvaluationFixture {
 protected:
  void SetUp() override {
    openProgramFolder(ExamType::Lys1);
    // Returning 1 stands for İptal in the picker and leaves the links in the state as they were; 0
    // lets the run go on.
    hooks.pickRelatedExams = [this](AppState& s) {
      ++picked;
      if (cancelPicker) return 1;
      s.linkedYgsExamNo = ygs;
      s.linkedLys2ExamNo = lys2;
      s.linkedLys3ExamNo = lys3;
      return 0;
    };
    setConstants({});
    setKeys();
    // At divisor 4 the first sheet nets 30 - 10/4 = 27.5. The NUL record is 133 bytes long like
    // the others, 10 + 11 + 4 + 5 + 103, so its length gives no ground for refusal.
    lines = {
        lys1Line("ALİ", "101", "00123", "A", rep("A", 30) + rep("B", 10)),  // 30 right, 10 wrong
        lys1Line("VELİ", "101", "  124", " ", rep("A", 20), rep("A", 30)),
        QByteArray(10, '\0') + QByteArray(11, ' ') + "101 " + QByteArray(5, '\0') + QByteArray(103, ' '),
        lys1Line("AYŞE", "102", "125", "b", rep("B", 40)),
        lys1Line("CAN", "102", "126", "F", rep("A", 10)),
    };
  }

  void setConstants(const FieldValues& changes) {
    replaceWithRow("sabit3", {{"S_NO", "12"}, {"DY", 4}, {"MatSS", 40}, {"GeoSS", 30}}, changes);
  }

  void setKeys(const QList<std::pair<QString, QString>>& changes = {}) {
    Table t(*db, "cevap3");
    t.removeAll();
    Row r = t.newRow();
    r.set("S_NO", "12");
    r.set("MATA", rep("A", 50));
    r.set("GEOA", rep("A", 30));
    r.set("MATB", rep("B", 50));
    r.set("GEOB", rep("B", 30));
    // Changes come last so that they override the defaults; booklets C to E have no key unless one
    // is given here.
    for (const auto& [f, v] : changes) r.set(f, v);
    ASSERT_TRUE(t.add(r));
  }

  // YGS exam 5 with nets for "123" (every net 10) and "124" (TUR1N empty).
  void addYgsExam() {
    ASSERT_TRUE(CreateYgsResultsTable(*db, "ygs5"));
    Table t(*db, "ygs5");
    for (const char* no : {"123", "124"}) {
      Row r = t.newRow();
      r.set("DERNO", no);
      for (const QString& s : ygsSubjects()) r.set(s + "N", 10);
      // Empty rather than 0: a student who is found but lacks one net.
      if (QString(no) == "124") r.set("TUR1N", QVariant());
      ASSERT_TRUE(t.add(r));
    }
  }

  // LYS2 exam 7 with nets for "0125".
  void addLys2Exam() {
    ASSERT_TRUE(CreateLys2ResultsTable(*db, "lys27"));
    Table t(*db, "lys27");
    Row r = t.newRow();
    r.set("DERNO", "0125");
    r.set("FizN", 20);
    r.set("KimN", 10);
    r.set("BiyN", 5);
    ASSERT_TRUE(t.add(r));
  }

  void evaluate() {
    offerDataFile("lys.dat", lines);
    EvaluateLysExam(state, 1, hooks);
  }

  QMap<QString, Row> results(const QString& table = "lys112") { return rowsByNumber(table, "DERNO"); }

  ExamEvaluationHooks hooks;
  QList<QByteArray> lines;
  QString ygs, lys2, lys3;
  bool cancelPicker = false;
  int picked = 0;
};

}  // namespace vemor::test
