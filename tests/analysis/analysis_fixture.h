#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QVariant>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/ygs_results_table.h"
#include "evaluation/main_window_fakes.h"
#include "evaluation/tani_results_table.h"
#include "reports/ReportPreviewForm.h"
#include "support/program_state.h"

namespace vemor::test {

// A program folder with both databases open on the state, as the main window holds them.
class AnalysisEnv : public ProgramStateTest {
 protected:
  void SetUp() override {
    wireState({.dbs = true, .mainWindow = &window, .progress = &panel});
    ASSERT_TRUE(main && dbs);
  }
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ReportPreviewForm*>(w)) w->close();
    QApplication::processEvents();
  }

  static void add(Database& db, const QString& table, const QList<std::pair<QString, QVariant>>& values) {
    Table t(db, table);
    ASSERT_TRUE(t.isOpen()) << table.toStdString();
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    QString e;
    ASSERT_TRUE(t.add(r, &e)) << e.toStdString();
  }

  // DBS exam `no`: its constants (count and lesson names) and the keys of booklets A to F.
  void dbsExam(const QString& no, int questions, const QString& ders1, const QString& ders2,
               const QStringList& keys = {}) {
    state.examType = ExamType::Dbs;
    state.setExamNo(ExamType::Dbs, no);
    add(*dbs, "sabit", {{"S_No", no}, {"SosSS", questions}, {"Ders1", ders1}, {"Ders2", ders2}, {"dy", 4}});
    QList<std::pair<QString, QVariant>> k = {{"S_No", no}};
    const char* fields[] = {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"};
    for (int i = 0; i < keys.size(); ++i) k << std::pair{QString::fromLatin1(fields[i]), QVariant(keys[i])};
    add(*dbs, "Cevap", k);
    ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss" + no));
  }
  void dbsStudent(const QString& no, const QString& group, const QString& number, const QString& booklet,
                  const QString& answers) {
    add(*dbs, "oss" + no,
        {{"E_Grno", group}, {"E_DERNO", number}, {"E_KT", booklet}, {"E_CEVSOS", answers}, {"E_Adi", "ÖĞRENCİ " + number}});
  }
  void points(const QString& no, int a, const QString& b, const QString& c = {}, const QString& d = {},
              const QString& e = {}) {
    add(*dbs, "PuanTablo",
        {{"s_no", no}, {"A", QString::number(a)}, {"B", b}, {"C", c}, {"D", d}, {"E", e}});
  }

  // TANI exam `no` with the six counts of Matematik, Fen, Türkçe, TC İnk, Din, Yab. Dil.
  void taniExam(const QString& no, const QList<int>& counts) {
    state.examType = ExamType::Tani;
    state.setExamNo(ExamType::Tani, no);
    const char* fields[] = {"MatSS", "FenSS", "TurSS", "SosSS", "Ce5SS", "Ce6SS"};
    QList<std::pair<QString, QVariant>> v = {{"S_NO", no}};
    for (int i = 0; i < counts.size(); ++i) v << std::pair{QString::fromLatin1(fields[i]), QVariant(counts[i])};
    add(*main, "sabit7", v);
    ASSERT_TRUE(main->createTable(taniResultsLayout("vem" + no)));
  }
  void taniStudent(const QString& no, const QString& booklet, const QList<std::pair<QString, QVariant>>& fields) {
    QList<std::pair<QString, QVariant>> v = {{"E_KT", booklet}, {"E_Adi", "ÖĞRENCİ"}};
    v += fields;
    add(*main, "vem" + no, v);
  }

  // ÖSS, FEN/SBS and YGS exams: the current number of the type and its results table as the
  // evaluations create it; a student is a row of named values.
  using Values = QList<std::pair<QString, QVariant>>;
  void resultsExam(ExamType type, const QString& no) {
    state.examType = type;
    state.setExamNo(type, no);
    switch (type) {
      case ExamType::Oss: ASSERT_TRUE(CreateOssResultsTable(*main, "oss" + no)); break;
      case ExamType::Fen:
      case ExamType::Sbs: ASSERT_TRUE(CreateFenResultsTable(*main, "fen" + no)); break;
      case ExamType::Ygs: ASSERT_TRUE(CreateYgsResultsTable(*main, "ygs" + no)); break;
      default: FAIL();
    }
  }
  void student(const QString& table, const Values& values) { add(*main, table, values); }

  // Rows of a table in the order of an index.
  static QList<Row> rows(Database& db, const QString& table, const QString& index = {}) {
    return Table(db, table).rows(index);
  }
  // The row with these key values (the table's index Kitap), or an invalid row.
  static Row find(Database& db, const QString& table, const QVariantList& key) {
    auto r = Table(db, table).seek("Kitap", key);
    return r ? *r : Row();
  }

  std::unique_ptr<Database>& main = vemor;
  RecordingMainWindow window;
  ProgressPanel panel;
};

inline float pct(double count, double of) { return float(count / of * 100.0); }

}  // namespace vemor::test
