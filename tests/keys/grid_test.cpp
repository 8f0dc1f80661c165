// The key grid: what it shows of a key, what it hands back, and the write-back into the box.
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "keys/AnswerKeyPanels.h"
#include "keys/CevapGir.h"
#include "keys/key_grid.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QString key(const char* s) { return QString::fromUtf8(s); }

// Runs `steps` on the grid once it is open (the dialog is modal).
void onGrid(std::function<void(CevapGir*)> steps) {
  QTimer::singleShot(0, [steps] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* g = qobject_cast<CevapGir*>(w); g && g->isVisible()) return steps(g);
    ADD_FAILURE() << "the grid did not open";
  });
}

void clickIn(QWidget* in, const QString& name) {
  auto* w = in->findChild<QWidget*>(name);
  ASSERT_NE(w, nullptr) << name.toStdString();
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4));
}

}  // namespace

TEST(KeyGrid, WhatTheGridBuildsFromAKey) {
  struct Case {
    const char* what;
    QString in;
    int count;
    QString out;
  };
  const Case cases[] = {
      {"single options", key("ABCDE") + blanks(25), 30, key("ABCDE") + blanks(45)},
      {"an empty box builds nothing", {}, 30, {}},
      {"blanks build nothing", blanks(30), 30, {}},
      {"two-option codes and X are kept", key(" FGHIJKLMNOX"), 30,
       key(" FGHIJKLMNOX") + blanks(38)},
      {"a digit or another sign chooses nothing", key("1?A"), 30, key("  A") + blanks(47)},
      {"past the question count nothing is read", key("AAAB"), 3, key("AAA") + blanks(47)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyGridModel m;
    m.fill(c.in, c.count);
    EXPECT_EQ(m.keyText(), c.out);
  }
  KeyGridModel m;
  m.fill(key("AF"), 30);
  m.choose(1, 2);  // the user changes the row that held F
  m.choose(6, 2);
  m.clearRow(6);
  EXPECT_EQ(m.keyText().left(7), key("AC     "));
}

TEST(KeyGrid, RoundTripKeepsTwoOptionCodesAndX) {
  KeysFixture f;
  f.state.examType = ExamType::Oss;
  f.state.setExamNo(ExamType::Oss, "5");
  openAnswerKeyPanel(f.state, &f.client);
  auto* panel = f.find<QWidget>("Frame1_0");
  ASSERT_NE(panel, nullptr);
  const QString original = key("AFGHIJKLMNOXBCDE ABCDEFGHIJKLM");
  f.type("txtFields_12", original, panel);

  bool seen = false;
  onGrid([&](CevapGir* g) {
    seen = true;
    EXPECT_EQ(g->windowTitle(), key("Türkçe - 2 Cevap Anahtarları"));
    EXPECT_TRUE(g->findChild<QRadioButton*>("Option1_0")->isChecked());   // A at 1
    EXPECT_FALSE(g->findChild<QRadioButton*>("Option1_5")->isChecked());  // F at 2: no choice
    EXPECT_TRUE(g->findChild<QWidget*>("Frame1_29")->isVisibleTo(g));
    EXPECT_FALSE(g->findChild<QWidget*>("Frame1_30")->isVisibleTo(g));
    EXPECT_FALSE(g->findChild<QWidget*>("Label2_2")->isVisibleTo(g));
    EXPECT_EQ(g->findChild<QLabel*>("Label4_1")->text(), key("         1         2         3"));
    clickIn(g, "Option1_12");  // question 3 (G) becomes C
    clickIn(g, "Command1");
  });
  f.click("Image28_4", panel);
  EXPECT_TRUE(seen);
  QString expected = original;
  expected[2] = u'C';
  EXPECT_EQ(f.text("txtFields_12", panel), expected);
  EXPECT_EQ(f.state.keyEntryTargetBox, 4);
  EXPECT_EQ(f.state.keyEntryAccepted, 0);
  EXPECT_TRUE(f.messages.shown.isEmpty());

  // Cancelling leaves the box as it was.
  onGrid([&](CevapGir* g) { clickIn(g, "Command2"); });
  f.click("Image28_4", panel);
  EXPECT_EQ(f.text("txtFields_12", panel), expected);
}

TEST(KeyGrid, FourOptionBoxesAndTheWriteBackRunOnce) {
  KeysFixture f;
  f.state.examType = ExamType::Fen;
  f.state.setExamNo(ExamType::Fen, "5");
  openAnswerKeyPanel(f.state, &f.client);
  auto* panel = f.find<QWidget>("Frame6");
  // In four-option mode an incoming E sits on the hidden option and comes back as E.
  f.type("txtFields_5", "ABCE", panel);
  int writes = 0;
  onGrid([&](CevapGir* g) {
    EXPECT_FALSE(g->findChild<QWidget*>("Option1_4")->isVisibleTo(g));
    EXPECT_EQ(g->findChild<QLabel*>("Label2_0")->text(), key("A      B      C      D"));
    clickIn(g, "Label1_1");  // question 2 cleared
    clickIn(g, "Command1");
  });
  runKeyGrid(f.state, 11, f.text("txtFields_5", panel), panel, [&] {
    ++writes;
    // What the main window does: the visible panel's box by the target index.
    if (f.state.keyEntryAccepted == 1 && f.state.keyEntryTargetBox == 11)
      f.find<QLineEdit>("txtFields_5", panel)->setText(f.state.keyEntryText);
  });
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(f.text("txtFields_5", panel), key("A CE") + blanks(26));
  EXPECT_EQ(f.state.keyEntryAccepted, 0);
}
