// The program's own bounds on what it keeps of a workbook; the bounds of the format and of the
// XML are tested with the reader built alone under the sanitizers.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "masterdata/workbook_files.h"
#include "masterdata/workbook_reader.h"
#include "masterdata/xls_answer.h"
#include "support/program_folder.h"

namespace vemor::test {
namespace {

// The package of `sheet` and `strings` (Python expressions) read back.
std::optional<WorkbookSheet> readPackage(const ProgramFolder& folder, const QString& sheet, const QString& strings,
                                         QString* error) {
  if (!writeSheetPackage(folder.path(), "k.xlsx", sheet, strings)) {
    ADD_FAILURE() << "python3 could not write the workbook";
    return std::nullopt;
  }
  return WorkbookSheet::read(folder.file("k.xlsx"), error);
}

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
    QString error;
    const auto read = readPackage(folder, c.sheet, c.strings, &error);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (read) {
      EXPECT_EQ(read->cell(0, 0).text.size(), 32000);
    }
  }
}

// An answer of the .xls reader, written byte by byte as its format says.
struct Answer {
  QByteArray bytes = QByteArray("VXLS1\r\n\x1a", 8);
  Answer& tag(char t) {
    bytes += t;
    return *this;
  }
  Answer& u32(quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    bytes.append(b, 4);
    return *this;
  }
  Answer& sheet(quint32 rows, quint32 columns) { return tag('S').u32(rows).u32(columns); }
  Answer& number(quint32 row, quint32 column, double v) {
    char b[8];
    qToLittleEndian(v, b);
    tag('N').u32(row).u32(column).bytes.append(b, 8);
    return *this;
  }
  Answer& text(quint32 row, quint32 column, const QByteArray& utf8) {
    tag('T').u32(row).u32(column).u32(quint32(utf8.size())).bytes += utf8;
    return *this;
  }
  Answer& end(quint32 cells) { return tag('E').u32(cells); }
};

const QString kDamagedAnswer = "Excel dosyası okunamadı: okuyucu programdan gelen cevap bozuk.";

// A whole answer gives its cells, however it arrives in pieces.
TEST(XlsAnswer, ReadsAWholeAnswerInAnyPieces) {
  const QByteArray whole = Answer()
                               .sheet(4, 3)
                               .number(0, 0, 12.5)
                               .text(0, 2, "\xc5\x9fule")
                               .number(3, 1, 7)
                               .end(3)
                               .bytes;
  for (int piece : {1, 3, 7, int(whole.size())}) {
    SCOPED_TRACE(piece);
    XlsAnswer answer;
    for (qsizetype at = 0; at < whole.size(); at += piece) ASSERT_TRUE(answer.take(whole.mid(at, piece)));
    QString error;
    const auto sheet = answer.finish(&error);
    ASSERT_TRUE(sheet) << error.toStdString();
    EXPECT_EQ(sheet->rowCount(), 4);
    EXPECT_DOUBLE_EQ(sheet->cell(0, 0).number, 12.5);
    EXPECT_EQ(sheet->cell(0, 2).text, QStringLiteral("şule"));
    EXPECT_EQ(sheet->cell(3, 1).asText(), "7");
    EXPECT_TRUE(sheet->cell(0, 1).isEmpty());
  }
}

// Every answer cut short is refused, wherever it was cut: the end record is never assumed.
TEST(XlsAnswer, RefusesEveryTruncatedAnswer) {
  const QByteArray whole = Answer().sheet(2, 2).number(0, 0, 1).text(1, 1, "ad").end(2).bytes;
  for (qsizetype cut = 0; cut < whole.size(); ++cut) {
    SCOPED_TRACE(cut);
    XlsAnswer answer;
    EXPECT_TRUE(answer.take(whole.left(cut)));
    QString error;
    EXPECT_FALSE(answer.finish(&error));
    EXPECT_EQ(error, kDamagedAnswer);
  }
}

TEST(XlsAnswer, RefusesWhatTheFormatOrTheSheetDoesNotAllow) {
  const QString beyond = "Çalışma kitabının ilk sayfası, bir sayfanın alabileceği 1.048.576 satırı veya 16.384 "
                         "sütunu aşıyor.";
  const QString tooLong = "Çalışma kitabında bir hücrenin alabileceği 32.767 karakterden uzun bir metin var.";
  const struct {
    const char* what;
    QByteArray bytes;
    QString error;
  } cases[] = {
      {"another mark", "VXLS2\r\n\x1a" + Answer().sheet(1, 1).end(0).bytes.mid(8), kDamagedAnswer},
      {"no sheet record", Answer().end(0).bytes, kDamagedAnswer},
      {"an unknown record", Answer().sheet(1, 1).tag('Q').end(0).bytes, kDamagedAnswer},
      {"a cell past the rows", Answer().sheet(1, 1).number(1, 0, 1).end(1).bytes, kDamagedAnswer},
      {"a cell past the columns", Answer().sheet(1, 1).number(0, 1, 1).end(1).bytes, kDamagedAnswer},
      {"a cell twice", Answer().sheet(1, 1).number(0, 0, 1).number(0, 0, 2).end(2).bytes, kDamagedAnswer},
      {"cells out of order", Answer().sheet(2, 2).number(1, 0, 1).number(0, 1, 2).end(2).bytes, kDamagedAnswer},
      {"a cell count that differs", Answer().sheet(1, 1).number(0, 0, 1).end(2).bytes, kDamagedAnswer},
      {"bytes after the end", Answer().sheet(1, 1).end(0).bytes + "x", kDamagedAnswer},
      {"a second answer", Answer().sheet(1, 1).end(0).bytes + Answer().sheet(1, 1).end(0).bytes, kDamagedAnswer},
      {"an unknown failure", Answer().tag('F').tag(9).bytes, kDamagedAnswer},
      {"FreeXL could not open it", Answer().tag('F').tag(1).bytes, "Excel dosyası okunamadı."},
      {"FreeXL found no sheet", Answer().tag('F').tag(2).bytes, "Çalışma kitabının ilk sayfası okunamadı."},
      {"more rows than a sheet", Answer().sheet(1048577, 1).end(0).bytes, beyond},
      {"more columns than a sheet", Answer().sheet(1, 16385).end(0).bytes, beyond},
      // A length past any cell is refused before its bytes are waited for or held.
      {"a text length past any cell", Answer().sheet(1, 1).tag('T').u32(0).u32(0).u32(0xFFFFFFFF).bytes, tooLong},
      {"a text longer than a cell", Answer().sheet(1, 1).text(0, 0, QByteArray(32768, 'a')).end(1).bytes, tooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    XlsAnswer answer;
    answer.take(c.bytes);
    QString error;
    EXPECT_FALSE(answer.finish(&error));
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
  }
  // The longest text a cell holds, in letters of two bytes.
  XlsAnswer answer;
  QByteArray longest;
  for (int i = 0; i < 32767; ++i) longest += "\xc5\x9f";
  ASSERT_TRUE(answer.take(Answer().sheet(1, 1).text(0, 0, longest).end(1).bytes));
  const auto sheet = answer.finish(nullptr);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->cell(0, 0).text, QString(32767, u'ş'));
}

// The reader as a process: missing, dying, overrunning its time or answering short, the file is
// refused with the reason; a sound file is read as FreeXL reads it, its progress to the end.
TEST(XlsReader, ReaderThatFailsIsRefused) {
  const QString sound = QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound.xls");
  const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const QString stopped = "Excel dosyası okunamadı: okuyucu program dosyayı okurken durdu; dosya bozuk olabilir.";
  const QByteArray head = Answer().sheet(4, 2).bytes;
  const QString writeHead = QString("import sys; sys.stdout.buffer.write(bytes.fromhex('%1')); sys.stdout.flush(); ")
                                .arg(QString::fromLatin1(head.toHex()));
  const struct {
    const char* what;
    QString program;
    QStringList arguments;
    QString error;
  } cases[] = {
      {"no reader", "/nonexistent/vemor_xls", {},
       "Excel dosyası okunamadı: .xls dosyalarını okuyan program (vemor_xls) program klasöründe bulunamadı."},
      {"a reader killed midway", python, {"-c", writeHead + "import os, signal; os.kill(os.getpid(), signal.SIGKILL)"},
       stopped},
      {"a reader that fails", python, {"-c", writeHead + "sys.exit(3)"}, stopped},
      {"a reader that ends short", python, {"-c", writeHead}, kDamagedAnswer},
      {"a reader past its time", python, {"-c", writeHead + "import time; time.sleep(60)"},
       "Excel dosyası okunamadı: okuyucu program 1 saniyede bitiremedi; dosya bozuk olabilir."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookReading how;
    how.xlsReader = c.program;
    how.xlsReaderArguments = c.arguments;
    how.xlsReaderSeconds = 1;
    QString error;
    EXPECT_FALSE(WorkbookSheet::read(sound, &error, how));
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
  }
  QList<std::pair<qint64, qint64>> progress;
  WorkbookReading how;
  how.progress = [&](qint64 done, qint64 total) { progress << std::pair{done, total}; };
  QString error;
  const auto sheet = WorkbookSheet::read(sound, &error, how);
  ASSERT_TRUE(sheet) << error.toStdString();
  EXPECT_EQ(sheet->cell(3, 1).asText(), "8-B");
  ASSERT_FALSE(progress.isEmpty());
  EXPECT_EQ(progress.last(), (std::pair<qint64, qint64>{4, 4}));
}

// What this process has read from files so far, in bytes; -1 where the system does not tell.
qint64 bytesRead() {
  QFile io(QStringLiteral("/proc/self/io"));
  if (!io.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : io.readAll().split('\n'))
    if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
  return -1;
}

// `path`, a compound file of 64 MB, read with a reader that answers nothing (what FreeXL makes
// of a sound chain is not asked here) gives `error`, letting the window's events through and
// reading fewer than `most` bytes.
void expectCheckedCheaply(const QString& path, const QString& error, qint64 most) {
  WorkbookReading how;
  int told = 0;
  how.progress = [&](qint64, qint64) { ++told; };
  how.xlsReader = QStringLiteral("/bin/true");
  QString got;
  const qint64 before = bytesRead();
  EXPECT_FALSE(WorkbookSheet::read(path, &got, how));
  const qint64 read = bytesRead() - before;
  EXPECT_EQ(got.toStdString(), error.toStdString());
  EXPECT_GT(told, 0) << "no event let through";
  if (before >= 0) {
    EXPECT_LT(read, most) << "bytes read of a file of " << (64 << 20);
  }
}

// A compound file of 64 MB whose directory chain loops, early or late, is refused after reading
// what the chain names once, the window's events let through meanwhile; the same chain ending
// is handed to the reader. Before, the check went round the loop as many times as the file has
// sectors, each step looking its table sector up again: gigabytes read, seconds gone, no event.
TEST(XlsReader, DirectoryChainIsFollowedOnce) {
  const QString damaged = "Excel dosyasının iç dizini bozuk.";
  const quint32 last = (64u << 20) / 512 - 2;
  // 100 sectors spread over the file, each on a place of its own in the table sector.
  std::vector<quint32> spread;
  for (quint32 i = 0; i < 100; ++i) spread.push_back(128 * (1 + i * (last / 128 - 1) / 100) + i);
  const struct {
    const char* what;
    std::vector<quint32> chain;
    quint32 after;
    QString error;
  } cases[] = {
      {"two sectors at the end that point at each other", {last - 1, last}, last - 1, damaged},
      {"a chain across the file that loops back from its last sector", spread, spread[49], damaged},
      {"the same chain ending", spread, 0xFFFFFFFE, kDamagedAnswer},
  };
  ProgramFolder folder(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder.file("zincir.xls");
    ASSERT_TRUE(writeCompoundFile(path, 64, c.chain, c.after));
    expectCheckedCheaply(path, c.error, 1 << 20);
  }
}

// A directory chain that really stands in a sound allocation table but runs longer than any
// workbook's directory (65,536 entries, 8 MB) is refused as soon as it passes that, whatever the
// file's size; one as long is handed to the reader. Before, a chain through every sector of a
// table that looped back only at its end was walked whole: the file read through, seconds gone.
TEST(XlsReader, ADirectoryLongerThanAWorkbooksIsRefusedAtOnce) {
  const QString damaged = "Excel dosyasının iç dizini bozuk.";
  const struct {
    const char* what;
    int shift;
    quint32 length;  // 0: to the file's end
    bool loop;
    QString error;
  } cases[] = {
      {"a chain through the whole table that loops back at its end", 9, 0, true, damaged},
      {"the same chain ending", 9, 0, false, damaged},
      {"as long as the longest directory", 9, 16384, false, kDamagedAnswer},
      {"one sector longer", 9, 16385, false, damaged},
      {"as long in sectors of 4096 bytes", 12, 2048, false, kDamagedAnswer},
      {"one sector longer in sectors of 4096 bytes", 12, 2049, false, damaged},
  };
  ProgramFolder folder(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString path = folder.file("uzun.xls");
    ASSERT_TRUE(writeChainedCompoundFile(path, 64, c.shift, c.length, c.loop));
    // The longest directory and a table sector for each of its sectors at most.
    expectCheckedCheaply(path, c.error, 17 << 20);
  }
}

// Only a compound file's directory is checked: a file with another signature, however it is
// named, is no workbook, and a sound workbook of several sheets is read, its first sheet.
TEST(XlsReader, TheCheckTellsAFileThatIsNoCompoundFile) {
  const QString notWorkbook = "Dosya bir Excel çalışma kitabı değil.";
  ProgramFolder folder(false);
  ASSERT_TRUE(writeChainedCompoundFile(folder.file("imzasiz.xls"), 1, 9, 1, false));
  {
    QFile file(folder.file("imzasiz.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE0", 8), 8);  // the last byte off
  }
  folder.write("metin.xls", "Numara\tSınıf\tAdı\r\n111\t8A\tEce\r\n");
  folder.write("bos.xls", {});
  folder.write("kisa.xls", QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(100, '\0'));
  if (!writeWorkbook("import xlwt\nb = xlwt.Workbook()\n"
                     "for n in ('Liste', 'Eski', 'Notlar'):\n    b.add_sheet(n).write(0, 0, n)\n"
                     "b.save('sayfalar.xls')\n",
                     folder.path()))
    GTEST_SKIP() << "no python3 workbook writer";
  const struct {
    const char* what;
    const char* file;
    QString error;
  } cases[] = {
      {"a compound file but for its signature", "imzasiz.xls", notWorkbook},
      {"a text file", "metin.xls", notWorkbook},
      {"an empty file", "bos.xls", notWorkbook},
      {"a signature with no header after it", "kisa.xls", "Excel dosyasının iç dizini bozuk."},
      {"a sound workbook of three sheets", "sayfalar.xls", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkbookReading how;
    // The reader beside the test program for the sound workbook; any other file is refused
    // before a reader is asked.
    if (!c.error.isEmpty()) how.xlsReader = QStringLiteral("/bin/true");
    QString error;
    const auto sheet = WorkbookSheet::read(folder.file(c.file), &error, how);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (c.error.isEmpty()) {
      ASSERT_TRUE(sheet);
      EXPECT_EQ(sheet->cell(0, 0).asText(), "Liste");
    }
  }
}

// Leaving while the reader is at work ends it at once: the read stops with its reason, not the
// reader's time bound, and the reader is gone.
TEST(XlsReader, AStoppedReadEndsItsReader) {
  const QString sound = QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound.xls");
  ProgramFolder folder(false);
  const QString pidFile = folder.file("okuyucu.pid");
  WorkbookReading how;
  how.xlsReader = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  how.xlsReaderArguments = {"-c", QString("import os, sys, time; open(sys.argv[1], 'w').write(str(os.getpid())); "
                                          "time.sleep(60)"),
                            pidFile};
  how.stopped = [&] { return QFileInfo(pidFile).size() > 0; };
  QString error;
  EXPECT_FALSE(WorkbookSheet::read(sound, &error, how));
  EXPECT_EQ(error.toStdString(), "Excel dosyasının okunması durduruldu.");
  const pid_t pid = folder.read("okuyucu.pid").toInt();
  ASSERT_GT(pid, 0);
  EXPECT_NE(::kill(pid, 0), 0) << "the reader still runs";
}

const char* const kLookupChild = "XlsReaderLookupChild.DISABLED_ReadsASoundWorkbook";

// `from` at `to`: linked where the folder allows it, else copied.
bool layAt(const QString& from, const QString& to) {
  return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ||
         QFile::copy(from, to);
}

// The .xls reader is looked for beside the program only: this test program, laid in a folder of
// its own, reads a sound .xls with the reader beside it, and without it gives the reason though
// the build's reader is there.
TEST(XlsReaderLookup, BesideTheProgramOnly) {
  const QDir here(QCoreApplication::applicationDirPath());
  ASSERT_TRUE(QFileInfo(QStringLiteral(VEMOR_PROGRAM_DIR "/vemor_xls")).isExecutable());
  const struct {
    const char* what;
    bool withReader;
    QString outcome;
  } cases[] = {
      {"the reader beside the program", true, "8-B"},
      {"no reader beside it", false,
       "Excel dosyası okunamadı: .xls dosyalarını okuyan program (vemor_xls) program klasöründe bulunamadı."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Beside the build's test programs, where this one can be linked rather than copied.
    QTemporaryDir folder(here.filePath(QStringLiteral("lookup-XXXXXX")));
    ASSERT_TRUE(folder.isValid());
    const QString program = folder.filePath(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    ASSERT_TRUE(layAt(QCoreApplication::applicationFilePath(), program));
    if (c.withReader) {
      ASSERT_TRUE(layAt(here.filePath(QStringLiteral("vemor_xls")), folder.filePath(QStringLiteral("vemor_xls"))));
    }
    QProcess child;
    child.start(program, {"--gtest_also_run_disabled_tests", QStringLiteral("--gtest_filter=%1").arg(kLookupChild)});
    ASSERT_TRUE(child.waitForFinished(120000));
    QString outcome;
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(u'\n'))
      if (line.startsWith(QStringLiteral("outcome: "))) outcome = line.mid(9);
    EXPECT_EQ(outcome.toStdString(), c.outcome.toStdString());
  }
}

// Run by the test above from its own folder.
TEST(XlsReaderLookupChild, DISABLED_ReadsASoundWorkbook) {
  QString error;
  const auto sheet = WorkbookSheet::read(QStringLiteral(VEMOR_SOURCE_DIR "/tests/masterdata/workbooks/sound.xls"), &error);
  std::printf("outcome: %s\n", (sheet ? sheet->cell(3, 1).asText() : error).toUtf8().constData());
}

// Rows ascend, each once, and a row's cells by column (with or without their references); what
// does not follow the one before is damage.
TEST(WorkbookReader, RowsAndCellsComeInOrder) {
  const QString order = "Çalışma kitabının ilk sayfası bozuk: satırları veya bir satırın hücreleri sırayla gelmiyor.";
  const struct {
    const char* sheetData;
    QString error;
  } cases[] = {
      {R"(<row r="2"><c r="B2"><v>1</v></c><c><v>2</v></c></row><row><c r="A3"><v>3</v></c></row>)"
       R"(<row r="9"><c r="XFD9"><v>4</v></c></row>)",
       {}},
      {R"(<row><c><v>1</v></c></row><row r="1"/>)", order},
      {R"(<row r="3"/><row r="3"/>)", order},
      {R"(<row r="4"/><row r="3"/>)", order},
      {R"(<row r="3"><c r="B3"/><c r="A3"/></row>)", order},
      {R"(<row r="3"><c r="B3"><v>1</v></c><c r="B3"><v>2</v></c></row>)", order},
      {R"(<row r="3"><c r="C3"/><c/><c r="D3"/></row>)", order},
      {R"(<row r="3"><c r="A4"><v>1</v></c></row>)", order},
      {R"(<row r="1048576"/><row/>)",
       "Çalışma kitabının ilk sayfası, bir sayfanın alabileceği 1.048.576 satırı veya 16.384 sütunu aşıyor."},
  };
  ProgramFolder folder(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheetData);
    ASSERT_TRUE(writeSheetData(folder.path(), "k.xlsx", QString::fromLatin1(c.sheetData))) << "python3";
    QString error;
    const auto read = WorkbookSheet::read(folder.file("k.xlsx"), &error);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (read) {
      EXPECT_EQ(read->cell(1, 1).asText(), "1");
      EXPECT_EQ(read->cell(1, 2).asText(), "2");
      EXPECT_EQ(read->cell(2, 0).asText(), "3");
      EXPECT_EQ(read->cell(8, 16383).asText(), "4");
    }
  }
}

// The markup a sheet or its shared strings may hold grows with what they give: a sheet with
// many formatted empty cells and rich texts is read, a part of small elements is not.
TEST(WorkbookReader, MarkupIsBoundedByWhatAPartGives) {
  const QString markup = "Çalışma kitabının %1 bozuk: tuttuğu değerlere göre bir Excel dosyasında bulunmayacak "
                         "kadar çok XML öğesi içeriyor.";
  const struct {
    const char* what;
    QString sheet, strings, error;
  } cases[] = {
      // More tags than the allowance alone: 4.6 million in the sheet, 4.5 million in the strings.
      {"formatted empty cells and rich texts",
       "'<worksheet><sheetData>' + ('<row>' + '<c s=\"1\"/>' * 40 + '<c t=\"s\"><v>0</v></c></row>') * 100000 + "
       "'</sheetData></worksheet>'",
       "'<sst>' + '<si><r><t>a</t></r><r><t>b</t></r></si>' * 450000 + '</sst>'", {}},
      {"empty elements between the rows",
       "'<worksheet><sheetData><row><c><v>1</v></c></row>' + '<x/>' * 4100000 + '</sheetData></worksheet>'", {},
       markup.arg("ilk sayfası")},
      {"comments between the cells",
       "'<worksheet><sheetData><row><c><v>1</v></c>' + '<!---->' * 4100000 + '</row></sheetData></worksheet>'", {},
       markup.arg("ilk sayfası")},
      {"empty cells", "'<worksheet><sheetData>' + ('<row>' + '<c/>' * 16000 + '</row>') * 300 + '</sheetData></worksheet>'",
       {},
       markup.arg("ilk sayfası")},
      {"empty elements among the shared strings", "'<worksheet/>'", "'<sst>' + '<x/>' * 4100000 + '</sst>'",
       markup.arg("ortak metin tablosu")},
  };
  ProgramFolder folder(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QString error;
    const auto read = readPackage(folder, c.sheet, c.strings, &error);
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    if (read) {
      EXPECT_EQ(read->cell(100000 - 1, 40).asText(), "ab");
    }
  }
}

// The progress of an .xlsx runs over its shared strings and its sheet, by what is inflated,
// in many steps to the end.
TEST(WorkbookReader, ProgressFollowsTheRead) {
  ProgramFolder folder(false);
  ASSERT_TRUE(writeSheetPackage(folder.path(), "k.xlsx",
                                "'<worksheet><sheetData>' + '<row><c t=\"s\"><v>0</v></c></row>' * 100000 + "
                                "'</sheetData></worksheet>'",
                                "'<sst>' + '<si><t>ad</t></si>' * 100000 + '</sst>'"))
      << "python3";
  QList<std::pair<qint64, qint64>> progress;
  WorkbookReading how;
  how.progress = [&](qint64 done, qint64 total) { progress << std::pair{done, total}; };
  QString error;
  const auto sheet = WorkbookSheet::read(folder.file("k.xlsx"), &error, how);
  ASSERT_TRUE(sheet) << error.toStdString();
  ASSERT_GT(progress.size(), 10);
  const qint64 total = progress.first().second;
  EXPECT_EQ(total, qint64(strlen("<sst>") + 100000 * strlen("<si><t>ad</t></si>") + strlen("</sst>") +
                          strlen("<worksheet><sheetData>") + 100000 * strlen("<row><c t=\"s\"><v>0</v></c></row>") +
                          strlen("</sheetData></worksheet>")));
  for (qsizetype i = 1; i < progress.size(); ++i) {
    EXPECT_EQ(progress[i].second, total);
    EXPECT_GE(progress[i].first, progress[i - 1].first);
  }
  EXPECT_EQ(progress.last().first, total);
}

}  // namespace
}  // namespace vemor::test
