/*
 * Drives the mail window through its widgets, found by object name, without sending a mail. Tests
 * first add result rows, since the window opens only when the exam has some, then open it with
 * openMailWindow and click its buttons. They check what the window reads from ePosta.ini and the
 * exam register, how entries move between its lists, and which messages it shows. The window is a
 * single top-level widget that outlives the call opening it, so it has to be deleted before
 * another can read its settings afresh.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "base/codepages.h"
#include "mail/ePosta.h"
#include "mail_fixture.h"

using namespace vemor;

namespace {

class MailWindow : public test::MailFixture {
 protected:
  // A window left open would be handed to the next test, because openMailWindow does not create a
  // second one.
  void TearDown() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ePosta*>(w)) delete w;
  }
  // openMailWindow is not asked for a result; the window is looked up among the top-level widgets
  // instead. Null means that opening was refused.
  ePosta* open() {
    openMailWindow(state);
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<ePosta*>(w)) return e;
    return nullptr;
  }
  template <typename T>
  static T* child(QWidget* w, const char* name) {
    // Searches all levels below w and gives null when no child has both this name and type, so a
    // renamed widget crashes click() rather than failing a check.
    return w->findChild<T*>(QString::fromLatin1(name));
  }
  // Works like a user's click: Qt ignores click() on a disabled button.
  static void click(QWidget* w, const char* name) { child<QPushButton>(w, name)->click(); }
  static QStringList texts(QListWidget* l) {
    QStringList out;
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
  }
  static void select(QListWidget* l, int row) { l->setCurrentRow(row); }
};

TEST_F(MailWindow, OpensOnlyForAnEvaluatedSbsOrFenExam) {
  state.examType = ExamType::Tani;
  // A wrong exam type is turned away without a message, while missing results bring one up.
  EXPECT_EQ(open(), nullptr);
  EXPECT_TRUE(messages.shown.isEmpty());
  state.examType = ExamType::Fen;
  EXPECT_EQ(open(), nullptr);  // the results table has no rows
  EXPECT_EQ(messages.shown, QStringList{"Önemli bir dosya silinmiş"});
  state.setExamNo(ExamType::Fen, "13");  // no results table at all
  EXPECT_EQ(open(), nullptr);
  EXPECT_EQ(messages.shown.size(), 2);
  state.setExamNo(ExamType::Fen, "12");
  addResult("fen12", fullRow("fen12", "00001", "BİR"));
  ePosta* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), QStringLiteral("e-Posta gönderimi"));
  EXPECT_EQ(open(), w);  // one at a time
  // open() returns the first window it finds, so getting the same pointer would not reveal a
  // second one. Counting does.
  int windows = 0;
  for (QWidget* t : QApplication::topLevelWidgets()) windows += qobject_cast<ePosta*>(t) != nullptr;
  EXPECT_EQ(windows, 1);
}

TEST_F(MailWindow, SettingsAndExamListAtFirstActivation) {
  addResult("fen12", fullRow("fen12", "00001", "BİR"));
  addResult("fen12", fullRow("fen12", "00002", "İKİ"));
  // Exam 101 gets 29.02.2020 and exam 160 gets 01.01.2020, so numbers and dates run in opposite
  // directions and the order of the list shows that it is sorted by date.
  for (int i = 1; i <= 60; ++i) addRegisterRow(QString::number(100 + i), "", QDate(2020, 1, 1).addDays(60 - i), {});
  addRegisterRow("7", "", QDate(), {});
  // The file has three lines only. The fields of the absent lines must stay empty and the box
  // unticked.
  folder.write("ePosta.ini", encodeWindows1254(QStringLiteral("kullanıcı\r\nsmtp.okul.tr\r\n587\r\n")));
  ePosta* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(child<QLabel>(w, "Label3")->text(), QStringLiteral("Gönderilecek e-Posta sayısı = 2"));
  EXPECT_EQ(child<QLineEdit>(w, "Text1_0")->text(), QStringLiteral("kullanıcı"));
  EXPECT_EQ(child<QLineEdit>(w, "Text1_3")->text(), "587");
  EXPECT_EQ(child<QLineEdit>(w, "Text1_4")->text(), "");
  EXPECT_FALSE(child<QCheckBox>(w, "Check1")->isChecked());
  // The password box starts empty, as the settings file holds no password.
  EXPECT_EQ(child<QLineEdit>(w, "Text1_1")->text(), "");
  auto* password = child<QLineEdit>(w, "Text1_1");
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), u'*');
  const QStringList exams = texts(child<QListWidget>(w, "List2"));
  // Of the 61 exams registered here the list takes no more than 50.
  ASSERT_EQ(exams.size(), 50);
  EXPECT_EQ(exams[0], QStringLiteral("   7          "));  // no date sorts first: eight spaces
  // An entry is the number padded to four places, two blanks and the date.
  EXPECT_EQ(exams[1], QStringLiteral(" 160  01.01.2020"));
  // The current exam is not offered for comparison with itself. The two leading blanks of the
  // pattern keep an entry such as " 112  " from matching.
  EXPECT_FALSE(exams.join(u'|').contains(QStringLiteral("  12  ")));
  // The item carries the bare number beside its padded text, so it need not be cut out of the
  // caption.
  EXPECT_EQ(child<QListWidget>(w, "List2")->item(1)->data(Qt::UserRole).toString(), "160");
  // Without this the next open() would return the same window, still showing the old settings.
  delete w;

  // The sixth line, 1 between blanks, is what ticks the box.
  folder.write("ePosta.ini", encodeWindows1254(QStringLiteral("a\r\nb\r\n25\r\nc@d.e\r\nKonu\r\n 1 \r\n")));
  w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(child<QCheckBox>(w, "Check1")->isChecked());
  EXPECT_EQ(child<QLineEdit>(w, "Text1_5")->text(), "Konu");
}

TEST_F(MailWindow, Pickers) {
  addResult("fen12", fullRow("fen12", "00002", "İKİ"));
  // Added after 00002 so that List5 has to sort by number.
  addResult("fen12", fullRow("fen12", "00001", "BİR"));
  for (int i = 1; i <= 4; ++i) addRegisterRow(QString::number(i), "", QDate(2026, i, 1), {});
  ePosta* w = open();
  ASSERT_NE(w, nullptr);
  auto* list2 = child<QListWidget>(w, "List2");
  auto* list3 = child<QListWidget>(w, "List3");
  // Row 0 is picked each time because a moved entry leaves List2 and the next one takes its place.
  for (int i = 0; i < 3; ++i) {
    select(list2, 0);
    click(w, "Command8");
  }
  EXPECT_EQ(texts(list3), QStringList({"   1  01.01.2026", "   2  01.02.2026", "   3  01.03.2026"}));
  // Three comparison exams are the limit; the button is enabled again as soon as one is taken
  // back.
  EXPECT_FALSE(child<QPushButton>(w, "Command8")->isEnabled());
  select(list3, 0);
  click(w, "Command6");
  EXPECT_TRUE(child<QPushButton>(w, "Command8")->isEnabled());
  // An entry taken back goes to the end of List2, not to its place by date.
  EXPECT_EQ(texts(list2), QStringList({"   4  01.04.2026", "   1  01.01.2026"}));

  click(w, "Command4");
  auto* list5 = child<QListWidget>(w, "List5");
  auto* list6 = child<QListWidget>(w, "List6");
  EXPECT_TRUE(child<QWidget>(w, "Frame1")->isVisible());
  EXPECT_EQ(texts(list5), QStringList({"00001 BİR", "00002 İKİ"}));
  select(list5, 1);
  click(w, "Command9");
  // Command7 accepts the choice: the frame closes, List6 keeps its entry and the label counts the
  // chosen students instead of all results.
  click(w, "Command7");
  EXPECT_FALSE(child<QWidget>(w, "Frame1")->isVisible());
  EXPECT_EQ(texts(list6), QStringList{"00002 İKİ"});
  EXPECT_EQ(child<QLabel>(w, "Label3")->text(), QStringLiteral("Gönderilecek e-Posta sayısı = 1"));
  click(w, "Command4");  // reopening drops the choice
  EXPECT_TRUE(texts(list6).isEmpty());
  select(list5, 0);
  click(w, "Command9");
  // Command5 cancels: the new pick is dropped from List6 and the label still reads 1, as after the
  // accepted choice.
  click(w, "Command5");
  EXPECT_TRUE(texts(list6).isEmpty());
  EXPECT_EQ(child<QLabel>(w, "Label3")->text(), QStringLiteral("Gönderilecek e-Posta sayısı = 1"));
}

TEST_F(MailWindow, ParentsEditorUnsentLogAndPasswordCheck) {
  addResult("fen12", fullRow("fen12", "00001", "BİR"));
  folder.write("gonderilmeyen.txt", encodeWindows1254(QStringLiteral("00001 BİR\r\n")));
  ePosta* w = open();
  ASSERT_NE(w, nullptr);
  click(w, "Command3");
  EXPECT_EQ(messages.last(), kNotBuiltYet);
  int opened = 0;
  // Registered while the window is already open, so the second click succeeds only if the command
  // is looked up at click time.
  state.commands.set(QStringLiteral("frmVeli"), [&opened] { ++opened; });
  click(w, "Command3");
  EXPECT_EQ(opened, 1);

  click(w, "Command11");
  EXPECT_TRUE(child<QWidget>(w, "Frame2")->isVisible());
  // The CR LF of the file shows up as a single line feed in the editor's text.
  EXPECT_EQ(child<QPlainTextEdit>(w, "Text3")->toPlainText(), QStringLiteral("00001 BİR\n"));
  click(w, "Command12");
  EXPECT_FALSE(child<QWidget>(w, "Frame2")->isVisible());

  test::MemoryPasswordStore none(false);
  // Swaps in a store that cannot keep passwords; the note on the window must change at once to
  // match.
  w->setSeams(&none, QString(), {465});
  EXPECT_TRUE(child<QLabel>(w, "PasswordNote")->text().startsWith(QStringLiteral("Not: Şifre her hangi")));
  // With no store, an empty password box is refused before the settings file is written.
  click(w, "Command2");
  EXPECT_EQ(messages.last(), QStringLiteral("Şifrenizi girmediniz"));
  EXPECT_FALSE(folder.exists("ePosta.ini"));
  test::MemoryPasswordStore some(true);
  w->setSeams(&some, QString(), {465});
  EXPECT_TRUE(child<QLabel>(w, "PasswordNote")->text().startsWith(QStringLiteral("Not: Şifre yalnızca")));
}

}  // namespace
