/*
 * Checks the frmSABITLYS window, one class that serves four exam types with their own count boxes
 * and tables. LysEnv sets type and number in the state, open() builds the window from it, and
 * row() reads the table of the given type. The tests follow an exam from its first empty window
 * through a save to loading and saving it again, and then the counts that are refused. The last
 * test goes through openConstantsWindow, where the owner widget holds the window.
 */
#include <QLabel>
#include <QSignalSpy>

#include "constants/constants_rules.h"
#include "constants/constants_windows.h"
#include "constants/frmSABITLYS.h"
#include "constants/lys_constants.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

struct LysEnv : ConstantsEnv {
  explicit LysEnv(ExamType type) {
    state.examType = type;
    // The number is a text whose leading zeros count: box 14 shows "0012" and the row is looked up
    // by it.
    state.setExamNo(type, QStringLiteral("0012"));
  }
  std::unique_ptr<frmSABITLYS> open() {
    auto w = std::make_unique<frmSABITLYS>(state);
    w->show();
    return w;
  }
  // Takes the LYS number 1 to 4, not the ExamType; type 4, for example, is stored in sabit6.
  std::optional<Row> row(int type) { return findLysConstants(*vemor, type, QStringLiteral("0012")); }
};

}  // namespace

TEST(frmSABITLYS, CountBoxesOfEachTypeAndANewExam) {
  const struct {
    ExamType type;
    const char* table;
    QStringList captions;
  } cases[] = {
      {ExamType::Lys1, "sabit3", {"Matematik Soru Sayısı", "Geometri Soru Sayısı"}},
      {ExamType::Lys2, "sabit4", {"Fizik Soru Sayısı", "Kimya Soru Sayısı", "Biyoloji Soru Sayısı"}},
      {ExamType::Lys3, "sabit5", {"T.D. Edebiyatı Soru Sayısı", "Coğrafya 1 Soru Sayısı"}},
      {ExamType::Lys4, "sabit6", {"Tarih Soru Sayısı", "Coğrafya 2 Soru Sayısı", "Felsefe Soru Sayısı"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    LysEnv env(c.type);
    auto w = env.open();
    QStringList captions;
    // Asks for three labels for each type. Lys1 and Lys3 have two counts, so the third lookup
    // yields null and is skipped, while an unexpected third label would lengthen the list.
    for (int i = 0; i < 3; ++i)
      if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblLabels_%1").arg(i))) captions << l->text();
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(w->findChild<QLineEdit*>("txtFields_15")->maxLength(), 25);
    EXPECT_EQ(boxText(w.get(), 14), "0012");
    // A new exam already has a name in box 12, which this test did not type.
    EXPECT_EQ(boxText(w.get(), 12), "Tarvok");
    EXPECT_FALSE(button(w.get(), "Command1")->isEnabled());
    w->close();
    EXPECT_EQ(Table(*env.vemor, c.table).count(), 0);  // nothing stored without a save
    EXPECT_EQ(env.main.enabled, 1);
  }
}

TEST(frmSABITLYS, SavesOnlyItsFieldsAndLoadsThemBack) {
  LysEnv env(ExamType::Lys4);
  auto w = env.open();
  // Has to be connected before the click, as a spy does not see signals sent earlier.
  QSignalSpy saved(w.get(), &frmSABITLYS::saved);
  setBox(w.get(), 13, "15.03.2010");
  setBox(w.get(), 10, "4");
  setBox(w.get(), 0, "40");
  setBox(w.get(), 1, "16");
  setBox(w.get(), 2, "30");
  ASSERT_TRUE(button(w.get(), "Command1")->isEnabled());
  button(w.get(), "Command1")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_EQ(saved.count(), 1);
  EXPECT_FALSE(w->isVisible());
  auto row = env.row(4);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value("TARIH").toDate(), QDate(2010, 3, 15));
  EXPECT_EQ(row->text("DER_ADI"), "Tarvok");
  // The description box was not touched; an empty one is stored as a single blank.
  EXPECT_EQ(row->text("Aciklama"), " ");
  EXPECT_EQ(row->number("DY"), 4);
  EXPECT_EQ(row->number("TarSS"), 40);
  EXPECT_EQ(row->number("Cog2SS"), 16);
  EXPECT_EQ(row->number("FelSS"), 30);
  // The total is computed on saving: 40 + 16 + 30 = 86.
  EXPECT_EQ(row->number("LYSSS"), 86);
  // Nothing else: the scoring constants of the table stay empty.
  for (const char* f : {"B", "formulmu", "TABAN", "KAT1", "LYSTS1", "Tar_ORT", "tt"})
    EXPECT_TRUE(row->isEmpty(f)) << f;

  auto again = env.open();
  EXPECT_EQ(boxText(again.get(), 1), "16");
  EXPECT_EQ(boxText(again.get(), 10), "4");
  EXPECT_EQ(boxText(again.get(), 13), "15.03.2010");
  setBox(again.get(), 0, "44");
  button(again.get(), "Command1")->click();
  EXPECT_EQ(Table(*env.vemor, "sabit6").count(), 1);
  // The changed first count gives 44 + 16 + 30 = 90, written into the same row.
  EXPECT_EQ(env.row(4)->number("LYSSS"), 90);
}

TEST(frmSABITLYS, RefusesCountsBeyondTheScoredQuestions) {
  const struct {
    ExamType type;
    int box;
    const char* typed;
    const char* caption;
    // Both ends of the range are tried: one above the highest count, such as 17 for 16, and -1
    // below zero.
    int highest;
  } cases[] = {
      {ExamType::Lys4, 1, "17", "Coğrafya 2 Soru Sayısı", 16},
      {ExamType::Lys4, 2, "31", "Felsefe Soru Sayısı", 30},
      {ExamType::Lys3, 0, "57", "T.D. Edebiyatı Soru Sayısı", 56},
      {ExamType::Lys1, 1, "-1", "Geometri Soru Sayısı", 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    LysEnv env(c.type);
    auto w = env.open();
    setBox(w.get(), 13, "15.03.2010");
    // Another count is filled properly, so the box under test is the one at fault.
    setBox(w.get(), c.box == 0 ? 1 : 0, "10");
    setBox(w.get(), c.box, c.typed);
    button(w.get(), "Command1")->click();
    EXPECT_EQ(env.messages.last(), wholeNumberMessage(c.caption, c.highest));
    EXPECT_TRUE(w->isVisible());
    // lysTypeOf turns the exam type into the number row() expects.
    EXPECT_FALSE(env.row(lysTypeOf(c.type)));
  }
}

TEST(OpenConstantsForm, LysTypesOpenTheirWindowAndReloadAfterASave) {
  LysEnv env(ExamType::Lys2);
  int reloads = 0;
  // Registered before the window opens, to count how often a save asks for the exam to be loaded
  // again.
  env.state.commands.set("LoadChosenExam", [&] { ++reloads; });
  // Declared after env, so it is destroyed first and takes its child window along while the state
  // still exists.
  QWidget owner;
  openConstantsWindow(env.state, &owner);
  auto* w = owner.findChild<frmSABITLYS*>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lysType(), 2);
  EXPECT_EQ(env.main.disabled, 1);
  setBox(w, 13, "15.03.2010");
  setBox(w, 0, "30");
  button(w, "Command1")->click();
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(env.row(2)->number("FizSS"), 30);
}
