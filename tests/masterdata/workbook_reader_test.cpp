// The program's own bounds on what it keeps of a workbook; the bounds of the format and of the
// XML are tested with the reader built alone under the sanitizers.

#include <gtest/gtest.h>

#include "masterdata/workbook_files.h"
#include "masterdata/workbook_reader.h"
#include "support/program_folder.h"

namespace vemor::test {
namespace {

TEST(WorkbookReader, KeepsNoMoreThanTheProgramHolds) {
  const QString sheet = QStringLiteral(
      "'<worksheet><sheetData>' + ('<row>' + '<c><v>1</v></c>' * 1000 + '</row>') * %1 + "
      "'<row><c t=\"s\"><v>0</v></c></row></sheetData></worksheet>'");
  const struct {
    const char* what;
    QString sheet, strings, error;
  } cases[] = {
      {"more cells than kept", sheet.arg(2000), "'<sst><si><t>a</t></si></sst>'",
       "Çalışma kitabının ilk sayfası, programın okuyabileceği en çok 2.000.000 dolu hücreyi aşıyor."},
      {"more shared strings than kept", sheet.arg(0), "'<sst>' + '<si/>' * 2000001 + '</sst>'",
       "Çalışma kitabının ortak metin tablosu, programın okuyabileceği en çok 2.000.000 metni aşıyor."},
      {"more text than kept", sheet.arg(0),
       "'<sst>' + ('<si><t>' + 'a' * 32000 + '</t></si>') * 1563 + '</sst>'",
       "Çalışma kitabındaki metinler, programın okuyabileceği toplam 50.000.000 karakteri aşıyor."},
      {"as much text as kept", sheet.arg(0),
       "'<sst>' + ('<si><t>' + 'a' * 32000 + '</t></si>') * 1562 + '<si><t>' + 'a' * 16000 + '</t></si></sst>'",
       {}},
  };
  ProgramFolder folder(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(writeSheetPackage(folder.path(), "k.xlsx", c.sheet, c.strings)) << "python3";
    QString error;
    const auto read = WorkbookSheet::read(folder.file("k.xlsx"), &error);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (read) {
      EXPECT_EQ(read->cell(0, 0).text.size(), 32000);
    }
  }
}

}  // namespace
}  // namespace vemor::test
