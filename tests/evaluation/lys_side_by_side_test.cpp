// What the LYS evaluations lean on to work side by side: linked rows found by student number
// without key texts, and rank walks run on a few threads.
#include <gtest/gtest.h>

#include <QList>
#include <QStringList>
#include <random>

#include "base/app_state.h"
#include "base/progress.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "main_window_fakes.h"

using namespace vemor;

namespace {

TEST(NumberRows, NumbersAreOneRowExactlyWhenTheirLookupKeysAreEqual) {
  const QStringList numbers = {
      "123", "00123", " 123 ", "0123\t", "#123", "1230", "0", "000", "", "   ", "a1", "A1 ", "ı1",
      "I1", "i1", "İ1", "Ş12", "ş12", "12345678901234567890", "012345678901234567890",
      "123456789012345678", "0123456789012345678", QString(40, u'7'), QString(39, u'7') + u'x',
      "1 2", "١٢٣", "12\u00a0"};
  for (const QString& placed : numbers) {
    NumberRows rows;
    ASSERT_EQ(rows.place(placed, 7), -1) << placed.toStdString();
    // The first row placed under a number stays; a later one is told where it is.
    EXPECT_EQ(rows.place(placed, 8), 7) << placed.toStdString();
    for (const QString& sought : numbers) {
      const bool same = lookupKey(placed) == lookupKey(sought);
      EXPECT_EQ(rows.find(sought), same ? 7 : -1) << placed.toStdString() << " / " << sought.toStdString();
      NumberRows fromDatabase;
      fromDatabase.placeUtf8(sought.toUtf8(), 3);
      EXPECT_EQ(fromDatabase.placeUtf8(placed.toUtf8(), 4), same ? 3 : -1)
          << placed.toStdString() << " / " << sought.toStdString();
    }
  }
  // A number the database gives back as Null is the empty one.
  NumberRows rows;
  rows.placeUtf8(QByteArrayView(), 2);
  EXPECT_EQ(rows.find(u"  "), 2);
}

// The percent display's digits as they were set.
class DigitsSeen : public ProgressView {
 public:
  void setDigits(int tens, int units) override { digits << tens * 10 + units; }
  void setPanelColour(const QColor&) override {}
  void setPanelVisible(bool v) override { shown << v; }
  QList<int> digits;
  QList<bool> shown;
};

struct RankRun {
  QList<int> ranks;
  QList<int> digits;
  QList<bool> shown;
  double done = 0;
};

// Rows with ties, rows without a score and groups spelt in several ways, ranked by `rank`.
template <typename Rank>
RankRun rankRows(int rows, const QList<RankWalk>& walks, Rank rank) {
  std::mt19937 rnd(7);
  Ranking ranking(rows, 3, 6);
  const char* groups[] = {"9a", "9A ", "10", "", "11b", "11B"};
  for (int i = 0; i < rows; ++i) {
    for (int s = 0; s < 3; ++s)
      ranking.setScore(i, s, rnd() % 11 == 0 ? std::nullopt : std::optional<double>(rnd() % 400 / 4.0));
    ranking.setGroup(i, groups[rnd() % 6]);
  }
  DigitsSeen view;
  AppState state;
  state.progress.view = &view;
  EvaluationProgress progress(state);
  rank(state, ranking, walks, progress);
  RankRun out;
  for (int i = 0; i < rows; ++i)
    for (int slot = 0; slot < 6; ++slot) out.ranks << ranking.rank(i, slot);
  out.digits = view.digits;
  out.shown = view.shown;
  out.done = state.progress.done;
  return out;
}

TEST(RankSideBySide, TheSameRanksAndDisplayAsTheWalksOneAfterAnother) {
  const QList<RankWalk> byGroup = overallThenByGroup(3);
  // The walks in another order, and a walk that follows a rank no walk before it makes (it
  // cannot run apart from the others).
  const QList<RankWalk> mixed = {{1, 1}, {0, 0}, {0, 4, 1}, {2, 2}, {1, 3, 0}, {2, 5, 2}};
  const QList<RankWalk> unchained = {{0, 0, 1}, {1, 1}, {2, 2}};
  // Below a few thousand rows the walks run on this thread alone.
  for (const int rows : {50, 20000})
    for (const QList<RankWalk>& walks : {byGroup, mixed, unchained}) {
      SCOPED_TRACE(rows);
      const RankRun one = rankRows(rows, walks, [](AppState& s, Ranking& r, const QList<RankWalk>& w,
                                                      EvaluationProgress& p) { rankResults(s, r, w, p); });
      const RankRun beside = rankRows(rows, walks, [](AppState& s, Ranking& r, const QList<RankWalk>& w,
                                                         EvaluationProgress& p) { rankResultsSideBySide(s, r, w, p); });
      EXPECT_EQ(beside.ranks, one.ranks);
      EXPECT_EQ(beside.digits, one.digits);
      EXPECT_EQ(beside.shown, one.shown);
      EXPECT_EQ(beside.done, one.done);
      EXPECT_EQ(one.done, double(walks.size()) * rows);
    }
}

}  // namespace
