// The DBS and ÖSS lists panels: sort orders and the list and card buttons.
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "card_fixture.h"
#include "reports/ListsPanels.h"
#include "reports/sort_orders.h"

namespace vemor::test {
namespace {

// Counts the calls that hand the main frames back, so a test can see that a panel closed through
// its main window link. The count is not reset, so the DBS test expects exactly 1 after its one
// closing click.
struct FakeMainWindow : MainWindowLink {
  void disableMainFrames() override {}
  void enableMainFrames() override { ++enabled; }
  void setStatusText(const QString&) override {}
  int enabled = 0;
};

// Matches on object name and visibility, so a window that exists but is hidden does not count. A
// result of 1 after two presses therefore means no second window is showing.
int openWindows(const QString& name) {
  int n = 0;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name && w->isVisible()) ++n;
  return n;
}

class ListsPanels : public CardFixture {
 protected:
  // ASSERT_NE leaves only this helper: a missing button fails the test, but the test itself goes
  // on with its next line.
  void click(ListsPanel& panel, const char* button) {
    QPushButton* b = panel.button(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  FakeMainWindow main;
};

TEST_F(ListsPanels, SortChoicesNameTheResultsIndexAndTellGroupOrders) {
  struct Case {
    bool oss;
    const char* item;
    const char* index;
    int grouped;
  } cases[] = {
      {false, "Adı Soyadı", "E_Adi", 0},      {false, "Öğrenci No", "E_DERNO", 0}, {false, "Puan", "der_sos", 0},
      {false, "Grup No - Puan", "GrupSos", 1}, {false, "Grup No - No", "GrupNo", 1}, {false, "", "önceki", 0},
      {true, "Adı Soyadı", "Adi", 0},         {true, "Grup No (Sayısal - 1)", "GrupSay1", 1},
      {true, "Eşit Ağırlıklı Puan - 2", "der_ea2", 0}, {true, "Grup No (Eşit Ağırlıklı - 2)", "GrupEa2", 1},
      {true, "", "önceki", 0},
  };
  for (const Case& c : cases) {
    // The index and the flag start from marker values. An empty item must leave the index at its
    // marker but still take the flag from 1 to 0, which a start at 0 could not show.
    state.reportSortIndex = QStringLiteral("önceki");
    state.groupedListFlag = 1;
    const QString item = QString::fromUtf8(c.item);
    if (c.oss)
      SelectOssSortOrder(state, item);
    else
      SelectDbsSortOrder(state, item);
    EXPECT_EQ(state.reportSortIndex, QString::fromUtf8(c.index)) << c.item;
    EXPECT_EQ(state.groupedListFlag, c.grouped) << c.item;
    EXPECT_EQ(state.reportSortCaption, item) << "the caption is always the box's text";
  }
}

TEST_F(ListsPanels, DbsListAndCardButtonsOpenTheirWindowsOnce) {
  makeDbsResults();
  state.mainWindow = &main;
  DbsListsPanel panel(state, nullptr);
  EXPECT_EQ(panel.objectName(), "Frame9");
  EXPECT_EQ(panel.sortBox()->currentText(), "") << "nothing chosen before an exam number";
  panel.resetSortChoice();
  EXPECT_EQ(panel.sortBox()->currentText(), "Adı Soyadı");
  panel.sortBox()->setCurrentText(QStringLiteral("Grup No - No"));
  // Shown so that the isVisible() check after Command20 can tell a panel that closed from one that
  // was not open.
  panel.show();

  click(panel, "Command22");
  EXPECT_EQ(openWindows("PreListeD1"), 1) << "a group order opens the grouped list";
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(state.reportSortIndex, "GrupNo");
  EXPECT_EQ(state.groupedListFlag, 1);
  // overrideCursor() is null once every override has been restored, so a busy cursor left behind
  // by the click fails here.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  messages.clear();
  for (const auto& [button, window] : {std::pair{"Command51_0", "PreKarneD"}, {"Command23", "PreKarneD2"},
                                       {"Command51_1", "PreKarneDMatbu"}, {"Command51_2", "PreKarneDDuz"}}) {
    click(panel, button);
    click(panel, button);
    EXPECT_EQ(openWindows(QString::fromLatin1(window)), 1) << button << ": a second press only brings it forward";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << button;
  }
  EXPECT_TRUE(messages.shown.isEmpty());

  click(panel, "Command20");
  EXPECT_FALSE(panel.isVisible());
  EXPECT_EQ(main.enabled, 1);
  EXPECT_EQ(state.reportSortIndex, "GrupNo") << "closing keeps the hand-over values";
}

TEST_F(ListsPanels, OssButtons) {
  makeOssResults();
  OssListsPanel panel(state, nullptr);
  EXPECT_EQ(panel.objectName(), "Frame3");
  panel.sortBox()->setCurrentText(QStringLiteral("Grup No (Sayısal - 1)"));

  // With a group order chosen, a button that ran the sort mapping would write GrupSay1 here; the
  // marker has to survive instead.
  state.reportSortIndex = QStringLiteral("önceki");
  click(panel, "Command65");
  EXPECT_EQ(messages.shown, QStringList{kNotReadyMessage});
  EXPECT_EQ(state.reportSortIndex, "önceki") << "no sort mapping";

  messages.clear();
  click(panel, "Command3");
  EXPECT_EQ(openWindows("PreListe1"), 1);
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
  EXPECT_EQ(state.reportSortIndex, "GrupSay1");

  messages.clear();
  click(panel, "Command4");
  EXPECT_EQ(openWindows("PreKarne"), 1);
  // Opening this window asks three questions, so the answers are queued before the click: offset
  // 500, card height 7990, and H for no template.
  messages.inputs = QStringList{"500", "7990", "H"};
  click(panel, "Command21");
  EXPECT_EQ(openWindows("PreKarneMatbu"), 1);
  EXPECT_TRUE(messages.shown.isEmpty());
}

}  // namespace
}  // namespace vemor::test
