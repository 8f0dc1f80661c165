#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "reports/ListsPanels.h"
#include "reports/ReportPreviewForm.h"
#include "exams/ExamNumberPanel.h"
#include "exams/SecondExamPanel.h"
#include "support/program_folder.h"
#include "started_program.h"

using namespace vemor;

namespace {

using Program = test::StartedProgram;

}  // namespace

TEST(Wiring, MainCommandsReachTheirSubsystems) {
  Program p;
  // "Cevap" opens the DBS key panel on the main window.
  p.choose(ExamType::Dbs, "3");
  p.ana->run("OpenAnswerKeyPanel");
  auto* keys = p.ana->findChild<QWidget*>("Frame8");
  ASSERT_TRUE(keys);
  // Shown on the main window's own surface: it appears whenever the main window does.
  EXPECT_EQ(keys->parentWidget(), p.ana->client());
  EXPECT_TRUE(keys->isVisibleTo(p.ana.get()));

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

  // No lists for YGS and LYS: the user is told so, and the main panels are not left locked.
  for (ExamType type : {ExamType::Ygs, ExamType::Lys1, ExamType::Lys2, ExamType::Lys3, ExamType::Lys4}) {
    SCOPED_TRACE(examTypeMenuName(type).toStdString());
    p.ana->enableMainFrames();
    p.choose(type, "4");
    p.messages.clear();
    p.ana->run("OpenListsPanel");
    EXPECT_EQ(p.messages.shown, QStringList{"Bu sınav türü için liste bulunmamaktadır."});
    EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
  }
}

TEST(Wiring, FenSbsListsPanelAndTheTwoExamChoice) {
  Program p;
  for (ExamType type : {ExamType::Fen, ExamType::Sbs}) {
    p.choose(type, "2");
    p.ana->run("OpenListsPanel");
    auto* fen = p.ana->findChild<QWidget*>("Frame7");
    ASSERT_TRUE(fen);
    EXPECT_FALSE(fen->isHidden());
    EXPECT_FALSE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
    fen->findChild<QPushButton*>("Command17")->click();
    EXPECT_TRUE(fen->isHidden());
    EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
  }

  // "İki Sınav Listesi" shows the choice inside the DBS panel; "Tamam" opens the preview,
  // which finds no results here.
  p.choose(ExamType::Dbs, "3");
  p.ana->run("OpenListsPanel");
  auto* dbs = p.ana->findChild<QWidget*>("Frame9");
  ASSERT_TRUE(dbs);
  dbs->findChild<QPushButton*>("Command28_3")->click();
  auto* choice = dbs->findChild<QWidget*>("Frame13_1");
  ASSERT_TRUE(choice);
  EXPECT_FALSE(choice->isHidden());
  p.messages.clear();
  choice->findChild<QPushButton*>("Command44_1")->click();
  EXPECT_TRUE(choice->isHidden());
  EXPECT_EQ(p.messages.shown, QStringList{"Bu sınav değerlendirilmemiş. Lütfen değerlendirme işleminden sonra döküm alın"});
}

TEST(Wiring, AnalysisPanelButtonsHideItAndRunTheirCommands) {
  Program p;
  p.choose(ExamType::Tani, "5");
  auto* frame = p.ana->findChild<QWidget*>("Frame21");
  ASSERT_TRUE(frame);
  const std::pair<const char*, const char*> buttons[] = {
      {"Command71", "Genel"}, {"Command72", "Grup"}, {"Command73", "Öğrenci"},
      {"Command74_0", "Karışık Genel"}, {"Command74_1", "Karışık Grup"}, {"Command81", "Kapat"}};
  for (const auto& [name, caption] : buttons) {
    SCOPED_TRACE(name);
    p.ana->run("ShowQuestionAnalysesPanel");
    EXPECT_FALSE(frame->isHidden());
    auto* b = frame->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_TRUE(b);
    EXPECT_EQ(b->text(), QString::fromUtf8(caption));
    p.messages.clear();
    p.messages.answers = {MsgAnswer::Cancel};
    b->click();
    EXPECT_TRUE(frame->isHidden());
    // Only the general and group commands ask; with TANI the others open nothing.
    const bool asks = QByteArray(name) == "Command71" || QByteArray(name) == "Command72";
    EXPECT_EQ(p.messages.shown, asks ? QStringList{"Hesaplanacak mı?"} : QStringList{});
  }
  auto* booklet = frame->findChild<QComboBox*>("Combo6_1");
  ASSERT_TRUE(booklet);
  EXPECT_EQ(booklet->count(), 5);
  p.ana->examNumberPanel()->examNoStored();  // a confirmed number brings it back to A
  EXPECT_EQ(booklet->currentText(), "A");
}

TEST(Wiring, SixLessonTaniEvaluationRunsOnceAndKeepsItsCompletionText) {
  Program p;
  p.choose(ExamType::Tani, "12");
  AppState& s = p.ana->state();
  p.addSixLessonTaniExam();
  p.files.calls.clear();
  p.files.next = QStringList{p.folder.file("sinav.dat")};
  p.messages.clear();

  p.ana->run("RunEvaluation");
  // One click: one file dialog, one run, and its completion text stays on the status line.
  EXPECT_EQ(p.files.calls.size(), 1);
  EXPECT_TRUE(p.messages.shown.isEmpty()) << p.messages.last().toStdString();
  EXPECT_EQ(p.ana->findChild<QLabel*>("staLabel")->text(), "Değerlendirilme işlemi tamamlandı. ");
  EXPECT_EQ(Table(*s.mainDb, "vem12").count(), 1);
  EXPECT_TRUE(p.ana->findChild<QWidget*>("Frame18")->isEnabled());
}

TEST(Wiring, DbsCardAfterAConfirmedNumberPrintsInNameOrder) {
  Program p;
  AppState& s = p.ana->state();
  p.addEvaluatedDbsExam();
  p.ana->SelectExamType(ExamType::Dbs);
  p.ana->examNumberPanel()->FillExamList();
  auto* number = p.ana->findChild<QComboBox*>("Combo12_0");
  ASSERT_TRUE(number);
  number->setEditText("7");
  p.ana->examNumberPanel()->SelectExamNumber();
  ASSERT_EQ(s.examNo(ExamType::Dbs), "7");

  p.ana->run("OpenListsPanel");
  auto* panel = p.ana->findChild<DbsListsPanel*>("Frame9");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->sortBox()->currentText(), "Adı Soyadı");
  p.messages.clear();
  panel->button("Command51_0")->click();
  EXPECT_TRUE(p.messages.shown.isEmpty()) << p.messages.last().toStdString();
  ReportPreviewForm* card = nullptr;
  // The one on show: previews that found nothing in earlier tests are closed, not yet deleted.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->isVisible()) card = f;
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->pages());
  EXPECT_EQ(card->pages()->allTexts("e_adi"), QStringList({"ÖĞRENCİ 101", "ÖĞRENCİ 102"}))
      << "both students, in name order";
  delete card;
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
