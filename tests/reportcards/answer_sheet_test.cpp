// Answer sheets pre-marked from the DBS student register.
#include "card_fixture.h"
#include "reports/cards/answer_sheet_report.h"
#include "reports/cards/card_windows.h"

namespace vemor::test {
namespace {

class AnswerSheets : public CardFixture {
 protected:
  // Writes through a handle of its own that is let go on return, as the preview opens its own
  // connection. An ASSERT failing here ends only this helper, not the calling test.
  void addStudent(const QString& group, const QString& no, const QString& name) {
    auto db = folder.open("dbs.mdb");
    Table t(*db, "Ogrenci");
    Row r = t.newRow();
    r.set("E_Grno", group);
    r.set("E_DERNO", no);
    r.set("E_Adi", name);
    ASSERT_TRUE(t.add(r));
  }
  // The top of each mark of a grid on a sheet, -1 where the mark is hidden.
  static QList<int> markTops(const ReportPages& pages, int page, const QString& grid, int count) {
    QList<int> tops;
    for (int k = 1; k <= count; ++k) {
      // Mark objects are named after their grid and a position counted from 1, as in KursIsaret1.
      // A hidden mark isn't among the placed items, so finding nothing means it was not printed.
      const auto items = pages.find(page, grid + QStringLiteral("Isaret%1").arg(k));
      tops << (items.isEmpty() ? -1 : items.first()->rect.top());
    }
    return tops;
  }
};

// Rows lie 240 apart. A digit stands at 3360 + 240 × digit, so 4 gives 4320. A letter stands at
// 240 × its place in the Turkish alphabet, so Y, the 28th, gives 6720.
TEST_F(AnswerSheets, MarksStandOnTheRowsOfTheirCharactersAndUnplaceableOnesAreHidden) {
  addStudent("101", "04512", "AYŞE");
  addStudent("2", "1X", "ALİ VELİ");
  addStudent("3", " 7", "ayşe QW");
  auto form = load("PreCevapKagit");
  ASSERT_TRUE(form);
  const ReportPages& pages = *form->pages();
  // Group codes order as text, which puts "101" ahead of "2"; the page numbers below rely on it.
  ASSERT_EQ(pages.count(), 3) << "one sheet to a page, in group order";
  // AYŞE fills four of the twenty name columns, and the other sixteen must stay unmarked.
  QList<int> hidden16(16, -1);

  EXPECT_EQ(markTops(pages, 0, "Kurs", 3), QList<int>({3600, 3360, 3600}));
  EXPECT_EQ(markTops(pages, 0, "No", 5), QList<int>({3360, 4320, 4560, 3600, 3840}));
  EXPECT_EQ(markTops(pages, 0, "ad", 20), QList<int>({240, 6720, 5520, 1440}) + hidden16);
  QList<int> lefts;
  for (int k = 1; k <= 3; ++k) lefts << pages.find(0, QStringLiteral("KursIsaret%1").arg(k)).first()->rect.left();
  // Each character has its own column, 240 to the right of the one before.
  EXPECT_EQ(lefts, QList<int>({7950, 8190, 8430}));
  EXPECT_EQ(pages.texts(0, "ad2"), QStringList{"Y"});
  EXPECT_EQ(pages.texts(2, "RecordNumber"), QStringList{"3"});

  // A short group code, a letter among the digits, a blank in the name.
  EXPECT_EQ(markTops(pages, 1, "Kurs", 3), QList<int>({3840, -1, -1}));
  EXPECT_EQ(markTops(pages, 1, "No", 5), QList<int>({3600, -1, -1, -1, -1}));
  EXPECT_EQ(markTops(pages, 1, "ad", 8), QList<int>({240, 3600, 2880, -1, 6480, 1440, 3600, 2880}));
  // Blanks, lower-case letters and letters outside the alphabet mark nothing.
  EXPECT_EQ(markTops(pages, 2, "No", 2), QList<int>({-1, 5040}));
  EXPECT_EQ(markTops(pages, 2, "ad", 7), QList<int>(7, -1));
}

// A DBS import keeps the number in E_OgrNo: the sheet marks that one.
TEST_F(AnswerSheets, DbsImportedNumbersAreMarked) {
  {
    // The inner block lets go of the handle and table before load() reads the file.
    auto db = folder.open("dbs.mdb");
    Table t(*db, "Ogrenci");
    Row r = t.newRow();
    r.set("E_Grno", "801");
    // E_DERNO is left unset, so the five marks expected below can only come from this field.
    r.set("E_OgrNo", "30012");
    r.set("E_Adi", "ECE");
    ASSERT_TRUE(t.add(r));
  }
  auto form = load("PreCevapKagit");
  ASSERT_TRUE(form);
  EXPECT_EQ(markTops(*form->pages(), 0, "No", 5), QList<int>({4080, 3360, 3360, 3600, 3840}));
}

TEST_F(AnswerSheets, LettersThatLookAlikeLandOnRowsOfTheirOwn) {
  const QString letters = QStringLiteral("IİOÖUÜSŞCÇGĞ");
  addStudent("1", "1", letters);
  auto form = load("PreCevapKagit");
  ASSERT_TRUE(form);
  EXPECT_EQ(markTops(*form->pages(), 0, "ad", letters.size()),
            QList<int>({2640, 2880, 4320, 4560, 6000, 6240, 5280, 5520, 720, 960, 1920, 2160}));
}

TEST_F(AnswerSheets, OpensAsAWindowOfItsOwn) {
  addStudent("1", "1", "ALİ");
  openAnswerSheetReport(state);
  ReportPreviewForm* open = nullptr;
  // The opener returns nothing, so the window is looked for among the top-level widgets; the
  // fixture's TearDown deletes it.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("PreCevapKagit") && w->isVisible()) open = qobject_cast<ReportPreviewForm*>(w);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->windowTitle(), QStringLiteral("Cevap Kağıdı"));
  EXPECT_EQ(open->pages()->count(), 1);
  // No override cursor may remain once the window is open, or the whole application would keep
  // showing it.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vemor::test
