/*
 * Checks the LYS key window against the key tables beneath it. Each test opens the window through
 * the same entry point as the other editors, works on its boxes and booklet choice, and compares
 * the result with the stored row. Saving pads a key with spaces to the width of its box, while
 * loading shows the stored text as it is.
 */
#include <QLabel>

#include "keys/AnswerKeyPanels.h"
#include "keys/LysCevap.h"
#include "keys/answer_keys.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Type and exam number have to be on the state before the panel opens, since the opening reads
// them. The window is looked up among the top-level widgets, and hidden ones are skipped so that a
// closed window is not taken for the new one; nullptr means none is showing.
LysCevap* openLys(KeysFixture& f, ExamType type) {
  f.state.examType = type;
  f.state.setExamNo(type, "7");
  openAnswerKeyPanel(f.state, &f.client);
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<LysCevap*>(w); t && t->isVisible()) return t;
  return nullptr;
}

}  // namespace

TEST(LysCevap, EachTypeShowsItsBoxesAsWideAsTheScoredQuestions) {
  const struct {
    ExamType type;
    int lysType;
    const char* title;
    QStringList names;
    QList<int> widths;
  } cases[] = {
      {ExamType::Lys1, 1, "LYS1 Cevap Anahtarları", {"Matematik", "Geometri"}, {50, 30}},
      {ExamType::Lys2, 2, "LYS2 Cevap Anahtarları", {"Fizik", "Kimya", "Biyoloji"}, {30, 30, 30}},
      {ExamType::Lys3, 3, "LYS3 Cevap Anahtarları", {"T.D. Edebiyatı", "Coğrafya 1"}, {56, 24}},
      {ExamType::Lys4, 4, "LYS4 Cevap Anahtarları", {"Tarih", "Coğrafya 2", "Felsefe"}, {44, 16, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // A fresh fixture per case starts the enable and disable counters at zero, so the exact counts
    // below belong to this window alone.
    KeysFixture f;
    LysCevap* w = openLys(f, c.type);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(f.state.currentLysType, c.lysType);
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.title));
    QStringList names;
    QList<int> widths;
    // Indexes without a widget are skipped, so the list lengths also prove how many boxes exist:
    // LYS1 must give exactly two names and the widths 50 and 30.
    for (int k = 0; k < 3; ++k) {
      if (auto* l = w->findChild<QLabel*>(QStringLiteral("lblLabels_%1").arg(k))) names << l->text();
      if (auto* b = w->findChild<KeyBox*>(QStringLiteral("txtFields_%1").arg(k))) widths << b->keyWidth();
    }
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(widths, c.widths);
    auto* combo = w->findChild<QComboBox*>("Combo3");
    QStringList booklets;
    for (int i = 0; i < combo->count(); ++i) booklets << combo->itemText(i);
    EXPECT_EQ(booklets, QStringList({"A", "B", "C", "D", "E"}));
    EXPECT_EQ(combo->currentText(), "A");
    // The exam's row is there from the opening on, once.
    EXPECT_EQ(f.rowsOf(*f.main, lysKeyTable(c.lysType).table, "S_NO", "7").size(), 1);
    EXPECT_EQ(f.window.disabled, 1);
    w->close();
    EXPECT_EQ(f.window.enabled, 1);
  }
}

TEST(LysCevap, SaveFillsEachKeyToItsWidthForTheChosenBookletAndLoadsItBack) {
  KeysFixture f;
  // TarA is stored shorter than its 44 questions, and booklet B has a Cog2B key but no TarB, so B
  // opens with box 0 empty and box 1 holding "XX".
  f.addKeyRow(*f.main, "cevap6", "S_NO", "7", {{"TarA", "ABCDE"}, {"Cog2B", "XX"}});
  LysCevap* w = openLys(f, ExamType::Lys4);
  ASSERT_NE(w, nullptr);
  auto box = [&](int k) { return w->findChild<KeyBox*>(QStringLiteral("txtFields_%1").arg(k)); };
  EXPECT_EQ(box(0)->text(), "ABCDE");
  w->selectBooklet(u'B');
  EXPECT_EQ(box(0)->text(), "");
  EXPECT_EQ(box(1)->text(), "XX");
  box(0)->setText("AB");
  box(2)->setText("C");
  w->findChild<QPushButton*>("Command10")->click();
  EXPECT_TRUE(f.messages.shown.isEmpty());
  // The padding follows each box's width: 2 + 42 = 44 for TarB, 2 + 14 = 16 for Cog2B and 1 + 29 =
  // 30 for FelB.
  EXPECT_EQ(f.stored(*f.main, "cevap6", "S_NO", "7", "TarB").toString(), "AB" + QString(42, ' '));
  EXPECT_EQ(f.stored(*f.main, "cevap6", "S_NO", "7", "Cog2B").toString(), "XX" + QString(14, ' '));
  EXPECT_EQ(f.stored(*f.main, "cevap6", "S_NO", "7", "FelB").toString(), "C" + QString(29, ' '));
  EXPECT_EQ(f.stored(*f.main, "cevap6", "S_NO", "7", "TarA").toString(), "ABCDE");  // untouched
  EXPECT_EQ(box(2)->text().size(), 30);
  // Leaving booklet B and coming back makes the boxes load again, so the padded text seen next
  // comes from the table.
  w->selectBooklet(u'A');
  w->selectBooklet(u'B');
  EXPECT_EQ(box(1)->text(), "XX" + QString(14, ' '));
  w->findChild<QPushButton*>("Command11")->click();
  EXPECT_FALSE(w->isVisible());
}

TEST(LysCevap, ASaveThatFailsSaysSoAndKeepsTheStoredKey) {
  KeysFixture f;
  f.addKeyRow(*f.main, "cevap3", "S_NO", "7", {{"MATA", "AAAA"}});
  LysCevap* w = openLys(f, ExamType::Lys1);
  ASSERT_NE(w, nullptr);
  // The trigger aborts updates on cevap3 from here on, so the save fails in the database while the
  // seeded "AAAA" stays available for comparison.
  f.main->exec("CREATE TRIGGER refuse BEFORE UPDATE ON cevap3 BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
  w->findChild<KeyBox*>("txtFields_0")->setText("BBBB");
  w->findChild<QPushButton*>("Command10")->click();
  ASSERT_EQ(f.messages.shown.size(), 1);
  // Only the beginning is compared, leaving room for details after the fixed text.
  EXPECT_TRUE(f.messages.shown[0].startsWith(kKeySaveFailed));
  EXPECT_EQ(f.stored(*f.main, "cevap3", "S_NO", "7", "MATA").toString(), "AAAA");
  w->close();
}
