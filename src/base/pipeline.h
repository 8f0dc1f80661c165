#pragma once

// Work beside the window's thread, and the one pipeline every evaluation runs through:
//
//   1. the sheets scored beside this thread's clearing and writing of its tables,
//   2. the ranks,
//   3. the rows made on a second thread ahead of their writes here,
//   4. the commit, while what the rows were written from is let go on a second thread.
//
// Every thread the program keeps lives in pipeline.cpp, one per place it serves: a thread
// started anew takes whichever of malloc's arenas is free, and a re-evaluation whose threads
// were all new would find the memory of the last one in the wrong arenas and take as much
// again. The jobs handed to these threads are given no database, and must reach none: what
// SQLite does stays on the calling thread, but for a read through a connection the job opens
// for itself (SideRuns::LinkedReads).

#include <atomic>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>

#include "base/kept_thread.h"

namespace vemor {

// The places beside this thread that a single job is run at, each on a thread of its own.
enum class SideThread {
  Cutting,         // a data file cut into sheets while its shape is checked
  Scoring,         // the sheets scored for their ranks while this thread writes
  Making,          // rows made ahead of their writes
  SheetRows,       // a sheet table's rows made ahead of their writes
  Following,       // work the percent display follows
  Noting,          // the repeated student numbers among them (TANI)
  ImportCutting,   // a sheet import's cutting
  ImportHanding,   // what a sheet import hands on as it writes
};
KeptThread& sideThread(SideThread place);

// The sets of threads that work through runs side by side (the first run on the caller).
// LinkedReads: tables read beside the program's connection, each through a connection of
// its own.
enum class SideRuns { Sheets, RankWalks, RankSorts, LinkedReads };
inline constexpr int kMostRuns = 4;
std::span<KeptThread> sideRuns(SideRuns set);

// How many runs inRuns() cuts `rows` rows into: one for a few thousand rows, up to four.
int runsFor(int rows);
// Calls each(from, to, run) for the runs [from, to) of [0, rows), each on a kept thread of its
// own (the first on this one), and returns when all have ended.
void inRuns(int rows, const std::function<void(int from, int to, int run)>& each,
            SideRuns set = SideRuns::Sheets);

// Rows 0 .. rows - 1 made on a thread of their own, in order, while this thread writes those
// made before, in order: the caller keeps `held` rows, `make(row, slot)` fills one (touching
// nothing the writes use) and `write(row, slot)` stores it. A false write stops both; the
// result is false then.
bool writeRowsMadeAhead(int rows, int held, const std::function<void(int, int)>& make,
                        const std::function<bool(int, int)>& write,
                        SideThread maker = SideThread::Making);

// `work` beside this thread, counting into its argument what it has done, while this thread
// runs `before`, which gives the count to follow (or nothing: then `work` must end of itself,
// and the result is false). Once it has, `begin(count)`, then `step(units)` with the units
// done since the last look, this thread waiting a little between looks, until `work` ends.
bool followWorkBeside(const std::function<void(std::atomic<int>&)>& work,
                      const std::function<std::optional<int>()>& before,
                      const std::function<void(int count)>& begin, const std::function<void(int units)>& step);

// What one pass of the pipeline does; the stages' order is the pipeline's.
struct PipelineStages {
  int sheets = 0;
  // 1. Beside this thread: the scoring, counting the sheets it has done into `scored`; asked
  //    to stop when the meanwhile fails.
  std::function<void(std::atomic<int>& scored, const std::stop_token& stop)> score;
  //    Meanwhile here: the tables cleared and the sheet table written; `wrote(k)` tells that k
  //    sheets are in. False: no rows are written and nothing is committed.
  std::function<bool(const std::function<void(int wrote)>& wrote)> meanwhile;
  //    The display of the scoring and the writes: begun for `sheets`, moved by `step(units)`
  //    to what both have done; `follow` false leaves it alone.
  bool follow = true;
  std::function<void(int count)> begin;
  std::function<void(int units)> step;
  // 2. The ranks, over what the scoring left; not after a failed meanwhile, when no row will be
  //    written.
  std::function<void()> rank;
  // 3. The results rows: opened by `beforeRows` (false stops), made ahead in `held` slots by
  //    `make` (on a second thread; may be empty), written by `write` here.
  std::function<bool()> beforeRows;
  int held = 256;
  std::function<void(int sheet, int slot)> make;
  std::function<bool(int sheet, int slot)> write;
  //    What follows the rows here (topic rows held until now); false stops.
  std::function<bool()> afterRows;
  // 4. The commit, given whether every stage went through, while `letGo` frees what the rows
  //    came from on a second thread (the commit's index builds take memory of their own). Its
  //    result is the pipeline's.
  std::function<bool(bool written)> commit;
  std::function<void(bool written)> letGo;
};
bool runPipeline(const PipelineStages& stages);

}  // namespace vemor
