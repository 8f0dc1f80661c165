/*
 * Drives the guidance menu window and the questionnaire window with scripted input:
 * messages.inputs answers the number prompts and files.next answers the file dialog. The menu
 * window writes the test's title, index and exam number into the shared state, and the
 * questionnaire window works from these values. The questionnaire tests therefore set them
 * directly before constructing the window. Results are checked through the state, the recorded
 * messages, the widgets and the tables in rehber.mdb.
 */
#include "guidance_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "ui/twips.h"
#include "base/exam_type.h"
#include "data/exam_tables.h"
#include "guidance/GuidanceCheckWindow.h"
#include "guidance/RehAna.h"
#include "guidance/frmABKO.h"

using namespace vemor;
using namespace vemor::test;

namespace {

using WindowFixture = GuidanceFixture;

// A missing label gives a null image, and two null images compare equal, so both names in a
// comparison must exist in the window.
QImage imageOf(QWidget* w, const QString& name) {
  auto* l = w->findChild<QLabel*>(name);
  return l ? l->pixmap().toImage() : QImage();
}

}  // namespace

TEST(RehAnaWindow, PromptKeepsNumbersPerTestAndRefusesBadOnes) {
  WindowFixture f;
  RehAna w(f.state, nullptr);
  int opened = 0;
  // Replaces the opening of the real questionnaire window with a counter, so each accepted number
  // shows up as one more in opened.
  w.openQuestionnaire = [&] { ++opened; };
  EXPECT_EQ(w.windowTitle(), "Rehberlik Sistemi");
  ASSERT_TRUE(w.findChild<QToolBar*>("Toolbar1"));
  QStringList keys;
  for (QAction* a : w.findChild<QToolBar*>("Toolbar1")->actions()) keys << a->objectName();
  EXPECT_EQ(keys, QStringList({"abko", "pte", "sko", "kde", "cddo", "cikis"}));
  EXPECT_EQ(f.state.dataFileExtension, "dat");

  // Inputs are used up in order: "12" goes to abko (index 0) and " 7 " to sko (index 2), where it
  // is stored trimmed as "7".
  f.messages.inputs = {"12", " 7 "};
  w.OpenGuidanceTest("abko");
  w.OpenGuidanceTest("sko");
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(f.messages.prompts, QStringList({"Sınav No giriniz", "Sınav No giriniz"}));
  EXPECT_EQ(f.state.guidanceExamNo.value(0), "12");
  EXPECT_EQ(f.state.guidanceExamNo.value(2), "7");
  EXPECT_EQ(f.state.guidanceTestTitle, "Sınav Kaygısı Ölçeği (SKÖ)");
  EXPECT_EQ(f.state.guidanceTestIndex, 2);

  // A refused number opens nothing and keeps the old one; an empty answer says nothing.
  for (const QString& bad : {QString("12345"), QString("T5"), QString("1 2")}) {
    // Refused here are five digits, a letter before the digit, and a blank between digits; blanks
    // around a number were accepted above.
    f.messages.inputs = {bad};
    w.OpenGuidanceTest("abko");
    EXPECT_EQ(f.messages.last(), kExamNoMessage);
  }
  EXPECT_EQ(f.state.guidanceExamNo.value(0), "12");
  f.messages.clear();
  // One input serves two calls: the first gets only blanks, and the second finds the list empty,
  // which counts as cancelling.
  f.messages.inputs = {"  "};
  w.OpenGuidanceTest("kde");
  w.OpenGuidanceTest("kde");  // cancelled
  EXPECT_TRUE(f.messages.shown.isEmpty());
  // contains() is used because operator[] would insert the very key whose absence is checked.
  // Title and index still change to KDE, so they are set even when no number is accepted.
  EXPECT_FALSE(f.state.guidanceExamNo.contains(3));
  EXPECT_EQ(f.state.guidanceTestIndex, 3);
  EXPECT_EQ(f.state.guidanceTestTitle, "Kendini Değerlendirme Envanteri (KDE)");
  EXPECT_EQ(opened, 2);

  // "pte" changes neither the title nor the index.
  w.OpenGuidanceTest("pte");
  EXPECT_EQ(f.messages.last(), "Bu bölüm henüz hazırlanmamıştır.");
  EXPECT_EQ(f.state.guidanceTestIndex, 3);

  // The panel: ÖDR and PTE open the questionnaire window with their captions.
  f.messages.inputs = {"x", "1"};
  // The first call must use up "x" for "1" to be left for index 4. As opened rises from 2 to 4,
  // index 5 opens its window even with that input.
  w.OpenPanelTest(5);
  EXPECT_EQ(f.state.guidanceTestTitle, "Öğretmen Değerlendirme Raporu (ÖDR)");
  EXPECT_EQ(f.state.guidanceTestIndex, 5);
  w.OpenPanelTest(4);
  EXPECT_EQ(f.state.guidanceTestTitle, "Çalışma Davranışını Değerlendirme Ölçeği (ÇDDÖ)");
  EXPECT_EQ(f.state.guidanceExamNo.value(4), "1");
  EXPECT_EQ(opened, 4);
}

// Sizes pass through three states: 5535 x 5415 twips when shown, 615 x 615 when collapsed, and
// 5175 x 4935 after growing. The grown size is not the initial one, so collapsing and growing does
// not restore the first layout.
TEST(RehAnaWindow, PanelCollapsesAndGrows) {
  WindowFixture f;
  RehAna w(f.state, nullptr);
  w.show();
  auto* panel = w.findChild<QFrame*>("Frame1");
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->size(), QSize(twips(5535), twips(5415)));
  // Sends the event straight to the widget, so the test does not depend on where the real mouse
  // pointer is.
  const auto move = [](QWidget* target, QPoint at) {
    QMouseEvent e(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(target, &e);
  };
  // A point near the window's right edge lies outside the panel, which makes the panel collapse;
  // the next move lands on the panel itself and makes it grow.
  move(&w, QPoint(w.width() - 20, w.height() / 2));
  EXPECT_EQ(panel->size(), QSize(twips(615), twips(615)));
  EXPECT_TRUE(w.testPanelCollapsed());
  move(panel, QPoint(5, 5));
  EXPECT_EQ(panel->size(), QSize(twips(5175), twips(4935)));
  EXPECT_FALSE(w.testPanelCollapsed());
  w.GrowTestPanel();  // only while it waits to grow
  EXPECT_EQ(panel->size(), QSize(twips(5175), twips(4935)));
  w.CollapseTestPanel();
  EXPECT_TRUE(w.testPanelCollapsed());
}

TEST(QuestionnaireWindow, CaptionColoursAndPercentDisplay) {
  WindowFixture f;
  f.state.guidanceTestTitle = "Akademik Benlik Kavramı Ölçeği (ABKÖ)";
  // Title and index deliberately name different tests: the caption must follow guidanceTestTitle,
  // while the colour is looked up by index 3.
  f.state.guidanceTestIndex = 3;
  frmABKO w(f.state, nullptr);
  ASSERT_TRUE(w.loaded());
  EXPECT_EQ(w.windowTitle(), "Akademik Benlik Kavramı Ölçeği (ABKÖ)");
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(w.palette().color(QPalette::Window), windowsColour(0xFF80FF));

  // The display reads 28 for 29 of 100, keeps its value at 100 %, shows 00 for a total of 0.
  Progress p;
  // The window itself is the progress view. Image13_11 shows the tens and Image13_10 the units,
  // each compared with the picture of the expected digit, so 28 means equal to Image13_2 and
  // Image13_8.
  p.view = &w;
  p.total = 100;
  p.reset(ExamType::None);
  EXPECT_TRUE(w.findChild<QFrame*>("Frame5")->isVisible());
  p.done = 29;
  p.step();
  EXPECT_EQ(imageOf(&w, "Image13_11"), imageOf(&w, "Image13_2"));
  EXPECT_EQ(imageOf(&w, "Image13_10"), imageOf(&w, "Image13_8"));
  p.done = 100;
  p.step();
  EXPECT_EQ(imageOf(&w, "Image13_10"), imageOf(&w, "Image13_8"));
  p.total = 0;
  p.step();
  EXPECT_EQ(imageOf(&w, "Image13_11"), imageOf(&w, "Image13_0"));
  EXPECT_EQ(imageOf(&w, "Image13_10"), imageOf(&w, "Image13_0"));

  EXPECT_FALSE(frmABKO::testColour(5).isValid());  // ÖDR keeps the design colour
  // PTE: no evaluation and no report.
  f.state.guidanceTestIndex = 1;
  f.files.next = {f.file(crlf({abkoLine("A", QByteArray(230, 'A'))}))};
  w.runEvaluation();
  w.showReport();
  EXPECT_TRUE(f.messages.shown.isEmpty());
  // The file name is still queued, which proves that the file dialog was never asked.
  EXPECT_EQ(f.files.next.size(), 1);
}

TEST(QuestionnaireWindow, EvaluatesThroughItsOwnDialogAndStatusLine) {
  WindowFixture f;
  f.state.guidanceTestIndex = 2;
  f.state.guidanceExamNo[2] = "4";
  frmABKO w(f.state, nullptr);
  ASSERT_TRUE(w.loaded());
  f.files.next = {f.file(crlf({skoLine("AYDIN", QByteArray(50, 'D'))}))};
  // The click returns only when the evaluation has ended, so status line, table and cursor can be
  // checked at once. Exam number "4" makes the result table sko4.
  w.findChild<QPushButton*>("Command3")->click();
  EXPECT_EQ(w.statusLine()->text(), "Değerlendirildi.");
  EXPECT_EQ(f.rows("sko4").size(), 1);
  ASSERT_EQ(f.files.calls.size(), 1);
  EXPECT_EQ(f.files.calls[0].title, "Dosya Aç");
  EXPECT_EQ(f.files.calls[0].filters.value(0), "Veri Dosyaları (*.dat)");
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QuestionnaireWindow, MissingDatabaseClosesWithAMessage) {
  WindowFixture f;
  // The database is closed before its file is removed. Afterwards rehber is null and host.db
  // dangles, so run() and rows() must not be used in this test.
  f.rehber.reset();
  f.folder.remove("rehber.mdb");
  frmABKO w(f.state, nullptr);
  EXPECT_FALSE(w.loaded());
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().startsWith("rehber.mdb")) << f.messages.last().toStdString();
  // Comes after the message count is checked, since a second failed opening may add its own
  // message.
  runQuestionnaireWindow(f.state, nullptr);  // returns at once
}

// While an ABKÖ run lets the event loop run, the commands and the close box wait.
TEST(QuestionnaireWindow, CommandsAndCloseWaitWhileARunYields) {
  WindowFixture f;
  f.state.guidanceTestIndex = 0;
  f.state.guidanceExamNo[0] = "1";
  frmABKO w(f.state, nullptr);
  ASSERT_TRUE(w.loaded());
  w.show();
  f.files.next = {f.file(crlf({abkoLine("A", "A"), abkoLine("B", "B"), abkoLine("C", "C")}))};
  bool tried = false;
  // A zero timer fires once events are processed, which first happens inside runEvaluation(). The
  // lambda uses locals by reference; they outlive it because the run is synchronous.
  QTimer::singleShot(0, [&] {
    tried = true;
    EXPECT_TRUE(w.running());
    w.close();
    w.findChild<QPushButton*>("Command5")->click();
    w.runEvaluation();
    w.runCheckWindow();
  });
  w.runEvaluation();
  // Without this check the test would pass even if the run never yielded and the lambda never ran.
  EXPECT_TRUE(tried);
  EXPECT_FALSE(w.running());
  // The close request made during the run has not taken effect. The single dialog call below shows
  // that the nested runEvaluation() returned without asking for a file, and the three rows show
  // that the outer run still finished.
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(f.files.calls.size(), 1);
  EXPECT_EQ(f.rows("abko1").size(), 3);
  EXPECT_EQ(w.statusLine()->text(), "Değerlendirme işlemi tamamlandı. ");
}
