#include "check_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "base/files.h"
#include "sheets/check/OpticalCheck.h"
#include "sheets/check/RecordPicker.h"
#include "sheets/check/SheetCheckForm.h"

using namespace vemor;
using namespace vemor::test;

namespace {

const QByteArray kAnswers1 = "ABCDE";
const QByteArray kLine1 = cols({{"\x9E" "AH\x98N", 20}, {"101", 3}, {"11111", 5}, {" ", 1}}) + kAnswers1;
const QByteArray kLine2 =
    cols({{"VEL\x98", 20}, {"102", 3}, {"22222", 5}, {"B", 1}}) + QByteArray(130, 'C');
const QByteArray kLine3 = cols({{"AYSEL", 20}, {"103", 3}, {"33333", 5}, {"C", 1}}) + "EEEE";

// Line 1, 2 and 3 as the window writes them.
QByteArray written1() {
  return cols({{"\x9E" "AH\x98N", 20}, {"101", 3}, {"11111", 5}, {"A", 1}, {kAnswers1, 120}}) +
         "\r\n";
}
QByteArray written2(const QByteArray& group = "102") {
  return cols({{"VEL\x98", 20}, {group, 3}, {"22222", 5}, {"B", 1}}) + QByteArray(120, 'C') +
         "\r\n";
}
QByteArray written3() {
  return cols({{"AYSEL", 20}, {"103", 3}, {"33333", 5}, {"C", 1}, {"EEEE", 120}}) + "\r\n";
}

struct DbsFixture : CheckFixture {
  QString path;
  QByteArray content = kLine1 + "\n\n" + kLine2 + "\n" + kLine3;
  DbsFixture() {
    state.examType = ExamType::Dbs;
    state.settings.studentNoWidth = 5;
    path = dataFile(content);
  }
  SheetCheckForm* open() {
    files.next = {path};
    messages.clear();
    auto* w = qobject_cast<SheetCheckForm*>(CheckOpticalDataFile(state));
    if (!w) ADD_FAILURE() << "no check window";
    return w;
  }
};

}  // namespace

// Leaving without a change leaves the file as it was; a changed sheet rewrites it in the DBS
// columns, the untouched letters byte for byte.
TEST(DbsCheckWindow, RewritesTheFileOnlyAfterAChange) {
  DbsFixture f;
  QPointer<SheetCheckForm> w = f.open();
  ASSERT_TRUE(w);
  EXPECT_EQ(f.messages.shown, QStringList{"Bu bölüm sadece Tarvok kağıtları içindir."});
  EXPECT_EQ(w->objectName(), "frmDBSGECICI");
  EXPECT_EQ(box(w, 0)->text().trimmed(), QStringLiteral("ŞAHİN"));
  EXPECT_EQ(box(w, 3)->text(), "A");
  EXPECT_EQ(box(w, 2)->maxLength(), 5);
  EXPECT_EQ(f.main.disabled, 1);

  click(w, "Image2");
  click(w, "Image1");
  flushDeletes();
  EXPECT_FALSE(w);
  EXPECT_EQ(f.main.enabled, 1);
  EXPECT_EQ(f.folder.read("veri.dat"), f.content);
  EXPECT_EQ(f.mtime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));

  w = f.open();
  ASSERT_TRUE(w);
  click(w, "Image4");
  EXPECT_EQ(box(w, 1)->text(), "102");
  EXPECT_FALSE(shown(w, "Image7"));  // browsing
  type(box(w, 1), "103");
  click(w, "Image8");
  EXPECT_EQ(w->pictureState(), SheetCheckForm::PictureState::Idle);
  w->close();  // the close box writes as the exit does
  flushDeletes();
  EXPECT_EQ(f.folder.read("veri.dat"), written1() + written2("103") + written3());
}

// Saving fills empty answer boxes with blanks, refuses without the identity boxes, and typed
// letters are upper-cased; a new sheet lands after the others.
TEST(DbsCheckWindow, SavesNewSheetsAtTheEnd) {
  DbsFixture f;
  QPointer<SheetCheckForm> w = f.open();
  ASSERT_TRUE(w);
  click(w, "Image7");
  EXPECT_TRUE(w->newSheetMode());
  type(box(w, 0), "yeni");
  type(box(w, 4), "abcd");
  click(w, "Image8");
  EXPECT_EQ(f.messages.last(), "Eksik bilgi girişi yaptınız");
  EXPECT_EQ(box(w, 5)->text(), QString(60, u' '));
  EXPECT_EQ(Table(*f.dbs, "OSGECICI").count(), 3);
  type(box(w, 1), "9");
  type(box(w, 2), "4");
  type(box(w, 3), "d");
  click(w, "Image8");
  EXPECT_FALSE(w->newSheetMode());
  EXPECT_EQ(box(w, 0)->text(), "YENI");
  click(w, "Image1");
  flushDeletes();
  EXPECT_EQ(f.folder.read("veri.dat"),
            written1() + written2() + written3() +
                cols({{"YENI", 20}, {"9", 3}, {"4", 5}, {"D", 1}, {"ABCD", 120}}) + "\r\n");
}

// Searches compare literally and without regard to case; the name search walks on through the
// matches and starts again after the last.
TEST(DbsCheckWindow, SearchesByNumberAndName) {
  DbsFixture f;
  f.content = cols({{"AYSE", 20}, {"1", 3}, {"1", 5}}) + "\r\n" +
              cols({{"O'NEIL", 20}, {"1", 3}, {"2'", 5}}) + "\r\n" +
              cols({{"ayten", 20}, {"1", 3}, {"3", 5}}) + "\r\n" +
              cols({{"A%B", 20}, {"1", 3}, {"4%", 5}}) + "\r\n" +
              cols({{"AXB", 20}, {"1", 3}, {"44", 5}}) + "\r\n";
  f.path = f.dataFile(f.content);
  QPointer<SheetCheckForm> w = f.open();
  ASSERT_TRUE(w);

  struct Step {
    int boxIndex;
    const char* typed;  // nullptr: press again without typing
    const char* picture;
    const char* shownName;  // the name then shown; nullptr: not found
  };
  const Step steps[] = {
      {0, "AY", "Image12", "AYSE"},   {0, nullptr, "Image12", "ayten"},
      {0, nullptr, "Image12", nullptr}, {0, "A%", "Image12", "A%B"},
      {0, "O'", "Image12", "O'NEIL"}, {0, "A_", "Image12", nullptr},
      {2, "4%", "Image6", "A%B"},     {2, "4", "Image6", nullptr},
      {2, "2'", "Image6", "O'NEIL"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.picture) + " " + (s.typed ? s.typed : "again"));
    if (!s.typed) {
      // Pressing again keeps the running search whatever the box holds.
      box(w, 0)->setText("ZZZ");
    } else {
      click(w, "Image9");
      box(w, s.boxIndex)->setText(s.typed);
    }
    f.messages.clear();
    click(w, s.picture);
    if (s.shownName) {
      EXPECT_EQ(box(w, 0)->text().trimmed(), s.shownName);
      EXPECT_TRUE(f.messages.shown.isEmpty());
    } else {
      EXPECT_EQ(f.messages.shown, QStringList{"Aradığınız Kayıt Bulunamadı"});
    }
  }
}

// The key comes from the sheet the boxes show, needs a current DBS exam, and the delete question
// comes only once the key is stored.
TEST(DbsCheckWindow, AssignsTheShownSheetAsKey) {
  DbsFixture f;
  QPointer<SheetCheckForm> w = f.open();
  ASSERT_TRUE(w);
  const QString question = "Cevap Anahtarı olarak atama tamam.\rBu kayıt silinecek";
  auto keyRows = [&] { return Table(*f.dbs, "Cevap").count(); };

  // Without an exam number.
  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kNoExamNoForKeyMessage});
  EXPECT_EQ(keyRows(), 0);

  // Boxes that show no stored sheet.
  f.state.setExamNo(ExamType::Dbs, "12");
  click(w, "Image9");
  type(box(w, 3), "A");
  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kNoShownSheetMessage});

  // A booklet outside A to F: nothing at all.
  click(w, "Image2");
  box(w, 3)->setText("G");
  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_TRUE(f.messages.shown.isEmpty());

  // A failing store asks nothing and keeps the sheet.
  click(w, "Image2");
  f.dbs->dropTable("GeciciCevap");
  f.dbs->exec("CREATE TRIGGER nokey BEFORE INSERT ON Cevap BEGIN SELECT RAISE(ABORT, 'x'); END");
  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.shown[0].contains("kaydedilmedi"));
  EXPECT_EQ(Table(*f.dbs, "OSGECICI").count(), 3);
  f.dbs->exec("DROP TRIGGER nokey");

  // Edits typed since the sheet was shown are part of the key; Enter on the question keeps the
  // sheet.
  type(box(w, 5), "xy");
  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{question});
  EXPECT_EQ(Table(*f.dbs, "Cevap").rows().value(0).text("sozel_a"),
            QString("ABCDE").leftJustified(60) + QString("XY").leftJustified(60));
  EXPECT_TRUE(f.state.pendingNotice.isEmpty());
  EXPECT_EQ(Table(*f.dbs, "OSGECICI").count(), 3);

  // OK deletes the key sheet, and the file is written without it.
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Ok};
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{question});
  EXPECT_EQ(Table(*f.dbs, "OSGECICI").count(), 2);
  EXPECT_EQ(box(w, 0)->text().trimmed(), QStringLiteral("VELİ"));
  click(w, "Image1");
  flushDeletes();
  EXPECT_EQ(f.folder.read("veri.dat"), written2() + written3());
}

// The picker opens on the shown row and the window moves to the row picked; a sheet picked
// while a new one is typed ends new-sheet mode.
TEST(DbsCheckWindow, PickerMovesToThePickedRow) {
  DbsFixture f;
  QPointer<SheetCheckForm> w = f.open();
  ASSERT_TRUE(w);
  click(w, "Image4");
  click(w, "Image9");
  click(w, "Image7");
  ASSERT_TRUE(w->newSheetMode());
  int openedOn = -2;
  QString caption;
  whenModal([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), "FrmGridD");
    EXPECT_EQ(d->windowTitle(), "Son Kontrol");
    auto* grid = child<QTableView>(d, "grdDataGrid");
    openedOn = grid->currentIndex().row();
    caption = child<QLabel>(d, "datPrimaryRSCaption")->text();
    EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), "Test");
    EXPECT_EQ(grid->model()->columnCount(), 6);
    grid->setCurrentIndex(grid->model()->index(2, 0));
    d->close();  // the close box hands the row back too
  });
  click(w, "Image11");
  EXPECT_EQ(openedOn, 1);
  EXPECT_EQ(caption, "Record: 2");
  EXPECT_EQ(f.state.pickedRecordPosition.toInt(), 2);
  EXPECT_EQ(box(w, 0)->text().trimmed(), "AYSEL");
  EXPECT_FALSE(w->newSheetMode());
  EXPECT_EQ(w->records().position(), 2);
}

// A write that fails keeps the old file and offers the way out: another file, or leaving
// without writing while the corrections stay in the sheet table.
TEST(DbsCheckWindow, FailedWriteOffersTheWayOut) {
  for (const bool toAnotherFile : {true, false}) {
    SCOPED_TRACE(toAnotherFile ? "another file" : "leave without writing");
    DbsFixture f;
    QPointer<SheetCheckForm> w = f.open();
    ASSERT_TRUE(w);
    const QString original = f.path;
    w->setFileWriter([&](const QString& p, const QByteArray& d, QString* e) {
      if (p == original) {
        *e = "veri.dat dosyası yazılamadı: disk dolu";
        return false;
      }
      return writeFileAtomically(p, d, e);
    });
    click(w, "Image4");
    type(box(w, 1), "103");
    click(w, "Image8");
    f.messages.clear();
    f.messages.answers = {toAnotherFile ? MsgAnswer::Yes : MsgAnswer::No};
    f.files.next = {f.folder.file("kopya.dat")};
    click(w, "Image1");
    flushDeletes();
    EXPECT_FALSE(w);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.shown[0].startsWith("veri.dat dosyası yazılamadı: disk dolu\r"));
    EXPECT_TRUE(f.messages.shown[0].contains("başka bir dosyaya"));
    EXPECT_EQ(f.folder.read("veri.dat"), f.content);
    EXPECT_EQ(f.mtime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(f.folder.exists("kopya.dat"), toAnotherFile);
    if (toAnotherFile) {
      EXPECT_EQ(f.folder.read("kopya.dat"), written1() + written2("103") + written3());
    }
    EXPECT_EQ(Table(*f.dbs, "OSGECICI").rows().value(1).text("E_GRNO"), "103");
    EXPECT_EQ(f.main.enabled, 1);
  }
}
