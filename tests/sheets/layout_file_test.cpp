#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include "base/files.h"
#include "sheets/sheet_layout.h"
#include "sheets_fixture.h"

using namespace vemor;

// The preset plan goes through the file and comes back; the file holds the print form.
TEST(SheetLayoutFile, RoundTripOfEveryKind) {
  test::ProgramFolder folder(false);
  for (SheetLayoutKind kind : {SheetLayoutKind::Sbs, SheetLayoutKind::Ygs, SheetLayoutKind::Dbs}) {
    const QString path = folder.file(sheetLayoutFileName(kind));
    SheetLayout l = test::presetLayout(kind, 8);
    l.nameOption = 1;
    QString error;
    ASSERT_TRUE(writeSheetLayoutFile(path, l, sheetLayoutCaptions(kind, 1), &error))
        << error.toStdString();
    const SheetLayout back = readSheetLayoutFile(path, sheetLayoutBoxCount(kind));
    EXPECT_EQ(back.nameOption, 1);
    EXPECT_EQ(back.boxes, l.boxes);
  }
  const QStringList dbs = readWindows1254Lines(folder.file("DegDBS.ini")).value();
  EXPECT_EQ(dbs.size(), 13);
  EXPECT_EQ(dbs.mid(0, 4), (QStringList{" 1 ", " 1 ", " 20 ", " 0 "}));
  EXPECT_TRUE(folder.read("DegDBS.ini").endsWith(" 152 \r\n"));

  // The SBS/FEN preset under "Bitişik", value by value.
  SheetLayout sbs = test::presetLayout(SheetLayoutKind::Sbs);
  QStringList values;
  for (const QString& line : sheetLayoutFileLines(sbs)) values << line.trimmed();
  EXPECT_EQ(values.join(','), "0,1,20,0,9,21,23,24,28,29,38,39,49,50,50,51,80,81,110,111,140,"
                              "141,170,171,200,201,203");
}

// Values are checked before anything is written: whole numbers, not negative, an end not below
// its start - 1. A start of 0 leaves the field off the sheet; the hidden surname row is not
// looked at under "Bitişik".
TEST(SheetLayoutFile, RefusesValuesThatAreNoColumns) {
  struct Case {
    int box;
    QString text;
    int nameOption;
    bool accepted;
  } cases[] = {
      {6, "24", 0, true},   {6, "", 0, true},     {6, "0", 0, true},   {7, "0", 0, false},
      {6, "-1", 0, false},  {6, "1.5", 0, false}, {6, "21a", 0, false}, {6, "1,5", 0, false},
      {7, "23", 0, true},   {7, "22", 0, false},  {2, "-4", 0, true},  {3, "x", 0, true},
      {2, "-4", 1, false},  {0, "abc", 1, false}, {7, " 28 ", 0, true}, {11, "99999", 0, false},
  };
  for (const Case& c : cases) {
    test::ProgramFolder folder(false);
    const QString path = folder.file("DegDBS.ini");
    SheetLayout l = test::presetLayout(SheetLayoutKind::Dbs);
    l.nameOption = c.nameOption;
    l.boxes[c.box] = c.text;
    QString error;
    const QStringList captions = sheetLayoutCaptions(SheetLayoutKind::Dbs, c.nameOption);
    EXPECT_EQ(writeSheetLayoutFile(path, l, captions, &error), c.accepted)
        << c.box << " " << c.text.toStdString();
    EXPECT_EQ(folder.exists("DegDBS.ini"), c.accepted);
    if (!c.accepted) {
      EXPECT_TRUE(error.contains("\"" + captions[c.box / 2] + "\"")) << error.toStdString();
    }
  }
}

// What the dialog finds in a missing, short or longer file.
TEST(SheetLayoutFile, ReadingShortAndLongFiles) {
  test::ProgramFolder folder(false);
  const QString path = folder.file("DegSBS.ini");
  SheetLayout l = readSheetLayoutFile(path, 26);
  EXPECT_EQ(l.nameOption, 0);
  EXPECT_EQ(l.boxes, QStringList(26, QString()));

  folder.write("DegSBS.ini", "1\r\n");
  l = readSheetLayoutFile(path, 26);
  EXPECT_EQ(l.nameOption, 1);
  EXPECT_EQ(l.boxes, QStringList(26, "1"));

  folder.write("DegSBS.ini", " 0 \r\n 1 \r\n 20 \r\n 0 \r\n 9 \r\n 21 \r\n 23 \r\n 24 \r\n 28 \r\n 29 \r\n");
  l = readSheetLayoutFile(path, 26);
  EXPECT_EQ(l.boxes.mid(0, 9), (QStringList{"1", "20", "0", "9", "21", "23", "24", "28", "29"}));
  EXPECT_EQ(l.boxes.mid(9), QStringList(17, "29"));

  for (const QByteArray& first : {QByteArray("2"), QByteArray("-1"), QByteArray("abc")}) {
    folder.write("DegSBS.ini", first + "\r\n");
    EXPECT_EQ(readSheetLayoutFile(path, 26).nameOption, 0) << first.toStdString();
  }

  QByteArray longFile;
  for (int i = 0; i < 27; ++i) longFile += QByteArray::number(i) + "\r\n";
  folder.write("DegDBS.ini", longFile);
  l = readSheetLayoutFile(folder.file("DegDBS.ini"), 12);
  EXPECT_EQ(l.boxes.size(), 12);
  EXPECT_EQ(l.boxes.last(), "12");
}

// "&Devam" keeps the plan: a file whose plan did not change is not written again (it may
// stand in a folder the user cannot write to); a changed plan replaces it.
TEST(SheetLayoutFile, RewrittenOnlyWhenThePlanChanged) {
  test::ProgramFolder folder(false);
  const QString path = folder.file("DegDBS.ini");
  SheetLayout l = test::presetLayout(SheetLayoutKind::Dbs, 5);
  const QStringList captions = sheetLayoutCaptions(SheetLayoutKind::Dbs, 0, 5);
  QString error;
  ASSERT_TRUE(writeSheetLayoutFile(path, l, captions, &error)) << error.toStdString();
  const QDateTime old = QDateTime::currentDateTime().addDays(-3);
  auto age = [&] {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
  };
  age();
  ASSERT_TRUE(writeSheetLayoutFile(path, l, captions, &error)) << error.toStdString();
  EXPECT_EQ(QFileInfo(path).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());

  l.boxes[0] = "2";
  ASSERT_TRUE(writeSheetLayoutFile(path, l, captions, &error)) << error.toStdString();
  EXPECT_GT(QFileInfo(path).lastModified(), old.addDays(1));
  EXPECT_EQ(readSheetLayoutFile(path, sheetLayoutBoxCount(SheetLayoutKind::Dbs)).boxes[0], "2");
}
