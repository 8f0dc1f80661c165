/*
 * Drives the lesson choice panel of the evaluation through its widgets and checks when it shows,
 * which choices it accepts and how it is left. Each test builds a Panel, which ties a fixture's
 * state and the hooks to a client widget and runs the evaluation once before the test body starts.
 * Picks, clicks and keys then go to child widgets found by object name, and the outcome is read
 * from the fixture's messages, main window and view.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "evaluation/Frame26.h"
#include "tani_test_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

struct Panel {
  explicit Panel(int lessonCount) : f(lessonCount) {
    client.setObjectName("AnaClient");
    f.state.progress.view = &f.view;
    setTaniEvaluationHooks(hooks, &client);
    run();
    // Null when client has no Frame26 of that object name, so the first test asserts it before
    // use.
    frame = client.findChild<Frame26*>("Frame26");
  }
  // "Değerlendirme" as the main window wires it.
  void run() { RunEvaluation(f.state, hooks); }
  QComboBox* box(int i) { return frame->findChild<QComboBox*>(QStringLiteral("Combo13_%1").arg(i)); }
  void pick(int i, const QString& lesson) { box(i)->setCurrentIndex(box(i)->findText(lesson)); }
  void click(int i) {
    QTest::mouseClick(frame->findChild<QPushButton*>(QStringLiteral("Command75_%1").arg(i)),
                      Qt::LeftButton);
  }

  // Members are destroyed in reverse order: client takes the frame with it while hooks and f still
  // exist. Keep f and hooks declared above client.
  TaniFixture f;
  EvaluationHooks hooks;
  QWidget client;
  Frame26* frame = nullptr;
};

}  // namespace

TEST(Frame26, ShownForOneAndThreeLessonsNeverForSix) {
  Panel three(3);
  ASSERT_TRUE(three.frame);
  EXPECT_FALSE(three.frame->isHidden());
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(three.box(i)->isHidden());
    EXPECT_EQ(three.box(i)->count(), 6);
    EXPECT_EQ(three.box(i)->currentText(), "");
  }
  EXPECT_EQ(three.frame->findChild<QLabel*>("Label22")->text(),
            "Sil = Boşluk tuşu                       Öğrenci No çok önemli!");

  // One lesson: boxes 1 and 2 are cleared and hidden, box 0 keeps its pick.
  three.pick(0, "Matematik");
  // A pick in box 1 makes the clearing visible: without it the blank expected below would prove
  // nothing.
  three.pick(1, "Türkçe");
  three.f.state.settings.taniLessonCount = 1;
  three.run();
  // A second run reuses the frame, so the pointer Panel took after the first run stays valid.
  EXPECT_EQ(three.client.findChildren<Frame26*>().size(), 1);
  EXPECT_EQ(three.frame->lessonChoice(), QStringList({"Matematik", "", ""}));
  EXPECT_TRUE(three.box(1)->isHidden());

  // Six lessons: the panel hides and the evaluation starts at once.
  three.f.state.settings.taniLessonCount = 6;
  // Emptied so that the count below covers the six-lesson run alone.
  three.f.messages.clear();
  three.run();
  EXPECT_TRUE(three.frame->isHidden());
  // One run: the missing constants are said once.
  ASSERT_EQ(three.f.messages.shown.size(), 1);
  EXPECT_TRUE(three.f.messages.last().startsWith("Bu sınava ait sabit değerler girilmemiş"));
  EXPECT_EQ(three.f.main.enabled, 1);
}

TEST(Frame26, DevamChecksTheChoice) {
  // One blank passes as a choice of its own: Matematik, blank, Fen ve Teknoloji starts, while two
  // blanks fail just as Türkçe twice does.
  const struct {
    int lessonCount;
    QStringList picks;
    const char* message;  // "" when the evaluation starts
  } cases[] = {
      {3, {"Türkçe", "Türkçe", "Matematik"}, "3 farklı ders seçiniz"},
      {3, {"", "", "Matematik"}, "3 farklı ders seçiniz"},
      {3, {"", "", ""}, "3 farklı ders seçiniz"},
      {3, {"Matematik", "", "Fen ve Teknoloji"}, ""},
      {1, {""}, "Lütfen 1 ders seçiniz"},
      {1, {"Fen ve Teknoloji"}, ""},
  };
  for (const auto& c : cases) {
    // A new Panel for each case, so messages and the enabled count start afresh.
    Panel p(c.lessonCount);
    for (int i = 0; i < c.picks.size(); ++i) p.pick(i, c.picks[i]);
    p.click(1);
    if (*c.message) {
      EXPECT_EQ(p.f.messages.shown, QStringList({c.message})) << c.picks.join(',').toStdString();
      EXPECT_FALSE(p.frame->isHidden());
      EXPECT_EQ(p.f.main.enabled, 0);
    } else {
      // The evaluation ran (and stopped at the missing constants); the panel is hidden.
      EXPECT_TRUE(p.f.messages.last().startsWith("Bu sınava ait sabit değerler girilmemiş"));
      EXPECT_TRUE(p.frame->isHidden());
      EXPECT_TRUE(p.frame->isEnabled());
      EXPECT_EQ(p.f.main.enabled, 1);
      EXPECT_FALSE(p.f.view.visible);
    }
  }
}

TEST(Frame26, SpaceClearsABoxAndIptalLeaves) {
  Panel p(3);
  p.pick(2, "Yabancı Dil");
  QTest::keyClick(p.box(2), Qt::Key_Space);
  EXPECT_EQ(p.frame->lessonChoice()[2], "");

  p.click(0);
  EXPECT_TRUE(p.frame->isHidden());
  EXPECT_EQ(p.f.main.enabled, 1);
  EXPECT_FALSE(p.f.view.visible);
  EXPECT_TRUE(p.f.messages.shown.isEmpty());
  // Leaving must not have created this results table.
  EXPECT_FALSE(p.f.vemor->tableExists("vem12"));
}
