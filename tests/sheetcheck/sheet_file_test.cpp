#include "check_fixture.h"

#include "base/codepages.h"
#include "sheets/check/sheet_file.h"

using namespace vemor;
using test::cols;

namespace {

struct FileCase {
  const char* name;
  SheetFileFormat format;
  QByteArray input;
  QByteArray written;  // the file written back from the unchanged rows
  int sheets;
};

QByteArray rep(char c, int n) { return QByteArray(n, c); }

QList<FileCase> fileCases() {
  const QByteArray ossHead = cols({{"\x9E" "AH\x98N AL\x98", 18}, {"101", 3}, {"12345", 5}});
  const QByteArray ossTail = cols({{"S", 1}, {"12345678901", 11}}) + rep('A', 240);
  const QByteArray ossSpaces = rep(' ', 279);
  QByteArray ossSpacesA = ossSpaces;
  ossSpacesA[26] = 'A';

  const QByteArray dbsHead = cols({{"VEL\x99", 20}, {"1", 3}, {"1234567", 7}});
  const QByteArray sbsHead = cols({{"\x80" "ET\x87N", 20}, {"7", 3}, {"55", 5}, {"5551112233", 10},
                                   {"12345678901", 11}});
  const QByteArray taniHead3 = cols({{"AY\xA7" "UL", 20}, {"K1", 8}, {"12345678", 8}, {"001", 3},
                                     {"8A", 3}, {"K", 1}});

  return {
      {"oss", ossSheetFile(),
       ossHead + " " + ossTail + "EXTRA\r\n\r\nKISA\r\n" + ossSpaces + "\r",
       ossHead + "A" + ossTail + "\r\n" + QByteArray("KISA").leftJustified(279) + "\r\n" +
           ossSpacesA + "\r\n",
       3},
      {"dbs, student number of 7", dbsSheetFile(7),
       dbsHead + " ABCDE\n" + "ADI ONLY" + rep(' ', 12) + "\n\n" + dbsHead + "B" + rep('C', 130),
       dbsHead + "A" + QByteArray("ABCDE").leftJustified(120) + "\r\n" +
           QByteArray("ADI ONLY").leftJustified(151) + "\r\n" + dbsHead + "B" + rep('C', 120) +
           "\r\n",
       3},
      {"sbs", sbsSheetFile(),
       sbsHead + " " + rep('D', 120) + "\r" + sbsHead + "B" + rep('E', 200) + "\r\n",
       sbsHead + "A" + rep('D', 120) + rep(' ', 33) + "\r\n" + sbsHead + "B" + rep('E', 153) +
           "\r\n",
       2},
      {"tani, three lessons and a number of 8", taniSheetFile(8, 3),
       taniHead3 + " " + rep('B', 90) + "5551112233" + "12345678901" + "XYZ\n" +
           QByteArray("YARIM SATIR"),
       taniHead3 + "A" + rep('B', 90) + "5551112233" + "12345678901" + "\r\n" +
           QByteArray("YARIM SATIR").leftJustified(155) + "\r\n",
       2},
      {"tani, one lesson", taniSheetFile(6, 1),
       cols({{"ALI", 20}, {"", 8}, {"123456", 6}}) + rep(' ', 7) + "C" + rep('A', 30),
       cols({{"ALI", 20}, {"", 8}, {"123456", 6}}) + rep(' ', 7) + "C" + rep('A', 30) +
           rep(' ', 21) + "\r\n",
       1},
  };
}

}  // namespace

// Loading a file and writing the untouched rows back gives the lines in the layout's columns:
// short lines filled, long ones cut, empty lines gone, a blank booklet as "A", CR LF ends, and
// the code page 857 letters as they were.
TEST(SheetFile, UntouchedRowsGiveTheFileInItsColumns) {
  for (const FileCase& c : fileCases()) {
    SCOPED_TRACE(c.name);
    test::CheckFixture f;
    Database& db = c.format.table == "OSGECICI" && c.format.record.name == "DbsSheetRecord"
                       ? *f.dbs
                       : *f.vemor;
    const ParsedSheetFile parsed = parseSheetFile(c.format, c.input);
    EXPECT_EQ(parsed.rows.count(), c.sheets);
    SheetOriginals originals;
    QString error;
    ASSERT_TRUE(storeSheetFile(db, c.format, parsed, &originals, &error)) << error.toStdString();
    const QList<Row> rows = Table(db, c.format.table).rows();
    ASSERT_EQ(rows.size(), c.sheets);
    EXPECT_EQ(sheetFileBytes(c.format, rows, originals), c.written);
    // Without the bytes as read, the texts alone give the same file.
    EXPECT_EQ(sheetFileBytes(c.format, rows, {}), c.written);
  }
}

// The table holds the names as the program shows them; the fields a line lacks get one blank
// where the check forms say so.
TEST(SheetFile, StoredTextsAreDecodedAndFilled) {
  test::CheckFixture f;
  const SheetFileFormat tani = taniSheetFile(6, 3);
  QString error;
  ASSERT_TRUE(storeSheetFile(*f.vemor, tani, parseSheetFile(tani, "\x9E" "AH\x98N\r\n"), nullptr,
                             &error));
  const Row r = Table(*f.vemor, "TGecici").rows().value(0);
  EXPECT_EQ(r.text("E_Adi"), QStringLiteral("ŞAHİN"));
  for (const char* field : {"E_CEVTUR", "E_CEVMAT", "E_Cev5", "E_CevFen", "E_CEVSOS", "E_Cev6",
                            "E_Grno", "E_Cins"})
    EXPECT_EQ(r.text(field), " ") << field;
  EXPECT_EQ(r.text("E_Kt"), "");

  const SheetFileFormat sbs = sbsSheetFile();
  ASSERT_TRUE(storeSheetFile(*f.vemor, sbs, parseSheetFile(sbs, QByteArray(170, 'X')), nullptr,
                             &error));
  const Row s = Table(*f.vemor, "FNGECICI").rows().value(0);
  EXPECT_EQ(s.text("E_CEVING"), " ");
  EXPECT_EQ(s.text("E_Gr2"), " ");
}

// A field nobody changed keeps its bytes even where they are not the code page 857 form of
// its letters (a Windows-1254 "Ş" here).
TEST(SheetFile, UntouchedFieldsKeepTheirBytes) {
  test::CheckFixture f;
  const SheetFileFormat dbs = dbsSheetFile(5);
  const QByteArray line = test::cols({{"\xDE" "EN", 20}, {"1", 3}, {"1", 5}, {"A", 1}}) +
                          QByteArray(120, 'B');
  SheetOriginals originals;
  QString error;
  ASSERT_TRUE(storeSheetFile(*f.dbs, dbs, parseSheetFile(dbs, line), &originals, &error));
  const QList<Row> rows = Table(*f.dbs, "OSGECICI").rows();
  EXPECT_EQ(rows.value(0).text("E_ADI").trimmed(), QStringLiteral("ŞEN"));
  EXPECT_EQ(sheetFileBytes(dbs, rows, originals), line + "\r\n");
  QByteArray retyped = line;
  retyped[0] = '\x9E';
  EXPECT_EQ(sheetFileBytes(dbs, rows, {}), retyped + "\r\n");
}

// A letter typed into a box is written so that the readers give it back.
TEST(SheetFile, TypedLettersComeBackThroughTheReaders) {
  const QString text = QStringLiteral("ÇĞİÖŞÜ çğıöşü é'%_*");
  EXPECT_EQ(decodeDataFileText(encodeDataFileText(text)), text);
  EXPECT_EQ(encodeDataFileText(QStringLiteral("Ş")), QByteArray("\x9E"));
}
