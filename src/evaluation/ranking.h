#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "base/text_hash.h"

namespace vemor {

struct AppState;
class EvaluationProgress;

// One walk: `score` and `rank` are slots of the Ranking. An overall walk (follows < 0) numbers
// the rows by descending score as stored (rounded to Single), equal scores in sheet order, a
// row without a score after every row with one. A group walk numbers the rows of each group
// (trimmed, without regard to case; a blank group is one group) in the order of the overall
// rank slot `follows`, which an earlier walk wrote.
struct RankWalk {
  int score = 0;
  int rank = 0;
  int follows = -1;
};

// The ranks of a results table, worked out in memory before the rows are written. Rows are
// in sheet order.
class Ranking {
 public:
  Ranking(int rows, int scoreSlots, int rankSlots);
  void setScore(int row, int slot, std::optional<double> score);
  void setGroup(int row, const QString& group);
  void setGroup(int row, QStringView group);
  // Runs the walks in order; `step` (may be empty) is called once per row and walk.
  void run(const QList<RankWalk>& walks, const std::function<void()>& step = {});
  int rank(int row, int slot) const { return ranks_[size_t(row) * rankSlots_ + slot]; }
  int rows() const { return rows_; }

 private:
  int rows_, scoreSlots_, rankSlots_;
  std::vector<float> scores_;
  std::vector<char> hasScore_;
  std::vector<int> group_;
  TextHash<int> groupIds_;    // by the folded group
  TextHash<int> writtenIds_;  // by the group as written
  std::vector<int> ranks_;
};

// Every score overall, in slot order (rank slots 0 .. scores - 1), then every score by group
// following its overall rank (slots scores .. 2 scores - 1).
QList<RankWalk> overallThenByGroup(int scores);

// The rank phase: the percent display hidden, "Sıralama yapılıyor...", then the walks with
// the display restarted for all of them. With `meanwhile`, the walks run on a second thread
// while this one does it (it must not touch the ranking), and the display follows them after.
void rankResults(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                 EvaluationProgress& progress, const std::function<void()>& meanwhile = {});

// The rank phase as rankResults() shows it, with the walks run side by side: each overall
// walk and the group walks that follow it on one of a few threads, while this one runs
// `meanwhile` (may be empty) and then moves the display. Walks that do not fall into such
// chains run as rankResults() runs them.
void rankResultsSideBySide(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                           EvaluationProgress& progress, const std::function<void()>& meanwhile = {});

}  // namespace vemor
