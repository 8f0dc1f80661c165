#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "exams/ExamNumberPanel.h"
#include "exams/SecondExamPanel.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

struct Program {
  test::ProgramFolder folder;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  std::unique_ptr<Ana> ana;
  Program() {
    ana = std::make_unique<Ana>(folder.path(), messages, files);
    if (!ana->load()) throw std::runtime_error("start-up failed");
    ana->activate();
    ana->examNumberPanel()->Cancel();
  }
  void choose(ExamType type, const QString& no) {
    ana->SelectExamType(type);
    ana->state().setExamNo(type, no);
  }
};

}  // namespace

TEST(Wiring, MainCommandsReachTheirSubsystems) {
  Program p;
  // "Cevap" opens the DBS key panel on the main window.
  p.choose(ExamType::Dbs, "3");
  p.ana->run("OpenAnswerKeyPanel");
  auto* keys = p.ana->findChild<QWidget*>("Frame8");
  ASSERT_TRUE(keys);
  EXPECT_TRUE(keys->isVisible() || !keys->isHidden());

  // "Değerlendirme" of a DBS exam without constants says so and writes nothing.
  p.messages.clear();
  p.ana->run("RunEvaluation");
  ASSERT_FALSE(p.messages.shown.isEmpty());
  EXPECT_NE(p.messages.shown.first(), kNotBuiltYet);
  EXPECT_FALSE(p.folder.open("dbs.mdb")->tableExists("oss3"));

  // "Sabitler" opens the DBS constants window.
  p.ana->run("OpenConstantsForm");
  EXPECT_TRUE(p.ana->findChild<QWidget*>("frmSABITd"));
}

// Windows below the main window open others through the state's table of commands; a
// replaced opener is the one that runs, and an unknown name runs nothing.
TEST(Wiring, SubsystemWindowsOpenOthersByName) {
  Program p;
  CommandTable& commands = p.ana->state().commands;
  EXPECT_TRUE(commands.has("OpenConstantsForm"));
  EXPECT_FALSE(commands.run("NoSuchWindow"));

  int opened = 0;
  p.ana->setOpener("PreListeD1Ikili", [&opened](Ana&) { ++opened; });
  QWidget lists;
  SecondExamPanel panel(p.ana->state(), &lists);
  p.messages.clear();
  panel.Confirm();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(p.messages.shown.isEmpty());

  p.ana->setOpener("LaterWindow", [&opened](Ana&) { opened += 10; });
  EXPECT_TRUE(commands.run("LaterWindow"));
  EXPECT_EQ(opened, 11);
}

TEST(Wiring, OtherOperationsMenuHoldsTheUnplacedWindows) {
  Program p;
  for (const char* name : {"mnuFrame21", "mnuScoreCalculator", "mnuAnswerKeyRecordForm",
                           "mnutransferS"})
    EXPECT_TRUE(p.ana->findChild<QAction*>(QString::fromLatin1(name))) << name;
  p.choose(ExamType::Fen, "2");
  p.ana->findChild<QAction*>("mnuScoreCalculator")->trigger();
  EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame10"));
}

TEST(Wiring, CheckAndListsFollowTheExamType) {
  Program p;
  p.choose(ExamType::Lys2, "4");
  p.messages.clear();
  p.ana->run("CheckOpticalDataFile");
  EXPECT_EQ(p.messages.shown, QStringList{"Bu sınav türü için kontrol penceresi yoktur."});
  EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());

  p.choose(ExamType::Dbs, "4");
  p.ana->run("OpenListsPanel");
  auto* panel = p.ana->findChild<QWidget*>("Frame9");
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->isHidden());
  EXPECT_FALSE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());

  // Nothing to show for YGS: the main panels are not left locked.
  p.ana->enableMainFrames();
  p.choose(ExamType::Ygs, "4");
  p.ana->run("OpenListsPanel");
  EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
}

// The master-data windows: the parents' editor for the e-mail window by name, the YGS topic
// entry in "Diğer İşlemler" with the exam-number test.
TEST(Wiring, MasterDataOpeners) {
  Program p;
  CommandTable& commands = p.ana->state().commands;
  for (const char* name : {"frmGruplar", "frmKonular", "frmKonularDBS", "frmVeli", "frmDatabase",
                           "KonuGiris", "KonuDBS", "KonuGirisY", "ShowStudentImport"})
    EXPECT_TRUE(commands.has(QString::fromLatin1(name))) << name;
  QAction* ygs = p.ana->findChild<QAction*>("mnuKonuGirisY");
  ASSERT_TRUE(ygs);
  EXPECT_EQ(ygs->text(), "Konu Madde Girişi");
  p.messages.clear();
  ygs->trigger();
  EXPECT_EQ(p.messages.shown, QStringList{"Sınav no girilmedi"});
  EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
}
