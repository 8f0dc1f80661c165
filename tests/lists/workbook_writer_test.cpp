#include <gtest/gtest.h>

#include <cerrno>

#include <QJsonArray>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "lists_fixture.h"
#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {
namespace {

using test::runPython;

// Cells A1 to D1 and the page setup as openpyxl reads them.
const char* kPageReader = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
p, pr = ws.page_setup, ws.sheet_properties.pageSetUpPr
print(json.dumps({"cells": [ws.cell(row=1, column=c).value for c in range(1, 9)],
                  "types": [ws.cell(row=1, column=c).data_type for c in range(1, 9)],
                  "orientation": p.orientation, "fit": bool(pr and pr.fitToPage),
                  "fitWidth": 1 if p.fitToWidth is None else int(p.fitToWidth),
                  "fitHeight": 1 if p.fitToHeight is None else int(p.fitToHeight),
                  "paper": None if p.paperSize is None else int(p.paperSize)}))
)";

// Texts lose the padding of the register's fixed-width fields; a blank text is no cell.
TEST(WorkbookWriter, TextsLoseTrailingBlanksAndBlankTextsLeaveNoCell) {
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xlsx");
  WorkbookWriter book("Sayfa");
  const char* texts[] = {"AYŞE GÜNEŞ          ", "   ", " ", "", "00102", " 8A  ", "=SUM(A1) ", "İ  Ş"};
  for (int c = 0; c < 8; ++c) book.text(0, c, QString::fromUtf8(texts[c]));
  QString error;
  ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
  const QJsonObject read = runPython(kPageReader, {path});
  EXPECT_EQ(read["cells"].toArray(),
            QJsonArray({"AYŞE GÜNEŞ", QJsonValue(), QJsonValue(), QJsonValue(), "00102", " 8A", "=SUM(A1)", "İ  Ş"}));
  for (int c : {0, 4, 5, 6, 7}) EXPECT_EQ(read["types"].toArray()[c].toString(), "s") << c;
}

// Wider than the printable width of a portrait A4 page: landscape. Only the columns up to the
// last cell count, with their margins. Every sheet is one page wide, as many pages tall as it
// takes, so a spreadsheet measuring its columns a little wider still prints every column; on
// A4, which a page setup must name.
TEST(WorkbookWriter, SheetsPrintOnePageWideAndLandscapeWhenWiderThanAPortraitPage) {
  struct Case {
    const char* what;
    int columns;     // cells in row 1, default widths (48 points each)
    double margins;  // left and right in points; 0: the spreadsheet's default 0.7 inch
    double widths;   // a width given to the columns A to AE; 0: none
    bool landscape;
  } cases[] = {
      {"ten default columns fit", 10, 0, 0, false},
      {"eleven default columns do not", 11, 0, 0, true},
      {"eleven fit within narrow margins", 11, 20, 0, false},
      {"wide columns without cells do not count", 1, 0, 30, false},
      {"four wide columns", 4, 0, 30, true},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath("book.xlsx");
    WorkbookWriter book("Sayfa");
    if (c.margins > 0) book.margins(c.margins, c.margins, 40, 35);
    if (c.widths > 0) book.columnWidth(0, 30, c.widths);
    for (int col = 0; col < c.columns; ++col) book.number(1, col, col);
    QString error;
    ASSERT_TRUE(book.save(path, &error)) << error.toStdString();
    const QJsonObject read = runPython(kPageReader, {path});
    if (c.landscape)
      EXPECT_EQ(read["orientation"].toString(), "landscape") << c.what;
    else
      EXPECT_NE(read["orientation"].toString(), "landscape") << c.what;
    EXPECT_TRUE(read["fit"].toBool()) << c.what;
    EXPECT_EQ(read["fitWidth"].toInt(), 1) << c.what;
    EXPECT_EQ(read["fitHeight"].toInt(), 0) << c.what;
    EXPECT_EQ(read["paper"].toInt(), 9) << c.what << ": A4";
  }
}

// The writer's failures are told in Turkish; its own English text only inside one.
TEST(WorkbookWriter, FailureReasonsAreTurkish) {
  struct Case {
    int closeError, systemError;
    const char* reason;
  } cases[] = {
      {LXW_ERROR_CREATING_XLSX_FILE, ENOSPC, "Diskte yer kalmadı."},
      {LXW_ERROR_ZIP_CLOSE, ENOSPC, "Diskte yer kalmadı."},
      {LXW_ERROR_CREATING_TMPFILE, EACCES, "Bu dosyaya ya da klasöre erişim izniniz yok."},
      {LXW_ERROR_MEMORY_MALLOC_FAILED, 0, "Bellek yetersiz."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(workbookCloseReason(c.closeError, c.systemError), QString::fromUtf8(c.reason)) << c.closeError;
  // A failure without a known cause keeps the writer's text after the Turkish sentence.
  const QString unknown = workbookCloseReason(LXW_ERROR_ZIP_BAD_ZIP_FILE, 0);
  EXPECT_TRUE(unknown.startsWith(QStringLiteral("Çalışma kitabı oluşturulamadı ("))) << unknown.toStdString();
  EXPECT_TRUE(unknown.endsWith(QStringLiteral(")."))) << unknown.toStdString();
}

}  // namespace
}  // namespace vemor
