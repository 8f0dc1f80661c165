#include <gtest/gtest.h>

#include <QFile>
#include <cstring>
#include <utility>

#include "base/messages.h"
#include "data/database.h"
#include "base/lines.h"
#include "sheets/data_file_check.h"
#include "sheets/sheet_import.h"
#include "sheets_fixture.h"

using namespace vemor;
using test::dbsLine;

namespace {

const QByteArray kAnswers = QByteArray("ABCDE").repeated(24);  // 120 marks

QString row(const QString& name, const QString& group, const QString& no, const QString& kt,
            const QString& answers) {
  return QStringList{name.leftJustified(20), group, no, kt, answers}.join(u'|');
}

}  // namespace

// What each kind of line becomes in OSGECICI, read through the DBS import with the preset plan.
TEST(SheetImportLines, EveryLineEndBlankAndShortLineAndCodePage) {
  const QByteArray ali = dbsLine("ALI VELI", "9A", "123", "A", kAnswers);
  const QByteArray ayse = dbsLine("AYSE KAYA", "10B", "00042", "b", kAnswers);
  const QString aliRow = row("ALI VELI", "9A", "00123", "A", QString::fromLatin1(kAnswers));
  const QString ayseRow = row("AYSE KAYA", "10B", "00042", "B", QString::fromLatin1(kAnswers));
  struct Case {
    const char* what;
    QByteArray content;
    QStringList rows;
  } cases[] = {
      {"CR LF", ali + "\r\n" + ayse + "\r\n", {aliRow, ayseRow}},
      {"LF alone", ali + "\n" + ayse + "\n", {aliRow, ayseRow}},
      {"CR alone", ali + "\r" + ayse + "\r", {aliRow, ayseRow}},
      {"mixed ends", ali + "\r\n" + ayse + "\n", {aliRow, ayseRow}},
      {"no final line end", ali + "\r\n" + ayse, {aliRow, ayseRow}},
      {"empty and blank lines passed over", "\r\n" + ali + "\r\n\r\n     \r\n\t\r\n" + ayse + "\r\n\r\n",
       {aliRow, ayseRow}},
      {"short line keeps the answers present",
       dbsLine("KISA", "1", "7", " ", "AB C") + "\r\n",
       {row("KISA", "1", "00007", " ", "AB C")}},
      // Asked about first (answered OK here), then read as the part present.
      {"line ending before the answers", ali + "\r\n" + dbsLine("CEM", "", "5", "", "") + "\r\n",
       {aliRow, row("CEM", "   ", "00005", " ", QString(120, u' '))}},
      {"code page 857 name",
       dbsLine("\x9E" "EN" "\x98" "L " "\x80" "A" "\xA6" "RI", "1", "1", "a", kAnswers) + "\r\n",
       {row(QStringLiteral("ŞENİL ÇAĞRI"), "1", "00001", "A", QString::fromLatin1(kAnswers))}},
  };
  for (const Case& c : cases) {
    test::ProgramFolder folder;
    folder.write("veri.dat", c.content);
    auto db = folder.open("dbs.mdb");
    ScriptedMessages messages;
    const SheetImportResult r =
        importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"),
                        test::presetLayout(SheetLayoutKind::Dbs), 5, &messages);
    EXPECT_TRUE(r.ok) << c.what << ": " << r.message.toStdString();
    EXPECT_EQ(r.sheets, c.rows.size()) << c.what;
    EXPECT_EQ(test::tableRows(*db, "OSGECICI"), c.rows) << c.what;
  }
}

// A file with no sheet in it is an error, not an empty success; the table keeps its rows.
TEST(SheetImportLines, NoSheetIsAnErrorAndAMissingFileTheFileMessage) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  db->exec("INSERT INTO OSGECICI (E_ADI) VALUES ('ESKI')");
  for (const QByteArray& content : {QByteArray(), QByteArray("\r\n   \r\n\n")}) {
    folder.write("veri.dat", content);
    const SheetImportResult r = importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"),
                                                test::presetLayout(SheetLayoutKind::Dbs), 5);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Veri dosyasında aktarılacak kağıt bulunamadı.");
  }
  const SheetImportResult missing = importSheetFile(
      *db, SheetLayoutKind::Dbs, folder.file("yok.dat"), test::presetLayout(SheetLayoutKind::Dbs), 5);
  EXPECT_EQ(missing.message, "Dosya Hatası   !!!");
  EXPECT_EQ(test::tableRows(*db, "OSGECICI"), QStringList{"ESKI||||"});
}

// A line that cannot be stored stops the whole import: every bad line is named, nothing of
// the file lands and the previous sheets stay.
TEST(SheetImportLines, BadLinesStopTheImportAndAreNamed) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  db->exec("INSERT INTO OSGECICI (E_ADI) VALUES ('ESKI')");
  // A reader format with seven number columns; the plan reads the group from column 20.
  auto line = [](const QByteArray& name, const QByteArray& group, const QByteArray& no) {
    return name.leftJustified(20, ' ') + group.leftJustified(3, ' ') + no.leftJustified(7, ' ') +
           "A" + kAnswers + "\r\n";
  };
  SheetLayout plan;
  plan.boxes = {"1", "19", "0", "9", "20", "23", "24", "30", "31", "31", "32", "151"};
  const QByteArray content = line("ALI", "1", "123") + line("VELI", "2", "4567") +
                             line("CAN", "3", "1234567") + "\r\n" +
                             line("ABDULLAHHAKKIKARAOSM", "123", "77");
  folder.write("veri.dat", content);
  const SheetImportResult r =
      importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"), plan, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains("hiçbir kağıt aktarılmadı")) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(kLineBreak + "Satır 3: Öğrenci No")) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains(kLineBreak + "Satır 5: Grup No")) << r.message.toStdString();
  EXPECT_FALSE(r.message.contains("Satır 1:"));
  EXPECT_EQ(test::tableRows(*db, "OSGECICI"), QStringList{"ESKI||||"});

  // The same file with the plan the reader format needs is stored whole.
  plan.boxes[4] = "21";
  plan.boxes[7] = "30";
  const SheetImportResult fine =
      importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"), plan, 7);
  EXPECT_TRUE(fine.ok) << fine.message.toStdString();
  EXPECT_EQ(fine.sheets, 4);
}

// Answers wider than their field and a student number wider than StudentNoWidth are refused
// instead of being emptied or cut; the name is padded or cut by rule.
TEST(SheetImportLines, ValuesWiderThanTheirFieldAreRefusedNamesAreCut) {
  const QByteArray longName = "ABDULLAHHAKKIKARAOSMANOGLU";  // 26 letters run over the group
  SheetLayout l = test::presetLayout(SheetLayoutKind::Dbs);
  l.boxes[11] = "160";  // answers 30-160: 131 columns
  const QByteArray line = dbsLine("ALI", "1", "1", "A", kAnswers + "XXXXXXXXXXX");
  ParsedSheets p = parseDbsSheets(line + "\r\n", l, 5);
  ASSERT_EQ(p.bad.size(), 1);
  EXPECT_EQ(p.bad[0].problems, QStringList{"Türkçe"});

  SheetLayout names = test::presetLayout(SheetLayoutKind::Dbs);
  names.boxes[1] = "26";
  p = parseDbsSheets(longName + "1  1    A" + kAnswers + "\r\n", names, 5);
  ASSERT_TRUE(p.bad.isEmpty());
  EXPECT_EQ(p.rows.values[0], "ABDULLAHHAKKIKARAOSM");

  // A separate surname box: first name, a blank and the surname, padded or cut to 20.
  SheetLayout both = test::presetLayout(SheetLayoutKind::Dbs);
  both.nameOption = 1;
  both.boxes[0] = "1", both.boxes[1] = "10", both.boxes[2] = "11", both.boxes[3] = "20";
  p = parseDbsSheets(dbsLine("ALI       KAYA", "1", "1", "A", kAnswers) + "\r\n" +
                         dbsLine("ABDULLAHHAKARAOSMANO", "1", "1", "A", kAnswers) + "\r\n",
                     both, 5);
  ASSERT_TRUE(p.bad.isEmpty());
  ASSERT_EQ(p.rows.count(), 2);
  EXPECT_EQ(p.rows.values[0], QStringLiteral("ALI KAYA").leftJustified(20));
  EXPECT_EQ(p.rows.values[5], "ABDULLAHHA KARAOSMAN");
}

// Lines are cut on a thread of their own while the sheets cut before are written: thousands of
// sheets keep their order, and a bad line or a failed write after thousands of good sheets
// still stores nothing.
TEST(SheetImportLines, ManySheetsKeepTheirOrderAndALateFaultStoresNothing) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  auto line = [](const QByteArray& name, const QByteArray& no) {
    return name.leftJustified(20, ' ') + "9A " + no.leftJustified(7, ' ') + "A" + kAnswers + "\r\n";
  };
  SheetLayout plan;
  plan.boxes = {"1", "20", "0", "9", "21", "23", "24", "30", "31", "31", "32", "151"};
  QByteArray many;
  for (int i = 1; i <= 5000; ++i) many += line("OGR " + QByteArray::number(i), QByteArray::number(i));
  folder.write("veri.dat", many);
  SheetImportResult r = importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"), plan, 5);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.sheets, 5000);
  const QString answers = QString::fromLatin1(kAnswers);
  QStringList rows = test::tableRows(*db, "OSGECICI");
  ASSERT_EQ(rows.size(), 5000);
  EXPECT_EQ(rows.first(), row("OGR 1", "9A", "00001", "A", answers));
  EXPECT_EQ(rows[2047], row("OGR 2048", "9A", "02048", "A", answers));
  EXPECT_EQ(rows.last(), row("OGR 5000", "9A", "05000", "A", answers));

  folder.write("veri.dat", many + line("SON", "1234567"));
  r = importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"), plan, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(kLineBreak + "Satır 5001: Öğrenci No")) << r.message.toStdString();
  EXPECT_EQ(test::tableRows(*db, "OSGECICI"), rows);

  // A table whose names are narrower than the sheets' refuses the first long one.
  ASSERT_TRUE(db->exec("DROP TABLE OSGECICI"));
  ASSERT_TRUE(db->exec("CREATE TABLE OSGECICI (E_ADI TEXT(8), E_GRNO TEXT(3), E_DERNO TEXT(16), "
                       "E_KT TEXT(1), E_CEVSOS TEXT(120))"));
  ASSERT_TRUE(db->exec("INSERT INTO OSGECICI (E_ADI) VALUES ('ESKI')"));
  QByteArray narrow;
  for (int i = 1; i <= 5000; ++i) narrow += line(i < 3000 ? "KISA" : "UZUN BIR AD", QByteArray::number(i));
  folder.write("veri.dat", narrow);
  r = importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"), plan, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.endsWith(kLineBreak + "Kağıtlar aktarılamadı.")) << r.message.toStdString();
  EXPECT_EQ(test::tableRows(*db, "OSGECICI"), QStringList{"ESKI||||"});
}

// A file that does not look like a data file of the layout is named before anything is stored:
// refused when no line looks like a sheet, asked about when some do not (Cancel stores
// nothing). Lines merely shorter than the last column are not asked about.
TEST(SheetImportLines, GarbledFilesAreNamedBeforeAnythingIsStored) {
  const QByteArray good = dbsLine("ALI VELI", "9A", "123", "A", kAnswers);
  const QByteArray shortTail = dbsLine("AYSE", "9A", "124", "A", "ABCD");
  const QByteArray cut = dbsLine("CEM", "9A", "12", "", "");
  const QByteArray utf8 = dbsLine("\xC5\x9E" "EN" "\xC4\xB0" "L", "9A", "125", "A", kAnswers);
  const QByteArray junk("\x01\x7F\x00\x13PK\x03\x04\x14\x00\x06\x00", 12);
  const QString kAsk = QStringLiteral("Veri dosyasında %1 satır beklenen biçimde değil (satır %2). Yine "
                                      "de devam edilsin mi?");
  struct Case {
    const char* what;
    QByteArray content;
    MsgAnswer answer;
    QString message;  // the question or the refusal; empty: none
    int stored;       // sheets stored; 0: the table keeps its old row
  } cases[] = {
      {"binary junk", junk + "\r\n" + junk + junk + "\n", MsgAnswer::Ok, kNotADataFileMessage, 0},
      {"UTF-8 text only", utf8 + "\r\n" + utf8 + "\r\n", MsgAnswer::Ok, kNotADataFileMessage, 0},
      {"a UTF-8 line, cancelled", good + "\r\n" + utf8 + "\r\n", MsgAnswer::Cancel, kAsk.arg(1).arg(2), 0},
      {"a control byte, accepted", good + "\r\n" + good.left(40) + '\x02' + good.mid(41) + "\r\n",
       MsgAnswer::Ok, kAsk.arg(1).arg(2), 2},
      {"cut lines, cancelled", cut + "\r\n\r\n" + good + "\r\n" + cut + "\r\n", MsgAnswer::Cancel,
       kAsk.arg(2).arg("1, 4"), 0},
      {"short tails and tabs are sheets", good + "\r\n" + shortTail + "\r\n\t\r\n", MsgAnswer::Cancel, {}, 2},
  };
  for (const Case& c : cases) {
    test::ProgramFolder folder;
    folder.write("veri.dat", c.content);
    auto db = folder.open("dbs.mdb");
    db->exec("INSERT INTO OSGECICI (E_ADI) VALUES ('ESKI')");
    ScriptedMessages messages;
    messages.answers = {c.answer};
    const SheetImportResult r =
        importSheetFile(*db, SheetLayoutKind::Dbs, folder.file("veri.dat"),
                        test::presetLayout(SheetLayoutKind::Dbs), 5, &messages);
    EXPECT_EQ(messages.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
    EXPECT_EQ(r.ok, c.stored > 0) << c.what;
    EXPECT_TRUE(r.message.isEmpty()) << c.what << ": " << r.message.toStdString();
    if (c.stored > 0) EXPECT_EQ(test::tableRows(*db, "OSGECICI").size(), c.stored) << c.what;
    else EXPECT_EQ(test::tableRows(*db, "OSGECICI"), QStringList{"ESKI||||"}) << c.what;
  }

  // The check passes over printable ASCII eight bytes at a time: an odd byte is found wherever
  // it stands, and a tab, a code page letter or a lone C5 are no odd bytes anywhere.
  for (int at = 0; at < 40; ++at) {
    auto shaped = [&](QByteArray bytes) {
      QByteArray line = good.left(45);
      line.replace(at, bytes.size(), bytes);
      return checkDataFileShape(splitLines(good + "\r\n" + line + "\r\n"), 30).oddLines;
    };
    EXPECT_EQ(shaped("\x02"), QList<int>{2}) << at;
    EXPECT_EQ(shaped("\xC5\x9E"), QList<int>{2}) << at;
    EXPECT_EQ(shaped("\x1F"), QList<int>{2}) << at;
    EXPECT_TRUE(shaped("\t").isEmpty()) << at;
    EXPECT_TRUE(shaped("\x9E").isEmpty()) << at;
    EXPECT_TRUE(shaped("\xC5 ").isEmpty()) << at;
  }

  // Many odd lines: ten are named.
  QByteArray many = good + "\r\n";
  for (int i = 0; i < 12; ++i) many += cut + "\r\n";
  const DataFileShape shape = checkDataFileShape(splitLines(many), 30);
  EXPECT_EQ(shape.question(), kAsk.arg(12).arg("2, 3, 4, 5, 6, 7, 8, 9, 10, 11"));
  // The other layouts look at their first answer column.
  EXPECT_EQ(firstAnswerColumn(SheetLayoutKind::Sbs, test::presetLayout(SheetLayoutKind::Sbs)), 51);
  EXPECT_EQ(firstAnswerColumn(SheetLayoutKind::Ygs, test::presetLayout(SheetLayoutKind::Ygs)), 40);
}
