/*
 * Drives the DBS constants window and its point grid through their real widgets, then reads the
 * database again to see what was stored. DbsEnv selects exam 7 before any window opens, since the
 * window takes its exam number from the state. Boxes are reached by index and buttons by object
 * name. The grid opened from the window is modal, so code that inspects or closes it has to be
 * queued before the click.
 */
#include <QApplication>
#include <QCheckBox>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "constants/constants_rules.h"
#include "constants/dbs_constants.h"
#include "constants/dbs_points.h"
#include "constants/frmDBSPuan.h"
#include "constants/frmSABITd.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

struct DbsEnv : ConstantsEnv {
  DbsEnv() {
    state.examType = ExamType::Dbs;
    state.setExamNo(ExamType::Dbs, QStringLiteral("7"));
  }
  std::unique_ptr<frmSABITd> open() {
    auto w = std::make_unique<frmSABITd>(state);
    w->show();
    return w;
  }
  // Each call searches the database again, so a test sees what was saved and not a row read
  // earlier.
  std::optional<Row> row() { return findDbsConstants(*dbs, QStringLiteral("7")); }
  int pointRows(const QString& no) {
    return Table(*dbs, "PuanTablo").seekAll("s_no", {no}).size();
  }
};

QCheckBox* check1(QWidget* w) { return child<QCheckBox>(w, "Check1"); }

}  // namespace

TEST(frmSABITd, NewExamTakesTheInstitutionFromTheSettingsFile) {
  DbsEnv env;
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 14), QStringLiteral("7"));
  EXPECT_EQ(boxText(w.get(), 12), QStringLiteral("Tarvok"));
  for (int b : {1, 13, 10, 0, 5, 15}) EXPECT_EQ(boxText(w.get(), b), QString()) << b;
  EXPECT_FALSE(check1(w.get())->isChecked());
  // Command2 leaves without saving: no row appears, and the main window's frames are enabled once.
  button(w.get(), "Command2")->click();
  EXPECT_FALSE(env.row());
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSABITd, SaveSplitsTheLessonAndLimitsTheCount) {
  DbsEnv env;
  auto w = env.open();
  setBox(w.get(), 0, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));  // 25 characters
  setBox(w.get(), 5, QStringLiteral("150"));
  setBox(w.get(), 10, QStringLiteral("3"));
  setBox(w.get(), 15, QStringLiteral("2,5"));
  check1(w.get())->setChecked(true);
  // Checking the box disables the coefficient, but its value is still saved as 2.5 below.
  EXPECT_FALSE(boxOf(w.get(), 15)->isEnabled());
  button(w.get(), "Command1")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_FALSE(w->isVisible());
  auto row = env.row();
  ASSERT_TRUE(row);
  // The lesson is stored in two columns, the first 10 characters in Ders1 and the other 15 in
  // Ders2.
  EXPECT_EQ(row->text("Ders1"), QStringLiteral("ABCDEFGHIJ"));
  EXPECT_EQ(row->text("Ders2"), QStringLiteral("KLMNOPQRSTUVWXY"));
  // The count of 150 is lowered to 120, and the program state receives the lowered value too.
  EXPECT_EQ(row->number("SosSS"), 120);
  EXPECT_EQ(row->number("SOZ_SAP"), 2.5);
  EXPECT_EQ(row->number("B"), 1);
  // An empty description is stored as one blank, which is why box 1 shows a blank when the window
  // opens again.
  EXPECT_EQ(row->text("Ders8"), QStringLiteral(" "));
  EXPECT_TRUE(row->isEmpty("tarih"));  // an empty date stores no date
  EXPECT_EQ(env.state.value("DbsQuestionCount"), QStringLiteral("120"));
  EXPECT_EQ(env.state.examTitle[ExamType::Dbs], QStringLiteral("Tarvok"));
  EXPECT_TRUE(env.state.dbsUsesScoreTable);

  // Shown again: the lesson whole, the blank description, the checked box.
  auto again = env.open();
  EXPECT_EQ(boxText(again.get(), 0), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  EXPECT_EQ(boxText(again.get(), 1), QStringLiteral(" "));
  EXPECT_EQ(boxText(again.get(), 15), QStringLiteral("2,5"));
  EXPECT_TRUE(check1(again.get())->isChecked());
  // A short lesson comes back followed by the blank of Ders2; a negative count stores 0.
  setBox(again.get(), 0, QStringLiteral("MATEMATİK"));
  setBox(again.get(), 5, QStringLiteral("-5"));
  setBox(again.get(), 13, QStringLiteral("15.03.2010"));
  button(again.get(), "Command1")->click();
  EXPECT_EQ(env.row()->text("Ders2"), QStringLiteral(" "));
  EXPECT_EQ(env.row()->number("SosSS"), 0);
  EXPECT_EQ(env.row()->value("tarih").toDate(), QDate(2010, 3, 15));
  EXPECT_EQ(boxText(env.open().get(), 0), QStringLiteral("MATEMATİK "));
}

TEST(frmSABITd, BadBoxesRefuseTheSave) {
  const struct {
    int box;
    const char* text;
    QString message;
  } cases[] = {{13, "31.02.2024", badDateMessage("Tarih")},
               {10, "X", badNumberMessage("Kaç Yanlış 1 Doğruyu Götürsün?")},
               {15, "ABC", badNumberMessage("Katsayı")},
               {5, "AB", badNumberMessage("Soru Sayısı")}};
  for (const auto& c : cases) {
    // A new environment for each case keeps the message list at exactly one entry.
    DbsEnv env;
    env.addRow(*env.dbs, "sabit", {{"S_No", "7"}, {"der_adi", "ESKİ"}});
    auto w = env.open();
    // This edit is valid, so finding the old name afterwards proves that one bad box stops the
    // whole save, not just its own field.
    setBox(w.get(), 12, QStringLiteral("YENİ"));
    setBox(w.get(), c.box, QString::fromUtf8(c.text));
    button(w.get(), "Command1")->click();
    EXPECT_EQ(env.messages.shown, QStringList{c.message}) << c.text;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(env.row()->text("der_adi"), QStringLiteral("ESKİ"));
  }
}

TEST(frmSABITd, CoefficientFromTheCount) {
  DbsEnv env;
  auto w = env.open();
  const struct {
    const char* count;
    const char* coefficient;
  } cases[] = {{"30", "3,3333"}, {"40", "2,5"}, {"0", "2,5"}, {"", "2,5"}, {"-4", "2,5"}};
  // The coefficient is 100 divided by the count, to four decimals: 100 / 30 gives 3,3333 and 100 /
  // 40 gives 2,5. A count of 0, an empty box and a negative count all end with 2,5 and no
  // division.
  for (const auto& c : cases) {
    setBox(w.get(), 5, QString::fromLatin1(c.count));
    button(w.get(), "Command3")->click();
    EXPECT_EQ(boxText(w.get(), 15), QString::fromUtf8(c.coefficient)) << c.count;
  }
}

TEST(frmSABITd, PointRowsAreAddedOnceAndTheGridOpens) {
  DbsEnv env;
  // Rows of another exam do not count; an exam with rows but none "1" gets no more.
  env.addRow(*env.dbs, "PuanTablo", {{"s_no", "8"}, {"A", "1"}});
  env.addRow(*env.dbs, "PuanTablo", {{"s_no", "9"}, {"A", "5"}});
  QString error;
  EXPECT_EQ(ensureDbsPointRows(*env.dbs, "9", &error), 0);
  EXPECT_EQ(env.pointRows("9"), 1);

  auto w = env.open();
  setBox(w.get(), 12, QStringLiteral("DÜZENLENMİŞ"));
  // Stays -1 if the queued code never meets the grid, so the check below cannot pass by accident.
  int gridRows = -1;
  // The click does not return while the modal grid is open. A zero timer set beforehand fires
  // inside the grid's own event loop, where it can count the rows and close it.
  QTimer::singleShot(0, [&] {
    if (auto* grid = qobject_cast<frmDBSPuan*>(QApplication::activeModalWidget())) {
      gridRows = grid->findChild<QTableView*>("DBGrid1")->model()->rowCount();
      grid->close();
    }
  });
  button(w.get(), "Command4")->click();
  EXPECT_EQ(gridRows, 120);
  EXPECT_EQ(env.pointRows("7"), 120);
  // The index key starts with the exam number, so giving only "7" returns all of its rows in key
  // order, beginning with "1".
  const auto rows = Table(*env.dbs, "PuanTablo").seekAll("A", {"7"});
  EXPECT_EQ(rows.first().text("A"), QStringLiteral("1"));
  // Unsaved edits stay after the grid closed.
  EXPECT_EQ(boxText(w.get(), 12), QStringLiteral("DÜZENLENMİŞ"));

  QTimer::singleShot(0, [] {
    if (QWidget* m = QApplication::activeModalWidget()) m->close();
  });
  // A second opening finds the rows already there, so the number stays 120 and does not double.
  button(w.get(), "Command4")->click();
  EXPECT_EQ(env.pointRows("7"), 120);
}

TEST(frmDBSPuan, SortsByBookletNumbersAndWritesCells) {
  DbsEnv env;
  // Sorted as text, "10" would come before "2"; the expected order of empty, 2, 9, 10 needs a
  // comparison by number.
  const char* bNumbers[] = {"10", "", "2", "9"};
  for (int i = 0; i < 4; ++i)
    env.addRow(*env.dbs, "PuanTablo",
               {{"s_no", "7"}, {"A", QString::number(i + 1)}, {"B", QString::fromLatin1(bNumbers[i])}});
  // The apostrophe checks that the exam number is matched as plain data: this row must not be
  // among the four of exam 7.
  env.addRow(*env.dbs, "PuanTablo", {{"s_no", "7'"}, {"A", "1"}});

  frmDBSPuan grid(env.state, nullptr);
  auto* model = grid.findChild<QTableView*>("DBGrid1")->model();
  ASSERT_EQ(model->rowCount(), 4);
  EXPECT_TRUE(grid.findChild<QTableView*>("DBGrid1")->isColumnHidden(0));
  child<QToolButton>(&grid, "Image1_1")->click();
  QStringList order;
  for (int r = 0; r < 4; ++r) order << model->index(r, 2).data().toString();
  EXPECT_EQ(order, (QStringList{"", "2", "9", "10"}));

  // Edits land in the table; an empty booklet-A number is refused.
  EXPECT_TRUE(model->setData(model->index(0, 7), "5", Qt::EditRole));
  EXPECT_FALSE(model->setData(model->index(0, 1), "", Qt::EditRole));
  EXPECT_EQ(env.messages.shown.size(), 1);
  // Finding the row under 7 and 2 also shows that the refused edit left its A number alone.
  const auto row = Table(*env.dbs, "PuanTablo").seek("A", {"7", "2"});
  EXPECT_EQ(row->text("Puan"), QStringLiteral("5"));

  // An exam number with an apostrophe finds its own row only.
  env.state.setExamNo(ExamType::Dbs, "7'");
  frmDBSPuan other(env.state, nullptr);
  EXPECT_EQ(other.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 1);
}
