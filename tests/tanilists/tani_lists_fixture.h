#pragma once

#include <gtest/gtest.h>

#include <QVariant>
#include <array>
#include <optional>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "evaluation/tani_results_table.h"
#include "exams/tani_lessons.h"
#include "report_engine/report_engine.h"
#include "reports/ReportPreviewForm.h"
#include "reports/tani/tani_list_order.h"
#include "support/program_state.h"

namespace vemor::test {

struct RecordingFrames : MainWindowLink {
  int disabled = 0, enabled = 0;
  void disableMainFrames() override { ++disabled; }
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString&) override {}
};

// One evaluated student of the fixture; lesson values by lesson 1 to 6 (index 0 to 5).
struct Student {
  QString no, name, tc, group, groupName, institution;
  double gender;
  std::array<QVariant, 6> correct, wrong;
  std::array<double, 6> score;
};

// Five students of TANI exam 7 in two groups ("10A" with three, "9A" with two) and two
// institutions, written straight into vem7, with the exam's constants row. Lesson 1:
//   105 Ayşe  10A tt1 K2  D12 Y5  P80  rank 2
//   101 Can   10A tt2 K1  D15 Y7  P75  rank 3
//   103 Çağla 9A  tt1 K1  D18 Y1  P95  rank 1
//   102 Deniz 10A tt0 K2  D8  Y2  P60  rank 4
//   104 Ömer  9A  tt2 K1  D-  Y3  P40  rank 5   (no correct count stored)
class TaniListsTest : public ProgramStateTest {
 protected:
  static std::vector<Student> students() {
    std::vector<Student> s = {
        {"105", "Ayşe Yılmaz", "33333333333", "10A", "6-A", "K2", 1, {}, {}, {}},
        {"101", "Can Öztürk", "11111111111", "10A", "6-A", "K1", 2, {}, {}, {}},
        {"103", "Çağla Şahin", "55555555555", "9A", "6-B", "K1", 1, {}, {}, {}},
        {"102", "Deniz Işık", "22222222222", "10A", "6-A", "K2", 0, {}, {}, {}},
        {"104", "Ömer Kılıç", "44444444444", "9A", "6-B", "K1", 2, {}, {}, {}},
    };
    const QVariant d1[] = {12, 15, 18, 8, QVariant()};
    const int y1[] = {5, 7, 1, 2, 3};
    const double p1[] = {80, 75, 95, 60, 40};
    for (int i = 0; i < 5; ++i) {
      s[i].correct[0] = d1[i];
      s[i].wrong[0] = y1[i];
      s[i].score[0] = p1[i];
      for (int k = 1; k < 6; ++k) {
        s[i].correct[k] = (i + k) % 5 + 5;
        s[i].wrong[k] = k % 3 + i % 2;
        s[i].score[k] = 50 + ((i + 2 * k) % 5) * 10 + k;
      }
    }
    return s;
  }

  static double total(const Student& s) {
    double t = 0;
    for (double p : s.score) t += p;
    return t / 6 + 0.1234;
  }

  void SetUp() override {
    wireState({.mainWindow = &frames});
    ASSERT_TRUE(db);
    state.examType = ExamType::Tani;
    state.setExamNo(ExamType::Tani, "7");
    state.examTitle[ExamType::Tani] = QStringLiteral("Özel Işık Dershanesi");
    state.examDate[ExamType::Tani] = QStringLiteral("12.05.2010");
    writeConstants();
    writeResults(taniResultsLayout("vem7"));
    ASSERT_TRUE(loadTaniListConstants(state, *db));
  }

  void writeConstants() {
    Table t(*db, "sabit7");
    Row row = t.newRow();
    row.set("S_NO", "7");
    const char* names[] = {"Türkçe", "Matematik", "Din Kültürü", "Fen Bilimleri", "İnkılap Tarihi", nullptr};
    const QVariant counts[] = {20, 20, 10, 20, 10, QVariant()};
    for (int k = 0; k < 6; ++k) {
      if (names[k]) row.set(QStringLiteral("Ders%1").arg(k + 1), QString::fromUtf8(names[k]));
      row.set(taniLessons()[k].countField, counts[k]);
    }
    ASSERT_TRUE(t.add(row));
  }

  void writeResults(const TableLayout& layout) {
    ASSERT_TRUE(db->createTable(layout));
    const auto all = students();
    // Ranks by lesson score and by total, the highest first.
    auto rankOf = [&all](int i, auto score) {
      int r = 1;
      for (const Student& o : all)
        if (score(o) > score(all[i])) ++r;
      return r;
    };
    Table t(*db, layout.name);
    Transaction tx(*db);
    for (int i = 0; i < int(all.size()); ++i) {
      const Student& s = all[i];
      Row row = t.newRow();
      row.set("s_no", "7");
      row.set("E_DERNO", s.no);
      row.set("E_Adi", s.name);
      row.set("E_TC", s.tc);
      row.set("E_Grno", s.group);
      row.set("GrupAdi", s.groupName);
      row.set("E_Kurum", s.institution);
      row.set("tt", s.gender);
      for (int k = 0; k < 6; ++k) {
        const TaniLesson& l = taniLessons()[k];
        row.set(l.correct, s.correct[k]);
        row.set(l.wrong, s.wrong[k]);
        row.set(l.net, s.correct[k].toDouble() - s.wrong[k].toDouble() / 4);
        row.set(l.score, s.score[k]);
        row.set(l.rank, rankOf(i, [k](const Student& o) { return o.score[k]; }));
      }
      row.set("E_TOPPUAN", total(s));
      row.set("der_top", rankOf(i, [](const Student& o) { return total(o); }));
      ASSERT_TRUE(t.add(row));
    }
    ASSERT_TRUE(tx.commit());
  }

  // The window's pages, loaded as the list window leaves the hand-over values.
  std::optional<ReportPages> open(const QString& window) {
    const PreviewDescriptor* d = findPreviewWindow(window);
    if (!d) return std::nullopt;
    ReportPreviewForm form(state, *d);
    if (!form.load() || !form.pages()) return std::nullopt;
    return *form.pages();
  }

  void order(const QString& index, const QString& caption, int listType = 0) {
    state.reportSortIndex = index;
    state.reportSortCaption = caption;
    state.taniListType = listType;
  }

  std::unique_ptr<Database>& db = vemor;
  RecordingFrames frames;
};

}  // namespace vemor::test
