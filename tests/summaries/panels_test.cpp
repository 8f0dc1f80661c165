// The missed-question panels Frame11 and Frame12 by entry and exam type, their "Liste", and
// the graphs panel Frame22.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "evaluation/dbs_results_table.h"
#include "report_engine/report_pages.h"
#include "reports/summaries/SummaryPanels.h"
#include "ui/twips.h"
#include "summaries_fixture.h"

namespace vemor::test {
namespace {

// Opens the panels inside a plain widget in place of the main window, so that the tests can look
// controls up by object name and click them. The base SetUp must run first, because it wires the
// state the panels are opened with.
class Panels : public SummariesTest {
 protected:
  void SetUp() override {
    SummariesTest::SetUp();
    client.resize(1200, 900);
    // A child's isVisible() is true only while its ancestors are shown too, so without this the
    // visibility checks on the panels would read false.
    client.show();
  }
  template <class W>
  W* find(const char* name) {
    // Gives null when the client has no such child, so a caller that dereferences the result at
    // once needs the panel built beforehand.
    return client.findChild<W*>(QString::fromLatin1(name));
  }
  QStringList items(const char* combo) {
    QStringList l;
    auto* c = find<QComboBox>(combo);
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
  }
  void open(ExamType type, MissedEntry entry) {
    // 2100 is the panel's top in twips; at 15 twips a pixel it becomes the y of 140 that the
    // position check expects.
    state.examType = type;
    openMissedQuestionPanel(state, &client, 2100, entry);
  }
  void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

  // A member of the derived class, so it and the panels inside it are destroyed before the state
  // in the base class.
  QWidget client;
};

QStringList letters(const char* l) { return QString::fromLatin1(l).split(u' '); }

// The rows share one client, so what an opening puts into Combo10 carries over and the rows cannot
// be reordered. TANI from the graphs panel expects A B in the second row but A to F in the fifth,
// after DBS has brought six booklets. Combo16 instead follows the current opening: 12, 0, 0, 12, 0
// items over the first five rows.
TEST_F(Panels, EntriesByExamType) {
  const QStringList ranges = {"1 - 10",  "11 - 20", "21 - 30", "31 - 40", "41 - 50",   "51 - 60",
                              "61 - 70", "71 - 80", "81 - 90", "91 - 100", "101 - 110", "111 - 120"};
  struct Case {
    ExamType type;
    MissedEntry entry;
    const char* panel;  // "" none
    QColor colour;
    bool lessons;
    const char* booklets;
    int questions;      // items of Combo16
  } cases[] = {
      // A fresh start: the menu item keeps the twelve ranges even for TANI, Command79 the two booklets.
      {ExamType::Tani, MissedEntry::Menu, "Frame11", QColor(0xC0, 0, 0), true, "A B", 12},
      {ExamType::Tani, MissedEntry::GraphsPanel, "Frame11", QColor(0xC0, 0, 0), true, "A B", 0},
      {ExamType::Tani, MissedEntry::CommandStrip, "Frame11", QColor(0xC0, 0, 0), true, "A B C D", 0},
      {ExamType::Dbs, MissedEntry::CommandStrip, "Frame11", QColor(0, 0xC0, 0xC0), false, "A B C D E F", 12},
      {ExamType::Tani, MissedEntry::GraphsPanel, "Frame11", QColor(0xC0, 0, 0), true, "A B C D E F", 0},
      {ExamType::Oss, MissedEntry::CommandStrip, "Frame12", QColor(0xFF, 0x80, 0), false, "A B C D E F", 0},
      {ExamType::Sbs, MissedEntry::CommandStrip, "", {}, false, "A B C D E F", 0},
      {ExamType::Fen, MissedEntry::GraphsPanel, "", {}, false, "A B C D E F", 0},
      {ExamType::Ygs, MissedEntry::Menu, "", {}, false, "A B C D E F", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(examTypeMenuName(c.type).toStdString()) + " entry " + std::to_string(int(c.entry)));
    // Hidden first, so that a panel found visible below was shown by this row's opening. In the
    // first row neither exists yet, hence the null check.
    for (const char* p : {"Frame11", "Frame12"})
      if (auto* w = find<QWidget>(p)) w->hide();
    showGraphsPanel(state, &client);
    // Text put in beforehand lets the OSS row show that opening Frame12 does not clear the box.
    if (auto* box = find<QLineEdit>("Text1_10")) box->setText("7");
    // Shown again for each row, so that the check after opening can tell that the menu entry
    // leaves it open and the other two entries hide it, even for types that get no panel.
    find<QWidget>("Frame22")->show();
    open(c.type, c.entry);
    auto* frame11 = find<QGroupBox>("Frame11");
    auto* frame12 = find<QGroupBox>("Frame12");
    // Both frames are expected to exist after each opening, whichever is shown. An empty panel
    // name matches neither, so both must then be hidden.
    EXPECT_EQ(frame11->isVisible(), QLatin1String(c.panel) == QLatin1String("Frame11"));
    EXPECT_EQ(frame12->isVisible(), QLatin1String(c.panel) == QLatin1String("Frame12"));
    EXPECT_EQ(find<QWidget>("Frame22")->isVisible(), c.entry == MissedEntry::Menu);
    EXPECT_EQ(items("Combo10"), letters(c.booklets));
    EXPECT_EQ(find<QComboBox>("Combo16")->count(), c.questions);
    if (c.questions == 12) {
      EXPECT_EQ(items("Combo16"), ranges);
    }
    if (!*c.panel) continue;
    QGroupBox* shown = QLatin1String(c.panel) == QLatin1String("Frame11") ? frame11 : frame12;
    EXPECT_EQ(shown->title(), QStringLiteral("Belli Bir Soruyu Yapamayan Öğrenciler"));
    EXPECT_EQ(shown->palette().color(QPalette::Window), c.colour);
    EXPECT_EQ(shown->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0));
    EXPECT_EQ(shown->pos(), QPoint(4, 140));  // left 60, top PanelTop
    if (shown == frame11) {
      // TANI and DBS share Frame11; the lesson combo and its label belong to TANI alone.
      EXPECT_EQ(find<QComboBox>("Combo7")->isVisible(), c.lessons);
      EXPECT_EQ(find<QLabel>("Label1_22")->isVisible(), c.lessons);
      if (c.lessons) {
        EXPECT_EQ(find<QComboBox>("Combo7")->currentText(), QStringLiteral("Fen Bilgisi"));
      }
      EXPECT_EQ(find<QComboBox>("Combo10")->currentText(), "A");
      // No range is preselected, even when the list holds all twelve.
      EXPECT_TRUE(find<QComboBox>("Combo16")->currentText().isEmpty());
    } else {
      EXPECT_EQ(find<QComboBox>("Combo8")->currentText(), QStringLiteral("Sözel - 1"));
      EXPECT_EQ(find<QComboBox>("Combo9")->currentText(), "A");
      EXPECT_EQ(find<QLineEdit>("Text1_10")->text(), "7");  // the question box keeps its text
    }
  }

  // "Kapat" gives the main panels back, then hides.
  open(ExamType::Oss, MissedEntry::Menu);
  click("Command36");
  EXPECT_FALSE(find<QWidget>("Frame12")->isVisible());
  open(ExamType::Dbs, MissedEntry::Menu);
  click("Command33");
  EXPECT_FALSE(find<QWidget>("Frame11")->isVisible());
  // Eleven openings have gone by, but only the two closing clicks enable the main frames, once
  // each.
  EXPECT_EQ(status.enabled, 2);
}

// A range becomes a workbook handed to openWithSystem, a single question a preview window, so the
// size of `opened` tells the two ways apart.
TEST_F(Panels, ListeOfDbsGivesAWorkbookForARangeAndNothingOutsideTheRange) {
  state.setExamNo(ExamType::Dbs, QStringLiteral("5"));
  state.examTitle[ExamType::Dbs] = QStringLiteral("DENEME");
  // The list reads the table named after the exam number set above: 5 gives oss5.
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  open(ExamType::Dbs, MissedEntry::CommandStrip);
  auto* questions = find<QComboBox>("Combo16");
  questions->setCurrentIndex(1);  // "11 - 20"
  click("Command34");
  ASSERT_EQ(opened.size(), 1);
  // The JSON indexes count from 0, so [3][0] is cell A4; the range 11 - 20 begins with question
  // 11.
  EXPECT_EQ(readSheet(opened[0])["cells"].toArray()[3].toArray()[0].toString(),
            QStringLiteral("11. soruyu yapamayan öğrenci listesi"));

  // Above 120, below 1, not a whole number, and empty: each is ignored without a message. The
  // subtitle staying empty also shows that the range listed before did not set it.
  for (const char* text : {"121", "0", "5.5", ""}) {
    questions->setEditText(QString::fromLatin1(text));
    click("Command34");
  }
  EXPECT_TRUE(messages.shown.isEmpty());
  EXPECT_TRUE(state.reportSubtitle.isEmpty());
  // 120 is still accepted as the upper end. The subtitle joins exam title, three spaces and the
  // number, and `opened` stays at 1 because no workbook is made.
  questions->setEditText(QStringLiteral("120"));
  click("Command34");
  EXPECT_EQ(state.reportSubtitle, QStringLiteral("DENEME   120"));
  EXPECT_EQ(opened.size(), 1);
  // topLevelWidgets() returns a list of its own, so deleting a preview does not change the list
  // being walked.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (qobject_cast<ReportPreviewForm*>(w)) delete w;

  // Without a results table the range says so and writes nothing.
  ASSERT_TRUE(dbs->dropTable("oss5"));
  // Cleared so that the comparison below sees only what this click reports.
  messages.clear();
  questions->setEditText(QStringLiteral("1 - 10"));
  click("Command34");
  EXPECT_EQ(messages.shown, QStringList({kNotEvaluatedMessage}));
  EXPECT_EQ(opened.size(), 1);
}

// Booklet A is the one selected on opening, so student 5 with booklet B is in none of the lists,
// while the small "a" of student 4 counts as booklet A.
TEST_F(Panels, ListeOpensThePreviewWithTheStudentsTheEvaluationDidNotScoreRight) {
  state.setExamNo(ExamType::Dbs, QStringLiteral("5"));
  state.examTitle[ExamType::Dbs] = QStringLiteral("DENEME");
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  // Key: A, F (A or B), X and a cancelled question; marks that did not score in small letters.
  for (const auto& [no, booklet, marks] : {std::tuple{"1", "A", "aAab"}, {"2", "A", "bbc "}, {"3", "A", " c  "},
                                           {"4", "a", "cBbc"}, {"5", "B", "bcd "}})
    addTableRow(*dbs, "oss5", {{"E_DERNO", no}, {"E_Grno", "001"}, {"E_Adi", QStringLiteral("Ö") + no}, {"E_KT", booklet},
                               {"E_CEVSOS", marks}, {"E_CEVFEN", "AFX "}});
  open(ExamType::Dbs, MissedEntry::CommandStrip);
  auto* questions = find<QComboBox>("Combo16");
  const struct {
    const char* question;
    // Question 1 has key A: student 1's "a" matches whatever its case, while b, a blank and c put
    // 2, 3 and 4 on the list. Question 2 has key F, which takes A or B, so only student 3's c is
    // listed; "2x" is read as 2. Under X and the blank key of a cancelled question nobody is
    // listed, not even for a blank mark.
    QStringList listed;
  } cases[] = {{"1", {"2", "3", "4"}}, {"2x", {"3"}}, {"3", {}}, {"4", {}}};
  for (const auto& c : cases) {
    questions->setEditText(QString::fromLatin1(c.question));
    click("Command34");
    ReportPreviewForm* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportPreviewForm*>(w); f && f->objectName() == "PreYapamayan") form = f;
    ASSERT_TRUE(form) << c.question << " " << messages.last().toStdString();
    EXPECT_EQ(form->pages()->allTexts("E_DERNO"), c.listed) << c.question;
    EXPECT_EQ(state.reportSubtitle, QStringLiteral("DENEME   ") + QString::number(QString::fromLatin1(c.question).left(1).toInt()));
    // Deleted here so that the search in the next round cannot find this round's window.
    delete form;
  }
}

TEST_F(Panels, GraphsPanelAndTheGraphRoutines) {
  struct Case {
    ExamType type;
    const char* graphs[3];
  } cases[] = {{ExamType::Oss, {"preToplam", "preGenel", ""}}, {ExamType::Dbs, {"preToplamD", "", ""}},
               {ExamType::Tani, {"", "", ""}},                {ExamType::Fen, {"", "", ""}},
               {ExamType::Sbs, {"", "", ""}},                 {ExamType::Ygs, {"", "", ""}},
               {ExamType::Lys2, {"", "", ""}}};
  // An empty name means that the type has no window for that graph: OSS has the first two, DBS
  // only the first, the other types none.
  for (const Case& c : cases)
    for (int g = 0; g < 3; ++g) EXPECT_EQ(groupGraphWindow(c.type, g), QString::fromLatin1(c.graphs[g]));

  // With TANI ticked the graph routines open nothing and leave the status line empty.
  state.examType = ExamType::Tani;
  // An old text is put in first, so that an empty line afterwards proves it was cleared and not
  // merely left untouched.
  status.text = QStringLiteral("eski");
  for (int g = 0; g < 3; ++g) ShowGroupGraph(state, g);
  EXPECT_TRUE(status.text.isEmpty());
  EXPECT_TRUE(messages.shown.isEmpty());

  // Each button hides the panel, then runs its command; "Kapat" only hides.
  QStringList ran;
  // Recorders take the place of the real commands and note only their names. They hold `ran` by
  // reference, so they may run only while this test does.
  for (const char* name : {"ShowScoreGroupGraph", "ShowLessonGroupGraph", "ShowExamLessonGroupGraph", "ListAllExamsPerGroup",
                          "ListAllExamsPerStudent", "MissedQuestionListFromGraphs"})
    state.commands.set(QString::fromLatin1(name), [&ran, name] { ran << QString::fromLatin1(name); });
  showGraphsPanel(state, &client);
  auto* panel = find<QGroupBox>("Frame22");
  EXPECT_EQ(panel->title(), QStringLiteral("Grafik ve Diğer Listeler"));
  EXPECT_EQ(panel->palette().color(QPalette::Window), QColor(0xFF, 0x80, 0));
  // Left of its design place by as much as it would stick out of the main window.
  EXPECT_EQ(panel->geometry(), twipsRect(5355, 5400, 7335, 2895));
  const char* buttons[][2] = {{"Command76_0", "Puanlara Göre Karşılaştırmalı Grup &Grafiği"},
                              {"Command76_1", "Derslere Göre Karşılaştırmalı Gru&p Grafiği"},
                              {"Command76_2", "Sı&navlara Göre Grup-Ders Grafiği"},
                              {"Command77", "Grup Bazında Tüm Sınavlar Listesi"},
                              {"Command78", "Öğrenci &Bazında Tüm Sınavlar Listesi"},
                              {"Command79", "Belli Bir Soruyu &Yapamayan Öğrenciler"},
                              {"Command80", "Kapat"}};
  // Each click hides the panel, so it is shown again for every button. The `panel` pointer taken
  // above stays in use, which relies on showGraphsPanel reusing the same Frame22.
  for (const auto& [name, caption] : buttons) {
    showGraphsPanel(state, &client);
    EXPECT_EQ(find<QPushButton>(name)->text(), QString::fromUtf8(caption));
    click(name);
    EXPECT_FALSE(panel->isVisible()) << name;
  }
  // Seven clicks leave six names, since "Kapat" runs no command; the order also ties each button
  // to its own command.
  EXPECT_EQ(ran, QStringList({"ShowScoreGroupGraph", "ShowLessonGroupGraph", "ShowExamLessonGroupGraph", "ListAllExamsPerGroup",
                           "ListAllExamsPerStudent", "MissedQuestionListFromGraphs"}));
}

}  // namespace
}  // namespace vemor::test
