// Opening the key editors, the key boxes' typing rules, closing, and the record form.
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QRegularExpression>

#include "keys/AnswerKeyPanels.h"
#include "keys/TaniCevap.h"
#include "keys/sallamasyon.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QString key(const char* s) { return QString::fromUtf8(s); }

// The window is a top-level widget, not a child of the client, so it cannot be reached through the
// fixture's find without passing it as the parent.
TaniCevap* openTani(KeysFixture& f) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<TaniCevap*>(w); t && t->isVisible()) return t;
  return nullptr;
}

}  // namespace

// The case with an empty exam number is the refusal: no panel appears and the main frames are
// never disabled, yet the status line is still cleared.
TEST(OpenAnswerKeyPanel, WhatOpensForEachExamType) {
  struct Case {
    const char* what;
    ExamType type;
    const char* no;
    const char* panel;  // nullptr: nothing opens
  };
  const Case cases[] = {
      {"ÖSS", ExamType::Oss, "12", "Frame1_0"},
      {"FEN", ExamType::Fen, "12", "Frame6"},
      {"SBS shares the FEN panel", ExamType::Sbs, "12", "Frame6"},
      {"DBS", ExamType::Dbs, "12", "Frame8"},
      {"no exam number", ExamType::Oss, "", nullptr},
      {"YGS", ExamType::Ygs, "12", "FrameYgs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeysFixture f;
    f.state.examType = c.type;
    f.state.setExamNo(c.type, QString::fromLatin1(c.no));
    openAnswerKeyPanel(f.state, &f.client);
    EXPECT_EQ(f.window.status, "");
    QWidget* shown = nullptr;
    // Only direct children count, because frames nested inside a panel are visible too and would
    // be mistaken for it.
    for (QWidget* w : f.client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible()) shown = w;
    if (!c.panel) {
      EXPECT_EQ(shown, nullptr);
      EXPECT_EQ(f.window.disabled, 0);
      continue;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), c.panel);
    EXPECT_EQ(shown->pos(), QPoint(0, 140));
    EXPECT_EQ(f.window.disabled, 1);
  }
}

TEST(OpenAnswerKeyPanel, TheTaniWindowAddsTheRowAndShowsTheLessonNames) {
  KeysFixture f;
  f.state.examType = ExamType::Tani;
  f.state.setExamNo(ExamType::Tani, "8");
  f.state.values["TaniLessonName1"] = "Türkçe";
  f.state.values["TaniLessonName3"] = "Din Kültürü";
  openAnswerKeyPanel(f.state, &f.client);
  TaniCevap* w = openTani(f);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), key("Vemor Sınav Cevaplar"));
  // Label numbers do not follow lesson numbers: lesson 1 appears in lblLabels_11 and lesson 3 in
  // lblLabels_10. With just these two names set, lblLabels_9 stays empty.
  EXPECT_EQ(f.find<QLabel>("lblLabels_11", w)->text(), key("Türkçe"));
  EXPECT_EQ(f.find<QLabel>("lblLabels_10", w)->text(), key("Din Kültürü"));
  EXPECT_EQ(f.find<QLabel>("lblLabels_9", w)->text(), "");
  // No row was seeded, so the one found here was added by the opening.
  EXPECT_EQ(f.rowsOf(*f.main, "cevap7", "S_NO", "8").size(), 1);
  w->close();
  EXPECT_EQ(f.window.disabled, 1);
  EXPECT_EQ(f.window.enabled, 1);
}

TEST(KeyBoxes, TakeOnlyKeyCodesUpperCasedAndRefuseLongKeys) {
  KeysFixture f;
  f.state.examType = ExamType::Dbs;
  f.state.setExamNo(ExamType::Dbs, "1");
  openAnswerKeyPanel(f.state, &f.client);
  QWidget* p = f.find<QWidget>("Frame8");
  struct Case {
    const char* typed;
    const char* shown;
  };
  // Refused characters are dropped one at a time while the rest of the typing goes on: "a1?b"
  // leaves "AB", and "p q" leaves just the space. A small i must become I, not the dotted Turkish
  // capital.
  const Case cases[] = {
      {"abc", "ABC"}, {"fox", "FOX"},   {"i", "I"},  {"a1?b", "AB"},
      {"p q", " "},   {"x  x", "X  X"}, {"çöü", ""},
  };
  for (const Case& c : cases) {
    f.type("txtFields_10", key(c.typed), p);
    EXPECT_EQ(f.text("txtFields_10", p), key(c.shown)) << c.typed;
  }
  EXPECT_TRUE(f.messages.shown.isEmpty());

  // A paste longer than the box is refused whole, with a message; so is typing past the end.
  const QString sixty = QString(60, u'A');
  // Sixty characters fit, so the 61st key press is the one refused, and it brings the first
  // message.
  f.type("txtFields_10", sixty + u'A', p);
  QApplication::processEvents();
  EXPECT_EQ(f.text("txtFields_10", p), sixty);
  ASSERT_EQ(f.messages.shown.size(), 1);
  f.type("txtFields_11", "B", p);
  QApplication::clipboard()->setText(QString(61, u'C'));
  auto* lower = f.find<QLineEdit>("txtFields_11", p);
  // Even with the old text selected for replacement, 61 characters exceed the limit of 60. The
  // refusal must also leave the selected "B" in place, and it raises the message count to two.
  lower->selectAll();
  lower->paste();
  QApplication::processEvents();
  EXPECT_EQ(lower->text(), "B");
  EXPECT_EQ(f.messages.shown.size(), 2);
  EXPECT_TRUE(f.messages.last().contains("60"));
}

// The box must accept a stored character it would refuse from the keyboard; otherwise the whole
// text would count as invalid and block every edit.
TEST(KeyBoxes, AStoredKeyWithOtherCharactersCanStillBeCorrected) {
  KeysFixture f;
  f.addKeyRow(*f.main, "Cevap1", "S_No", "1", {{"TurCevA", "A*C"}});
  f.state.examType = ExamType::Fen;
  f.state.setExamNo(ExamType::Fen, "1");
  openAnswerKeyPanel(f.state, &f.client);
  auto* box = f.find<QLineEdit>("txtFields_4");
  ASSERT_EQ(box->text(), "A*C");
  box->setFocus();
  box->setCursorPosition(3);
  QTest::keyClicks(box, "d?");
  EXPECT_EQ(box->text(), "A*CD");
  // Position 2 is just after the star: Backspace turns "A*CD" into "ACD" with the cursor after A,
  // and the typed b then gives "ABCD".
  box->setCursorPosition(2);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClicks(box, "b");
  EXPECT_EQ(box->text(), "ABCD");
}

TEST(KeyPanels, ClosingStoresNothingAndGivesTheMainPanelsBack) {
  const std::pair<ExamType, const char*> panels[] = {
      {ExamType::Oss, "Command2"}, {ExamType::Fen, "Command11"}, {ExamType::Dbs, "Command19"},
      {ExamType::Ygs, "CommandYgs_1"}};
  for (const auto& [type, close] : panels) {
    KeysFixture f;
    f.state.examType = type;
    f.state.setExamNo(type, "1");
    openAnswerKeyPanel(f.state, &f.client);
    QWidget* p = nullptr;
    for (QWidget* w : f.client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisible()) p = w;
    ASSERT_NE(p, nullptr);
    // This pointer is read again after the panel has been closed and reopened, so closing may hide
    // the panel but must not destroy its boxes.
    auto* box = p->findChildren<QLineEdit*>(QRegularExpression("^txtFields_")).first();
    QTest::keyClicks(box, "ABC");
    f.click(QString::fromLatin1(close), p);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(f.window.enabled, 1);
    // Reopening loads the boxes from the table. The typed "ABC" was never saved, so the box has to
    // come back empty.
    openAnswerKeyPanel(f.state, &f.client);
    EXPECT_EQ(box->text(), "");
  }
}

TEST(RecordForm, EditsStoreIntoCevapAndTheCurrentExamsCopy) {
  KeysFixture f;
  f.addKeyRow(*f.main, "Cevap", "S_No", "1", {{"Tur1A", "AAA"}});
  f.addKeyRow(*f.main, "Cevap", "S_No", "#2", {{"Tur1A", "BBB"}});
  f.addKeyRow(*f.main, "Cevap", "S_No", "3", {{"Tur1A", "CCC"}});
  // Exam 3 is made the current one, which is why the edit of its row is expected in GeciciCevap as
  // well as in Cevap. The "#2" row is browsed like the others.
  f.state.setExamNo(ExamType::Oss, "3");
  sallamasyon form(f.state);
  form.show();
  auto* caption = form.findChild<QLabel*>("datPrimaryRS_Caption");
  EXPECT_EQ(f.text("txtFields_0", &form), "AAA");
  EXPECT_EQ(caption->text(), "Record: 1");

  f.click("datPrimaryRS_Last", &form);
  EXPECT_EQ(caption->text(), "Record: 3");
  f.type("txtFields_1", "de", &form);
  f.click("cmdUpdate", &form);
  EXPECT_EQ(f.stored(*f.main, "Cevap", "S_No", "3", "Sos1A"), "DE");
  EXPECT_EQ(f.copyRow(*f.main).text("SOS1A"), "DE");

  // Moving off an edited row stores it, like the data control.
  f.type("txtFields_2", "e", &form);
  // No update click comes before this move, so the "E" found in Mat1A was stored by the navigation
  // itself.
  f.click("datPrimaryRS_Previous", &form);
  EXPECT_EQ(f.stored(*f.main, "Cevap", "S_No", "3", "Mat1A"), "E");
  EXPECT_EQ(f.text("txtFields_0", &form), "BBB");

  // Deleting the last row makes the row before it current.
  f.click("datPrimaryRS_Last", &form);
  // Removing row 3 of 3 leaves no following row, so the form falls back to row 2, which holds
  // "BBB".
  f.click("cmdDelete", &form);
  EXPECT_EQ(caption->text(), "Record: 2");
  EXPECT_EQ(f.text("txtFields_0", &form), "BBB");
  EXPECT_EQ(Table(*f.main, "Cevap").count(), 2);

  // A store that fails is reported with the data error text.
  ASSERT_TRUE(
      f.main->exec("CREATE TRIGGER refuse BEFORE UPDATE ON Cevap BEGIN "
                   "SELECT RAISE(ABORT, 'database is locked'); END"));
  f.type("txtFields_3", "a", &form);
  f.click("cmdUpdate", &form);
  // Exactly one message in the whole test also proves that the earlier edits, moves and the
  // deletion ran without showing any.
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().startsWith("Data error event hit err:"));
}
