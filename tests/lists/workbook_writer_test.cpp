#include <gtest/gtest.h>

#include <cerrno>

#include <xlsxwriter.h>

#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {
namespace {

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
