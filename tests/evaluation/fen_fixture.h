/*
 * Prepares exam 12 for the Fen SBS tests: a constants row, a keys row and four sheets, which a
 * hook hands over in place of the layout dialog. Tests may change sheets, constants or keys after
 * SetUp, since the hook reads the sheets only when the run calls it. evaluate() starts the run,
 * and results() and topics() read the stored tables back as maps.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/fen_evaluation.h"
#include "evaluation_fixture.h"

namespace vemor::test {

// Filled by position in the tests. A text left empty reaches the run as blanks, not as an empty
// string.
struct FenSheet {
  QString name, group, number, booklet;
  QString fen, mat, tur = {}, sos = {}, ing = {};
};

// Exam 12: dy 0, 30 questions a lesson; every lesson scores its net under both weights that
// it has: MF weights Fen 1 (others 0), TM weights Matematik 1. MF bounds 0..10 (E_TOPPUAN is
// 100 + 60 × Fen net), TM bounds 0..30 (E_TOPPUANT 100 + 20 × Matematik net). Keys: booklet
// A all "A", B all "B".
class FenEvaluation : public EvaluationFixture {
 protected:
  void SetUp() override {
    openProgramFolder(ExamType::Sbs, ExamType::Fen);
    dbs = folder.open("dbs.mdb");
    state.dbsDb = dbs.get();
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString&) -> std::optional<HeldSheets> {
      // Counted before the dialog can be left, so a run that ends there still shows one import.
      ++imports;
      if (leaveDialog) return std::nullopt;
      // The values of each row below must stand in this same order, as the two are matched by
      // position alone.
      const QStringList fields = {"E_Adi",    "E_Grno",   "E_DERNO", "E_Kt", "E_CevFen", "E_CEVMAT",
                                  "E_CEVTUR", "E_CEVSOS", "E_TelNo", "E_TC", "E_Gr2",    "E_CEVING"};
      QList<QStringList> rows;
      for (const FenSheet& x : sheets) {
        QStringList r = {x.name, x.group, x.number, x.booklet, x.fen, x.mat,
                         x.tur, x.sos, "5551234567", "12345678901", "OK1", x.ing};
        // Empty texts become blanks of the field's width: 1 for the booklet, 30 for the others.
        for (int f = 0; f < r.size(); ++f)
          if (r[f].isEmpty()) r[f] = QString(30, u' ').left(fields[f] == "E_Kt" ? 1 : 30);
        rows << r;
      }
      return heldSheets(fields, rows);
    };
    setConstants({});
    setKeys();
    sheets = {
        {"ALİ", "9A", "101", "A", QString(30, u'A'), QString(5, u'A')},
        {"VELİ", "9a ", "102", "B", QString(12, u'B'), QString(20, u'B')},
        {"AYŞE", "10", "103", " ", QString(5, u'A'), QString(30, u'A')},
        {"CAN", "9A", "104", "C", "", ""},
    };
  }

  void setConstants(const FieldValues& changes) {
    FieldValues values = {
        {"S_No", "12"},  {"dy", 0},        {"FenSS", 30},     {"MatSS", 30},     {"TurSS", 30},
        {"SosSS", 30},   {"ingss", 30},    {"EKMFASP", 0},    {"EBMFASP", 10},   {"EKTMASP", 0},
        {"EBTMASP", 30}};
    // With sap 0, a deviation of 1, kat1 1 and art 0 a lesson's score equals its net. kat2 is the
    // MF weight and kat3 the TM weight.
    for (const char* l : {"f", "m", "t", "s", "i"}) {
      const QString p = QString::fromLatin1(l);
      values << std::pair{p + "sap", QVariant(0)} << std::pair{p + "kat1", QVariant(1)}
             << std::pair{p + "art", QVariant(0)}
             << std::pair{p + "kat2", QVariant(p == "f" ? 1 : 0)}
             << std::pair{p + "kat3", QVariant(p == "m" ? 1 : 0)};
    }
    // The deviation divides, so it must not be 0 in a run that is meant to finish.
    for (const char* dev : {"Fort", "Mort", "Tort", "s_ort", "iort"}) values.append({dev, 1});
    replaceWithRow("sabit1", values, changes);
  }

  void setKeys(const QList<std::pair<QString, QString>>& changes = {}) {
    Table t(*db, "Cevap1");
    t.removeAll();
    Row r = t.newRow();
    r.set("S_No", "12");
    for (const char* stem : {"Fen", "Mat", "Tur", "Sos", "Ing"})
      for (QChar b : QStringLiteral("AB")) r.set(QString(stem) + "Cev" + b, QString(30, b));
    // Applied after the defaults, so a change replaces the whole key of its lesson and booklet.
    for (const auto& [f, v] : changes) r.set(f, v);
    ASSERT_TRUE(t.add(r));
  }

  void evaluate(const QString& addedPoints = {}) {
    // The hook ignores the path it is given, so the file's content plays no part in the results.
    offerDataFile("sbs.dat", QByteArray("x\r\n"));
    // An empty argument leaves messages.inputs alone, which lets a test queue its own reply.
    if (!addedPoints.isEmpty()) messages.inputs = {addedPoints};
    EvaluateFenSbsExam(state, hooks);
  }

  QMap<QString, Row> results() { return rowsByNumber("fen12", "E_DERNO"); }

  // "number code" -> "Sor Dog Yan"
  QMap<QString, QString> topics() {
    QMap<QString, QString> out;
    for (const Row& r : Table(*db, "Madde12").rows()) {
      const QString key = r.text("E_DERNO") + u' ' + r.text("Sec_Kod");
      // A number and code may occur once only; a second row would otherwise overwrite the first in
      // the map unnoticed.
      EXPECT_FALSE(out.contains(key)) << key.toStdString();
      out.insert(key, QStringLiteral("%1 %2 %3").arg(r.number("Sor")).arg(r.number("Dog")).arg(r.number("Yan")));
    }
    return out;
  }

  // Owned here, while state.dbsDb is a plain pointer to it, so it has to stay open for as long as
  // runs use the state.
  std::unique_ptr<Database> dbs;
  ExamEvaluationHooks hooks;
  QList<FenSheet> sheets;
  bool leaveDialog = false;
  int imports = 0;
};

}  // namespace vemor::test
