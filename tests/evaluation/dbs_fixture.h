#pragma once

#include <gtest/gtest.h>

#include <QDate>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_evaluation.h"
#include "evaluation_fixture.h"

namespace vemor::test {

struct DbsSheet {
  QString name, group, number, booklet, answers;
};

// The fixture: exam 12, six questions. Booklet A "ABX DF" (an X and a cancelled question),
// booklet B all B, booklet F "EEEEE" (one short: question 6 cancelled).
inline const QList<DbsSheet> kDbsSheets = {
    {"ALİ", "001", "101", "A", "AB  DA"},    // 5 right
    {"VELİ", "001", "102", "F", "EAEEEB"},   // 4 right, 1 wrong, a mark on a cancelled one
    {"AYŞE", "02 ", "103", "b", "BBCB"},     // lower-case booklet, marks end after 4
    {"FATMA", " 02", "104", " ", "CCXCC "},  // blank booklet scores as A
    {"ZEYNEP", "003", "105", "A", "AB  DA"}, // ties with the first sheet
};

// DBS lives in dbs.mdb alone: vemor.mdb is not the state's.
class DbsEvaluation : public ProgramStateTest {
 protected:
  void SetUp() override {
    wireState({.mainDbOnState = false, .dbs = true, .mainWindow = &main, .progress = &panel});
    messages.replies = {kEvaluateAgain};
    ASSERT_TRUE(db);
    state.examType = ExamType::Dbs;
    state.setExamNo(ExamType::Dbs, "12");
    folder.write("sinav.dat", "x\r\n");
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString&) { return import(); };
    hooks.openConstantsForm = [this](AppState&) { ++constantsOpened; };

    setConstants(4, 6, 5, 0);
    setKeys({"ABX DF", "BBBBBB", "", "", "", "EEEEE"});
    // Topic map: booklet A by TurA, booklet F by MatA; question 5 of A and 6 of F have none.
    Database& d = *db;
    d.createTable({"KonuD12",
                   {textField("s_No", 4), textField("SoruNo", 3), textField("TurA", 3),
                    textField("TurB", 3), textField("MatA", 3)},
                   {indexOn("s_no", {"s_No", "SoruNo"})}});
    const char* turA[] = {"1", "1", "2", "2", "", "3"};
    Table map(d, "KonuD12");
    for (int q = 1; q <= 6; ++q) {
      if (q == 6) {
        addRow(map, {{"s_No", "12"}, {"SoruNo", "6"}, {"TurA", turA[5]}});
        continue;
      }
      addRow(map, {{"s_No", "12"}, {"SoruNo", QString::number(q)}, {"TurA", turA[q - 1]},
                   {"MatA", "9"}});
    }
    sheets = kDbsSheets;
  }

  static void addRow(Table& t, const QList<std::pair<QString, QVariant>>& values) {
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    QString e;
    ASSERT_TRUE(t.add(r, &e)) << e.toStdString();
  }

  void setConstants(QVariant dy, QVariant count, QVariant coefficient, QVariant b) {
    Table t(*db, "sabit");
    t.removeAll();
    addRow(t, {{"S_No", "12"}, {"tarih", QDate(2024, 5, 1)}, {"Ders1", "Matematik "},
               {"Ders2", "ve Geometri"}, {"dy", dy}, {"SosSS", count}, {"SOZ_SAP", coefficient},
               {"B", b}});
  }

  void setKeys(const QStringList& keys) {
    Table t(*db, "Cevap");
    t.removeAll();
    Row r = t.newRow();
    r.set("S_No", "12");
    const char* fields[] = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"};
    for (int i = 0; i < 6; ++i) r.set(fields[i], keys[i]);
    ASSERT_TRUE(t.add(r));
  }

  // The layout dialog's part: the sheets it read.
  std::optional<HeldSheets> import() {
    ++imports;
    if (!importSucceeds) return std::nullopt;
    QList<QStringList> rows;
    for (const DbsSheet& s : sheets) rows << QStringList{s.name, s.group, s.number, s.booklet, s.answers};
    return heldSheets({"E_ADI", "E_GRNO", "E_DERNO", "E_KT", "E_CEVSOS"}, rows);
  }

  void evaluate() {
    files.next = {folder.file("sinav.dat")};
    EvaluateDbsExam(state, hooks);
  }

  struct Result {
    QString name, kt, answers, key;
    double sd, sy, sn, score, tt, rank, groupRank;
  };
  QMap<QString, Result> results() {
    QMap<QString, Result> out;
    for (const Row& r : Table(*db, "oss12").rows())
      out.insert(r.text("E_DERNO"),
                 {r.text("E_Adi"), r.text("E_KT"), r.text("E_CEVSOS"), r.text("E_CEVFEN"),
                  r.number("E_SD"), r.number("E_SY"), r.number("E_SN"), r.number("E_SOSPUAN"),
                  r.number("tt"), r.number("der_sos"), r.number("gder_sos")});
    return out;
  }
  // "number/topic" -> "Sor Dog Yan"
  QMap<QString, QString> topics() {
    QMap<QString, QString> out;
    for (const Row& r : Table(*db, "Madde12").rows("Bir"))
      out.insert(r.text("E_DERNO") + "/" + r.text("Sec_Kod"),
                 QStringLiteral("%1 %2 %3")
                     .arg(r.number("Sor"))
                     .arg(r.number("Dog"))
                     .arg(r.number("Yan")));
    return out;
  }

  std::unique_ptr<Database>& db = dbs;
  RecordingMainWindow main;
  ProgressPanel panel;
  ExamEvaluationHooks hooks;
  QList<DbsSheet> sheets;
  bool importSucceeds = true;
  int imports = 0;
  int constantsOpened = 0;
};

}  // namespace vemor::test
