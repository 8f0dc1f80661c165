// The workbook reader built alone under AddressSanitizer and UBSan: a damaged file that makes it,
// or a library it hands the file to, read outside a buffer or overflow a number ends the run.

#include <gtest/gtest.h>

#include <QDir>

#include "masterdata/workbook_reader.h"

namespace vemor {
namespace {

const QDir kWorkbooks(QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks"));

TEST(SanitizedWorkbookReader, DamagedWorkbooksAreRefused) {
  const QDir damaged(kWorkbooks.filePath(QStringLiteral("damaged")));
  const QStringList files = damaged.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    QString error;
    EXPECT_FALSE(WorkbookSheet::read(damaged.filePath(name), &error));
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(SanitizedWorkbookReader, SoundWorkbooksAreRead) {
  for (const char* name : {"sound.xls", "sound.xlsx"}) {
    SCOPED_TRACE(name);
    QString error;
    const auto sheet = WorkbookSheet::read(kWorkbooks.filePath(QString::fromLatin1(name)), &error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->rowCount(), 4);
    EXPECT_EQ(sheet->cell(2, 0).asText(), "123");
    EXPECT_EQ(sheet->cell(3, 1).asText(), "8-B");
  }
}

}  // namespace
}  // namespace vemor
