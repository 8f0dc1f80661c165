/*
 * Checks the settings file sinav.ini and the form that edits it. The file has 18 lines known by
 * position: name, logo and name flags, student number width, theme, two lists of six lessons, and
 * the lesson count. Tests write a file into a temporary folder and read it back, or pass the lines
 * straight to the form functions.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/codepages.h"
#include "base/files.h"
#include "base/institution_settings.h"

using namespace vemor;

namespace {

// A file that cannot be opened reads as empty, so it shows up as a mismatch in the comparison.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and leaves just this helper; the calling test is marked as
// failed but goes on.
void writeLines(const QString& path, const QStringList& lines) {
  ASSERT_TRUE(writeWindows1254Lines(path, lines));
}

}  // namespace

TEST(SettingsFile, DefaultFileByteForByte) {
  QTemporaryDir dir;
  ASSERT_TRUE(writeDefaultSettingsFile(dir.path()));
  // Written out here instead of taken from defaultSettingsLines(), so a change to the defaults is
  // noticed. The last line ends in CR LF too.
  const QByteArray expected = encodeWindows1254(QStringLiteral(
      "Tarvok\r\nLogo = 1\r\nIsim = 0\r\n6\r\nRessamlar\r\nTürkçe\r\nMatematik\r\n"
      "Din Kültürü ve Ahlak Bilgisi\r\nFen ve Teknoloji\r\n"
      "T.C. İnkılâp Tarihi ve Berviliçülük\r\nYabancı Dil\r\nTürkçe\r\nFen ve Teknoloji\r\n"
      "Din Kültürü ve Ahlak Bilgisi\r\nMatematik\r\nT.C. İnkılâp Tarihi ve Berviliçülük\r\n"
      "Yabancı Dil\r\n6\r\n"));
  EXPECT_EQ(readAll(QDir(dir.path()).filePath("sinav.ini")), expected);
}

TEST(SettingsFile, MissingFileIsWrittenAndRead) {
  QTemporaryDir dir;
  // Reading is what creates the file; the values returned are those of the defaults just written.
  const InstitutionSettings s = readInstitutionSettings(dir.path(), {});
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("sinav.ini")));
  EXPECT_TRUE(s.showLogo);
  EXPECT_FALSE(s.namesFromStudentTable);
  EXPECT_EQ(s.studentNoWidth, 6);
  EXPECT_EQ(s.taniStudentNoWidth, 6);
  EXPECT_EQ(s.themeName, QStringLiteral("Ressamlar"));
  EXPECT_EQ(s.taniLessonCount, 6);
}

// A width up to 16 is kept, while 17 or a text falls back to 5. The TANI width follows it but does
// not go below 6: "5" gives 5 and 6, "12" gives 12 for both.
TEST(SettingsFile, WidthBoundsAndLessonCount) {
  struct Case {
    const char* width;
    int studentNo;
    int taniNo;
  } cases[] = {{"5", 5, 6}, {"12", 12, 12}, {"17", 5, 6}, {"6", 6, 6},
               {"16", 16, 16}, {"abc", 5, 6}, {" 8 ", 8, 8}, {"6.5", 6, 6}};
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("sinav.ini");
  for (const Case& c : cases) {
    // Starts from the full defaults each time, so the width line is the one difference between
    // cases.
    QStringList lines = defaultSettingsLines();
    lines[3] = QString::fromLatin1(c.width);
    writeLines(path, lines);
    const InstitutionSettings s = readInstitutionSettings(dir.path(), {});
    EXPECT_EQ(s.studentNoWidth, c.studentNo) << c.width;
    EXPECT_EQ(s.taniStudentNoWidth, c.taniNo) << c.width;
  }
  // Counts of 1 and 3 are kept; 2 and a text that is no number become 6.
  for (auto [line18, count] : {std::pair{"3", 3}, {"1", 1}, {"2", 6}, {"x", 6}}) {
    QStringList lines = defaultSettingsLines();
    lines[17] = QString::fromLatin1(line18);
    writeLines(path, lines);
    EXPECT_EQ(readInstitutionSettings(dir.path(), {}).taniLessonCount, count) << line18;
  }
}

TEST(SettingsFile, ShortAndDamagedFiles) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("sinav.ini");
  QStringList lines = defaultSettingsLines();
  lines.removeLast();  // 17 lines
  // No blanks around the equals sign here, unlike the default file; both spellings are read.
  lines[2] = QStringLiteral("Isim=1");
  writeLines(path, lines);
  InstitutionSettings s = readInstitutionSettings(dir.path(), {});
  EXPECT_EQ(s.taniLessonCount, 6);
  EXPECT_TRUE(s.namesFromStudentTable);
  EXPECT_TRUE(s.showLogo);

  // Three lines, garbage and a byte that is no Turkish letter: read by the rules, no crash.
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // "yes" does not count as 1 and a bare "=" sets nothing, so both flags are off. The file ends
  // before the width line, which then gives the same 5 and 6 as an unreadable width.
  f.write("\xff\xfe\r\nLogo=yes\r\n=\r\n");
  f.close();
  s = readInstitutionSettings(dir.path(), {});
  EXPECT_FALSE(s.showLogo);
  EXPECT_FALSE(s.namesFromStudentTable);
  EXPECT_EQ(s.studentNoWidth, 5);
  EXPECT_EQ(s.taniStudentNoWidth, 6);
  EXPECT_EQ(s.themeName, QString());
  EXPECT_EQ(s.taniLessonCount, 6);
}

// With no lines at all the form shows "0" for the width and the lessons, not the defaults the
// reader falls back to. The two has... flags tell an absent line from one that is there.
TEST(GeneralSettingsForm, LoadAndWriteRules) {
  GeneralSettingsForm f = generalSettingsFromLines({});
  EXPECT_EQ(f.widthText, QStringLiteral("0"));
  EXPECT_FALSE(f.hasThemeLine);
  EXPECT_EQ(f.lessons1, QStringList(6, QStringLiteral("0")));
  EXPECT_FALSE(f.hasLessonCountLine);

  f = generalSettingsFromLines(defaultSettingsLines());
  EXPECT_TRUE(f.logoChecked);
  EXPECT_FALSE(f.namesChecked);
  EXPECT_EQ(f.widthText, QStringLiteral("6"));
  EXPECT_EQ(f.lessons2[1], QStringLiteral("Fen ve Teknoloji"));

  f.institutionName = QStringLiteral("  Okul  ");
  f.lessons1[0] = QStringLiteral("  Türkçe ");
  // The form trims the width but does not check its range, so 99999 reaches the file. The bound is
  // applied when the box is turned into a number, which gives 5.
  f.widthText = QStringLiteral(" 99999 ");
  f.lessonCount = 3;
  const QStringList out = generalSettingsToLines(f);
  ASSERT_EQ(out.size(), 18);
  EXPECT_EQ(out[0], QStringLiteral("Okul"));
  EXPECT_EQ(out[1], QStringLiteral("Logo=1"));
  EXPECT_EQ(out[2], QStringLiteral("Isim=0"));
  EXPECT_EQ(out[3], QStringLiteral("99999"));
  EXPECT_EQ(out[5], QStringLiteral("Türkçe"));
  EXPECT_EQ(out[17], QStringLiteral("3"));
  EXPECT_EQ(studentNoWidthFromBox(QStringLiteral("99999")), 5);
  // 4 is accepted here although the default for a bad entry is 5: that 5 is a fallback, not a
  // lower limit.
  EXPECT_EQ(studentNoWidthFromBox(QStringLiteral("4")), 4);
  EXPECT_EQ(studentNoWidthFromBox(QStringLiteral("harf")), 5);
}
