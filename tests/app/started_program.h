#pragma once

#include <memory>
#include <stdexcept>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "exams/ExamNumberPanel.h"
#include "support/program_folder.h"

namespace vemor::test {

// The program as a user starts it in a fresh folder: the main window loaded and active, the
// exam-number question left with "İptal".
struct StartedProgram {
  ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  std::unique_ptr<Ana> ana;
  StartedProgram() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    if (!ana->load()) throw std::runtime_error("start-up failed");
    ana->activate();
    ana->examNumberPanel()->Cancel();
  }
  AppState& state() { return ana->state(); }

  void choose(ExamType type, const QString& no) {
    ana->SelectExamType(type);
    state().setExamNo(type, no);
  }

  // A six-lesson TANI exam "12" of two questions a lesson, keys "AB", and one sheet of it in
  // sinav.dat.
  void addSixLessonTaniExam() {
    AppState& s = state();
    s.settings.taniLessonCount = 6;
    s.settings.taniStudentNoWidth = 6;
    Table constants(*s.mainDb, "sabit7");
    Row r = constants.newRow();
    r.set("S_NO", "12");
    r.set("DY", 4);
    const char* counts[] = {"TurSS", "MatSS", "Ce5SS", "FenSS", "SosSS", "Ce6SS"};
    for (int i = 0; i < 6; ++i) {
      r.set(counts[i], 2);
      r.set(QStringLiteral("KAT%1").arg(i + 1), 50);
    }
    if (!constants.add(r)) throw std::runtime_error("constants row not stored");
    Table keys(*s.mainDb, "cevap7");
    Row k = keys.newRow();
    k.set("S_NO", "12");
    for (const char* stem : {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"})
      k.set(QString::fromLatin1(stem) + u'A', "AB");
    if (!keys.add(k)) throw std::runtime_error("key row not stored");
    QByteArray line = QByteArray("ALI").leftJustified(20) + QByteArray(8, ' ') + "101   " +
                      QByteArray(7, ' ') + "A";
    for (int i = 0; i < 6; ++i) line += QByteArray("AB").leftJustified(30);
    folder.write("sinav.dat", line + "\r\n");
  }

  // A DBS exam "7" evaluated for two students, 102 before 101, each 50 points.
  void addEvaluatedDbsExam() {
    Database& db = *state().dbsDb;
    Table constants(db, "sabit");
    Row r = constants.newRow();
    r.set("S_No", "7");
    r.set("Ders1", "Türkçe");
    r.set("SosSS", 40);
    if (!constants.add(r) || !CreateDbsResultsTable(db, "oss7") || !CreateTopicResultsTable(db, "Madde7"))
      throw std::runtime_error("DBS exam not made");
    Table results(db, "oss7");
    for (const char* no : {"102", "101"}) {
      Row row = results.newRow();
      row.set("s_no", "7");
      row.set("E_Adi", QStringLiteral("ÖĞRENCİ %1").arg(no));
      row.set("E_DERNO", no);
      row.set("E_SOSPUAN", 50);
      if (!results.add(row)) throw std::runtime_error("DBS results not stored");
    }
  }
};

}  // namespace vemor::test
