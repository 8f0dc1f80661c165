#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "sheets/transferD.h"
#include "sheets/transferS.h"
#include "sheets/transferS2.h"
#include "sheets/transferY.h"
#include "sheets_fixture.h"

using namespace vemor;

namespace {

struct DialogFixture {
  test::ProgramFolder folder;
  ScriptedMessages messages;
  AppState state;
  DialogFixture() {
    state.messages = &messages;
    state.programFolder = folder.path();
    state.settings.studentNoWidth = 5;
    state.setExamNo(ExamType::Dbs, "12");
    // What the last "Dosya Aç" chose: the dialog reads the file it is handed, not this.
    state.dataFilePath = folder.file("onceki.dat");
  }
  const QString dataFile = folder.file("veri.dat");
};

template <typename W>
W* child(QWidget& d, const QString& name) {
  W* w = d.findChild<W*>(name);
  if (!w) ADD_FAILURE() << "no control " << name.toStdString();
  return w;
}

QString text(QWidget& d, const QString& box) { return child<QLineEdit>(d, box)->text(); }
QString label(QWidget& d, const QString& l) { return child<QLabel>(d, l)->text(); }
void click(QWidget& d, const QString& button) {
  QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
}

const QByteArray kKeyA = QByteArray("ABCDE").repeated(24);

// The sheets a dialog handed back, as tableRows shows a sheet table: fields joined by '|'.
QStringList heldRows(const HeldSheets& sheets) {
  QStringList rows;
  for (int i = 0; i < sheets.count(); ++i) {
    QStringList values;
    for (int f = 0; f < sheets.width(); ++f) values << sheets.value(i, f).toString();
    rows << values.join(u'|');
  }
  return rows;
}

}  // namespace

// The DBS dialog from the first show to "&Devam": the preset plan, a key sheet assigned and
// removed from the file, the students read (the sheet table left to the evaluation) and the
// plan kept in DegDBS.ini.
TEST(TransferD, PresetKeySheetAndImport) {
  DialogFixture f;
  const QByteArray key = test::dbsLine("ANAHTAR", "", "", "a", kKeyA);
  const QByteArray ali = test::dbsLine("ALI", "9A", "17", "B", QByteArray("EDCBA").repeated(24));
  const QByteArray veli = test::dbsLine("VELI", "9A", "18", "A", kKeyA);
  f.folder.write("veri.dat", key + "\r\n" + ali + "\r\n" + veli + "\r\n\r\n");

  transferD d(f.state, f.dataFile);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Değerlendirme");
  EXPECT_EQ(text(d, "Text1"), f.dataFile);
  EXPECT_EQ(text(d, "Text2_1"), "19");  // no DegDBS.ini: start 0, width 20
  EXPECT_TRUE(child<QLineEdit>(d, "Text2_2")->isHidden());

  click(d, "Command5");
  const QStringList plan = {"1", "20", "0", "9", "21", "23", "24", "28", "29", "29", "30", "149"};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(text(d, QString("Text2_%1").arg(i)), plan[i]) << i;
  EXPECT_EQ(label(d, "Label3_4"), "A");  // the booklet sample in capitals
  EXPECT_EQ(label(d, "Label3_0"), QString("ANAHTAR").leftJustified(20));
  EXPECT_EQ(label(d, "Label6_0"), "A");
  EXPECT_EQ(label(d, "Label2_0").left(12), "123456789012");

  const QString question = "Cevap Anahtarı olarak atama tamam. Bu kayıt silinecek!";
  // Enter on the question keeps the line in the file.
  click(d, "Command6");
  EXPECT_EQ(f.messages.shown, QStringList{question});
  EXPECT_EQ(f.folder.read("veri.dat"), key + "\r\n" + ali + "\r\n" + veli + "\r\n\r\n");
  EXPECT_EQ(label(d, "Label3_0"), QString("ANAHTAR").leftJustified(20));

  f.messages.clear();
  f.messages.answers = {MsgAnswer::Yes};
  click(d, "Command6");
  EXPECT_EQ(f.messages.shown, QStringList{question});
  auto db = f.folder.open("dbs.mdb");
  EXPECT_EQ(Table(*db, "Cevap").seek("S_No", {"12"})->text("sozel_a"), QString::fromLatin1(kKeyA));
  EXPECT_EQ(f.folder.read("yedek.dat"), key + "\r\n" + ali + "\r\n" + veli + "\r\n\r\n");
  EXPECT_EQ(f.folder.read("veri.dat"), ali + "\r\n" + veli + "\r\n\r\n");
  EXPECT_EQ(label(d, "Label3_0"), QString("ALI").leftJustified(20));  // the new line 1

  click(d, "Command4");  // "&Sonraki": the key button waits for line 1 again
  EXPECT_FALSE(child<QPushButton>(d, "Command6")->isEnabled());

  click(d, "Command2");
  EXPECT_TRUE(d.imported());
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(f.state.dataFilePath, f.folder.file("onceki.dat"));
  EXPECT_TRUE(test::tableRows(*db, "OSGECICI").isEmpty());
  const QStringList rows = heldRows(d.takeSheets());
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith(QString("ALI").leftJustified(20) + "|9A|00017|B|EDCBA"));
  EXPECT_EQ(f.folder.read("DegDBS.ini").count("\r\n"), 13);
}

// Leaving the dialog, by "Çı&kış" or by its close box, writes nothing and tells the caller to
// stop; a plan that is no column plan keeps the dialog open.
TEST(TransferD, LeavingWritesNothing) {
  for (const char* how : {"Command3", "close"}) {
    DialogFixture f;
    f.folder.write("veri.dat", test::dbsLine("ALI", "1", "1", "A", kKeyA) + "\r\n");
    transferD d(f.state, f.dataFile);
    d.show();
    click(d, "Command5");
    if (QString(how) == "close") d.close();
    else click(d, how);
    EXPECT_EQ(f.state.dataFilePath, f.folder.file("onceki.dat")) << how;
    EXPECT_FALSE(d.imported());
    EXPECT_FALSE(f.folder.exists("DegDBS.ini"));
    EXPECT_TRUE(test::tableRows(*f.folder.open("dbs.mdb"), "OSGECICI").isEmpty());
  }
  DialogFixture f;
  f.folder.write("veri.dat", test::dbsLine("ALI", "1", "1", "A", kKeyA) + "\r\n");
  transferD d(f.state, f.dataFile);
  d.show();
  click(d, "Command5");
  child<QLineEdit>(d, "Text2_7")->setText("20");  // the number ends before it starts
  f.messages.clear();
  click(d, "Command2");
  ASSERT_EQ(f.messages.shown.size(), 1);
  EXPECT_TRUE(f.messages.last().contains("\"Öğrenci No\""));
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(f.folder.exists("DegDBS.ini"));
}

// "&Devam" with a plan that reads no student number or no answer at all (the first run, with
// no layout file) would store every line as a blank sheet: it names the empty rows, stores
// nothing and keeps the dialog open.
TEST(LayoutDialogs, PlanWithoutNumberOrAnswersIsRefused) {
  const QString answersS2 = "Türkçe, Matematik, Fen, Sosyal, Yabancı Dil";
  const struct {
    const char* what;
    SheetLayoutKind kind;
    bool preset;         // "&Tarvok Kağıdı" first
    QStringList empty;   // start boxes emptied after it
    QString message;
  } cases[] = {
      {"SBS/FEN, no layout file", SheetLayoutKind::Sbs, false, {},
       "Sütun planı eksik: Öğrenci No, " + answersS2},
      {"SBS/FEN, no number", SheetLayoutKind::Sbs, true, {"Text2_6"}, "Sütun planı eksik: Öğrenci No"},
      {"SBS/FEN, no answer", SheetLayoutKind::Sbs, true,
       {"Text2_14", "Text2_16", "Text2_18", "Text2_20", "Text2_22"}, "Sütun planı eksik: " + answersS2},
      {"YGS, no layout file", SheetLayoutKind::Ygs, false, {},
       "Sütun planı eksik: Öğrenci No, Türkçe, Matematik, Sosyal, Fen"},
      {"DBS, no layout file", SheetLayoutKind::Dbs, false, {}, "Sütun planı eksik: Öğrenci No, Türkçe"},
      {"DBS, no answer", SheetLayoutKind::Dbs, true, {"Text2_10"}, "Sütun planı eksik: Türkçe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogFixture f;
    f.folder.write("veri.dat", test::dbsLine("ALI", "9A", "17", "B", kKeyA) + "\r\n");
    const bool dbs = c.kind == SheetLayoutKind::Dbs;
    auto db = f.folder.open(dbs ? "dbs.mdb" : "vemor.mdb");
    const QString table = dbs ? "OSGECICI" : c.kind == SheetLayoutKind::Sbs ? "FNGECICI" : "YGGecici";
    {
      Table t(*db, table);
      Row r = t.newRow();
      r.set("E_DERNO", "00001");
      ASSERT_TRUE(t.add(r));
    }
    const QStringList before = test::tableRows(*db, table);
    std::unique_ptr<DataFileLayoutDialog> d;
    if (dbs) d = std::make_unique<transferD>(f.state, f.dataFile);
    else if (c.kind == SheetLayoutKind::Sbs) d = std::make_unique<transferS2>(f.state, f.dataFile);
    else d = std::make_unique<transferY>(f.state, f.dataFile);
    d->show();
    if (c.preset) click(*d, "Command5");
    for (const QString& box : c.empty) child<QLineEdit>(*d, box)->clear();
    f.messages.clear();
    click(*d, "Command2");
    EXPECT_EQ(f.messages.shown, QStringList{c.message});
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->imported());
    EXPECT_EQ(f.state.dataFilePath, f.folder.file("onceki.dat"));
    EXPECT_FALSE(f.folder.exists(sheetLayoutFileName(c.kind)));
    EXPECT_EQ(test::tableRows(*db, table), before);
  }
}

// Ruler clicks fill the current row's start and move on, skipping the hidden surname row; the
// name option changes row 0's width.
TEST(TransferS2, RulerClicksAndNameOption) {
  DialogFixture f;
  f.folder.write("veri.dat", QByteArray("X").repeated(203) + "\r\n");
  transferS2 d(f.state, f.dataFile);
  d.show();
  child<QLineEdit>(d, "Text2_0")->setFocus();
  d.clickRulerCell(0);
  EXPECT_EQ(text(d, "Text2_0"), "1");
  EXPECT_EQ(text(d, "Text2_1"), "20");
  d.clickRulerCell(20);
  EXPECT_EQ(text(d, "Text2_4"), "21");  // "Grup No", row 1 skipped
  EXPECT_EQ(text(d, "Text2_5"), "23");
  QTest::mouseClick(child<QRadioButton>(d, "Option1_1"), Qt::LeftButton);
  EXPECT_EQ(text(d, "Text2_1"), "10");
  EXPECT_FALSE(child<QLineEdit>(d, "Text2_2")->isHidden());
  EXPECT_EQ(label(d, "Label1_3"), "Ad");
}

// A file whose lines end in LF alone is read line by line without being rewritten.
TEST(TransferS2, BareLineFeedsAreReadInMemory) {
  DialogFixture f;
  // Lines that reach the answers (a file of lines ending before them is asked about).
  QByteArray sheet = (QByteArray("KAYA ELIF").leftJustified(20) + "8A 00042").leftJustified(50) + "ABCDE";
  const QByteArray content = sheet + "\n" + sheet + "\n" + sheet + "\n";
  f.folder.write("veri.dat", content);
  transferS2 d(f.state, f.dataFile);
  d.show();
  EXPECT_EQ(f.state.values.value("DataFileRecordLength").toInt(), 55);
  click(d, "Command5");
  click(d, "Command2");
  EXPECT_TRUE(d.imported()) << f.messages.last().toStdString();
  EXPECT_EQ(f.folder.read("veri.dat"), content);
  EXPECT_EQ(d.takeSheets().count(), 3);
  EXPECT_EQ(f.folder.read("DegSBS.ini").count("\r\n"), 27);
}

// The older dialog has no ruler and shows the sample line itself; its name option leaves
// row 0's end alone.
TEST(TransferS, TypedPlanWithoutRuler) {
  DialogFixture f;
  f.folder.write("veri.dat", QByteArray("ABCDEFGHIJ").repeated(21) + "\r\n");
  transferS d(f.state, f.dataFile);
  d.show();
  EXPECT_EQ(d.findChild<QLabel*>("Label6_0"), nullptr);
  EXPECT_EQ(label(d, "Label2_1"), QString("ABCDEFGHIJ").repeated(7));
  click(d, "Command5");
  EXPECT_EQ(text(d, "Text2_1"), "20");
  QTest::mouseClick(child<QRadioButton>(d, "Option1_1"), Qt::LeftButton);
  EXPECT_EQ(text(d, "Text2_1"), "20");
  f.messages.clear();
  click(d, "Command4");
  EXPECT_EQ(f.messages.shown, QStringList{"Dosya Sonu"});
}

// The YGS plan of "&Tarvok Kağıdı" and the sheets it reads, in YGGecici's fields.
TEST(TransferY, PresetPlanAndImport) {
  DialogFixture f;
  const QByteArray line = QByteArray("OZ CAN").leftJustified(18) + "12F   77a3" +
                          QByteArray("1").repeated(11) + QByteArray("A").repeated(50) +
                          QByteArray("B").repeated(50) + QByteArray("C").repeated(50) +
                          QByteArray("D").repeated(50) + "2121234567" + "5059876543";
  f.folder.write("veri.dat", line + "\r\n");
  transferY d(f.state, f.dataFile);
  d.show();
  click(d, "Command5");
  const int ends[13] = {18, 8, 21, 26, 27, 28, 39, 89, 139, 189, 239, 249, 259};
  for (int r = 0; r < 13; ++r)
    EXPECT_EQ(text(d, QString("Text2_%1").arg(2 * r + 1)), QString::number(ends[r])) << r;
  click(d, "Command2");
  ASSERT_TRUE(d.imported()) << f.messages.last().toStdString();
  const QString want = QStringList{QString("OZ CAN").leftJustified(18), "12F", "00077", "A", "3",
                                   "11111111111", QString(50, 'A') + QString(50, 'C'),
                                   QString(50, 'B') + QString(50, 'D'), "2121234567", "5059876543"}
                           .join(u'|');
  EXPECT_EQ(heldRows(d.takeSheets()), QStringList{want});
  EXPECT_TRUE(test::tableRows(*f.folder.open("vemor.mdb"), "YGGecici").isEmpty());
}
