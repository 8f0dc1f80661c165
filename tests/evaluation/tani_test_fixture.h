#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>
#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/layout.h"
#include "data/table.h"
#include "evaluation/tani_evaluation.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "record_fields.h"
#include "table_dump.h"

namespace vemor::test {

struct CountingMainWindow : MainWindowLink {
  int disabled = 0, enabled = 0;
  QStringList statuses;
  void disableMainFrames() override { ++disabled; }
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString& text) override { statuses << text; }
};

struct RecordingProgressView : ProgressView {
  bool visible = false;
  void setDigits(int, int) override {}
  void setPanelColour(const QColor&) override {}
  void setPanelVisible(bool v) override { visible = v; }
};

// The question-to-topic map of a TANI exam, as the exam-number panel creates it.
inline TableLayout topicMapLayout(const QString& name) {
  TableLayout t{name, {textField("s_No", 4), textField("SoruNo", 2)}, {}};
  for (const char* stem : {"Tur", "Mat", "Fen", "Sos", "Ing", "Din"})
    for (QChar b : QStringLiteral("ABCD")) t.fields << textField(QString::fromLatin1(stem) + b, 3);
  t.indexes << indexOn("s_no", {"s_No", "SoruNo"});
  return t;
}

// One line of a TANI data file.
struct SheetLine {
  QString name, institution, studentNo, group2, group, gender, booklet;
  QStringList blocks;  // one per lesson block on the sheet
  QString phone, identityNo;
};

inline QByteArray taniLine(const SheetLine& s, int studentNoWidth = 6) {
  QByteArray b = pad(s.name, 20) + pad(s.institution, 8) + pad(s.studentNo, studentNoWidth) +
                 pad(s.group2, 3) + pad(s.group, 3) + pad(s.gender, 1) + pad(s.booklet, 1);
  for (const QString& block : s.blocks) b += pad(block, 30);
  return b + pad(s.phone, 10) + pad(s.identityNo, 11);
}

// Six-lesson sheets, blocks Türkçe, Matematik, Din Kültürü, Fen, İnkılap, Yabancı Dil.
inline QList<QByteArray> sixLessonSheets() {
  return {
      taniLine({"ALİ VELİ", "K1", "101", "", "8A", "K", "A",
                {"ABCDABCDAB", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"}, "", "111"}),
      "",
      "      ",
      taniLine({"AYŞE", "K1", "102", "", "8A", "E", "b", {"BADCBADCBA", "", "", "", "", ""}, "",
                "222"}),
      taniLine({"CAN", "K2", "103", "", "8B", " ", " ",
                {"ABCDABCDA ", " BCDABCDAC", "CABCD", "BBCDABCDAA", "DCB", "ABCDa"}, "", "333"}),
  };
}

// A program folder with TANI exam "12": constants, keys, and what a test adds.
class TaniFixture {
 public:
  explicit TaniFixture(int lessonCount) {
    vemor = folder.open("vemor.mdb");
    dbs = folder.open("dbs.mdb");
    state.messages = &messages;
    messages.replies = {kEvaluateAgain};
    state.files = &files;
    state.mainWindow = &main;
    state.progress.view = &view;
    state.programFolder = folder.path();
    state.mainDb = vemor.get();
    state.dbsDb = dbs.get();
    state.settings.taniLessonCount = lessonCount;
    state.settings.taniStudentNoWidth = 6;
    state.examType = ExamType::Tani;
    state.setExamNo(ExamType::Tani, "12");
  }

  // Lessons 1 to 6: Türkçe, Matematik, Din Kültürü, Fen ve Teknoloji, TC İnkılap Tarihi,
  // Yabancı Dil.
  void setConstants(double dy, const QList<double>& counts, const QList<double>& weights) {
    Table t(*vemor, "sabit7");
    Row r = t.newRow();
    r.set("S_NO", "12");
    r.set("DY", dy);
    const char* countFields[] = {"TurSS", "MatSS", "Ce5SS", "FenSS", "SosSS", "Ce6SS"};
    for (int i = 0; i < 6; ++i) {  // beyond the lists: no value
      if (i < counts.size()) r.set(countFields[i], counts[i]);
      if (i < weights.size()) r.set(QStringLiteral("KAT%1").arg(i + 1), weights[i]);
    }
    ASSERT_TRUE(t.add(r));
  }

  // keys[lesson 0..5] for one booklet.
  void setKeys(QChar booklet, const QStringList& keys) {
    Table t(*vemor, "cevap7");
    auto row = t.seek("S_NO", {"12"});
    Row r = row ? *row : t.newRow();
    r.set("S_NO", "12");
    const char* stems[] = {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"};
    for (int i = 0; i < 6; ++i) r.set(QString::fromLatin1(stems[i]) + booklet, keys.value(i));
    ASSERT_TRUE(row ? t.update(r) : t.add(r));
  }

  // Türkçe 10, Matematik 10, Din Kültürü 5, Fen 10, İnkılap 5, Yabancı Dil 5 questions; the
  // weights make a full net 100 points; four wrong answers cancel one correct one.
  void setExam() {
    setConstants(4, {10, 10, 5, 10, 5, 5}, {10, 10, 20, 10, 20, 20});
    setKeys('A', {"ABCDABCDAB", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
    setKeys('B', {"BADCBADCBA", "XBCDABCDA ", "GABCD", "ABCDABCDAB", "DCBAD", "ABCDA"});
    setTopics("TurA", 1, 5, "T01");
    setTopics("TurA", 6, 10, "T02");
    setTopics("MatA", 1, 10, "M01");
    setTopics("TurB", 1, 10, "T03");
    setTopics("DinA", 1, 1, "T01");  // shared with Türkçe: one row per student and topic
    addRow(*vemor, "Gruplar", {{"E_Grno", "8A"}, {"E_GrAd", "8-A Sınıfı"}});
  }

  // column as "TurA"; questions first to last get the code.
  void setTopics(const QString& column, int first, int last, const QString& code) {
    vemor->createTable(topicMapLayout("KonuT12"));
    Table t(*vemor, "KonuT12");
    for (int q = first; q <= last; ++q) {
      auto row = t.seek("s_no", {"12", QString::number(q)});
      Row r = row ? *row : t.newRow();
      r.set("s_No", "12");
      r.set("SoruNo", QString::number(q));
      r.set(column, code);
      ASSERT_TRUE(row ? t.update(r) : t.add(r));
    }
  }

  void addRow(Database& db, const QString& table, const QVariantMap& values) {
    Table t(db, table);
    Row r = t.newRow();
    for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
    ASSERT_TRUE(t.add(r)) << table.toStdString();
  }

  // Writes the data file and evaluates it; `answers` answer the messages in turn.
  TaniRunResult evaluate(const QList<QByteArray>& lines, const QStringList& boxes = {},
                         const QList<MsgAnswer>& answers = {}) {
    QByteArray content;
    for (const QByteArray& l : lines) content += l + "\r\n";
    folder.write("sinav.dat", content);
    files.next = QStringList{folder.file("sinav.dat")};
    messages.clear();
    messages.answers = answers;
    main.statuses.clear();
    return EvaluateTaniExam(state, boxes);
  }

  Row result(const QString& studentNo) {
    Table t(*vemor, "vem12");
    // The number as the sheet holds it: padded to its column.
    auto r = t.seek("E_DERNO", {studentNo.leftJustified(state.settings.taniStudentNoWidth)});
    EXPECT_TRUE(r.has_value()) << studentNo.toStdString();
    return r ? *r : Row();
  }

  // "student/code" -> Sor, Dog, Yan; a second row of one key shows as "student/code#2".
  QMap<QString, QList<double>> topics() {
    QMap<QString, QList<double>> out;
    Table t(*vemor, "MaddeT12");
    for (const Row& r : t.rows("Bir")) {
      QString key = r.text("E_DERNO").trimmed() + u'/' + r.text("Sec_Kod");
      if (out.contains(key)) key += QStringLiteral("#2");
      out.insert(key, {r.number("Sor"), r.number("Dog"), r.number("Yan")});
    }
    return out;
  }

  // Every value of a table, for comparing before and after.
  QStringList dump(const QString& table) { return dumpTable(*vemor, table); }

  ProgramFolder folder;
  std::unique_ptr<Database> vemor, dbs;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  CountingMainWindow main;
  RecordingProgressView view;
  AppState state;
};

}  // namespace vemor::test
