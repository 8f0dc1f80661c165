// A small evaluated DBS exam (7) and ÖSS exam (5), rows written straight into their tables.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/table.h"
#include "report_engine/report_pages.h"
#include "reports/ReportPreviewForm.h"
#include "support/program_state.h"

namespace vemor::test {

// Texts of an object printed on a page for the main row at print position `row`.
inline QStringList textsOfRow(const ReportPages& pages, int page, const QString& name, int row) {
  QStringList out;
  for (const PlacedItem* it : pages.find(page, name))
    if (it->row == row) out << it->text;
  return out;
}

inline QString repeated(const QString& unit, int size) {
  QString s;
  while (s.size() < size) s += unit;
  return s.left(size);
}

struct DbsStudent {
  QString name, no, group, booklet;
  double correct, wrong, net, score, rank;
  QString key, marks;
};

class CardFixture : public ProgramStateTest {
 protected:
  void SetUp() override {
    // The previews open their own connections.
    wireState({.vemor = false});
    state.setExamNo(ExamType::Dbs, QStringLiteral("7"));
    state.setExamNo(ExamType::Oss, QStringLiteral("5"));
    state.examTitle[ExamType::Dbs] = QStringLiteral("1. DÖNEM DERS BAŞARI SINAVI");
    state.examDate[ExamType::Dbs] = QStringLiteral("12.05.2010");
    state.dbsLessonNames = QStringLiteral("Türkçe");
    state.values[QStringLiteral("DbsQuestionCount")] = QStringLiteral("40");
    state.reportSortIndex = QStringLiteral("E_Adi");
  }

  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ReportPreviewForm*>(w)) delete w;
  }

  // Three students; the two of group 001 stand apart in name order.
  static QList<DbsStudent> dbsStudents() {
    return {{"ALİ VELİ", "102", "001", "B", 2, 1, 1.67, 300, 1, repeated("DCBA", 120), "ABcd"},
            {"ÇAĞLA ŞAHİN", "101", "002", "A", 1, 1, 0.67, 200, 3, repeated("ABCDE", 120), "AbC"},
            {"ZEYNEP ORAL", "103", "001", "F", 3, 0, 3, 250, 2, repeated("E", 60) + repeated("D", 60),
             repeated("E", 60) + "Da"}};
  }

  void makeDbsResults();
  void makeOssResults();
  std::unique_ptr<ReportPreviewForm> load(const QString& window, const RowFilter& selection = {});
};

}  // namespace vemor::test
