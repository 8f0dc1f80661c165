/*
 * Checks how lines of answer sheet files are cut into table fields, and what the imports do with
 * lines they cannot take. Small builders lay out lines of known widths, and most expected values
 * are put together from the same pieces. The ABKÖ, SKO and ÇDDÖ transfers store into tables of
 * rehber.mdb, while SBS, YGS and LYS sheets are parsed into memory, LYS through a local reader.
 * Several tests send one file after another to the same table or result: the rows of the earlier
 * good file are what a refused one must leave standing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/files.h"
#include "base/messages.h"
#include "sheets/data_file_check.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"
#include "sheets_fixture.h"

using namespace vemor;

namespace {

// A line made of fields laid one after another, each padded to its width.
QString fields(std::initializer_list<std::pair<QString, int>> parts) {
  // The last argument cuts a text that is too long, so a part always fills exactly its width: "
  // 11122233344" in a width of 11 loses its last digit. The offset of a part is therefore the sum
  // of the widths before it.
  QString s;
  for (const auto& [text, width] : parts) s += text.leftJustified(width, u' ', true);
  return s;
}

// The division rounds down, so one more repeat is added before the cut: 44 marks of ABCDE take 8 +
// 1 repeats, 45 characters, cut to 44. The pattern must not be empty, as its size is the divisor.
QString marks(int n, const char* pattern = "ABCDE") {
  const QByteArray p(pattern);
  return QString::fromLatin1(p.repeated(n / p.size() + 1).left(n));
}

// A name the record does not have gives index -1, for which value() returns an empty text; the
// comparison with the expected value then reports it.
QString valueOf(const SheetRecordLayout& r, const QString& line, const QString& field) {
  return sheetTableValues(r, line).value(r.tableFields().indexOf(field));
}

// Parsed sheets as tableRows shows a sheet table: one text per sheet, fields joined by '|'.
QStringList parsedRows(const ParsedSheets& p) {
  QStringList rows;
  // The values of all sheets lie in one flat list, so sheet i starts at i * width: with 9 fields
  // the second sheet takes values 9 to 17.
  const qsizetype width = p.rows.fields.size();
  for (int i = 0; i < p.rows.count(); ++i) rows << p.rows.values.mid(i * width, width).join(u'|');
  return rows;
}

// The LYS evaluation's reading of a data file: the control-byte question, then the records.
SheetImportResult readLysFile(const QString& path, MessageSink* messages, ParsedSheets* out) {
  // *out is written only at the very end, so a refusal at any step leaves the caller's earlier
  // sheets in place. The control-byte question comes before the length check.
  const auto content = readWholeFile(path);
  if (!content) return {false, 0, path};
  // Type 1 is fixed here and again at the parse below, so this reader fits only LYS1 lines of 133
  // characters.
  const SheetRecordLayout record = lysSheetRecord(1);
  QString why;
  if (!acceptSheetLines(*content, 0, messages, &why,
                        [&](QByteArrayView line) { return isNulRecord(record, 0, 3, line); }))
    return {false, 0, why};
  ParsedSheets p = parseLysSheets(*content, 1);
  // One line of a wrong length refuses the whole file; the good lines beside it are not handed
  // out.
  if (!p.bad.isEmpty()) return {false, 0, badLengthMessage(record.dataLength, p.bad)};
  *out = std::move(p);
  // Counted through out, because p has been moved from by now.
  return {true, out->rows.count(), {}};
}

}  // namespace

// Each record kind on a real-looking line: lengths, and where a field lands in its table.
TEST(SheetRecords, FieldsLandWhereTheColumnPlanSays) {
  // The parts before the answers take 18 + 3 + 5 + 1 + 1 + 11 = 39 characters and the eight answer
  // runs 240, together the 279 expected below. The blank booklet mark stays a blank here: cutting
  // alone does not turn it into A.
  const QString oss = fields({{"YILMAZ AHMET", 18}, {"12A", 3}, {"01234", 5}, {" ", 1}, {"2", 1},
                              {"12345678901", 11}, {marks(30, "A"), 30}, {marks(30, "B"), 30},
                              {marks(30, "C"), 30}, {marks(30, "D"), 30}, {marks(30, "E"), 30},
                              {marks(30, "A"), 30}, {marks(30, "B"), 30}, {marks(30, "C"), 30}});
  // 42 characters stand before the answers and 21 after them, with 30 for each lesson between: 63
  // + 180 = 243 for six lessons, 153 for three, 93 for one. The one-lesson case therefore cuts
  // this line after 42 + 30 = 72 and puts the phone number right there.
  const QString tani6 = fields({{"DEMIR ZEYNEP", 20}, {"KURUM001", 8}, {"000123", 6}, {"007", 3},
                                {"8B", 3}, {"K", 1}, {"A", 1}, {marks(180), 180},
                                {"5321234567", 10}, {"98765432109", 11}});
  const QString sbs = fields({{"KAYA ELIF", 20}, {"8A", 3}, {"00456", 5}, {"5551112233", 10},
                              {"11122233344", 11}, {"B", 1}, {marks(30, "A"), 30},
                              {marks(30, "B"), 30}, {marks(30, "C"), 30}, {marks(30, "D"), 30},
                              {marks(30, "E"), 30}, {"G2", 3}});
  // Each run has a letter of its own because the table joins them crosswise: E_CevSoz1 takes the
  // first and third run, E_CevSay1 the second and fourth. 39 + 200 + 20 give 259.
  const QString ygs = fields({{"OZ CAN", 18}, {"12F", 3}, {"00077", 5}, {"A", 1}, {"3", 1},
                              {"10987654321", 11}, {marks(50, "A"), 50}, {marks(50, "B"), 50},
                              {marks(50, "C"), 50}, {marks(50, "D"), 50}, {"2121234567", 10},
                              {"5059876543", 10}});
  // With a number width of 5 the line has 20 + 3 + 5 + 1 + 120 = 149 characters. Cut with a width
  // of 8, the number runs on into the booklet and the first two answers: 00089, C and AB.
  const QString dbs = fields({{"ARSLAN MERT", 20}, {"7C", 3}, {"00089", 5}, {"C", 1}, {marks(120), 120}});
  // Also cut with the LYS1, LYS2 and LYS3 records, whose cases need only its first 43 characters
  // or, for E_TDE, the 56 after them: 44 A and 12 B.
  const QString lys4 = fields({{"ALI", 10}, {"VELIOGLU", 11}, {"12FA", 4}, {"00011", 5}, {"B", 1},
                               {"1", 1}, {"12312312312", 11}, {marks(44, "A"), 44},
                               {marks(44, "B"), 44}, {marks(44, "C"), 44}, {"5301112233", 10}});
  // 49 characters and 230 answers give 279, the same as an ÖSS line, so the length alone cannot
  // tell the two kinds apart.
  const QString abko = fields({{"SAHIN EMRE", 19}, {"9B", 3}, {"00321", 5}, {"5320000000", 10},
                               {"22233344455", 11}, {"E", 1}, {marks(230, "ABCD"), 230}});
  const QString sko = fields({{"KOC AYLIN", 19}, {"10A", 3}, {"00555", 5}, {"5331234567", 10},
                              {marks(50, "ABCD"), 50}});
  const QString cddo = fields({{"TEKIN BURAK", 19}, {"11C", 3}, {"00666", 5}, {"5349876543", 10},
                               {marks(73, "ABCD"), 73}});
  struct Case {
    SheetRecordLayout record;
    // What the record must announce as dataLength, not the length of line, which in some cases is
    // shorter or belongs to another record.
    int length;
    QString line, field, value;
  } cases[] = {
      {ossSheetRecord(), 279, oss, "E_Kt", " "},
      {ossSheetRecord(), 279, oss, "E_Kimlik", "12345678901"},
      {ossSheetRecord(), 279, oss, "E_CevSoz1", marks(30, "A") + marks(30, "B")},
      {ossSheetRecord(), 279, oss, "E_CEVSAY2", marks(30, "B") + marks(30, "C")},
      {taniSheetRecord(6, 6), 243, tani6, "E_DERNO", "000123"},
      {taniSheetRecord(6, 6), 243, tani6, "E_Cev6", marks(180).mid(150, 30)},
      {taniSheetRecord(6, 6), 243, tani6, "E_TelNo", "5321234567"},
      {taniSheetRecord(6, 6), 243, tani6, "E_TC", "98765432109"},
      {taniSheetRecord(6, 1), 93, tani6.left(72) + "5321234567", "E_TelNo", "5321234567"},
      {taniSheetRecord(6, 3), 153, tani6, "E_Cev5", marks(180).mid(60, 30)},
      {sbsSheetRecord(), 203, sbs, "E_TC", "11122233344"},
      {sbsSheetRecord(), 203, sbs, "E_Kt", "B"},
      {sbsSheetRecord(), 203, sbs, "E_CEVING", marks(30, "E")},
      {sbsSheetRecord(), 203, sbs, "E_Gr2", "G2 "},
      {ygsSheetRecord(), 259, ygs, "E_CevSoz1", marks(50, "A") + marks(50, "C")},
      {ygsSheetRecord(), 259, ygs, "E_CevSay1", marks(50, "B") + marks(50, "D")},
      {ygsSheetRecord(), 259, ygs, "E_Ceptel", "5059876543"},
      {dbsSheetRecord(5), 149, dbs, "E_KT", "C"},
      {dbsSheetRecord(5), 149, dbs, "E_CEVSOS", marks(120)},
      {dbsSheetRecord(8), 152, dbs, "E_DERNO", "00089CAB"},  // a file of another width reads askew
      {lysSheetRecord(1), 133, lys4.left(43), "E_Derno", "00011"},
      {lysSheetRecord(2), 143, lys4.left(43), "E_Kimlik", "12312312312"},
      {lysSheetRecord(3), 133, lys4, "E_TDE", lys4.mid(43, 56)},
      {lysSheetRecord(4), 185, lys4, "E_Fel", marks(44, "C")},
      {lysSheetRecord(4), 185, lys4, "E_CepTel", "5301112233"},
      {abkoKdeSheetRecord(), 279, abko, "E_Cins", "E"},
      {abkoKdeSheetRecord(), 279, abko, "E_CevFen", marks(230, "ABCD")},
      {skoSheetRecord(), 87, sko, "Telefon", "5331234567"},
      {skoSheetRecord(), 87, sko, "Cevap", marks(50, "ABCD")},
      {cddoSheetRecord(), 110, cddo, "Numara", "00666"},
      {cddoSheetRecord(), 110, cddo, "Cevap", marks(73, "ABCD")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.record.dataLength, c.length) << c.record.name.toStdString();
    EXPECT_EQ(valueOf(c.record, c.line, c.field), c.value)
        << c.record.name.toStdString() << " " << c.field.toStdString();
  }
  // Written back, a full line comes out as it was; a short one is padded to the full length.
  EXPECT_EQ(sheetLine(ossSheetRecord(), sheetTableValues(ossSheetRecord(), oss)), oss);
  // On the line the answer runs stand A, B, C, D, in the table as A + C and B + D, so writing back
  // has to split the joined fields and restore the line's order.
  EXPECT_EQ(sheetLine(ygsSheetRecord(), sheetTableValues(ygsSheetRecord(), ygs)), ygs);
  EXPECT_EQ(sheetLine(dbsSheetRecord(5), sheetTableValues(dbsSheetRecord(5), "KISA")),
            QString("KISA").leftJustified(149));
  // Only a blank mark becomes A; an empty text stays empty. The blank mark of the LYS line further
  // down likewise comes out as A.
  EXPECT_EQ(bookletOrA(" "), "A");
  EXPECT_EQ(bookletOrA(""), "");
  EXPECT_EQ(bookletOrA("E"), "E");
}

// The SBS/FEN and YGS imports with the preset plan: trims, padding and the answer halves.
TEST(SheetRecords, SbsAndYgsImportsWithThePresetPlan) {
  const SheetLayout sbsPlan = test::presetLayout(SheetLayoutKind::Sbs);
  // The line ends at column 150, inside the fourth answer run. The identity number is cut to 11
  // characters with its leading blank, so only ten digits reach the import.
  const QByteArray sbs = fields({{"KAYA ELIF", 20}, {"8A", 3}, {"  42", 5}, {"5551112233", 10},
                                 {" 11122233344", 11}, {"b", 1}, {" B  C", 30}, {marks(30), 30},
                                 {marks(30), 30}, {marks(10), 10}})
                             .toLatin1();
  ParsedSheets p = parseSbsSheets(sbs + "\r\n", sbsPlan);
  ASSERT_TRUE(p.bad.isEmpty());
  // The name keeps its 20 columns, class and identity number lose their blanks, 42 is filled up to
  // 00042 and b is raised to B. Blanks inside the answers stay, since dropping the leading one
  // would move B from the second question to the first. The line's first run lands third among the
  // answer fields. The run broken off by the line's end keeps its 10 marks, and columns past the
  // end come out as blanks.
  const QStringList want = {"KAYA ELIF" + QString(11, u' '), "8A", "00042", "B", marks(30),
                            marks(30), QString(" B  C").leftJustified(30), marks(10),
                            "5551112233", "1112223334", " ", QString(30, u' ')};
  EXPECT_EQ(p.rows.values, want);

  // Option 1 brings the surname row into play. Boxes go in pairs of start and end, so the name is
  // boxes 0 and 1 and the surname boxes 2 and 3: columns 1 to 10 and 11 to 20. The two parts are
  // trimmed, joined by one blank and padded to 20.
  SheetLayout separate = sbsPlan;
  separate.nameOption = 1;
  separate.boxes[1] = "10";
  separate.boxes[2] = "11";
  separate.boxes[3] = "20";
  p = parseSbsSheets(fields({{"ALI", 10}, {"KAYA", 10}}).toLatin1() + "\r\n", separate);
  EXPECT_EQ(p.rows.values[0], "ALI KAYA" + QString(12, u' '));

  const SheetLayout ygsPlan = test::presetLayout(SheetLayoutKind::Ygs);
  const QByteArray ygs = fields({{"OZ CAN", 18}, {"12F", 3}, {"123", 5}, {"a", 1}, {"", 1},
                                 {"10987654321", 11}, {marks(50), 50}, {marks(31), 31}})
                             .toLatin1();  // the line ends at column 120
  p = parseYgsSheets(ygs + "\r\n", ygsPlan);
  ASSERT_TRUE(p.bad.isEmpty());
  // The first half of an answer field is padded to 50, so the 31 marks gain 19 blanks and a second
  // half still begins at place 51. A half that lies beyond the end of the line adds a single
  // blank.
  EXPECT_EQ(p.rows.values,
            (QStringList{"OZ CAN" + QString(12, u' '), "12F", "00123", "A", " ", "10987654321",
                         marks(50) + " ", marks(31).leftJustified(50) + " ", " ", " "}));
}

// Whoever cuts a record puts each field's value at the place of its table field's name, and the
// check windows and the questionnaires store their records by the record's names: each record
// must name every field of its table once, spelt as declared, and none wider than the table's;
// only the lessons a one- or three-lesson TANI sheet does not hold are left to fill.
TEST(SheetRecords, EachRecordFillsItsDeclaredSheetTable) {
  const QStringList notOnThreeLessons = {"E_CevFen", "E_CEVSOS", "E_Cev6"};
  // The table has six answer fields; a sheet of three lessons leaves three of them open and a
  // sheet of one lesson five.
  const QStringList notOnOneLesson = QStringList{"E_CEVMAT", "E_Cev5"} + notOnThreeLessons;
  const struct {
    const char* what;
    // DBS and two of the TANI records get a number width of 16, well above the 5, 6 and 8 of the
    // lines above, so the width check covers a wide number too.
    SheetRecordLayout record;
    const SheetTable& table;
    QStringList notOnTheLine;
  } cases[] = {{"ÖSS", ossSheetRecord(), sheet_tables::OSGECICI, {}},
               {"LYS1", lysSheetRecord(1), sheet_tables::L1Gecici, {}},
               {"LYS2", lysSheetRecord(2), sheet_tables::L2Gecici, {}},
               {"LYS3", lysSheetRecord(3), sheet_tables::L3Gecici, {}},
               {"LYS4", lysSheetRecord(4), sheet_tables::L4Gecici, {}},
               {"TANI 6", taniSheetRecord(16, 6), sheet_tables::TGecici, {}},
               {"TANI 3", taniSheetRecord(16, 3), sheet_tables::TGecici, notOnThreeLessons},
               {"TANI 1", taniSheetRecord(6, 1), sheet_tables::TGecici, notOnOneLesson},
               {"SBS/FEN", sbsSheetRecord(), sheet_tables::FNGECICI, {}},
               {"YGS", ygsSheetRecord(), sheet_tables::YGGecici, {}},
               {"DBS", dbsSheetRecord(16), sheet_tables::dbsOSGECICI, {}},
               {"ABKÖ", abkoKdeSheetRecord(), sheet_tables::rehberFNGECICI, {}},
               {"SKO", skoSheetRecord(), sheet_tables::skoGecici, {}},
               {"ÇDDÖ", cddoSheetRecord(), sheet_tables::Gecici, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList names = c.table.fieldNames();
    // Both lists are sorted, so the order may differ but not the names or how often each occurs: a
    // name given twice makes filled longer and fails.
    QStringList filled = c.record.tableFields() + c.notOnTheLine, declared = names;
    filled.sort();
    declared.sort();
    EXPECT_EQ(filled, declared);
    QList<int> widths(names.size(), 0);
    // Several record fields can go to one table field, so their widths add up: YGS puts two runs
    // of 50 into E_CevSoz1, which then needs 100.
    for (const SheetField& f : c.record.fields) {
      const qsizetype at = names.indexOf(f.tableField);
      // Leaves the whole test on an unknown name, as an index of -1 must not reach widths below.
      ASSERT_GE(at, 0) << f.tableField.toStdString();
      widths[at] += f.width;
    }
    // Narrower than the table is allowed, and a lesson the line does not hold counts as 0.
    for (qsizetype i = 0; i < names.size(); ++i)
      // The LYS name holds both runs joined by a blank.
      EXPECT_LE(widths[i], c.table.fields[size_t(i)].width) << names[i].toStdString();
  }
}

// LYS and questionnaire files are read as lines: a line of another length is named, an
// all-NUL record is passed over and the sheets after it are kept.
TEST(SheetRecords, FixedRecordsReadAsLines) {
  test::ProgramFolder folder;
  const QString lys1 = fields({{"  ALI", 10}, {"VELI ", 11}, {"12A", 4}, {"00011", 5}, {" ", 1},
                               {"1", 1}, {"12312312312", 11}, {marks(50), 50}, {marks(30), 30},
                               {"5301112233", 10}});
  const QByteArray good = lys1.toLatin1();
  // As long as an LYS1 line, so its length raises no objection; it is passed over for its bytes
  // alone.
  const QByteArray nul(133, '\0');
  // Four lines, of which the NUL record and the empty line give neither a sheet nor a fault.
  folder.write("lys.dat", good + "\r\n" + nul + "\r\n\r\n" + good + "\r\n");
  ParsedSheets lys;
  SheetImportResult r = readLysFile(folder.file("lys.dat"), nullptr, &lys);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.sheets, 2);
  // The name runs are trimmed and joined by one blank, while the class keeps its four columns.
  const QString row = QStringList{"ALI VELI", "12A ", "00011", "A", "1", "12312312312", marks(50),
                                  marks(30), "5301112233"}
                          .join(u'|');
  EXPECT_EQ(parsedRows(lys), (QStringList{row, row}));

  folder.write("lys.dat", good + "\r\n" + good.left(120) + "\r\n" + good + "X\r\n");
  r = readLysFile(folder.file("lys.dat"), nullptr, &lys);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains("Satır 2: 120 karakter")) << r.message.toStdString();
  EXPECT_TRUE(r.message.contains("Satır 3: 134 karakter")) << r.message.toStdString();
  EXPECT_EQ(parsedRows(lys).size(), 2);  // left as it was

  auto rehber = folder.open("rehber.mdb");
  const QByteArray abko = fields({{"SAHIN EMRE", 19}, {"9B", 3}, {"00321", 5}, {"", 10}, {"", 11},
                                  {"E", 1}, {marks(230, "ABCD"), 230}})
                              .toLatin1();
  folder.write("abko.dat", abko + "\r\n" + QByteArray(279, '\0') + "\r\n" + abko + "\r\n");
  r = transferAbkoKdeSheets(*rehber, folder.file("abko.dat"));
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.sheets, 2);
  QByteArray sko = fields({{"SEN", 19}, {"10A", 3}, {"00555", 5}, {"", 10},
                           {marks(50, "ABCD"), 50}})
                       .toLatin1();
  sko[0] = '\x9E';  // Ş in code page 857
  // A bare line feed ends a line as CR LF does, and the last line needs no end at all.
  folder.write("sko.dat", sko + "\n" + sko);
  r = transferSkoSheets(*rehber, folder.file("sko.dat"));
  EXPECT_EQ(r.sheets, 2);
  EXPECT_TRUE(test::tableRows(*rehber, "skoGecici")[0].startsWith(QStringLiteral("ŞEN ")));
  // An SKO line has 87 characters, so the ÇDDÖ transfer must refuse it and name the 110 it wants.
  folder.write("cddo.dat", sko + "\r\n");
  r = transferCddoSheets(*rehber, folder.file("cddo.dat"));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains("110 karakter değil")) << r.message.toStdString();
}

// The fixed-record transfers ask about a line holding control bytes before they store anything,
// as the layout dialogs do; the NUL records they pass over are not asked about.
TEST(SheetRecords, FixedTransfersAskAboutControlBytes) {
  test::ProgramFolder folder;
  const QByteArray lys = fields({{"ALI", 10}, {"VELI", 11}, {"12A", 4}, {"00011", 5}, {"A", 1},
                                 {"1", 1}, {"12312312312", 11}, {marks(50), 50}, {marks(30), 30},
                                 {"5301112233", 10}})
                             .toLatin1();
  const QByteArray abko = fields({{"SAHIN EMRE", 19}, {"9B", 3}, {"00321", 5}, {"", 10}, {"", 11},
                                  {"E", 1}, {marks(230, "ABCD"), 230}})
                              .toLatin1();
  ParsedSheets lysSheets;
  auto rehber = folder.open("rehber.mdb");
  // Pairs each transfer with a way to read what it left behind: lysSheets for LYS1, the table for
  // ABKÖ. The lambdas hold references, so lysSheets and rehber must outlive the loop.
  const struct {
    const char* what;
    QByteArray good;
    std::function<SheetImportResult(const QString&, MessageSink*)> transfer;
    std::function<QStringList()> rows;
  } kinds[] = {
      {"LYS1", lys, [&](const QString& p, MessageSink* m) { return readLysFile(p, m, &lysSheets); },
       [&] { return parsedRows(lysSheets); }},
      {"ABKÖ", abko, [&](const QString& p, MessageSink* m) { return transferAbkoKdeSheets(*rehber, p, m); },
       [&] { return test::tableRows(*rehber, "FNGECICI"); }},
  };
  const QString question =
      "Veri dosyasında 1 satır beklenen biçimde değil (satır 3). Yine de devam edilsin mi?";
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.what);
    QByteArray odd = k.good;
    // Byte 60 lies among the answers of both lines, which start at 43 and 49. Replacing it keeps
    // the length, so the control byte is the only thing to object to.
    odd[60] = '\x1A';
    folder.write("veri.dat", k.good + "\r\n" + QByteArray(k.good.size(), '\0') + "\r\n" + k.good + "\r\n");
    ScriptedMessages messages;
    ASSERT_TRUE(k.transfer(folder.file("veri.dat"), &messages).ok);
    EXPECT_TRUE(messages.shown.isEmpty());
    // Two sheets from the first file; the next file would give three, so this list shows whether a
    // refused transfer stored anything.
    const QStringList before = k.rows();
    ASSERT_EQ(before.size(), 2);

    folder.write("veri.dat", k.good + "\r\n" + k.good + "\r\n" + odd + "\r\n");
    // A cancelled question ends with an empty message, which leaves the caller nothing more to
    // show.
    messages.answers = {MsgAnswer::Cancel};
    SheetImportResult r = k.transfer(folder.file("veri.dat"), &messages);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(messages.shown, QStringList{question});
    EXPECT_EQ(k.rows(), before);

    // Without a sink nobody can be asked: the transfer refuses, and the first sentence of the
    // question becomes its message.
    r = k.transfer(folder.file("veri.dat"), nullptr);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Veri dosyasında 1 satır beklenen biçimde değil (satır 3).");
    EXPECT_EQ(k.rows(), before);

    // Empties the shown list, so the question has to appear afresh. No answer is queued now and
    // the transfer goes on, taking the line with the control byte as its third sheet.
    messages.clear();
    r = k.transfer(folder.file("veri.dat"), &messages);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.sheets, 3);
    EXPECT_EQ(messages.shown, QStringList{question});
  }
}

// The questionnaire records are cut on a thread of their own while those cut before are
// written: thousands keep their order, and a bad length, a failed write or a file of NUL records
// only, each after the table was filled once, leave the table as it was.
TEST(SheetRecords, ManyQuestionnaireRecordsKeepTheirOrderAndALateFaultStoresNothing) {
  test::ProgramFolder folder;
  auto rehber = folder.open("rehber.mdb");
  auto record = [](int i) {
    return fields({{QStringLiteral("OGR %1").arg(i), 19}, {"9B", 3},
                   {QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), 5}, {"", 10}, {"", 11},
                   {"K", 1}, {marks(230, "ABCD"), 230}})
        .toLatin1();
  };
  // The stored form of record(i): fields keep their column widths, so the empty phone and identity
  // number come back as 10 and 11 blanks.
  auto rowOf = [&](int i) {
    return QStringList{QStringLiteral("OGR %1").arg(i).leftJustified(19), "9B ",
                       QStringLiteral("%1").arg(i, 5, 10, QChar(u'0')), QString(10, u' '),
                       QString(11, u' '), "K", marks(230, "ABCD")}
        .join(u'|');
  };
  QByteArray many;
  for (int i = 1; i <= 5000; ++i) many += record(i) + "\r\n";
  folder.write("abko.dat", many);
  SheetImportResult r = transferAbkoKdeSheets(*rehber, folder.file("abko.dat"));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.sheets, 5000);
  // Kept as the state that each fault below must leave untouched.
  const QStringList rows = test::tableRows(*rehber, "FNGECICI");
  ASSERT_EQ(rows.size(), 5000);
  EXPECT_EQ(rows.first(), rowOf(1));
  // Index 2047 is record 2048. First and last alone could be right even if blocks between them had
  // changed places.
  EXPECT_EQ(rows[2047], rowOf(2048));
  EXPECT_EQ(rows.last(), rowOf(5000));

  const QByteArray nul(279, '\0');
  const struct {
    const char* what;
    // The short line is number 5001, so the 5000 good records cut before it must not reach the
    // table for good either.
    QByteArray content;
    QString message;
  } faults[] = {
      {"a short line last", many + record(1).left(200) + "\r\n",
       "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı.\nSatır 5001: 200 karakter"},
      {"NUL records only", nul + "\r\n" + nul + "\r\n", "Veri dosyasında aktarılacak kağıt bulunamadı."},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.what);
    folder.write("abko.dat", f.content);
    r = transferAbkoKdeSheets(*rehber, folder.file("abko.dat"));
    EXPECT_FALSE(r.ok);
    // The expected text is written with a plain line feed and gets the line break of the messages
    // here.
    EXPECT_EQ(r.message, QString(f.message).replace(u'\n', kLineBreak));
    EXPECT_EQ(test::tableRows(*rehber, "FNGECICI"), rows);
  }

  // A table whose names are narrower than the records' refuses them.
  ASSERT_TRUE(rehber->exec("DROP TABLE FNGECICI"));
  // Names are stored padded to 19 characters, so even the first record is too wide for a column of
  // 8.
  ASSERT_TRUE(rehber->exec("CREATE TABLE FNGECICI (E_Adi TEXT(8), E_Grno TEXT(3), E_DERNO TEXT(5), "
                           "E_TelNo TEXT(10), E_TC TEXT(11), E_Cins TEXT(1), E_CevFen TEXT(230))"));
  // A row from before the transfer, which the failed write must not cost. Its six unset columns
  // read as empty texts, hence the six bars at the end of the expected row.
  ASSERT_TRUE(rehber->exec("INSERT INTO FNGECICI (E_Adi) VALUES ('ESKI')"));
  folder.write("abko.dat", many);
  r = transferAbkoKdeSheets(*rehber, folder.file("abko.dat"));
  EXPECT_FALSE(r.ok);
  // Only the end is compared, as the text before it is left open here.
  EXPECT_TRUE(r.message.endsWith(kLineBreak + "Kağıtlar aktarılamadı.")) << r.message.toStdString();
  EXPECT_EQ(test::tableRows(*rehber, "FNGECICI"), QStringList{"ESKI||||||"});
}

// What a transfer hands its reader beside the writes: every stored record once, in the file's
// order, all of them by the time it returns, and a bad line's question still comes before the
// bad-length message and before anything is stored.
TEST(SheetRecords, TheRecordsReaderGetsEveryStoredRecordInOrder) {
  test::ProgramFolder folder;
  auto rehber = folder.open("rehber.mdb");
  const QByteArray one = fields({{"OGR", 19}, {"9B", 3}, {"", 5}, {"", 10}, {"", 11}, {"K", 1},
                                 {marks(230, "ABCD"), 230}})
                             .toLatin1();
  // The number starts at 19 + 3 = 22. It is replaced by exactly 5 digits in a copy of the line, so
  // the length stays 279.
  auto record = [&](int i) {
    return QByteArray(one).replace(22, 5, QByteArray::number(i).rightJustified(5, '0'));
  };
  QByteArray many;
  QStringList numbers;
  for (int i = 1; i <= 3000; ++i) {
    many += record(i) + "\r\n";
    if (i == 1500) many += QByteArray(279, '\0') + "\r\n\r\n";  // passed over, as stored
    numbers << QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
  }
  folder.write("abko.dat", many);
  // The reader gets a bare array of views without names, in the order of the record's table
  // fields, so the place of the number is looked up once.
  const int number = int(abkoKdeSheetRecord().tableFields().indexOf("E_DERNO"));
  // Filled by the reader and compared right after the return without any waiting, so the transfer
  // must have finished with its reader by then. The texts are copied because a view does not own
  // its characters.
  QStringList handed;
  SheetImportResult r =
      transferAbkoKdeSheets(*rehber, folder.file("abko.dat"), nullptr,
                            [&](const QStringView* f) { handed << f[number].toString(); });
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.sheets, 3000);
  EXPECT_EQ(handed, numbers);
  const QStringList stored = test::tableRows(*rehber, "FNGECICI");

  // One file with two faults: this line raises the question, the 100-character line after it the
  // length message. The question counts only the first.
  QByteArray odd = record(7);
  odd[60] = '\x1A';
  folder.write("abko.dat", many + odd + "\r\n" + record(8).left(100) + "\r\n");
  const QString question =
      "Veri dosyasında 1 satır beklenen biçimde değil (satır 3003). Yine de devam edilsin mi?";
  for (MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::Ok}) {
    ScriptedMessages messages;
    messages.answers = {answer};
    r = transferAbkoKdeSheets(*rehber, folder.file("abko.dat"), &messages);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(messages.shown, QStringList{question});
    EXPECT_EQ(r.message, answer == MsgAnswer::Ok
                             ? "Şu satırların uzunluğu 279 karakter değil; hiçbir kağıt aktarılmadı." +
                                   kLineBreak + "Satır 3004: 100 karakter"
                             : QString());
    EXPECT_EQ(test::tableRows(*rehber, "FNGECICI"), stored);
  }
}
