/*
 * Checks the conversions between stored values and the Turkish text for dates, numbers, weights
 * and scores, and the reading of default lesson names from a settings file. The functions are
 * called directly, without a window or a database; the settings test alone needs a program folder.
 */
#include <gtest/gtest.h>

#include "constants/constants_rules.h"
#include "support/program_folder.h"
#include "base/files.h"

using namespace vemor;

// The day comes first, and dot, slash or dash may separate the parts. A two-digit 10 means 2010,
// while 45 means 1945.
TEST(ConstantsRules, TurkishDates) {
  const struct {
    const char* text;
    QDate date;
  } cases[] = {{"15.03.2010", {2010, 3, 15}}, {"1.3.2010", {2010, 3, 1}},
               {" 29/02/2024 ", {2024, 2, 29}}, {"15-03-10", {2010, 3, 15}},
               {"01.01.45", {1945, 1, 1}},     {"31.02.2024", {}},
               {"29.02.2023", {}},             {"15.13.2010", {}},
               {"2010-03-15", {}},             {"", {}},
               {"15.03", {}},                  {"ab.cd.efgh", {}}};
  for (const auto& c : cases) {
    const auto d = parseTurkishDate(QString::fromUtf8(c.text));
    // A refused text yields the invalid QDate, which is what {} stands for in the table.
    EXPECT_EQ(d.value_or(QDate()), c.date) << c.text;
  }
  EXPECT_EQ(turkishDateText(QDate(2010, 3, 5)), QStringLiteral("05.03.2010"));
  EXPECT_EQ(turkishDateText(QVariant()), QString());
}

// The comma is the decimal mark and the dot groups thousands. convertTurkishNumber needs the whole
// text to be a number, so it refuses "2A", from which leadingNumber still takes 2.
TEST(ConstantsRules, NumbersTheTurkishWay) {
  EXPECT_EQ(convertTurkishNumber(QStringLiteral("3,333")).value_or(-1), 3.333);
  EXPECT_EQ(convertTurkishNumber(QStringLiteral(" 1.234,5 ")).value_or(-1), 1234.5);
  EXPECT_EQ(convertTurkishNumber(QStringLiteral("-2")).value_or(-1), -2);
  for (const char* bad : {"", "abc", "2A", "1,2,3"})
    EXPECT_FALSE(convertTurkishNumber(QString::fromLatin1(bad)).has_value()) << bad;
  EXPECT_EQ(leadingNumber(QStringLiteral("2A")).value_or(-1), 2);
  EXPECT_EQ(leadingNumber(QStringLiteral("-5")).value_or(0), -5);
  EXPECT_FALSE(leadingNumber(QStringLiteral("A2")).has_value());
  EXPECT_EQ(storedNumberText(QVariant()), QStringLiteral("0"));
  // 3.333f widened to double is about 3.33299994; passing 7 keeps that tail out of the text.
  EXPECT_EQ(storedNumberText(QVariant(static_cast<double>(3.333f)), 7), QStringLiteral("3,333"));
}

// The weight is 100 / count cut to width characters, comma included: 100 / 7 = 14,2857 gives
// "14,28", where rounding would give "14,29".
TEST(ConstantsRules, WeightsAreCutQuotients) {
  const struct {
    double count;
    int width;
    const char* text;
  } cases[] = {{20, 5, "5"},     {40, 5, "2,5"},  {30, 5, "3,333"}, {7, 5, "14,28"},
               {3, 5, "33,33"},  {30, 6, "3,3333"}, {40, 6, "2,5"}, {300, 6, "0,3333"}};
  for (const auto& c : cases)
    EXPECT_EQ(weightText(c.count, c.width), QString::fromUtf8(c.text)) << c.count;
}

// The zero before the comma is dropped, and a value that rounds to zero loses its minus sign.
TEST(ConstantsRules, ScoresHaveThreeDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{0.25, ",250"}, {312.4, "312,400"}, {-0.25, "-,250"}, {0, ",000"},
               {-0.0001, ",000"}, {1234.5678, "1234,568"}, {100, "100,000"}};
  for (const auto& c : cases) EXPECT_EQ(scoreText(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(ConstantsRules, LessonDefaultsFromSettingsFile) {
  test::ProgramFolder folder(false);
  // Missing file: no institution, every name "0".
  LessonDefaults d = readLessonDefaults(folder.path(), 1);
  EXPECT_EQ(d.institution, QString());
  EXPECT_EQ(d.names, QStringList(6, QStringLiteral("0")));
  // A file that ends after line 13: set 2 gets line 12 and 13, then "0".
  QStringList lines;
  for (int i = 1; i <= 13; ++i) lines << QStringLiteral("satır %1").arg(i);
  writeWindows1254Lines(folder.file("sinav.ini"), lines);
  d = readLessonDefaults(folder.path(), 2);
  EXPECT_EQ(d.institution, QStringLiteral("satır 1"));
  EXPECT_EQ(d.names, (QStringList{"satır 12", "satır 13", "0", "0", "0", "0"}));
  EXPECT_EQ(readLessonDefaults(folder.path(), 1).names.first(), QStringLiteral("satır 6"));
  EXPECT_EQ(readInstitutionName(folder.path()), QStringLiteral("satır 1"));
}
