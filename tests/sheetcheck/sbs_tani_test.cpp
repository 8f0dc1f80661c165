/*
 * Drives the SBS and TANI check windows from data file to data file: lines built column by column
 * are loaded through the dispatcher, changed by typing and picture clicks, and then read back from
 * the file, the sheet table and the key table. The fixture stands in for the user, so the file
 * choice and the message answers have to be queued before the click that asks for them. A window
 * deletes itself after it closes, which is why flushDeletes() follows each exit before the file is
 * read again.
 */
#include "check_fixture.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

#include "sheets/check/OpticalCheck.h"
#include "sheets/check/SheetCheckForm.h"
#include "sheets/check/frmTaniKontrol.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QByteArray rep(char c, int n) { return QByteArray(n, c); }

// Gives 203 bytes: 50 of identity columns with the booklet last, five tests of 30 letters each,
// and a three-byte tail.
QByteArray sbsLine(const QByteArray& name, const QByteArray& booklet, char answer) {
  return cols({{name, 20}, {"7", 3}, {"55", 5}, {"5551112233", 10}, {"12345678901", 11},
               {booklet, 1}}) +
         rep(answer, 150) + "S01";
}

const QString kQuestion = "Cevap Anahtarı olarak atama tamam.\rBu kayıt silinecek";

}  // namespace

// The SBS/FEN window: unchanged files stay; a key of booklet B goes into Cevap1 and its sheet
// leaves the file; rows changed in the picker's grid are written back.
TEST(SbsCheckWindow, KeyAndPickerEditsReachTheFile) {
  CheckFixture f;
  f.state.examType = ExamType::Sbs;
  // The literal is split because a hex escape takes in every hex digit after it, so the E of "ET"
  // would otherwise become part of \x80.
  const QByteArray l1 = sbsLine("\x80" "ET\x87N", "A", 'A');
  const QByteArray l2 = sbsLine("CEVAP", "B", 'C');
  const QByteArray content = l1 + "\r\n" + l2 + "\r\n";
  const QString path = f.dataFile(content);

  f.files.next = {path};
  QPointer<SheetCheckForm> w = qobject_cast<SheetCheckForm*>(CheckOpticalDataFile(f.state));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->objectName(), "frmOSGECICI");
  w->close();
  flushDeletes();
  EXPECT_EQ(f.folder.read("veri.dat"), content);
  // Equal bytes prove little, since rewriting untouched full-width lines would give the same
  // content; the old time shows that nothing was written.
  EXPECT_EQ(f.mtime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));

  f.files.next = {path};
  w = qobject_cast<SheetCheckForm*>(CheckOpticalDataFile(f.state));
  ASSERT_TRUE(w);
  // The number is set under Fen although the exam type is Sbs, and S_No of the stored key shows
  // that this is the one used.
  f.state.setExamNo(ExamType::Fen, "7");
  box(w, 0)->setText("cev");
  click(w, "Image12");
  ASSERT_EQ(box(w, 3)->text(), "B");
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Ok};
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kQuestion});
  const Row key = Table(*f.vemor, "Cevap1").rows().value(0);
  EXPECT_EQ(key.text("S_No"), "7");
  EXPECT_EQ(key.text("TurCevB"), QString(30, u'C'));
  EXPECT_EQ(key.text("IngCevB"), QString(30, u'C'));
  EXPECT_EQ(key.text("TurCevA"), "");
  EXPECT_EQ(Table(*f.vemor, "FNGECICI").count(), 1);

  // A double click does not pick; the grid changes the row itself.
  whenModal([&](QDialog* d) {
    EXPECT_EQ(d->objectName(), "FrmGridF");
    auto* grid = child<QTableView>(d, "grdDataGrid");
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), "Fen Bilgisi");
    emit grid->doubleClicked(grid->model()->index(0, 0));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(0, 1), QStringLiteral("ÇETİN ŞEN")));
    QTest::mouseClick(child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
  });
  // The picker runs inside this click, so its handler must be registered first, and the grid edit
  // is already in the table when the box is checked.
  click(w, "Image11");
  EXPECT_EQ(box(w, 0)->text(), QStringLiteral("ÇETİN ŞEN"));
  click(w, "Image1");
  flushDeletes();
  // Only the 20 name bytes differ, re-encoded in code page 857; everything from offset 20 on must
  // be the bytes as read.
  EXPECT_EQ(f.folder.read("veri.dat"),
            cols({{"\x80" "ET\x98N \x9E" "EN", 20}}) + l1.mid(20) + "\r\n");
}

namespace {

// A six-lesson TANI line with a student number of 6.
QByteArray taniLine(const QByteArray& name, const QByteArray& no, const QByteArray& booklet,
                    char first) {
  QByteArray answers;
  for (int i = 0; i < 6; ++i) answers += rep(char(first + i), 30);
  return cols({{name, 20}, {"K1", 8}, {no, 6}, {"001", 3}, {"8A", 3}, {"K", 1}, {booklet, 1}}) +
         answers + "5551112233" + "12345678901";
}

struct TaniFixture : CheckFixture {
  QString path;
  QByteArray content;
  // The default content fits only six lessons and a number of 6; a test with another layout has to
  // replace both content and path before open().
  TaniFixture(int lessons, int n = 6) {
    state.examType = ExamType::Tani;
    state.settings.taniLessonCount = lessons;
    state.settings.taniStudentNoWidth = n;
    content = taniLine("AY\xA7" "UL", "111111", "B", 'A') + "\r\n" +
              taniLine("CEVAP", "222222", "A", 'M') + "\r\n";
    path = dataFile(content);
  }
  frmTaniKontrol* open() {
    files.next = {path};
    messages.clear();
    return qobject_cast<frmTaniKontrol*>(CheckOpticalDataFile(state));
  }
};

}  // namespace

// Only "Kayıt ve Çıkış" writes; the close box, Esc and "Kaydetmeden Çık" leave the file alone.
TEST(TaniCheckWindow, OnlyTheExitPictureWrites) {
  TaniFixture f(6, 8);
  // The number starts at 20 + 8 = 28 and is six long, so two blanks at offset 34 widen its column
  // to the 8 set in the fixture.
  f.content = taniLine("AY\xA7" "UL", "111111", "B", 'A').insert(34, "  ") + "\r\n";
  f.path = f.dataFile(f.content);
  const QList<std::function<void(frmTaniKontrol*)>> leaveWithout = {
      [](frmTaniKontrol* w) { w->close(); },
      [](frmTaniKontrol* w) { QTest::keyClick(w, Qt::Key_Escape); },
      [](frmTaniKontrol* w) {
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
      }};
  for (const auto& leave : leaveWithout) {
    QPointer<frmTaniKontrol> w = f.open();
    ASSERT_TRUE(w);
    EXPECT_EQ(box(w, 2)->maxLength(), 8);
    type(box(w, 1), "9B");
    // Stores the edit in the sheet table, so each way out below leaves with a real change pending.
    click(w, "Image8");
    leave(w);
    flushDeletes();
    EXPECT_FALSE(w);
    EXPECT_EQ(f.folder.read("veri.dat"), f.content);
  }
  EXPECT_EQ(f.main.enabled, 3);

  QPointer<frmTaniKontrol> w = f.open();
  ASSERT_TRUE(w);
  click(w, "Image1");  // nothing changed: nothing written
  flushDeletes();
  EXPECT_EQ(f.mtime(), QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));

  w = f.open();
  type(box(w, 2), "12345678");
  click(w, "Image8");
  click(w, "Image1");
  flushDeletes();
  // Only the number may differ: the "9B" saved in the earlier rounds must be gone, because opening
  // loads the file into the table afresh.
  QByteArray expected = f.content;
  expected.replace(28, 8, "12345678");
  EXPECT_EQ(f.folder.read("veri.dat"), expected);
}

// Six lessons: all six keys of the booklet at once; the other booklets keep theirs.
TEST(TaniCheckWindow, SixLessonKeyFillsTheBooklet) {
  TaniFixture f(6);
  Table keys(*f.vemor, "cevap7");
  // A key row for exam 5 already exists, so storing booklet B has to update it; a second row would
  // fail the count below.
  Row old = keys.newRow();
  old.set("S_NO", "5");
  old.set("TurCevA", "EEEEE");
  ASSERT_TRUE(keys.add(old));
  QPointer<frmTaniKontrol> w = f.open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(child<QPushButton>(w, "Command24")->isEnabled());
  f.state.setExamNo(ExamType::Tani, "5");
  // Cancel declines only the deletion. The key is stored before the question appears, so the row
  // is filled while both sheets stay.
  f.messages.answers = {MsgAnswer::Cancel};
  QTest::mouseClick(child<QPushButton>(w, "Command24"), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, QStringList{kQuestion});
  const Row r = Table(*f.vemor, "cevap7").rows().value(0);
  EXPECT_EQ(r.text("TurCevB"), QString(30, u'A'));
  EXPECT_EQ(r.text("Cev6B"), QString(30, u'F'));
  EXPECT_EQ(r.text("TurCevA"), "EEEEE");
  EXPECT_EQ(Table(*f.vemor, "cevap7").count(), 1);
  EXPECT_EQ(Table(*f.vemor, "TGecici").count(), 2);
}

// Three lessons: one block per lesson chosen beside it; "T M D" then three "Ata", the last
// question answered OK, which deletes the sheet.
TEST(TaniCheckWindow, ThreeLessonKeysBlockByBlock) {
  TaniFixture f(3);
  f.content = taniLine("CEVAP", "222222", "A", 'M').left(43 + 90) + "5551112233" + "\r\n";
  f.path = f.dataFile(f.content);
  QPointer<frmTaniKontrol> w = f.open();
  ASSERT_TRUE(w);
  EXPECT_FALSE(child<QPushButton>(w, "Command24")->isEnabled());
  EXPECT_FALSE(shown(w, "txtFields_7"));
  EXPECT_TRUE(shown(w, "Command75_4"));
  f.state.setExamNo(ExamType::Tani, "5");

  f.messages.clear();
  QTest::mouseClick(child<QPushButton>(w, "Command75_0"), Qt::LeftButton);  // no lesson chosen
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(Table(*f.vemor, "cevap7").count(), 0);

  // This button stores nothing; it presets the three lesson boxes, which the block buttons 0 to 2
  // then read.
  QTest::mouseClick(child<QPushButton>(w, "Command75_3"), Qt::LeftButton);
  EXPECT_EQ(child<QComboBox>(w, "Combo13_2")->currentText(), QStringLiteral("Din Kültürü"));
  // The first two answers must keep the sheet, since the next block is still to be taken from it.
  f.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Cancel, MsgAnswer::Ok};
  for (int i = 0; i < 3; ++i)
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("Command75_%1").arg(i)), Qt::LeftButton);
  EXPECT_EQ(f.messages.shown, (QStringList{kQuestion, kQuestion, kQuestion}));
  const Row r = Table(*f.vemor, "cevap7").rows().value(0);
  EXPECT_EQ(r.text("TurCevA"), QString(30, u'M'));
  EXPECT_EQ(r.text("MatCevA"), QString(30, u'N'));
  // The chosen lesson picks the column, not the block's position: the third block (M + 2 = O)
  // lands in Cev5A.
  EXPECT_EQ(r.text("Cev5A"), QString(30, u'O'));
  EXPECT_EQ(r.text("FenCevA"), "");
  EXPECT_EQ(Table(*f.vemor, "TGecici").count(), 0);

  f.messages.clear();
  click(w, "Image11");
  EXPECT_EQ(f.messages.shown, QStringList{"Bu bölüm henüz hazırlanmadı"});
  click(w, "Image1");
  flushDeletes();
  // With its only sheet deleted the file is still written, and becomes empty instead of keeping
  // the old line.
  EXPECT_EQ(f.folder.read("veri.dat"), QByteArray());
}
