/*
 * Checks how the lines of varsayilan.ini and konu.ini become box values. The first test feeds
 * lines to the row reader in memory; the others write a file into the folder of a ConstantsEnv and
 * call a reader on that folder. Sample values carry their line number and a column letter, so a
 * mix-up of lines or columns shows in the failed comparison. The readers return an optional, and
 * the message they fill is compared when a file is missing or too short.
 */
#include <QDir>
#include <functional>

#include "base/files.h"
#include "constants/constants_defaults.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// One row as text, the number of values asked of it, and the values expected; the list holds
// exactly n entries.
struct RowCase {
  const char* line;
  int n;
  QStringList values;
};

// A defaults file whose line n holds what `line` gives it.
void writeDefaults(const QString& folder, int count, const std::function<QString(int)>& line) {
  QStringList lines;
  for (int n = 1; n <= count; ++n) lines << line(n);
  // ASSERT_TRUE leaves just this helper, so the calling test goes on even when the file could not
  // be written.
  ASSERT_TRUE(writeWindows1254Lines(QDir(folder).filePath("varsayilan.ini"), lines));
}

// Rows "Lnn=a;b;c;d;e;f" with values named after their line; plain lines "Pnn".
QString sample(int n) {
  if (n == 20) return QStringLiteral("Kurum=Özel Çağ Dershanesi");
  if ((n >= 23 && n <= 26) || n >= 40) return QStringLiteral("%1,5").arg(n);
  QStringList v;
  for (const char* s : {"a", "b", "c", "d", "e", "f"}) v << QStringLiteral("%1%2").arg(n).arg(s);
  return QStringLiteral("Satır %1=").arg(n) + v.join(u';');
}

}  // namespace

// Values start after the first "=", or at the start of a line without one. The first n - 1 are cut
// at semicolons and trimmed; the last takes the untrimmed rest, semicolons included. When the
// semicolons run out early, the value cut last is repeated: "Fen=1;2;3" read for six gives 1 and
// 2, then 2 three more times, and 3 as the rest.
TEST(DefaultsRowRule, LineTexts) {
  // Each case is one run: the last value taken carries from one row to the next.
  const std::vector<std::vector<RowCase>> runs = {
      {{"Fen=50; 10 ;10;50;4;3", 6, {"50", "10", "10", "50", "4", "3"}}},
      {{"Fen=50;10;10;50;4;3;9", 6, {"50", "10", "10", "50", "4", "3;9"}}},
      {{"Fen=1;2;3", 6, {"1", "2", "2", "2", "2", "3"}}},
      {{"50;10;10;50;4;3", 6, {"50", "10", "10", "50", "4", "3"}}},
      {{"Fen=5=6;10;10;50;4;3", 6, {"5=6", "10", "10", "50", "4", "3"}}},
      {{"Fen=50;;10;50;4;3", 6, {"50", "", "10", "50", "4", "3"}}},
      {{"Fen=50;10;10;50;4; 3", 6, {"50", "10", "10", "50", "4", " 3"}}},
      {{"Sözel = 12,5 ; 3,4 ", 2, {"12,5", " 3,4 "}}},
      {{"Tr;Sos=4;5", 2, {"4", "5"}}},
      {{"Taban=1;2", 5, {"1", "1", "1", "1", "2"}}},
      // A row without ";" repeats the last value taken, also one of an earlier row.
      {{"Sözel=8", 2, {"", "8"}}, {"Sayısal=7;6", 2, {"7", "6"}}, {"Türkçe=5", 2, {"7", "5"}},
       {"", 2, {"7", ""}}},
  };
  for (const auto& run : runs) {
    QStringList lines;
    for (const RowCase& c : run) lines << QString::fromUtf8(c.line);
    // One reader serves a whole run, because a new one would lose the carried value.
    DefaultsRun r(lines);
    for (int i = 0; i < int(run.size()); ++i) {
      r.read(i + 1);
      EXPECT_EQ(r.row(run[i].n), run[i].values) << run[i].line;
    }
  }
  // A plain line is taken whole; a line past the end leaves the working text.
  DefaultsRun r({QStringLiteral(" Kurum = A;B ")});
  r.read(1);
  EXPECT_EQ(r.plain(), QStringLiteral(" Kurum = A;B "));
  r.read(2);
  EXPECT_EQ(r.plain(), QStringLiteral(" Kurum = A;B "));
}

TEST(DefaultsFile, OssAndGradeSets) {
  ConstantsEnv env;
  writeDefaults(env.folder.path(), 47, sample);
  QString message;
  const auto oss = readOssDefaults(env.folder.path(), &message);
  ASSERT_TRUE(oss) << message.toStdString();
  EXPECT_EQ(oss->fields.size(), 52);
  const struct {
    int box;
    const char* text;
  } ossBoxes[] = {{16, "2a"},  {15, "2b;2c;2d;2e;2f"}, {73, "13a"}, {27, "18a"}, {32, "18f"},
                  {74, "19a"}, {79, "19f"},           {12, "Kurum=Özel Çağ Dershanesi"},
                  {33, "22a"}, {37, "22e;22f"},
                  // Plain lines read as rows: the last value taken, then the whole line.
                  {38, "22d"}, {42, "23,5"}, {43, "22d"}, {47, "24,5"}};
  for (const auto& b : ossBoxes) EXPECT_EQ(oss->fields.value(b.box), QString::fromUtf8(b.text)) << b.box;

  const struct {
    int grade;
    int fenRow, ydRow, firstBound;
  } grades[] = {{6, 14, 28, 23}, {7, 30, 34, 40}, {8, 35, 39, 44}};
  for (const auto& g : grades) {
    const auto d = readFenSbsDefaults(env.folder.path(), g.grade, &message);
    ASSERT_TRUE(d) << message.toStdString();
    EXPECT_EQ(d->grid.size(), 30);
    EXPECT_EQ(d->fields.size(), 5);
    EXPECT_EQ(d->fields.value(6), QStringLiteral("Kurum=Özel Çağ Dershanesi"));
    // Grid numbers do not follow the order of the values in a line: the Fen row starts at 0 and
    // ends at 23, while the Yabancı Dil row starts at 29 and ends at 24.
    EXPECT_EQ(d->grid.value(0), QStringLiteral("%1a").arg(g.fenRow));   // Fen Bilgisi Ortalama
    EXPECT_EQ(d->grid.value(23), QStringLiteral("%1f").arg(g.fenRow));  // Fen Bilgisi TM Katsayı
    EXPECT_EQ(d->grid.value(29), QStringLiteral("%1a").arg(g.ydRow));   // Yabancı Dil Ortalama
    EXPECT_EQ(d->grid.value(24), QStringLiteral("%1f").arg(g.ydRow));   // Yabancı Dil TM Katsayı
    EXPECT_EQ(d->fields.value(44), QStringLiteral("%1,5").arg(g.firstBound));
    EXPECT_EQ(d->fields.value(47), QStringLiteral("%1,5").arg(g.firstBound + 3));
  }
}

TEST(DefaultsFile, MissingAndShortFiles) {
  ConstantsEnv env;
  QString message;
  EXPECT_FALSE(readOssDefaults(env.folder.path(), &message));
  EXPECT_EQ(message, QStringLiteral("varsayilan.ini dosyası program klasöründe bulunamadı."));

  // The file of a set must hold every line the set reads.
  const struct {
    // The first six cases sit directly on both sides of a limit, such as 23 and 24 lines. The
    // 43-line file is used twice, as it is enough for grade 7 but not for grade 8.
    int lines;
    int grade;  // 0: the ÖSS defaults
    bool ok;
  } cases[] = {{23, 0, false}, {24, 0, true}, {27, 6, false}, {28, 6, true},
               {42, 7, false}, {43, 7, true}, {43, 8, false}, {47, 8, true}};
  for (const auto& c : cases) {
    writeDefaults(env.folder.path(), c.lines, sample);
    message.clear();
    const bool ok = c.grade == 0 ? readOssDefaults(env.folder.path(), &message).has_value()
                                 : readFenSbsDefaults(env.folder.path(), c.grade, &message).has_value();
    EXPECT_EQ(ok, c.ok) << c.lines << " " << c.grade;
    if (!c.ok) {
      // The highest line a set reads: 24 fills box 47 of the ÖSS set, 28 is the Yabancı Dil row of
      // grade 6, and 43 and 47 hold the last bounds of grades 7 and 8.
      const int needed = c.grade == 0 ? 24 : c.grade == 6 ? 28 : c.grade == 7 ? 43 : 47;
      EXPECT_EQ(message, QStringLiteral("varsayilan.ini dosyasında en az %1 satır olmalı; dosyada "
                                        "%2 satır var.")
                             .arg(needed)
                             .arg(c.lines));
    }
  }
}

TEST(SnapshotFile, LinesIntoBoxesFrom48) {
  ConstantsEnv env;
  const QString path = QDir(env.folder.path()).filePath("konu.ini");
  QString message;
  EXPECT_FALSE(readOssSnapshot(env.folder.path(), &message));
  EXPECT_EQ(message, QStringLiteral("konu.ini dosyası program klasöründe bulunamadı."));

  QStringList ten;
  for (int i = 1; i <= 10; ++i) ten << QStringLiteral(" %1").arg(i);
  ASSERT_TRUE(writeWindows1254Lines(path, ten));
  auto s = readOssSnapshot(env.folder.path(), &message);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->fields.keys(), (QList<int>{48, 49, 50, 51, 52, 53, 54, 55, 56, 57}));
  EXPECT_EQ(s->fields.value(49), QStringLiteral(" 2"));

  QStringList forty;
  for (int i = 1; i <= 40; ++i) forty << (i == 34 ? QStringLiteral("Açıklama satırı") : QString::number(i));
  ASSERT_TRUE(writeWindows1254Lines(path, forty));
  s = readOssSnapshot(env.folder.path(), &message);
  EXPECT_EQ(s->fields.size(), 34);
  EXPECT_EQ(s->fields.value(81), QStringLiteral("Açıklama satırı"));

  // An empty file is a valid snapshot without values, unlike a missing one, which is an error.
  ASSERT_TRUE(writeFileAtomically(path, QByteArray()));
  s = readOssSnapshot(env.folder.path(), &message);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->fields.isEmpty());
}
