#include "evaluation/ygs_evaluation.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <atomic>
#include <vector>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/ygs_results_table.h"
#include "evaluation/ygs_scoring.h"

namespace vemor {
namespace {

using Sheet = YgsSheet;

// The sheets transferY stored, in the order of the file.
bool readSheets(Database& db, std::vector<Sheet>* sheets, QString* error) {
  return readSheetTable(db,
                        QStringLiteral("SELECT E_Adi, E_Grno, E_DERNO, E_Kt, E_Bolum, E_Kimlik, "
                                       "E_CevSoz1, E_CevSay1 FROM YGGecici ORDER BY rowid"),
                        [&](const Statement& st) {
                          Sheet s{st.textAt(0), st.textAt(1), st.textAt(2), st.textAt(3),
                                  st.textAt(4), st.textAt(5), st.textAt(6), st.textAt(7)};
                          for (QChar& c : s.booklet) c = upperCaseKey(c);
                          sheets->push_back(std::move(s));
                        },
                        error);
}

int bookletOf(const Sheet& s) { return std::max(0, ygsBookletIndex(s.booklet)); }

// A sheet's questions by topic, side by side at each position.
void addTopics(TopicResults& topics, const YgsTopicMap& map, const Sheet& s, int booklet,
               const YgsOutcomes& outcomes) {
  const auto& codes = map.codeAt[booklet];
  for (int p = 0; p < kYgsPositions; ++p)
    for (int side = 0; side < kYgsSides; ++side)
      topics.count(codes[side][p], outcomes[side][p] == 1, outcomes[side][p] == 2);
  topics.endSheet(s.number);
}

// A sheet scored again with its marks and topic outcomes.
struct ScoredSheet {
  int booklet = 0;
  YgsSheetScore score;
  YgsOutcomes outcomes;
  MadeRow row;  // the results row, bound ahead
};

// The old results emptied, in the transaction the new ones land in.
bool clearResults(ResultsWrite& w, const QString& results, const QString& madde) {
  return w.replaceRows(ygsResultsLayout(results)) && w.replaceRows(topicResultsLayout(madde));
}

bool writeResults(ResultsWrite& w, const QString& examNo, const QString& results,
                  const QString& madde, const YgsExam& exam, const YgsTopicMap& map,
                  std::vector<Sheet>& sheets, const Ranking& ranking, EvaluationProgress& progress) {
  ColumnPlan<YgsResultsRow>::Rows rows(ygsResultsPlan(), w, results);
  if (!rows.ok()) return false;
  // Scored on a second thread while the rows before go in. The topic rows are tallied here, in
  // the room each sheet's answers leave once its row is in: memory a thread of its own took
  // would come on top.
  TopicResults topics(int(map.codes.size()));
  topics.reserve(int(sheets.size()));
  std::vector<ScoredSheet> ahead(256);
  const auto make = [&](int i, int slot) {
    const Sheet& sheet = sheets[size_t(i)];
    ScoredSheet& r = ahead[size_t(slot)];
    r.booklet = bookletOf(sheet);
    r.score = scoreYgsSheet(exam, r.booklet, sheet.numeric, sheet.verbal, true, &r.outcomes);
    r.row.clear();
    ygsResultsPlan().bind(r.row, YgsResultsRow{examNo, sheet, r.score, exam.keys[r.booklet], ranking, i});
  };
  const auto write = [&](int i, int slot) {
    const ScoredSheet& r = ahead[size_t(slot)];
    Sheet& sheet = sheets[size_t(i)];
    r.row.bindInto(rows.rows());
    if (!rows.rows().add()) return false;
    sheet.numeric = QString();
    sheet.verbal = QString();
    addTopics(topics, map, sheet, r.booklet, r.outcomes);
    progress.yield();
    return true;
  };
  if (!writeRowsMadeAhead(int(sheets.size()), int(ahead.size()), make, write)) return false;
  return topics.write(w, madde, map.codes, &progress);
}

// Everything up to the common end; the caller ends.
void evaluate(AppState& state, const YgsEvaluationHooks& hooks) {
  evaluationStatus(state, QString());
  if (!state.mainDb) return;
  Database& db = *state.mainDb;
  const QString examNo = state.examNo(ExamType::Ygs);
  const std::function<void()> openWindow = constantsWindowOpener(state, examNo);
  auto leave = [&state](const QString& message) {
    if (!message.isEmpty()) evaluationMessage(state, message);
    evaluationStatus(state, kLeftWithoutEvaluation);
  };

  const auto constants = findConstantsRow(state, db, QStringLiteral("sabit2"), examNo, openWindow);
  if (!constants) return;
  YgsExam exam;
  ConstantsCheck check(*constants);
  readYgsConstants(*constants, check, &exam);
  if (!check.passes(state, openWindow)) return;
  state.wrongPerRightDivisor = exam.divisor;
  const auto results = resultsTableName(state, QStringLiteral("ygs"), examNo);
  if (!results) return;
  const QString madde = *perExamTable(QStringLiteral("MaddeY"), examNo);

  if (!chooseDataFile(state)) return;
  if (!confirmReEvaluation(state, db, *results)) return;
  exam.addedPoints = askAddedPoints(state, QStringLiteral("YGS"));

  evaluationStatus(state, kTransferringSheets);
  if (!hooks.importSheets) return leave(kNotBuiltYet);
  if (!hooks.importSheets(state) || state.dataFilePath.isEmpty()) return leave({});
  evaluationStatus(state, kEvaluating);

  std::vector<Sheet> sheets;
  QString error;
  if (!readSheets(db, &sheets, &error))
    return leave(unreadableSheetsMessage(error));
  if (sheets.empty()) return leave(kNoSheetToEvaluate);

  const auto keyRow = findKeyRow(state, db, QStringLiteral("cevap2"), examNo);
  if (!keyRow) return leave({});
  for (int b = 0; b < kYgsBooklets; ++b) exam.setKeys(b, *keyRow);
  if (const auto place = ygsKeyFault(exam)) {
    reportKeyFault(state, *place);
    return leave({});
  }
  const YgsTopicMap map = loadYgsTopicMap(db, examNo);

  // The scores first, for the ranks, on other threads while the old results are cleared;
  // each sheet is scored again, with its marks and topic results, as its row is written.
  // The results, topic rows and ranks land together, or nothing changes.
  const int n = int(sheets.size());
  OtherBooklets others;
  Ranking ranking(n, kYgsScores, 2 * kYgsScores);
  EvaluationProgress progress(state);
  ResultsWrite w(db);
  bool cleared = false;
  workBesideProgress(
      progress, n,
      [&](std::atomic<int>& done) {
        inRuns(n, [&](int from, int to, int) {
          for (int i = from; i < to; ++i) {
            const Sheet& sheet = sheets[size_t(i)];
            const YgsSheetScore s = scoreYgsSheet(exam, bookletOf(sheet), sheet.numeric, sheet.verbal);
            for (int x = 0; x < kYgsScores; ++x) ranking.setScore(i, x, s.score[x]);
            done.fetch_add(1, std::memory_order_relaxed);
          }
        });
        for (int i = 0; i < n; ++i) {
          const Sheet& sheet = sheets[size_t(i)];
          if (ygsBookletIndex(sheet.booklet) < 0) others.add(sheet.number);
          ranking.setGroup(i, sheet.group);
        }
      },
      [&] { cleared = clearResults(w, *results, madde); });

  // Rank slots 0..5 der1 ... der6 by YGS1P ... YGS6P, then 6..11 gder1 ... gder6.
  rankResultsSideBySide(state, ranking, overallThenByGroup(kYgsScores), progress);

  const bool written =
      cleared && writeResults(w, examNo, *results, madde, exam, map, sheets, ranking, progress);
  const bool committed = commitLettingGo(w, written, std::move(sheets));
  if (!committed) {
    reportWriteFailure(state, w.error());
    return leave({});
  }
  evaluationStatus(state, kEvaluationDone);
  others.notice(state, QStringLiteral("A-E"));
}

}  // namespace

void EvaluateYgsExam(AppState& state, const YgsEvaluationHooks& hooks) {
  evaluate(state, hooks);
  finishEvaluation(state);
}

}  // namespace vemor
