/*
 * Pins the steps from a mark to a score: a mark is checked against its key letter, a question is
 * classed by key, mark and position, and right and wrong counts become a net.
 */
#include <gtest/gtest.h>

#include "evaluation/scoring.h"

using namespace vemor;

// A result of 1 is right, 2 is wrong and 0 is a key letter that cannot be used. One key letter may
// accept several marks: F takes A and B but not C.
TEST(CheckAnswer, KeyLettersAgainstMarks) {
  struct Case {
    const char* key;
    const char* mark;
    int result;
  } cases[] = {{"A", "A", 1}, {"A", "B", 2}, {"F", "A", 1}, {"F", "B", 1}, {"F", "C", 2},
               {"O", "E", 1}, {"A", "a", 2}, {"A", "*", 2}, {"a", "A", 0}, {"x", "A", 0},
               {"1", "A", 0}, {"P", "A", 2}, {"U", "E", 2}, {"V", "A", 0}, {"X", "A", 0},
               {" ", "A", 0}, {"J", "C", 1}, {"AB", "A", 1}, {"Ç", "A", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(checkAnswer(QString::fromUtf8(c.key), QString::fromUtf8(c.mark)), c.result)
        << c.key << " " << c.mark;
}

TEST(Net, WrongAnswersDividedNeverBelowZero) {
  EXPECT_DOUBLE_EQ(net(10, 4, 4), 9);
  EXPECT_DOUBLE_EQ(net(10, 3, 4), 9.25);
  EXPECT_DOUBLE_EQ(net(10, 3, 3), 9);
  // 2 - 9 / 4 would be -0.25, so the net is held at 0.
  EXPECT_DOUBLE_EQ(net(2, 9, 4), 0);
  // A divisor of 0 means wrong answers cost nothing.
  EXPECT_DOUBLE_EQ(net(10, 40, 0), 10);
  EXPECT_DOUBLE_EQ(net(10, 1, 3), 10 - 1.0 / 3);
  EXPECT_DOUBLE_EQ(net(0, 0, 4), 0);
  // Halves round to the even neighbour.
  EXPECT_EQ(wrongPerRightDivisor(2.5), 2);
  EXPECT_EQ(wrongPerRightDivisor(3.5), 4);
}

TEST(ScoreQuestion, XFirstThenCancelledThenBlank) {
  using R = QuestionResult;
  EXPECT_EQ(scoreQuestion("X", " ", 0), R::Correct);       // X is right even when blank
  EXPECT_EQ(scoreQuestion(" ", "A", 0), R::Cancelled);     // cancelled for everybody
  EXPECT_EQ(scoreQuestion("A", "AB", 1), R::Cancelled);    // key shorter than the count
  EXPECT_EQ(scoreQuestion("AB", "A", 1), R::Blank);         // answer shorter: blank
  EXPECT_EQ(scoreQuestion("A", " ", 0), R::Blank);
  EXPECT_EQ(scoreQuestion("a", "A", 0), R::BadKey);
  EXPECT_EQ(scoreQuestion("a", " ", 0), R::Blank);         // a blank never reaches the check
  EXPECT_EQ(scoreQuestion("A", "A", 0, true), R::Blank);   // lesson not on the sheet
  // An absent lesson outranks even the X key.
  EXPECT_EQ(scoreQuestion("X", "B", 0, true), R::Blank);
  EXPECT_EQ(scoreQuestion("G", "C", 0), R::Correct);
}
