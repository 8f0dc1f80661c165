// The workbook reader built alone under AddressSanitizer and UBSan: a damaged file that makes it,
// or a library it hands the file to, read outside a buffer or overflow a number ends the run.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "../workbook_files.h"
#include "masterdata/workbook_reader.h"

namespace vemor {
namespace {

const QDir kWorkbooks(QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks"));

TEST(SanitizedWorkbookReader, DamagedWorkbooksAreRefused) {
  const QDir damaged(kWorkbooks.filePath(QStringLiteral("damaged")));
  QStringList files;
  for (const QString& name : damaged.entryList(QDir::Files)) files << damaged.filePath(name);
  ASSERT_FALSE(files.isEmpty());
  QTemporaryDir made;
  if (test::writeInflatingWorkbook(made.path(), QStringLiteral("inflating-sheet.xlsx")))
    files << made.filePath(QStringLiteral("inflating-sheet.xlsx"));
  else
    ADD_FAILURE() << "python3 could not write the inflating workbook";
  for (const QString& path : files) {
    SCOPED_TRACE(path.toStdString());
    QString error;
    EXPECT_FALSE(WorkbookSheet::read(path, &error));
    EXPECT_FALSE(error.isEmpty());
  }
}

// A sheet is read as it inflates, and what the reader holds is bounded by what the sheet holds: a
// text longer than a cell takes, and markup the XML reader would have to hold whole (a long run,
// deep nesting, a document type, an encoding the bytes are not in), are refused with their reason.
TEST(SanitizedWorkbookReader, WhatASheetHoldsIsBounded) {
  const QString tooLong = QStringLiteral("Çalışma kitabında bir hücrenin alabileceği 32.767 karakterden uzun bir metin var.");
  const QString longRun = QStringLiteral("Çalışma kitabının %1 bozuk: bir hücrenin alabileceğinden çok daha uzun, "
                                         "bölünmemiş bir bölüm içeriyor.");
  const QString structure = QStringLiteral("Çalışma kitabının %1 bozuk: bir Excel dosyasında bulunmayan bir XML "
                                           "yapısı içeriyor.");
  const QString sheet = QStringLiteral("ilk sayfası"), strings = QStringLiteral("ortak metin tablosu");
  // Python expressions: the sheet's rows, or the whole sheet, and the shared strings.
  auto rows = [](const QString& data) { return "'<worksheet><sheetData>' + " + data + " + '</sheetData></worksheet>'"; };
  auto inlineText = [](const QString& text) { return "'<row><c t=\"inlineStr\"><is>' + " + text + " + '</is></c></row>'"; };
  const QString oneCell = QStringLiteral("'<row><c t=\"s\"><v>0</v></c></row>'");
  const struct {
    const char* what;
    QString sheet, strings, error;
    QString text;  // of A1 when read
  } cases[] = {
      {"a cell's longest text", rows(inlineText("'<t>' + '\\u015f' * 32767 + '</t>'")), {}, {}, QString(32767, u'ş')},
      {"rich runs past it", rows(inlineText("('<r><t>' + 'a' * 16384 + '</t></r>') * 2")), {}, tooLong},
      {"a shared string past it", rows(oneCell), "'<sst><si><t>' + 'a' * 32768 + '</t></si></sst>'", tooLong},
      {"a number past it", rows("'<row><c><v>' + '1' * 40000 + '</v></c></row>'"), {}, tooLong},
      {"a value of 2 MiB", rows("'<row><c><v>' + '1' * (2 << 20) + '</v></c></row>'"), {}, longRun.arg(sheet)},
      {"a comment of 2 MiB of brackets", rows("'<!--' + '<>' * (1 << 20) + '-->'"), {}, longRun.arg(sheet)},
      {"a CDATA section of 2 MiB", rows(inlineText("'<t><![CDATA[' + ']>' * (1 << 20) + ']]></t>'")), {},
       longRun.arg(sheet)},
      {"blanks in the shared strings", rows(oneCell), "'<sst>' + ' ' * (2 << 20) + '</sst>'", longRun.arg(strings)},
      {"62 elements deep", rows("'<row><c><v>7</v></c></row>' + '<x>' * 62 + '</x>' * 62"), {}, {}, QStringLiteral("7")},
      {"63 elements deep", rows("'<x>' * 63 + '</x>' * 63"), {}, structure.arg(sheet)},
      {"a document type", "'<!DOCTYPE w [<!ENTITY e \"x\">]><worksheet/>'", {}, structure.arg(sheet)},
      {"bytes declared as UTF-16", "'<?xml version=\"1.0\" encoding=\"UTF-16\"?><worksheet/>'", {},
       structure.arg(sheet)},
      {"UTF-16 as declared",
       "('\\ufeff<?xml version=\"1.0\" encoding=\"UTF-16\"?>' + " + rows(inlineText("'<t>\\u015fule</t>'")) +
           ").encode('utf-16-le')",
       {}, {}, QStringLiteral("şule")},
      {"a code page as declared",
       "('<?xml version=\"1.0\" encoding=\"windows-1254\"?>' + " + rows(inlineText("'<t>\\u015fule</t>'")) +
           ").encode('cp1254')",
       {}, {}, QStringLiteral("şule")},
  };
  QTemporaryDir folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(test::writeSheetPackage(folder.path(), QStringLiteral("k.xlsx"), c.sheet, c.strings)) << "python3";
    QString error;
    const auto read = WorkbookSheet::read(folder.filePath(QStringLiteral("k.xlsx")), &error);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (read) {
      EXPECT_EQ(read->cell(0, 0).asText().toStdString(), c.text.toStdString());
    }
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

// The .xls reader is started as a process, which wants an application object.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
