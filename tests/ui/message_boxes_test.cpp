// The message box on the screen answers Enter as the scripted messages of the other tests do,
// so a test that leaves a question to its default tells what a stray Enter does.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "support/enter_on_box.h"
#include "base/messages.h"
#include "ui/QtMessages.h"

using namespace vemor;

TEST(MessageBoxes, EnterGivesTheDefaultButtonWhichHasTheFocus) {
  struct Case {
    MsgButtons buttons;
    const char* caption;  // the default button, Enter's
  };
  const Case cases[] = {
      {MsgButtons::Ok, "Tamam"},
      {MsgButtons::OkCancel, "Tamam"},
      {MsgButtons::YesNo, "Evet"},
      {MsgButtons::YesNoCancel, "Evet"},
      {MsgButtons::RetryCancel, "Yeniden Dene"},
      {MsgButtons::YesNoDefaultNo, "Hayır"},
      {MsgButtons::YesNoCancelDefaultNo, "Hayır"},
      {MsgButtons::OkCancelDefaultCancel, "İptal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    QtMessages screen;
    QString defaultCaption, focusCaption;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      const auto met = vemor::test::pressEnterOn(box);
      defaultCaption = met.defaultCaption;
      focusCaption = met.focusCaption;
    });
    const MsgAnswer answer = screen.show(QStringLiteral("Soru"), c.buttons, MsgIcon::Question, {});
    EXPECT_EQ(defaultCaption, QString::fromUtf8(c.caption));
    EXPECT_EQ(focusCaption, QString::fromUtf8(c.caption));
    EXPECT_EQ(answer, defaultAnswer(c.buttons));
    ScriptedMessages scripted;
    EXPECT_EQ(scripted.show(QStringLiteral("Soru"), c.buttons, MsgIcon::Question, {}), answer);
  }
}
