// The sort orders, the buttons of the list window and what they hand to the previews.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "reports/preview_windows.h"
#include "reports/tani/TaniListe.h"
#include "tani_lists_fixture.h"

namespace vemor {
namespace {

using test::TaniListsTest;

// Checks the way from a choice in the list window to the preview it opens. The first two tests
// take the mapping alone: sort entry and lesson give an index and a list type, and button, lesson
// and type give a window name. The window tests then click real buttons, with the preview call
// replaced by a recorder that copies the shared state at that moment. The last two leave the call
// as it is, to cover a results table that lacks indexes and an exam without results.
TEST(TaniListOrder, EverySortOrderNamesAnIndexOfTheResultsTable) {
  // Lesson 0 stands for the lists over several lessons: Puan gives der_5 for lesson 3 but der_top
  // for 0. Gender has no index of its own and sorts by the group index, told apart by list type 2.
  struct Case {
    QString entry;
    int lesson;
    QString index;
    int type;
  } cases[] = {
      {"Adı Soyadı", 3, "E_Adi", 0},    {"Öğrenci No", 0, "E_DERNO", 0},
      {"Puan", 3, "der_5", 0},          {"Puan", 4, "der_fen", 0},
      {"Puan", 6, "der_6", 0},          {"Puan", 0, "der_top", 0},
      {"Puan (Grup)", 4, "GrupFen", 1}, {"Puan (Grup)", 5, "GrupSos", 1},
      {"Puan (Grup)", 0, "GrupTop", 1}, {"TC Kimlik No", 2, "E_TC", 1},
      {"TC Kimlik No", 0, "E_TC", 1},   {"Cinsiyet", 1, "GrupTur", 2},
      {"Cinsiyet", 0, "GrupTop", 2},    {"Cinsiyet", 6, "Grup6", 2},
  };
  for (const Case& c : cases) {
    const TaniListOrder o = taniListOrder(c.entry, c.lesson);
    EXPECT_EQ(o.index, c.index) << c.entry.toStdString() << " " << c.lesson;
    EXPECT_EQ(o.listType, c.type) << c.entry.toStdString() << " " << c.lesson;
  }
  // Goes through all pairs of entry and lesson, because an index name that the table layout does
  // not hold could not sort the list.
  const TableLayout layout = taniResultsLayout("vem1");
  for (const QString& entry : taniSortEntries())
    for (int lesson = 0; lesson <= 6; ++lesson)
      EXPECT_NE(layout.index(taniListOrder(entry, lesson).index), nullptr) << entry.toStdString() << " " << lesson;
  EXPECT_EQ(taniInstitutionIndex("Adı Soyadı"), "Kurum2");
  EXPECT_EQ(taniInstitutionIndex("Puan"), "Kurum");
}

// The digit in a window name is not the lesson number: lesson 3 opens PreListeT5, lesson 4
// PreListeT3 and lesson 5 PreListeT4. Lessons 3 and 6 use their G list for type 2 as well, and the
// list of all lessons uses PreListeTGrup for types 1 and 2.
TEST(TaniListOrder, ButtonsOpenTheListOfTheirFamilyAndListType) {
  using B = TaniListButton;
  struct Case {
    B button;
    int lesson, type;
    QString window;
  } cases[] = {
      {B::Lesson, 1, 0, "PreListeT1"},       {B::Lesson, 3, 0, "PreListeT5"},
      {B::Lesson, 4, 1, "PreListeT3G"},      {B::Lesson, 5, 2, "PreListeT4GC"},
      {B::Lesson, 3, 2, "PreListeT5G"},      {B::Lesson, 6, 2, "PreListeT6G"},
      {B::FourLessons, 0, 2, "PreListeTGC"}, {B::FirstThree, 0, 1, "PreListe2TG"},
      {B::LastThree, 0, 0, "PreListe3T"},    {B::AllLessons, 0, 1, "PreListeTGrup"},
      {B::AllLessons, 0, 2, "PreListeTGrup"}, {B::ByInstitution, 0, 0, "PreListeTKurum"},
      {B::DocumentA5, 0, 2, "PreKarneTA5"},  {B::DocumentTopicsPrinted, 0, 0, "PreKarneTMadde"},
  };
  for (const Case& c : cases) EXPECT_EQ(taniListWindow(c.button, c.lesson, c.type), c.window) << c.window.toStdString();

  // Every list a button can open is built.
  for (B b : {B::Lesson, B::FourLessons, B::FirstThree, B::LastThree, B::AllLessons, B::ByInstitution})
    for (int lesson = b == B::Lesson ? 1 : 0; lesson <= (b == B::Lesson ? 6 : 0); ++lesson)
      for (int type = 0; type <= 2; ++type) {
        // The loop bounds give the Lesson button lessons 1 to 6 and the other buttons lesson 0
        // once, each with the three list types.
        const PreviewDescriptor* d = findPreviewWindow(taniListWindow(b, lesson, type));
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->makeDefinition && d->fillTexts) << d->window.toStdString();
      }
}

class TaniListWindowTest : public TaniListsTest {
 protected:
  // Copy of the state at the moment a preview is asked for. It has to be taken then, because the
  // next click overwrites the shared state and the busy pointer is gone once the click returns.
  struct Opened {
    QString window, index, caption, lesson;
    int type, idColumn;
    bool pointerBusy;
  };

  std::unique_ptr<TaniListe> makeWindow() {
    auto w = std::make_unique<TaniListe>(state);
    // The recorder captures the test object, so it must not be called after the test has ended.
    w->openPreview = [this](const QString& window) {
      opened.push_back({window, state.reportSortIndex, state.reportSortCaption, state.taniListLesson,
                        state.taniListType, state.idColumnIsStudentNo, QApplication::overrideCursor() != nullptr});
    };
    w->activate();
    return w;
  }

  // Returns void because ASSERT_NE needs that. A failed assertion leaves this helper but not the
  // test that called it.
  void click(TaniListe& w, const char* button) {
    auto* b = w.findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
  }

  std::vector<Opened> opened;
};

TEST_F(TaniListWindowTest, FirstActivationNamesTheLessonButtonsFromTheConstants) {
  // Without the values in memory, the names and counts checked below have to be read from the
  // stored constants.
  state.values.clear();
  auto w = makeWindow();
  EXPECT_EQ(w->findChild<QComboBox*>("Combo4")->currentText(), "Adı Soyadı");
  EXPECT_EQ(w->findChild<QPushButton*>("Command15")->text(), "&Liste\rDin Kültürü");
  EXPECT_EQ(w->findChild<QPushButton*>("Command29")->text(), "&Liste\rFen Bilimleri");
  EXPECT_EQ(w->findChild<QPushButton*>("Command2")->text(), "&Liste\r6.Ders") << "no name stored for lesson 6";
  // Both names of each count come from the row; a count not stored is empty.
  EXPECT_EQ(state.value("HistoryQuestionCount"), "10");
  EXPECT_EQ(state.value("TaniLesson5QuestionCount"), "10");
  EXPECT_EQ(state.value("SocialQuestionCount"), "10");
  EXPECT_EQ(state.value("GeographyQuestionCount"), "");
  // Asks whether the button would show along with its window, so the answer does not depend on the
  // window being on screen.
  EXPECT_TRUE(w->findChild<QPushButton*>("Command32")->isVisibleTo(w.get()));
  EXPECT_EQ(frames.disabled, 1);
  w->activate();
  EXPECT_EQ(frames.disabled, 2) << "every activation disables the main panels";
  w->close();
  // Closing enables the panels once, although two activations disabled them.
  EXPECT_EQ(frames.enabled, 1);
}

// Joins the two mappings tested above. Puan with Command15 means lesson 3, so PreListeT5 opens
// sorted by der_5 with list type 0. Command8 takes its index from the institution mapping: Kurum2
// for the name entry, Kurum for Puan.
TEST_F(TaniListWindowTest, ButtonsHandTheirOrderAndLessonToThePreview) {
  // One window serves all the cases, so anything a click leaves behind is carried into the next
  // one.
  auto w = makeWindow();
  auto* combo = w->findChild<QComboBox*>("Combo4");
  auto* check = w->findChild<QCheckBox*>("Check1");
  struct Case {
    const char* entry;
    bool studentNo;
    const char* button;
    Opened expected;
  } cases[] = {
      {"Puan", false, "Command15", {"PreListeT5", "der_5", "Puan", "Din Kültürü", 0, 0, true}},
      {"Puan (Grup)", false, "Command29", {"PreListeT3G", "GrupFen", "Puan (Grup)", "Fen Bilimleri", 1, 0, true}},
      {"Cinsiyet", false, "Command1", {"PreListeT4GC", "GrupSos", "Cinsiyet", "İnkılap Tarihi", 2, 0, true}},
      {"Cinsiyet", false, "Command2", {"PreListeT6G", "Grup6", "Cinsiyet", "", 2, 0, true}},
      {"Öğrenci No", true, "Command3", {"PreListeT11", "E_DERNO", "Öğrenci No", "", 0, 1, true}},
      {"Cinsiyet", false, "Command3", {"PreListeTGrup", "GrupTop", "Cinsiyet", "", 2, 0, true}},
      {"Puan", false, "Command5", {"PreListe2T", "der_top", "Puan", "", 0, 0, true}},
      {"Puan (Grup)", true, "Command6", {"PreListe3TG", "GrupTop", "Puan (Grup)", "", 1, 1, true}},
      {"Cinsiyet", false, "Command32", {"PreListeTGC", "GrupTop", "Cinsiyet", "", 2, 0, true}},
      {"Adı Soyadı", false, "Command8", {"PreListeTKurum", "Kurum2", "Adı Soyadı", "", 0, 0, true}},
      {"Puan", false, "Command8", {"PreListeTKurum", "Kurum", "Puan", "", 0, 0, true}},
      {"TC Kimlik No", false, "Command16", {"PreKarneT", "E_TC", "TC Kimlik No", "", 1, 0, true}},
      // A lesson's own order whatever was opened before it.
      {"Puan", false, "Command2", {"PreListeT6", "der_6", "Puan", "", 0, 0, true}},
  };
  for (const Case& c : cases) {
    combo->setCurrentText(QString::fromUtf8(c.entry));
    check->setChecked(c.studentNo);
    // Wiped so that a lesson name seen below was set by this click and not by the case before.
    state.taniListLesson.clear();
    opened.clear();
    click(*w, c.button);
    // Must stop the test here, since front() on an empty vector is undefined.
    ASSERT_EQ(opened.size(), 1u) << c.button;
    const Opened& o = opened.front();
    const std::string what = std::string(c.entry) + " " + c.button;
    EXPECT_EQ(o.window, c.expected.window) << what;
    EXPECT_EQ(o.index, c.expected.index) << what;
    EXPECT_EQ(o.caption, c.expected.caption) << what;
    EXPECT_EQ(o.lesson, c.expected.lesson) << what;
    EXPECT_EQ(o.type, c.expected.type) << what;
    EXPECT_EQ(o.idColumn, c.expected.idColumn) << what;
    EXPECT_TRUE(o.pointerBusy) << what;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << what << ": the pointer comes back";
  }
}

TEST_F(TaniListWindowTest, AResultsTableWithoutTheNewerIndexesGetsThemWhenTheWindowOpens) {
  TableLayout old = taniResultsLayout("vem9");
  // Builds a table as it would be without two of the indexes; the assertion below makes sure that
  // they are really absent before the window is created.
  old.indexes.removeIf([](const Index& ix) { return ix.name == "E_TC" || ix.name == "GrupTop"; });
  writeResults(old);
  state.setExamNo(ExamType::Tani, "9");
  ASSERT_FALSE(db->indexExists("vem9", "E_TC"));
  // Constructing the window is enough to add the indexes; activate() is not called.
  TaniListe w(state);
  EXPECT_TRUE(db->indexExists("vem9", "E_TC"));
  EXPECT_TRUE(db->indexExists("vem9", "GrupTop"));
  order("E_TC", "TC Kimlik No", 1);
  const auto pages = open("PreListeT1G");
  ASSERT_TRUE(pages);
  EXPECT_TRUE(messages.shown.isEmpty());
  // 10A comes first with 101, 102 and 105, then 9A with 104 and 103. With these students that is
  // also the plain order of the TC numbers.
  EXPECT_EQ(pages->allTexts("E_TC"), QStringList({"11111111111", "22222222222", "33333333333", "44444444444",
                                                  "55555555555"}))
      << "by group, then by TC number inside it";
}

// openPreview is not replaced here, so the clicks run into the absent results. The second click
// shows that the window still responds and that the message comes once for each attempt.
TEST_F(TaniListWindowTest, AnExamNeverEvaluatedGivesTheMessageOnceAndTheListWindowStays) {
  state.setExamNo(ExamType::Tani, "8");
  TaniListe w(state);
  w.activate();
  QTest::mouseClick(w.findChild<QPushButton*>("Command48"), Qt::LeftButton);
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  messages.clear();
  QTest::mouseClick(w.findChild<QPushButton*>("Command3"), Qt::LeftButton);
  EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage});
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vemor
