/*
 * Checks the conversions between text and numbers: two readers that disagree about comma and
 * point, rounding of halves, and the text form of a number with its sign place. Apart from the
 * plain count texts, each test runs a table of inputs and expected results.
 */
#include <gtest/gtest.h>

#include "base/numbers.h"

using namespace vemor;

// Blanks are passed over even between digits, so "1 2 3" is 123. D works as an exponent letter
// like E (2D2 is 200), an exponent without digits is dropped (1e is 1), a comma ends the number,
// and a text without a leading number gives 0.
TEST(NumericValue, ReadsTheLongestLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},          {"abc", 0},         {"  12  ", 12},   {"1 2 3", 123},
      {"-4.5", -4.5},   {"+7", 7},          {"3.5.1", 3.5},   {"12,5", 12},
      {"1e3", 1000},    {"2D2", 200},       {"1e", 1},        {"1E+2x", 100},
      {"\t6\n", 6},     {"Logo", 0},        {".5", 0.5},      {"-", 0},
      {"5abc", 5},      {"0017", 17},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(numericValue(QString::fromUtf8(c.text)), c.value) << c.text;
}

// "1.234,5" loses its point and then reads the comma as decimal, giving 1234.5. By the same rule
// "3.5" is 35, and a second comma ends the number.
TEST(ParseTurkishNumber, CommaIsTheDecimalPointAndPointsAreThousands) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"1.234,5", 1234.5}, {"12,5", 12.5}, {"3.5", 35}, {"1.000.000", 1000000},
      {"12,5,3", 12.5},    {"", 0},        {"-2,25", -2.25},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(parseTurkishNumber(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Only an exact half looks at the neighbour: 2.5 goes to 2 and 3.5 to 4, but 2.51 goes to 3.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const double cases[][2] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {0.5, 0}, {1.5, 2},
                             {2.49, 2}, {2.51, 3}, {-1.5, -2}, {7, 7}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(roundHalfEven(c[0]), c[1]) << c[0];
}

TEST(CountText, LeadingBlankForZeroOrMore) {
  EXPECT_EQ(countText(QVariant(30.0)), QStringLiteral(" 30"));
  EXPECT_EQ(countText(QVariant(0)), QStringLiteral(" 0"));
  EXPECT_EQ(countText(QVariant(-5)), QStringLiteral("-5"));
  EXPECT_EQ(countText(QVariant(2.5)), QStringLiteral(" 2.5"));
  // Null and empty values give an empty text, not the " 0" of a real zero.
  EXPECT_EQ(countText(QVariant()), QString());
  EXPECT_EQ(countText(QVariant(QString())), QString());
}

// A float widened to double carries extra digits: 0.1 becomes 0.10000000149. Seven significant
// digits hide them, while the default precision shows them.
TEST(CountText, SingleValuesKeepSevenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{static_cast<float>(13.333333), " 13.33333"}, {static_cast<float>(412.5), " 412.5"},
               {0.5, " 0.5"},  {-0.25, "-0.25"}, {12, " 12"}, {static_cast<float>(66.66667), " 66.66667"},
               {static_cast<float>(0.1), " 0.1"}, {static_cast<float>(-7.1), "-7.1"}};
  for (const auto& c : cases) EXPECT_EQ(countText(QVariant(c.value), 7), QString::fromLatin1(c.text)) << c.value;
  // The double precision default keeps what a Single rounding would show.
  EXPECT_EQ(countText(QVariant(static_cast<double>(static_cast<float>(0.1)))), QStringLiteral(" 0.100000001490116"));
}
