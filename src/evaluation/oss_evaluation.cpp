#include "evaluation/oss_evaluation.h"

#include <algorithm>
#include <functional>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/oss_scoring.h"
#include "sheets/data_file_check.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"

namespace vemor {
namespace {

bool allNul(const QString& s) {
  for (QChar c : s)
    if (c != QChar(0)) return false;
  return !s.isEmpty();
}

// The marks of a sheet by block, in the checking's order SAY1, SOZ1, SAY2, SOZ2.
std::array<QString, kOssBlocks> marksOf(const QStringList& sheet) {
  return {sheet[kOssSay1], sheet[kOssSoz1], sheet[kOssSay2], sheet[kOssSoz2]};
}

// The keys a sheet is scored with: its booklet's, or A's for a letter without keys.
int bookletOf(const QStringList& sheet) { return std::max(0, ossBookletIndex(sheet[kOssBooklet])); }

// The twelve walks: rank slots 0..5 the overall ranks der_say1 ... der_ea2 (score slots in the
// same order), 6..11 the group ranks gder_say1 ... gder_ea2.
const QList<RankWalk>& ossWalks() {
  static const QList<RankWalk> w = {
      {0, 0}, {1, 1}, {2, 2}, {2, 8, 2}, {0, 6, 0}, {1, 7, 1},
      {3, 3}, {4, 4}, {5, 5}, {5, 11, 5}, {3, 9, 3}, {4, 10, 4},
  };
  return w;
}

TableLayout sheetTableLayout() {
  for (const TableLayout& t : shippedVemorTables())
    if (t.name == u"OSGECICI") return t;
  return {};
}

// Everything up to the common end; the caller ends.
void evaluate(AppState& state) {
  evaluationStatus(state, QString());
  if (!state.mainDb) return;
  Database& db = *state.mainDb;
  const QString examNo = state.examNo(ExamType::Oss);
  const std::function<void()> openWindow = constantsWindowOpener(state, examNo);

  const auto constants = findConstantsRow(state, db, QStringLiteral("sabit"), examNo, openWindow);
  if (!constants) return;
  OssExam exam;
  ConstantsCheck check(*constants);
  readOssConstants(*constants, check, &exam);
  if (!check.passes(state, openWindow)) return;
  state.wrongPerRightDivisor = exam.divisor;
  const auto results = resultsTableName(state, QStringLiteral("oss"), examNo);
  if (!results) return;

  const auto path = chooseDataFile(state);
  if (!path) return;
  OssSheets sheets;
  {
    const auto content = readDataFile(state, *path);
    if (!content) return;
    const SheetRecordLayout record = ossSheetRecord();
    if (!acceptSheetLines(*content, 0, state.messages, nullptr,
                          [&](QByteArrayView line) { return isNulRecord(record, kOssName, kOssNumber, line); }))
      return;
    sheets = readOssSheets(*content);
  }
  if (!sheets.badLines.isEmpty()) {
    evaluationMessage(state, ossBadLinesMessage(sheets.badLines));
    return;
  }
  if (sheets.rows.isEmpty()) {
    evaluationMessage(state, kNoSheetToEvaluate);
    return;
  }
  if (!confirmReEvaluation(state, db, *results)) return;
  // Only now does the transfer begin: a stop before it leaves the status line as it was.
  evaluationStatus(state, kTransferringSheets);

  evaluationStatus(state, kEvaluating);
  const auto keyRow = findKeyRow(state, db, QStringLiteral("Cevap"), examNo);
  if (!keyRow) return;
  for (int b = 0; b < kOssBooklets; ++b) exam.setKeys(b, *keyRow);
  if (const auto place = ossKeyFault(exam)) {
    reportKeyFault(state, *place);
    return;
  }

  // The scores first, for the ranks; each sheet is scored again as its row is written, which
  // costs less than holding every sheet's marks texts and counts meanwhile.
  const int n = int(sheets.rows.size());
  OtherBooklets others;
  Ranking ranking(n, kOssScores, 2 * kOssScores);
  EvaluationProgress progress(state);
  progress.begin(n);
  for (int i = 0; i < n; ++i) {
    progress.step();
    const QStringList& sheet = sheets.rows[i];
    if (ossBookletIndex(sheet[kOssBooklet]) < 0) others.add(sheet[kOssNumber]);
    const OssSheetScore s = scoreOssSheet(exam, bookletOf(sheet), marksOf(sheet));
    for (int x = 0; x < kOssScores; ++x) ranking.setScore(i, x, s.score[x]);
    ranking.setGroup(i, sheet[kOssGroup]);
  }

  rankResults(state, ranking, ossWalks(), progress);

  // The sheets, the results and their ranks land together, or nothing changes.
  ResultsWrite w(db);
  w.replaceRows(sheetTableLayout());
  BulkRows sheetRows(w, QStringLiteral("OSGECICI"), ossSheetRecord().tableFields());
  for (const QStringList& sheet : sheets.rows) {
    if (!sheetRows.ok()) break;
    for (int f = 0; f < sheet.size(); ++f) sheetRows.text(f, sheet[f]);
    if (!sheetRows.add()) break;
    progress.yield();
  }
  w.replaceRows(ossResultsLayout(*results));
  ColumnPlan<OssResultsRow>::Rows rows(ossResultsPlan(), w, *results);
  for (int i = 0; i < n && rows.ok(); ++i) {
    const QStringList& sheet = sheets.rows[i];
    const OssSheetScore s = scoreOssSheet(exam, bookletOf(sheet), marksOf(sheet));
    if (!rows.add({examNo, sheet, s, exam.keys[s.booklet], ranking, i})) break;
    progress.yield();
  }
  if (!w.commit()) {
    reportWriteFailure(state, w.error());
    return;
  }
  evaluationStatus(state, kEvaluationDone);
  others.notice(state, QStringLiteral("A-E"));
}

}  // namespace

OssSheets readOssSheets(const QByteArray& content) {
  OssSheets out;
  const SheetRecordLayout record = ossSheetRecord();
  const QList<QByteArray> lines = splitLines(content);
  for (int i = 0; i < lines.size(); ++i) {
    if (isBlankLine(lines[i])) continue;
    const QString line = decodeDataFileText(lines[i]);
    if (allNul(line)) continue;
    if (line.size() != record.dataLength) {
      out.badLines.append({i + 1, int(line.size())});
      continue;
    }
    QStringList sheet = sheetTableValues(record, line);
    if (allNul(sheet[kOssName]) && allNul(sheet[kOssNumber])) continue;
    QString& booklet = sheet[kOssBooklet];
    if (booklet == u" ") booklet = QStringLiteral("A");
    else
      for (QChar& c : booklet) c = upperCaseKey(c);
    out.rows.append(sheet);
  }
  return out;
}

QString ossBadLinesMessage(const QList<std::pair<int, int>>& badLines) {
  QList<ParsedSheets::BadLine> bad;
  for (const auto& [line, length] : badLines) bad.append({line, {QStringLiteral("%1 karakter").arg(length)}});
  return badLengthMessage(ossSheetRecord().dataLength, bad);
}

void EvaluateOssExam(AppState& state) {
  evaluate(state);
  finishEvaluation(state);
}

}  // namespace vemor
