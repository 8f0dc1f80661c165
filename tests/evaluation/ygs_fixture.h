#pragma once

#include <gtest/gtest.h>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/ygs_evaluation.h"
#include "evaluation_fixture.h"

namespace vemor::test {

// Marks of one side: `runs` of (count, mark) from position 1 on, blanks after.
inline QString side(const QList<std::pair<int, char>>& runs) {
  QString s;
  for (const auto& [n, c] : runs) s += QString(n, QChar(c));
  return s.leftJustified(100, u' ', true);
}

// The worked example over the fixture's counts (Matematik 1-30, Geometri 31-40, Fizik 51-64,
// Kimya 65-77, Biyoloji 78-90; Türkçe 1-40, Tarih 51-65, Coğrafya 66-80, Felsefe 81-90), with
// booklet A's keys all "A": "A" right, "B" wrong.
inline const QString kExampleNumeric = side({{20, 'A'}, {4, 'B'}, {6, ' '}, {5, 'A'}, {15, ' '},
                                      {5, 'A'}, {4, 'B'}, {5, ' '}, {6, 'A'}, {7, ' '},
                                      {1, 'A'}, {8, 'B'}});
inline const QString kExampleVerbal = side({{30, 'A'}, {8, 'B'}, {12, ' '}, {10, 'A'}, {4, 'B'},
                                     {1, ' '}, {8, 'A'}, {7, ' '}, {3, 'A'}, {2, 'B'}});

struct YgsSheet {
  QString name, group, number, booklet, verbal, numeric;
};

class YgsEvaluation : public EvaluationFixture {
 protected:
  void SetUp() override {
    openProgramFolder(ExamType::Ygs);
    hooks.layOutSheets = [this](AppState&, SheetLayoutKind, const QString&) { return import(); };
    folder.write("ygs.dat", "x\r\n");
    setConstants({});
    setKeys();
    ASSERT_TRUE(db->createTable(topicMap()));
    const QString full = QString(100, u'B');
    sheets = {
        {"ÇAĞRI ÖZ", "9A ", "101", "B", full, full},
        {"ALİ", "9a", "102", " ", kExampleVerbal, kExampleNumeric},
        {"VELİ", "   ", "103", "F", kExampleVerbal, kExampleNumeric},
        {"AYŞE", "10 ", "104", "A", QString(100, u' '), QString(100, u' ')},
        {"EMRE", "   ", "105", "A", QString(100, u' '), QString(100, u' ')},
    };
  }

  static TableLayout topicMap() {
    TableLayout t{"KonuY12", {textField("s_No", 4), textField("SoruNo", 2)}, {indexOn("s_no", {"s_No", "SoruNo"})}};
    for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
      for (QChar b : QStringLiteral("ABCDE")) t.fields << textField(QString(stem) + b, 3);
    return t;
  }

  void setConstants(const FieldValues& changes) {
    replaceWithRow("sabit2",
                   {{"S_No", "12"},    {"dy", 4},       {"formulmu", 1}, {"MatSS", 30},   {"geoss", 10},
                    {"fizikss", 14},   {"kimyass", 13}, {"biyoss", 13},  {"TurSS", 40},   {"tarss", 15},
                    {"Cogss", 15},     {"felss", 10}},
                   changes);
  }

  // Booklet A's keys all "A", booklet B's all "B"; C to E have none.
  void setKeys() {
    Table t(*db, "cevap2");
    t.removeAll();
    Row r = t.newRow();
    r.set("S_No", "12");
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1"}) {
      r.set(QString(stem) + 'A', QString(50, u'A'));
      r.set(QString(stem) + 'B', QString(50, u'B'));
    }
    ASSERT_TRUE(t.add(r));
  }

  // transferY's share: the sheets it read; nothing when it is left.
  std::optional<HeldSheets> import() {
    if (leaveLayoutDialog) return std::nullopt;
    QList<QStringList> rows;
    for (const YgsSheet& x : sheets)
      rows << QStringList{x.name.leftJustified(18), x.group, x.number, x.booklet, " ", "12345678901",
                          x.verbal, x.numeric};
    return heldSheets({"E_Adi", "E_Grno", "E_DERNO", "E_Kt", "E_Bolum", "E_Kimlik", "E_CevSoz1",
                             "E_CevSay1", "E_Evtel", "E_Ceptel"},
                            rows);
  }

  void evaluate() {
    files.next = {folder.file("ygs.dat")};
    EvaluateYgsExam(state, hooks);
  }

  // A table that was never created shows apart from an empty one.
  QStringList dump(const QString& table) {
    if (!db->tableExists(table)) return {"<yok>"};
    return EvaluationFixture::dump(table);
  }

  QMap<QString, Row> results() { return rowsByNumber("ygs12", "DERNO"); }

  // "code Sor Dog Yan" of one student's topic rows, in the order stored.
  QStringList topics(const QString& number) {
    QStringList out;
    for (const Row& r : Table(*db, "MaddeY12").rows())
      if (r.text("E_DERNO") == number)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(r.text("Sec_Kod"))
                   .arg(r.number("Sor"))
                   .arg(r.number("Dog"))
                   .arg(r.number("Yan"));
    return out;
  }

  ExamEvaluationHooks hooks;
  QList<YgsSheet> sheets;
  bool leaveLayoutDialog = false;
};

}  // namespace vemor::test
