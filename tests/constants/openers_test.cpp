/*
 * Checks which constants window openConstantsWindow opens for the exam type and number in the
 * state. A type with an empty number opens nothing, shows no message and leaves the main window's
 * panels enabled. For the other cases the test goes through the window's whole life: opened under
 * the owner, asked for again, closed and freed.
 */
#include <QApplication>

#include "constants/constants_rules.h"
#include "constants/constants_windows.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

TEST(OpenConstantsWindow, OpensTheWindowOfTheTickedType) {
  const struct {
    ExamType type;
    const char* number;
    const char* window;  // objectName of the window that opens, or nullptr
  } cases[] = {
      {ExamType::Tani, "12", "TaniSabit"}, {ExamType::Tani, "", nullptr},
      {ExamType::Dbs, "3", "frmSABITd"},   {ExamType::Ygs, "4", "frmSABITY"},
      {ExamType::Lys2, "5", "frmSABITLYS"},  {ExamType::Oss, "6", "frmSABITLER"},
      {ExamType::Sbs, "7", "frmSabitSBS"}, {ExamType::Fen, "8", "frmSabitSBS"},
      {ExamType::Fen, "", nullptr},
  };
  for (const auto& c : cases) {
    ConstantsEnv env;
    env.state.examType = c.type;
    env.state.setExamNo(c.type, QString::fromLatin1(c.number));
    QWidget owner;
    openConstantsWindow(env.state, &owner);
    EXPECT_EQ(env.main.status, QString());
    QWidget* w = c.window ? owner.findChild<QWidget*>(QString::fromLatin1(c.window)) : nullptr;
    const QString label = QStringLiteral("%1 '%2'").arg(examTypeMenuName(c.type), c.number);
    EXPECT_EQ(w != nullptr, c.window != nullptr) << label.toStdString();
    EXPECT_EQ(env.main.disabled, c.window ? 1 : 0) << label.toStdString();
    EXPECT_EQ(env.messages.shown, QStringList()) << label.toStdString();
    if (!w) continue;
    EXPECT_TRUE(w->isVisible());
    // The window has a parent that owns it but is still a top-level window, not drawn inside the
    // owner.
    EXPECT_TRUE(w->isWindow());
    // Asked again while open: the same window comes forward.
    openConstantsWindow(env.state, &owner);
    EXPECT_EQ(owner.findChildren<QWidget*>(QString::fromLatin1(c.window)).size(), 1);
    // Closing by the close box gives the panels back and frees the window.
    w->close();
    EXPECT_EQ(env.main.enabled, 1);
    // A deferred deletion waits for the event loop, which does not run here, so the pending event
    // is delivered by hand before the window is looked up again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.findChild<QWidget*>(QString::fromLatin1(c.window)), nullptr);
  }
}
