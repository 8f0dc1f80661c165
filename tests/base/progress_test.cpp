/*
 * Checks the percentage calculation and how Progress passes it to a view as separate tens and
 * units. A fake view stands in for the panel and remembers what it was last told.
 */
#include <gtest/gtest.h>

#include "base/progress.h"

using namespace vemor;

// 29 of 100 gives 28 because 0.29 * 100 falls just below 29 in doubles and is then cut. A finished
// count gives -1 instead of 100, which has no two-digit form, and a total of 0 gives 0.
TEST(ProgressPercent, RoundsDownInDoublePrecision) {
  struct Case {
    double done, total;
    int percent;
  } cases[] = {{37, 200, 18}, {1, 3, 33}, {2, 3, 66}, {29, 100, 28},
               {57, 100, 56}, {3, 3, -1}, {0, 0, 0},  {5, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(progressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

namespace {
struct FakeView : ProgressView {
  int tens = -2, units = -2;
  QColor colour;
  bool visible = false;
  void setDigits(int t, int u) override {
    // A negative digit leaves the one on show.
    if (t >= 0) tens = t;
    if (u >= 0) units = u;
  }
  void setPanelColour(const QColor& c) override { colour = c; }
  void setPanelVisible(bool v) override { visible = v; }
};
}  // namespace

TEST(Progress, LastStepKeepsTheValueBelowAHundredAndColoursFollowTheType) {
  FakeView view;
  Progress p;
  p.view = &view;
  p.total = 3;
  p.done = 0;
  p.reset(ExamType::Dbs);
  EXPECT_TRUE(view.visible);
  EXPECT_EQ(view.colour, windowsColour(0xC0C000));
  EXPECT_EQ(view.tens * 10 + view.units, 0);
  // The steps give 33, 66 and then -1, so the view still shows 66 after the third.
  for (int i = 0; i < 3; ++i) {
    p.done += 1;
    p.step();
  }
  EXPECT_EQ(view.tens * 10 + view.units, 66);
  p.reset(ExamType::Tani);  // TANI keeps the colour the panel has
  EXPECT_EQ(view.colour, windowsColour(0xC0C000));
  EXPECT_EQ(view.tens * 10 + view.units, 0);
  p.reset(ExamType::Sbs);
  EXPECT_EQ(view.colour, windowsColour(0xC0));
  p.hide();
  EXPECT_FALSE(view.visible);
}
