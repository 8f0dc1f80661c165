// The main window's ways to the summaries: "Diğer İşlemler", Label53 and the menu Sinav.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/started_program.h"
#include "evaluation/dbs_results_table.h"
#include "support/table_rows.h"

namespace vemor::test {
namespace {

TEST(SummariesWiring, TheMainWindowReachesThePanelsAndTheMerge) {
  StartedProgram p;
  p.ana->show();
  auto* item = p.ana->findChild<QAction*>("mnuFrame22");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Grafik ve Diğer Listeler"));
  item->trigger();
  auto* frame22 = p.ana->findChild<QGroupBox*>("Frame22");
  ASSERT_NE(frame22, nullptr);
  EXPECT_TRUE(frame22->isVisible());

  // Its Command79 with TANI ticked (the type at start-up) opens Frame11.
  QTest::mouseClick(frame22->findChild<QPushButton*>("Command79"), Qt::LeftButton);
  EXPECT_FALSE(frame22->isVisible());
  auto* frame11 = p.ana->findChild<QGroupBox*>("Frame11");
  ASSERT_NE(frame11, nullptr);
  EXPECT_TRUE(frame11->isVisible());

  // The DBS all-exams list: the type switch disables its menu item, Frame22 is the way to it.
  p.ana->SelectExamType(ExamType::Dbs);
  p.messages.clear();
  addTableRow(*p.state().dbsDb, "sabit", {{"S_No", "7"}});
  ASSERT_TRUE(CreateDbsResultsTable(*p.state().dbsDb, "oss7"));
  addTableRow(*p.state().dbsDb, "oss7", {{"E_Adi", "ALİ"}});
  EXPECT_FALSE(p.ana->findChild<QAction*>("ogrbaztum")->isEnabled());
  item->trigger();
  QTest::mouseClick(frame22->findChild<QPushButton*>("Command78"), Qt::LeftButton);
  EXPECT_EQ(p.ana->findChild<QLabel*>("staLabel")->text(), QStringLiteral("Tüm sınavlar tablosu hazırlandı: 1 sınav, 1 satır."));
  int previews = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("PreListeDTum") && w->isVisible()) {
      ++previews;
      delete w;
    }
  EXPECT_EQ(previews, 1);
}

}  // namespace
}  // namespace vemor::test
