// The DBS and ÖSS result lists on laid-out pages.
#include <QImage>

#include "lists_fixture.h"
#include "report_engine/report_pages.h"

namespace vemor::test {
namespace {

// Lays out the DBS and ÖSS result lists and checks the text and pictures that land on the pages.
// The tests fill a results table, set the exam number, sort index and settings in the shared
// state, and then load a list window by name; what they read back comes from its ReportPages. The
// state has to be complete before the load, because a list that finds no results or lacks the sort
// index yields no form, just a message. SetUp names group 001 in Gruplar and leaves 002 without a
// row, which the heading test relies on.
class DbsLists : public ListsTest {
 protected:
  void SetUp() override {
    ListsTest::SetUp();
    addRow(*vemor, "Gruplar", {{"E_Grno", "001"}, {"E_GrAd", "5-A SINIFI"}});
  }
};

TEST_F(DbsLists, HeadingsNumbersAndGroupsOfTheFourLists) {
  makeDbs("5", twoGroups(30));
  struct Case {
    const char* window;
    const char* examLine;
    bool grouped;
  } cases[] = {
      {"PreListeD", "12.03.2006 Tarihinde yapılan Matematik 5 numaralı Ders Başarı Sınavı", false},
      {"PreListeD1", "12.03.2006 Tarihinde yapılan Matematik 5 numaralı Ders Başarı Sınavı", true},
      {"PreListeDNo", "12.03.2006 Tarihinde yapılan 5 numaralı Ders Başarı Sınavı", false},
      {"PreListeD1No", "12.03.2006 Tarihinde yapılan 5 numaralı Ders Başarı Sınavı", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto form = load(QString::fromLatin1(c.window));
    ASSERT_TRUE(form) << messages.last().toStdString();
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(pages.texts(0, "Text23"), QStringList{QString::fromUtf8(c.examLine)});
    EXPECT_EQ(pages.texts(0, "Text19"), QStringList{"1. DÖNEM DERS BAŞARI SINAVI"});
    EXPECT_EQ(pages.texts(0, "Text25"), QStringList{"Grup No - No"});
    EXPECT_EQ(pages.texts(0, "Text17"), QStringList{"Matematik ve Geometri"}) << "Ders1 then Ders2";
    EXPECT_EQ(pages.recordCount, 60);
    if (!c.grouped) continue;
    // A page per group; "Sıra" runs on: the head of the second group is 31.
    int second = -1;
    // Looks for the first page holding group 002. The check after it refuses 0 as well as -1,
    // since the second group must start on a page of its own.
    for (int p = 0; p < pages.count() && second < 0; ++p)
      if (pages.texts(p, "E_Grno").contains("002")) second = p;
    ASSERT_GT(second, 0);
    const QList<const PlacedItem*> numbers = pages.find(second, "RecordNumber");
    ASSERT_FALSE(numbers.isEmpty());
    EXPECT_EQ(numbers.first()->text, "31");
    const bool named = QLatin1String(c.window) == QLatin1String("PreListeD1");
    // An empty list means the page has no such item at all; a list with one empty text, as
    // expected below for group 002, means the item is there but the group has no name.
    EXPECT_EQ(pages.texts(0, "Gruplar.E_GrAd"), named ? QStringList{"5-A SINIFI"} : QStringList{});
    if (named) {
      EXPECT_EQ(pages.texts(second, "Gruplar.E_GrAd"), QStringList{""}) << "a group missing from Gruplar";
    }
    // The group's averages at its end.
    const QStringList averages = pages.allTexts("sozpuanort");
    EXPECT_EQ(averages, QStringList({"64,500", "64,500"}));
  }
}

TEST_F(DbsLists, AnEmptyDescriptionLeavesTwoBlanksInTheNamedListsOnly) {
  makeDbs("5", twoGroups(1));
  state.values[QStringLiteral("DbsExamDescription")] = QString();
  // The named list puts a blank on both sides of the description, so an empty one leaves two; the
  // other list has no place for it.
  for (const auto& [window, line] :
       {std::pair{"PreListeD", "12.03.2006 Tarihinde yapılan  5 numaralı Ders Başarı Sınavı"},
        {"PreListeD1No", "12.03.2006 Tarihinde yapılan 5 numaralı Ders Başarı Sınavı"}}) {
    auto form = load(QString::fromLatin1(window));
    ASSERT_TRUE(form) << window;
    EXPECT_EQ(form->pages()->texts(0, "Text23"), QStringList{QString::fromUtf8(line)}) << window;
  }
}

TEST_F(DbsLists, TheLogoHeadsEveryPageOrGroupOnlyWhenItIsOn) {
  makeDbs("5", twoGroups(40));
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(folder.file("logo.bmp"), "BMP"));
  for (bool on : {true, false}) {
    state.settings.showLogo = on;
    for (const char* window : {"PreListeD", "PreListeD1"}) {
      SCOPED_TRACE(window);
      auto form = load(QString::fromLatin1(window));
      ASSERT_TRUE(form);
      const ReportPages& pages = *form->pages();
      int pictures = 0, headings = 0;
      for (int p = 0; p < pages.count(); ++p) {
        pictures += pages.find(p, "Picture1").size();
        headings += pages.find(p, "Text19").size();
      }
      // At least two headings are required, so that the comparison below covers more than a first
      // page.
      ASSERT_GE(headings, 2);
      EXPECT_EQ(pictures, on ? headings : 0) << "a logo beside every heading";
    }
  }
}

TEST_F(DbsLists, NoListWithoutResultsOrTheSortIndex) {
  // The order of the pairs matters: results made for the second case stay in the database, so the
  // case without results has to come first.
  for (const auto& [evaluated, index] : {std::pair{false, "GrupNo"}, {true, "der_top"}}) {
    if (evaluated) makeDbs("5", twoGroups(2));
    state.reportSortIndex = QString::fromLatin1(index);
    messages.clear();
    EXPECT_FALSE(load("PreListeD1"));
    EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage}) << index;
  }
}

TEST_F(DbsLists, OssListsOfferTheExportFirstAndShowThePreviewWhenCancelled) {
  ASSERT_TRUE(CreateOssResultsTable(*vemor, "oss3"));
  addRow(*vemor, "oss3", {{"Adi", "ALİ VELİ"}, {"Grno", "001"}, {"DERNO", "7"}, {"Kimlik", QVariant()},
                          {"SAY1D", 20}, {"SAY2D", 11}, {"SAY1PUAN", 250.5}, {"EA2PUAN", 301.25}});
  state.setExamNo(ExamType::Oss, QStringLiteral("3"));
  state.examDate[ExamType::Oss] = QStringLiteral("01.03.2010");
  state.reportSortIndex = QStringLiteral("GrupSay1");

  // The save dialog comes while no preview is showing yet.
  struct Watching : ScriptedFileChooser {
    // Runs when the save dialog would come up: it notes whether a preview window is visible at
    // that moment, then hands over to the scripted answer.
    QString chooseSave(const QString& title, const QString& dir, const QStringList& f, const QString& ext) override {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().startsWith(QLatin1String("PreListe")) && w->isVisible()) previewShown = true;
      return ScriptedFileChooser::chooseSave(title, dir, f, ext);
    }
    bool previewShown = false;
  } watching;
  state.files = &watching;
  // Cancelling comes first, because the PDF written by the saving run stays in the folder and
  // would spoil the check that none exists.
  for (const bool save : {false, true}) {
    watching.calls.clear();
    if (save) watching.next = QStringList{folder.file("liste")};
    ReportPreviewForm::showPreview(state, "PreListe1", nullptr);
    ASSERT_EQ(watching.calls.size(), 1);
    EXPECT_EQ(watching.calls.first().title, "PDF Olarak Kaydet");
    EXPECT_FALSE(watching.previewShown);
    ReportPreviewForm* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == "PreListe1" && w->isVisible()) shown = qobject_cast<ReportPreviewForm*>(w);
    ASSERT_TRUE(shown) << "cancelled or saved, the preview shows";
    const ReportPages& pages = *shown->pages();
    EXPECT_EQ(pages.texts(0, "Text23"), QStringList{"01.03.2010 Tarihinde yapılan 3 numaralı ÖSS Deneme Sınavı"});
    EXPECT_EQ(pages.texts(0, "SAY1PUAN"), QStringList{"250,500"});
    EXPECT_EQ(pages.texts(0, "EA2PUAN"), QStringList{"301,250"}) << "part 2 on the second line";
    EXPECT_EQ(pages.texts(0, "Kimlik"), QStringList{""});
    EXPECT_EQ(QFileInfo::exists(folder.file("liste.pdf")), save);
    // A preview left open would be seen by the next run's dialog and set previewShown, which is
    // not reset between runs.
    delete shown;
  }
}

}  // namespace
}  // namespace vemor::test
