// The results workbook, read back by an independent reader (openpyxl).
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "reports/tani/TaniListe.h"
#include "reports/tani/tani_results_sheet.h"
#include "tani_lists_fixture.h"

namespace vemor {
namespace {

using test::TaniListsTest;

// Exports the exam results by clicking the list window's button and checks the workbook through a
// Python script, so that the writer is not tested with its own code. The script prints what it
// finds as JSON, and readBack() turns that into an object for the tests. It loads the workbook
// once with formulas and once with their stored values, and reads rows from 9 on, below the
// headings in row 8. The fixture catches the path that would be handed to the system, which tells
// a test whether an export happened and where the workbook lies.
const char* kReader = R"(
import json, sys, zipfile, openpyxl
path = sys.argv[1]
ws = openpyxl.load_workbook(path).active
wv = openpyxl.load_workbook(path, data_only=True).active
rows = range(9, ws.max_row + 1)
cols = range(1, 29)
out = {
  "sheets": openpyxl.load_workbook(path).sheetnames,
  "C4": ws["C4"].value,
  "lessons": [ws[c + "7"].value for c in ["D", "H", "L", "P", "T", "X"]],
  "headings": [ws.cell(row=8, column=c).value for c in cols],
  "bold": [bool(ws.cell(row=8, column=c).font.b) for c in cols],
  "values": [[ws.cell(row=r, column=c).value for c in cols] for r in rows],
  "types": [[ws.cell(row=r, column=c).data_type for c in cols] for r in rows],
  "formats": [[ws.cell(row=r, column=c).number_format for c in cols] for r in rows],
  "cached": [[wv.cell(row=r, column=c).value for c in cols] for r in rows],
  "margins": [ws.page_margins.left, ws.page_margins.right, ws.page_margins.top, ws.page_margins.bottom],
  "widths": [ws.column_dimensions[k].width for k in ["B", "C", "D"]],
  "lastNarrow": ws.column_dimensions["D"].max,
  "media": [n for n in zipfile.ZipFile(path).namelist() if n.startswith("xl/media/")],
  "orientation": ws.page_setup.orientation,
  "fitToPage": bool(ws.sheet_properties.pageSetUpPr and ws.sheet_properties.pageSetUpPr.fitToPage),
  "fitWidth": 1 if ws.page_setup.fitToWidth is None else int(ws.page_setup.fitToWidth),
  "fitHeight": 1 if ws.page_setup.fitToHeight is None else int(ws.page_setup.fitToHeight),
}
print(json.dumps(out, default=str))
)";

// Runs the script with the path as its argument. On a timeout or error code it records a failure
// and returns an empty object. Arrays in the result count from 0 while the sheet counts from 1:
// values[0] is row 9, and index 3 in it is column D.
QJsonObject readBack(const QString& path) {
  const QString python = QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  QProcess p;
  p.start(python, {"-c", QString::fromUtf8(kReader), path});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    ADD_FAILURE() << p.readAllStandardError().toStdString();
    return {};
  }
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

class ResultsSheetTest : public TaniListsTest {
 protected:
  std::unique_ptr<TaniListe> makeWindow() {
    // Set before the window exists. It records the path instead of starting a program, and
    // returning true reports the file as opened.
    state.openWithSystem = [this](const QString& path) {
      openedFiles << path;
      return true;
    };
    auto w = std::make_unique<TaniListe>(state);
    w->activate();
    return w;
  }
  // The export is over when the click returns, so callers can look at openedFiles straight away.
  void exportOnce(TaniListe& w) { QTest::mouseClick(w.findChild<QPushButton*>("Command4"), Qt::LeftButton); }

  QStringList openedFiles;
};

// There is no letter for zero, so 26 is Z and 27 goes on with AA. The sheet itself ends at 28, AB.
TEST(SheetColumns, LettersRunPastZ) {
  const std::pair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {28, "AB"}, {52, "AZ"}, {53, "BA"}, {78, "BZ"}};
  for (const auto& [column, letters] : cases) EXPECT_EQ(sheetColumnLetters(column), letters) << column;
}

// A Single of the results is written as the shortest decimal that reads back as it.
TEST_F(ResultsSheetTest, SinglesAreWrittenAsTheirShortestDecimal) {
  {
    Table t(*db, "vem7");
    Row row = t.newRow();
    // Compared as text, 0100 comes before 101, which puts this student in row 9, where the pattern
    // below looks for D9.
    row.set("E_DERNO", "0100");
    // Near 70.7 neighbouring Singles lie about 0.0000076 apart. 70.71429 is within half of that
    // and reads back as the same Single, so the longer form is not needed.
    row.set("E_TD", 70.714287);
    ASSERT_TRUE(t.add(row));
  }
  auto w = makeWindow();
  exportOnce(*w);
  ASSERT_EQ(openedFiles.size(), 1) << messages.shown.join(" | ").toStdString();
  const QString python = QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  QProcess p;
  // Looks at the raw sheet XML, because the digits as written would be lost once a reader has
  // turned them into a number.
  p.start(python, {"-c",
                   "import re, sys, zipfile\n"
                   "x = zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml').decode()\n"
                   "print(re.search(r'<c r=\"D9\"[^>]*><v>([^<]*)</v>', x).group(1))\n",
                   openedFiles.first()});
  ASSERT_TRUE(p.waitForFinished(60000));
  EXPECT_EQ(p.readAllStandardOutput().trimmed(), "70.71429") << p.readAllStandardError().toStdString();
}

TEST_F(ResultsSheetTest, WorkbookHoldsTheResultsInStudentNumberOrderWithTheAverages) {
  // A sixth sheet whose texts look like formulas and whose lessons were not evaluated.
  {
    Table t(*db, "vem7");
    Row row = t.newRow();
    // The leading zero sorts this student before 101 as text, so the row is values[0] in the
    // checks below.
    row.set("E_DERNO", "0106");
    row.set("E_Adi", "=SUM(A1:A2)");
    row.set("E_Kurum", "@K");
    row.set("E_TD", 5);
    ASSERT_TRUE(t.add(row));
  }
  QImage logo(30, 20, QImage::Format_RGB32);
  logo.fill(Qt::blue);
  ASSERT_TRUE(logo.save(folder.file("logo.bmp"), "BMP"));
  state.reportSortIndex = "der_top";  // the sheet keeps student-number order whatever the lists show

  auto w = makeWindow();
  exportOnce(*w);
  ASSERT_EQ(openedFiles.size(), 1) << messages.shown.join(" | ").toStdString();
  EXPECT_TRUE(messages.shown.isEmpty());
  const QFileInfo file(openedFiles.first());
  EXPECT_EQ(file.dir().absolutePath(), QDir(folder.file("Excel")).absolutePath());
  EXPECT_TRUE(file.fileName().startsWith("TANI_7_")) << file.fileName().toStdString();

  const QJsonObject book = readBack(file.filePath());
  ASSERT_FALSE(book.isEmpty());
  EXPECT_EQ(book["sheets"].toArray(), QJsonArray{"TARVOK"});
  EXPECT_EQ(book["C4"].toString(), "12.05.2010 tarihinde yapılan 7 numaralı sınav");
  // The sixth lesson has no name, so its heading cell is empty and comes back as null.
  EXPECT_EQ(book["lessons"].toArray(),
            QJsonArray({"Türkçe", "Matematik", "Din Kültürü", "Fen Bilimleri", "İnkılap Tarihi", QJsonValue()}));
  QJsonArray headings{"Kurum", "No", "Ad Soyad"};
  // Three leading columns, four for each of six lessons and one total make 28, A to AB.
  for (int k = 0; k < 6; ++k) headings << "D" << "Y" << "N" << "P";
  headings << "OSP";
  EXPECT_EQ(book["headings"].toArray(), headings);
  for (const QJsonValue& b : book["bold"].toArray()) EXPECT_TRUE(b.toBool());

  const QJsonArray values = book["values"].toArray(), types = book["types"].toArray();
  const QJsonArray formats = book["formats"].toArray(), cached = book["cached"].toArray();
  ASSERT_EQ(values.size(), 7) << "six rows and the averages";
  QStringList numbers;
  for (int r = 0; r < 6; ++r) numbers << values[r].toArray()[1].toString();
  EXPECT_EQ(numbers, QStringList({"0106", "101", "102", "103", "104", "105"}));
  // Texts stay texts: no formula, no number, leading zeros kept.
  for (int c : {0, 1, 2}) EXPECT_EQ(types[0].toArray()[c].toString(), "s") << c;
  EXPECT_EQ(values[0].toArray()[2].toString(), "=SUM(A1:A2)");
  EXPECT_EQ(values[0].toArray()[0].toString(), "@K");
  EXPECT_TRUE(values[0].toArray()[4].isNull()) << "an empty field leaves its cell empty";
  // Can (101): lesson 1 correct, wrong, net, score; total with two decimals.
  const QJsonArray can = values[1].toArray();
  EXPECT_EQ(can[0].toString(), "K1");
  EXPECT_EQ(can[3].toDouble(), 15);
  EXPECT_EQ(can[4].toDouble(), 7);
  // Agrees with 15 - 7 / 4.
  EXPECT_DOUBLE_EQ(can[5].toDouble(), 13.25);
  EXPECT_EQ(can[6].toDouble(), 75);
  // The score is the fourth column of each lesson, so 6, 10, 14 and so on up to 26; 27 is the
  // total.
  for (int c : {6, 10, 14, 18, 22, 26, 27}) EXPECT_EQ(formats[1].toArray()[c].toString(), "#,##0.00") << c;
  for (int c : {3, 4, 5}) EXPECT_EQ(formats[1].toArray()[c].toString(), "General") << c;

  // The averages row: label, the formulas as they stand, their values computed.
  const QJsonArray avg = values[6].toArray();
  EXPECT_EQ(avg[2].toString(), "Ortalamalar");
  // Six students fill rows 9 to 14. The divisor is the number of rows, so a student with empty
  // cells counts as well.
  EXPECT_EQ(avg[3].toString(), "=SUM(D9:D14)/6");
  EXPECT_EQ(avg[27].toString(), "=SUM(AB9:AB14)/6");
  // Starts at 5 for the correct answers of the added student, who is not in students(). That
  // student has no total, so osp starts at 0.
  double correct = 5, osp = 0;
  for (const auto& s : students()) {
    correct += s.correct[0].toDouble();
    // The total is stored as a Single; the cast brings the same rounding into the expected sum.
    osp += float(total(s));
  }
  // openpyxl does not calculate, so these values must have been written into the workbook next to
  // the formulas.
  EXPECT_NEAR(cached[6].toArray()[3].toDouble(), correct / 6, 1e-9);
  EXPECT_NEAR(cached[6].toArray()[27].toDouble(), osp / 6, 1e-4);
  for (int c = 3; c < 28; ++c) {
    EXPECT_EQ(types[6].toArray()[c].toString(), "f") << c;
    EXPECT_EQ(formats[6].toArray()[c].toString(), "#,##0.00") << c;
  }

  const QJsonArray margins = book["margins"].toArray();
  const double expected[] = {35, 25, 40, 35};
  // The workbook keeps margins in inches; times 72 they are points, in the order left, right, top,
  // bottom.
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(margins[i].toDouble() * 72, expected[i], 1e-6) << i;
  const QJsonArray widths = book["widths"].toArray();
  const double designed[] = {10.29, 20.29, 5.86};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(widths[i].toDouble(), designed[i], 0.75) << i;
  // One width entry covers the whole run of narrow columns, so its upper end is read and not a
  // width for each column.
  EXPECT_EQ(book["lastNarrow"].toInt(), 28) << "D to AB";
  EXPECT_EQ(book["media"].toArray().size(), 1) << "the logo";

  // A second export is a second workbook; the first stays.
  exportOnce(*w);
  // Both exports have the same exam number, so the rest of the file name has to differ or the
  // second would overwrite the first.
  ASSERT_EQ(openedFiles.size(), 2);
  EXPECT_NE(openedFiles[0], openedFiles[1]);
  EXPECT_TRUE(QFileInfo::exists(openedFiles[0]));
  EXPECT_TRUE(QFileInfo::exists(openedFiles[1]));
}

// The results hold the name padded to its field and an institution of blanks; the sheet
// holds the name alone and no institution. Its 28 columns print landscape, one page wide.
TEST_F(ResultsSheetTest, CellsLeaveThePaddingOutAndTheSheetPrintsLandscape) {
  {
    Table t(*db, "vem7");
    // Sorted by student number, so rows[0] is 101, the student expected in the first data row
    // below.
    QList<Row> rows = t.rows(QStringLiteral("E_DERNO"));
    ASSERT_FALSE(rows.isEmpty());
    // Ten characters padded to twenty, as a fixed-width field would hold them.
    rows[0].set("E_Adi", QStringLiteral("Can Öztürk").leftJustified(20));
    rows[0].set("E_Kurum", QStringLiteral("  "));
    ASSERT_TRUE(t.update(rows[0]));
  }
  auto w = makeWindow();
  exportOnce(*w);
  ASSERT_EQ(openedFiles.size(), 1) << messages.shown.join(" | ").toStdString();
  const QJsonObject book = readBack(openedFiles.first());
  const QJsonArray can = book["values"].toArray()[0].toArray();
  EXPECT_EQ(can[1].toString(), "101");
  EXPECT_EQ(can[2].toString(), "Can Öztürk");
  // A field of blanks must leave the cell empty, not filled with an empty text.
  EXPECT_TRUE(can[0].isNull()) << "institution";
  EXPECT_EQ(book["orientation"].toString(), "landscape");
  EXPECT_TRUE(book["fitToPage"].toBool());
  EXPECT_EQ(book["fitWidth"].toInt(), 1);
  // 0 sets no limit on the height. The script reports an absent value as 1, so this 0 must be
  // written in the workbook.
  EXPECT_EQ(book["fitHeight"].toInt(), 0) << "as many pages tall as the students take";
  const QJsonArray margins = book["margins"].toArray();
  EXPECT_NEAR(margins[0].toDouble() * 72, 35, 1e-6) << "the margins stay";
}

TEST_F(ResultsSheetTest, AnExamWithoutStudentsDividesByZeroInRowNine) {
  // The table exists but has no rows. That counts as evaluated, unlike an exam without a table,
  // and still gives a workbook.
  ASSERT_TRUE(db->createTable(taniResultsLayout("vem8")));
  state.setExamNo(ExamType::Tani, "8");
  auto w = makeWindow();
  exportOnce(*w);
  ASSERT_EQ(openedFiles.size(), 1);
  const QJsonObject book = readBack(openedFiles.first());
  const QJsonArray values = book["values"].toArray();
  ASSERT_EQ(values.size(), 1);
  EXPECT_EQ(values[0].toArray()[2].toString(), "Ortalamalar");
  // With no students the averages move up to row 9. The last data row works out as 8, which gives
  // the reversed range, and the divisor is 0.
  EXPECT_EQ(values[0].toArray()[3].toString(), "=SUM(D9:D8)/0");
  EXPECT_TRUE(book["media"].toArray().isEmpty()) << "no logo.bmp, no picture";
}

TEST_F(ResultsSheetTest, NoWorkbookWithoutResultsOrWhenItCannotBeWritten) {
  struct Case {
    const char* what;
    QString examNo;
    bool excelIsAFile;
    QString message;  // how the message begins
  } cases[] = {
      {"never evaluated", "5", false, kNotEvaluatedMessage},
      {"the Excel folder cannot be made", "7", true, QStringLiteral("Excel klasörü oluşturulamadı: ")},
  };
  for (const Case& c : cases) {
    state.setExamNo(ExamType::Tani, c.examNo);
    // A plain file with the folder's name keeps the folder from being made. It stays there for the
    // rest of the test, so this case has to come last.
    if (c.excelIsAFile) folder.write("Excel", "bir dosya");
    // Cleared before the window opens, so the single message expected below also shows that
    // opening the window gives none of its own.
    messages.clear();
    openedFiles.clear();
    auto w = makeWindow();
    exportOnce(*w);
    EXPECT_TRUE(openedFiles.isEmpty()) << c.what;
    ASSERT_EQ(messages.shown.size(), 1) << c.what;
    EXPECT_TRUE(messages.shown.first().startsWith(c.message)) << c.what << ": " << messages.shown.first().toStdString();
  }
}

}  // namespace
}  // namespace vemor
