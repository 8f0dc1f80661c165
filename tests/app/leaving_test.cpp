#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include "data/table.h"
#include "masterdata/transfer.h"
#include "started_program.h"

namespace vemor::test {
namespace {

// The main window's percent display; the program is left once it has shown `at` times.
struct LeftAtDisplay : ProgressView {
  ProgressView* main;
  int at;
  QObject* context;  // the timer goes with it
  std::function<void()> leave;
  int times = 0;
  void setDigits(int tens, int units) override { main->setDigits(tens, units); }
  void setPanelColour(const QColor& colour) override { main->setPanelColour(colour); }
  void setPanelVisible(bool visible) override {
    main->setPanelVisible(visible);
    if (visible && ++times == at) QTimer::singleShot(0, context, leave);
  }
};

// "Çıkış" while the student import reads Okul.xls, or while it stores the students read, ends
// the import at once: the program's event loop ends with nothing stored and nothing said. Run
// inside the loop, as the program runs it.
TEST(Leaving, ProgramLeftDuringAWorkbookReadOrStoreEndsTheImport) {
  const struct {
    const char* what;
    int shown;  // the read's display shows first, the store's second
  } phases[] = {{"reading", 1}, {"storing", 2}};
  for (const auto& phase : phases) {
    SCOPED_TRACE(phase.what);
    StartedProgram p;
    p.state().importStudentNoWidth = 5;
    ASSERT_TRUE(QFile::copy(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound.xls", p.folder.file("Okul.xls")));
    p.ana->run("ShowStudentImport");
    transfer* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<transfer*>(t)) w = found;
    ASSERT_TRUE(w);
    w->findChild<QRadioButton*>("Option1_4")->click();
    for (int i = 0; i < 4; ++i) w->findChild<QLineEdit*>(QStringLiteral("Text4_%1").arg(i))->setText(QString::number(i + 1));
    LeftAtDisplay display;
    display.main = p.state().progress.view;
    display.at = phase.shown;
    display.context = w;
    display.leave = [&] { p.ana->run("ExitProgram"); };
    p.state().progress.view = &display;
    const qsizetype said = p.messages.shown.size();
    bool ended = false;
    QTimer::singleShot(0, [&] {
      w->import();
      ended = true;
    });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(ended);
    EXPECT_EQ(display.times, phase.shown);
    EXPECT_EQ(p.messages.shown.size(), said) << p.messages.last().toStdString();
    EXPECT_EQ(Table(*p.state().dbsDb, "Ogrenci").count(), 0);
    p.state().progress.view = display.main;
    delete w;
  }
}

}  // namespace
}  // namespace vemor::test
