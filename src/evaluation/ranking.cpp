#include "evaluation/ranking.h"

#include <QSet>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "base/app_state.h"
#include "base/pipeline.h"
#include "base/progress.h"
#include "base/value_slots.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/evaluation_progress.h"

namespace vemor {

Ranking::Ranking(int rows, int scoreSlots, int rankSlots)
    : rows_(rows),
      scoreSlots_(scoreSlots),
      rankSlots_(rankSlots),
      scores_(size_t(rows) * scoreSlots, 0.0f),
      hasScore_(size_t(rows) * scoreSlots, 0),
      group_(rows, 0),
      ranks_(size_t(rows) * rankSlots, 0) {}

void Ranking::setScore(int row, int slot, std::optional<double> score) {
  // A slot or row the ranking was not made with is the program's fault: stopped here rather
  // than written into another row's score or outside the storage.
  if (row < 0 || row >= rows_ || slot < 0 || slot >= scoreSlots_)
    qFatal("Ranking: score slot %d of row %d asked of %d slots and %d rows", slot, row, scoreSlots_, rows_);
  const size_t i = size_t(row) * scoreSlots_ + slot;
  hasScore_[i] = score && !std::isnan(*score);
  scores_[i] = hasScore_[i] ? static_cast<float>(*score) : 0.0f;
}

// A group as written is looked up first: only a spelling not met before is folded.
void Ranking::setGroup(int row, const QString& group) {
  auto written = writtenIds_.constFind(group);
  if (written == writtenIds_.cend()) {
    const QString key = foldKey(group.trimmed());
    auto it = groupIds_.constFind(key);
    if (it == groupIds_.cend()) it = groupIds_.insert(key, int(groupIds_.size()));
    written = writtenIds_.insert(group, *it);
  }
  group_[row] = *written;
}

void Ranking::run(const QList<RankWalk>& walks, const std::function<void()>& step) {
  std::vector<int> order(rows_);
  std::vector<int> inGroup;
  for (const RankWalk& w : walks) {
    if (w.follows < 0) {
      std::iota(order.begin(), order.end(), 0);
      auto at = [&](int r) { return size_t(r) * scoreSlots_ + w.score; };
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool ha = hasScore_[at(a)], hb = hasScore_[at(b)];
        if (ha != hb) return ha;
        return ha && scores_[at(a)] > scores_[at(b)];
      });
    } else {
      // The rows in the order of the overall rank they follow.
      for (int r = 0; r < rows_; ++r) {
        const int p = ranks_[size_t(r) * rankSlots_ + w.follows] - 1;
        if (p >= 0 && p < rows_) order[p] = r;
      }
      inGroup.assign(groupIds_.size() + 1, 0);
    }
    for (int i = 0; i < rows_; ++i) {
      const int r = order[i];
      ranks_[size_t(r) * rankSlots_ + w.rank] = w.follows < 0 ? i + 1 : ++inGroup[group_[r]];
      if (step) step();
    }
  }
}


void Ranking::setGroup(int row, QStringView group) { setGroup(row, group.toString()); }

QList<RankWalk> overallThenByGroup(int scores) {
  QList<RankWalk> w;
  for (int x = 0; x < scores; ++x) w.append({x, x});
  for (int x = 0; x < scores; ++x) w.append({x, scores + x, x});
  return w;
}

void rankResults(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                 EvaluationProgress& progress, const std::function<void()>& meanwhile) {
  state.progress.hide();
  evaluationStatus(state, kRanking);
  if (!meanwhile) {
    progress.begin(double(walks.size()) * ranking.rows());
    ranking.run(walks, [&] { progress.step(); });
    return;
  }
  workBesideProgress(
      progress, int(walks.size()) * ranking.rows(),
      [&](std::atomic<int>& done) {
        int steps = 0;
        ranking.run(walks, [&] { done.store(++steps, std::memory_order_relaxed); });
      },
      meanwhile);
}


void rankResultsSideBySide(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                           EvaluationProgress& progress, const std::function<void()>& meanwhile) {
  // A chain is an overall walk and the group walks after it that follow its rank slot; the
  // chains share no rank slot, so they can run side by side.
  QList<QList<RankWalk>> chains;
  QSet<int> written;
  bool chained = true;
  for (const RankWalk& w : walks) {
    qsizetype at = -1;
    for (qsizetype c = 0; c < chains.size() && at < 0 && w.follows >= 0; ++c)
      for (const RankWalk& v : chains[c])
        if (v.rank == w.follows) at = c;
    if ((w.follows >= 0 && at < 0) || written.contains(w.rank)) chained = false;
    written.insert(w.rank);
    if (at < 0) chains.append({w});
    else chains[at].append(w);
  }
  const int threads = int(std::min<qsizetype>(chains.size(), runsFor(ranking.rows())));
  if (!chained || threads < 2) {
    rankResults(state, ranking, walks, progress, meanwhile);
    return;
  }
  state.progress.hide();
  evaluationStatus(state, kRanking);
  workBesideProgress(progress, int(walks.size()) * ranking.rows(), [&](std::atomic<int>& done) {
    besideEach(sideRuns(SideRuns::RankWalks), threads, [&](int t) {
      QList<RankWalk> mine;
      for (qsizetype c = t; c < chains.size(); c += threads) mine += chains[c];
      // Told a batch at a time: a shared count touched on every row would cost more than the walk.
      int counted = 0;
      ranking.run(mine, [&] {
        if (++counted == 4096) done.fetch_add(std::exchange(counted, 0), std::memory_order_relaxed);
      });
      done.fetch_add(counted, std::memory_order_relaxed);
    });
  }, meanwhile);
}

}  // namespace vemor
