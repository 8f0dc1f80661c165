/*
 * Drives the window that edits one exam's question counts, date, divisor and formula choice in
 * sabit2. YgsEnv selects exam 0012; a test opens the window, fills boxes by number and clicks
 * Command1, then reads the row back through row(). The two totals follow the subject boxes, and a
 * new exam can be saved only once its date is valid. As the window works on env.state, the
 * environment has to outlive it.
 */
#include <QRadioButton>

#include "constants/constants_rules.h"
#include "constants/frmSABITY.h"
#include "constants/ygs_constants.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// The order matters: the first five subjects add up to box 0 and the last four to box 5.
constexpr auto& kSubjects = frmSABITY::kSubjectBoxes;

struct YgsEnv : ConstantsEnv {
  YgsEnv() {
    state.examType = ExamType::Ygs;
    state.setExamNo(ExamType::Ygs, QStringLiteral("0012"));
  }
  std::unique_ptr<frmSABITY> open() {
    auto w = std::make_unique<frmSABITY>(state);
    w->show();
    return w;
  }
  // Gives no value until the exam is stored, which is how the tests tell that nothing was written.
  // The number is text, so its leading zeros belong to the key.
  std::optional<Row> row() { return findYgsConstants(*vemor, QStringLiteral("0012")); }
};

QRadioButton* option(QWidget* w, int i) {
  return child<QRadioButton>(w, QStringLiteral("Option1_%1").arg(i));
}

}  // namespace

// The totals start at "0" while the subject boxes are empty, and closing the window leaves no row
// behind.
TEST(frmSABITY, NewExam) {
  YgsEnv env;
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 14), QStringLiteral("0012"));
  EXPECT_EQ(boxText(w.get(), 12), QStringLiteral("Tarvok"));
  EXPECT_EQ(boxText(w.get(), 0), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), 5), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), kSubjects[0]), QString());
  EXPECT_TRUE(option(w.get(), 1)->isChecked());
  EXPECT_FALSE(button(w.get(), "Command1")->isEnabled());
  w->close();
  EXPECT_FALSE(env.row());
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSABITY, TotalsEnableTheSaveWhichStoresThem) {
  YgsEnv env;
  auto w = env.open();
  const char* counts[9] = {"30", "10", "7", "7", "6", "40", "5", "5", "5"};
  for (int i = 0; i < 9; ++i) setBox(w.get(), kSubjects[i], QString::fromLatin1(counts[i]));
  EXPECT_EQ(boxText(w.get(), 0), QStringLiteral("60"));
  EXPECT_EQ(boxText(w.get(), 5), QStringLiteral("55"));
  EXPECT_FALSE(button(w.get(), "Command1")->isEnabled());  // no date yet
  setBox(w.get(), 13, QStringLiteral("31.02.2024"));
  EXPECT_FALSE(button(w.get(), "Command1")->isEnabled());
  setBox(w.get(), 13, QStringLiteral("15.03.2010"));
  setBox(w.get(), 10, QStringLiteral("4"));
  setBox(w.get(), kSubjects[8], QStringLiteral("5A"));  // a digit then a letter counts the digit
  ASSERT_TRUE(button(w.get(), "Command1")->isEnabled());
  button(w.get(), "Command1")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_FALSE(w->isVisible());
  auto row = env.row();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->number("Say1ss"), 60);
  EXPECT_EQ(row->number("Soz1ss"), 55);
  EXPECT_EQ(row->number("felss"), 5);
  // A new exam has option 1 checked, and its index is what gets stored.
  EXPECT_EQ(row->number("formulmu"), 1);
  EXPECT_EQ(row->text("Aciklama"), QStringLiteral(" "));
  EXPECT_EQ(row->value("tarih").toDate(), QDate(2010, 3, 15));
  EXPECT_EQ(env.state.examDate[ExamType::Ygs], QStringLiteral("15.03.2010"));
  EXPECT_EQ(env.state.examTitle[ExamType::Ygs], QStringLiteral("Tarvok"));
}

// formulmu is 0 here because a new exam starts with option 1; only a value read from the row can
// check option 0.
TEST(frmSABITY, LoadsTheRowAndItsFormula) {
  YgsEnv env;
  env.addRow(*env.vemor, "sabit2",
             {{"S_No", "0012"}, {"tarih", QDate(2011, 4, 2)}, {"MatSS", 40}, {"TurSS", 40},
              {"formulmu", 0}, {"Aciklama", " "}});
  auto w = env.open();
  EXPECT_TRUE(option(w.get(), 0)->isChecked());
  EXPECT_EQ(boxText(w.get(), 0), QStringLiteral("40"));
  EXPECT_EQ(boxText(w.get(), kSubjects[1]), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), 15), QStringLiteral(" "));
  EXPECT_EQ(boxText(w.get(), 10), QStringLiteral("0"));
  button(w.get(), "Command1")->click();
  EXPECT_EQ(env.row()->number("formulmu"), 0);
  // Still one row: saving an exam that is already stored updates it and adds no second one.
  EXPECT_EQ(Table(*env.vemor, "sabit2").count(), 1);
}

TEST(frmSABITY, BadDivisorRefusesTheSave) {
  YgsEnv env;
  env.addRow(*env.vemor, "sabit2", {{"S_No", "0012"}, {"tarih", QDate(2011, 4, 2)}, {"MatSS", 40}});
  auto w = env.open();
  setBox(w.get(), 10, QStringLiteral("X"));
  // Differs from the stored 40, so a save that wrote the counts before checking the divisor would
  // show in MatSS.
  setBox(w.get(), kSubjects[0], QStringLiteral("30"));
  button(w.get(), "Command1")->click();
  EXPECT_EQ(env.messages.shown, QStringList{badNumberMessage("Kaç Yanlış 1 Doğruyu Götürsün?")});
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(env.row()->number("MatSS"), 40);
}
