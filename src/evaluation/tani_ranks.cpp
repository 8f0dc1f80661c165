#include "evaluation/tani_ranks.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <thread>

#include "base/turkish.h"
#include "base/pipeline.h"
#include "exams/tani_lessons.h"

namespace vemor {
namespace {

// Texts in the order of the table's indexes: no value first, then the Turkish collation.
int compareKey(const std::optional<QString>& a, const std::optional<QString>& b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  return compareTr(*a, *b);
}

int compareScore(const std::optional<float>& a, const std::optional<float>& b) {
  if (!a || !b) return a ? 1 : (b ? -1 : 0);
  return *a < *b ? -1 : (*a > *b ? 1 : 0);
}

// The lessons ranked overall, in their order: Fen, Sos, Mat, Tür, Din, Yab; the total last.
constexpr std::array<int, kTaniLessons> kOverallOrder = {3, 4, 1, 0, 2, 5};
static_assert(kTaniRankScores == kTaniLessons + 1);
// The group passes run in the sum order (Fen, Mat, Tür, Sos, Din, Yab).
static_assert(kTaniGroupRanks == kTaniLessons);

// The overall rank each group pass follows: its lesson's.
constexpr std::array<int, kTaniGroupRanks> kGroupOf = [] {
  std::array<int, kTaniGroupRanks> of{};
  for (int g = 0; g < kTaniGroupRanks; ++g)
    for (int p = 0; p < kTaniLessons; ++p)
      if (kOverallOrder[p] == kTaniSumOrder[g]) of[g] = p;
  return of;
}();

}  // namespace

const QStringList& taniRankScoreFields() {
  static const QStringList f = [] {
    QStringList out;
    for (int l : kOverallOrder) out << taniLessons()[l].score;
    return out << kTaniTotalScore;
  }();
  return f;
}

const QStringList& taniRankFields() {
  static const QStringList f = [] {
    QStringList out;
    for (int l : kOverallOrder) out << taniLessons()[l].rank;
    out << kTaniTotalRank;
    for (int l : kTaniSumOrder) out << taniLessons()[l].groupRank;
    return out;
  }();
  return f;
}

namespace {

// Each row's text as its place in the order of the table's indexes (equal texts share one),
// so that the sorts below compare numbers instead of texts.
std::vector<int> keyOrder(const std::vector<TaniRankRow>& rows,
                          const std::optional<QString> TaniRankRow::*field) {
  const int n = int(rows.size());
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](int x, int y) { return compareKey(rows[x].*field, rows[y].*field) < 0; });
  std::vector<int> key(n);
  int k = 0;
  for (int i = 0; i < n; ++i) {
    if (i > 0 && compareKey(rows[order[i - 1]].*field, rows[order[i]].*field) != 0) ++k;
    key[order[i]] = k;
  }
  return key;
}

// each(0) .. each(count - 1), spread over the threads inRuns() would take for `rows` rows.
void sideBySide(int count, int rows, const std::function<void(int)>& each) {
  const int threads = std::clamp(runsFor(rows), 1, count);
  besideEach(sideRuns(SideRuns::RankSorts), threads, [&](int t) {
    for (int k = t; k < count; k += threads) each(k);
  });
}

}  // namespace

void rankTaniResults(std::vector<TaniRankRow>& rows) {
  const int n = int(rows.size());
  // Each sort writes its own rank of every row, so the sorts of one stage run side by side.
  std::vector<int> student, group;
  sideBySide(2, n, [&](int k) {
    if (k == 0) student = keyOrder(rows, &TaniRankRow::studentNo);
    else group = keyOrder(rows, &TaniRankRow::group);
  });
  sideBySide(kTaniRankScores, n, [&](int p) {
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Ascending as the index holds them; the ranks are handed out from the last entry back.
    std::sort(order.begin(), order.end(), [&](int x, int y) {
      const TaniRankRow& a = rows[x];
      const TaniRankRow& b = rows[y];
      if (int c = compareScore(a.score[p], b.score[p])) return c < 0;
      if (student[x] != student[y]) return student[x] < student[y];
      return a.rowId < b.rowId;
    });
    for (int i = 0; i < n; ++i) rows[order[i]].rank[p] = n - i;
  });
  sideBySide(kTaniGroupRanks, n, [&](int g) {
    const int overall = kGroupOf[g];
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int x, int y) {
      if (group[x] != group[y]) return group[x] < group[y];
      return rows[x].rank[overall] < rows[y].rank[overall];
    });
    int position = 0;
    for (int i = 0; i < n; ++i) {
      if (i == 0 || group[order[i]] != group[order[i - 1]]) position = 0;
      rows[order[i]].rank[kTaniRankScores + g] = ++position;
    }
  });
}

}  // namespace vemor
