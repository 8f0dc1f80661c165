/*
 * Walks through a wide range of the program's windows and commands, runs maintenance commands,
 * then takes the same walk again on the same running program. A walk mixes checks of stored data
 * and status texts with steps that only open and close a window. Message answers and file choices
 * are scripted, so they have to be queued before the command that asks for them. Between commands
 * the extra windows are closed and the main panels switched on again, which keeps one step from
 * blocking the next.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "app/Ana.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "reports/ListsPanels.h"
#include "started_program.h"
#include "support/program_state.h"

using namespace vemor;

namespace {

// Closing may only schedule a deletion, and processEvents alone need not carry that out, so the
// posted deferred deletes are sent explicitly. Without this a later window search could still meet
// the old window.
void closeOtherWindows(Ana& a) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &a && w->isVisible()) w->close();
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  a.enableMainFrames();
}

struct Program : test::StartedProgram {
  QTemporaryDir drive;
  QTimer modalCloser;
  Program() {
    // Modal windows (the TANI list, previews) are closed as soon as they show.
    QObject::connect(&modalCloser, &QTimer::timeout, [] {
      // Runs inside the modal window's own event loop; without it a command that opens one would
      // not return. One window goes per tick, the innermost first.
      if (QWidget* m = QApplication::activeModalWidget()) m->close();
    });
    modalCloser.start(20);
  }
  void useEverything() {
    // TANI: constants, keys, check, evaluation, analysis
    choose(ExamType::Tani, "12");
    messages.clear();
    ana->run("OpenConstantsForm");
    closeOtherWindows(*ana);
    ana->run("OpenAnswerKeyPanel");
    ana->enableMainFrames();
    files.next = QStringList{folder.file("sinav.dat")};
    ana->run("CheckOpticalDataFile");
    QApplication::processEvents();
    closeOtherWindows(*ana);
    files.next = QStringList{folder.file("sinav.dat")};
    messages.clear();
    messages.replies = {test::kEvaluateAgain};
    ana->run("RunEvaluation");
    EXPECT_EQ(ana->findChild<QLabel*>("staLabel")->text(), "Değerlendirilme işlemi tamamlandı. ")
        << messages.shown.join("|").toStdString();
    // This holds in the second walk too, so evaluating exam 12 again must replace its row and not
    // add another.
    EXPECT_EQ(Table(*state().mainDb, "vem12").count(), 1);
    closeOtherWindows(*ana);
    ana->run("ShowQuestionAnalysesPanel");
    messages.answers = {MsgAnswer::Yes};
    ana->findChild<QPushButton*>("Command71")->click();
    closeOtherWindows(*ana);
    ana->run("OpenListsPanel");
    closeOtherWindows(*ana);
    // DBS: constants, keys, lists
    ana->SelectExamType(ExamType::Dbs);
    ana->examNumberPanel()->FillExamList();
    ana->findChild<QComboBox*>("Combo12_0")->setEditText("7");
    ana->examNumberPanel()->SelectExamNumber();
    EXPECT_EQ(state().examNo(ExamType::Dbs), "7");
    ana->run("OpenConstantsForm");
    closeOtherWindows(*ana);
    ana->run("OpenAnswerKeyPanel");
    ana->enableMainFrames();
    ana->run("OpenListsPanel");
    auto* panel = ana->findChild<DbsListsPanel*>("Frame9");
    // Cleared here so that the expectation after the loop speaks for these four buttons alone.
    messages.clear();
    for (const char* b : {"Command22", "Command37", "Command51_0", "Command23"}) {
      panel->button(b)->click();
      closeOtherWindows(*ana);
    }
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join("|").toStdString();
    for (const char* c : {"ListAllExamsPerGroup", "ListAllExamsPerStudent", "ShowScoreGroupGraph", "ShowGraphsPanel", "MissedQuestionList",
                          "ShowDetailedReportCard", "ShowExamList"}) {
      ana->run(c);
      closeOtherWindows(*ana);
    }
    choose(ExamType::Fen, "3");
    ana->run("OpenMailWindow");
    closeOtherWindows(*ana);
    choose(ExamType::Oss, "3");
    ana->run("OpenListsPanel");
    closeOtherWindows(*ana);
    ana->run("OpenAnswerKeyPanel");
    ana->enableMainFrames();
  }
};

struct Command {
  const char* command;
  const char* done;  // its status text or end message
};

class AfterMaintenance : public ::testing::TestWithParam<Command> {};

}  // namespace

// Each maintenance command lets go of the main window's connections and takes new ones: the
// windows, panels and commands used before it work on the new ones after it.
TEST_P(AfterMaintenance, TheProgramKeepsWorking) {
  Program p;
  p.addSixLessonTaniExam();
  p.addEvaluatedDbsExam();
  p.useEverything();
  closeOtherWindows(*p.ana);
  p.files.next = {p.drive.path()};
  p.messages.clear();
  p.ana->run("CompactAndBackupDatabases");
  // The restore case needs a backup in this folder to read, so each case makes one first and stops
  // here if that fails.
  ASSERT_EQ(p.ana->findChild<QLabel*>("staLabel")->text(), "Dosya Düzenleme işlemi tamamlandı.")
      << p.messages.shown.join("|").toStdString();
  p.files.next = {p.drive.path()};
  p.messages.clear();
  p.ana->run(GetParam().command);
  // A command reports its end either in a message or only in the status line; a message, when
  // there is one, takes precedence.
  const QString said = p.messages.shown.isEmpty() ? p.ana->findChild<QLabel*>("staLabel")->text()
                                                  : p.messages.last();
  ASSERT_EQ(said, GetParam().done);
  p.messages.clear();
  p.useEverything();
}

INSTANTIATE_TEST_SUITE_P(Commands, AfterMaintenance,
                         ::testing::Values(
                             Command{"CompactAndBackupDatabases", "Dosya Düzenleme işlemi tamamlandı."},
                             Command{"RestoreDatabasesFromBackup", "Yedekten geri yükleme tamamlandı."},
                             Command{"UpgradeTables", "Tablo güncelleme işlemi tamamlandı."},
                             Command{"CreateYgsLysTables", "Tablo oluşturma işlemi tamamlandı."}));

