#include "evaluation/oss_evaluation.h"

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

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

// Where each OSGECICI field stands in a line: its record fields lie side by side.
struct FieldSpan {
  qsizetype from, width;
};
const std::vector<FieldSpan>& sheetFieldSpans() {
  static const std::vector<FieldSpan> spans = [] {
    const SheetRecordLayout record = ossSheetRecord();
    const QStringList names = record.tableFields();
    std::vector<FieldSpan> out(size_t(names.size()), FieldSpan{-1, 0});
    for (const SheetField& f : record.fields) {
      FieldSpan& s = out[size_t(names.indexOf(f.tableField))];
      if (s.from < 0) s.from = f.start - 1;
      Q_ASSERT(s.from + s.width == f.start - 1);
      s.width += f.width;
    }
    return out;
  }();
  return spans;
}

// Lines [from, to) of the file into `out`, their numbers counted from the file's first line.
void readLines(const QList<QByteArrayView>& lines, qsizetype from, qsizetype to, OssSheets& out) {
  const int length = ossSheetRecord().dataLength;
  const std::vector<FieldSpan>& spans = sheetFieldSpans();
  QString line;
  out.rows.reserve(to - from);
  for (qsizetype i = from; i < to; ++i) {
    if (isBlankLine(lines[i])) continue;
    decodeDataFileLine(lines[i], line);
    if (allNul(line)) continue;
    if (line.size() != length) {
      out.badLines.append({int(i) + 1, int(line.size())});
      continue;
    }
    QStringList sheet;
    sheet.reserve(qsizetype(spans.size()));
    for (const FieldSpan& s : spans) sheet.append(QString(line.constData() + s.from, s.width));
    if (allNul(sheet[kOssName]) && allNul(sheet[kOssNumber])) continue;
    QString& booklet = sheet[kOssBooklet];
    if (booklet == u" ") booklet = QStringLiteral("A");
    else
      for (QChar& c : booklet) c = upperCaseKey(c);
    out.rows.append(std::move(sheet));
  }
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
    // The lines are cut while their shape is checked; a refused file waits for the cutting.
    OssSheets cut;
    static KeptThread cutting;
    Beside read(cutting, [&] { cut = readOssSheets(*content); });
    const SheetRecordLayout record = ossSheetRecord();
    if (!acceptSheetLines(*content, 0, state.messages, nullptr,
                          [&](QByteArrayView line) { return isNulRecord(record, kOssName, kOssNumber, line); }))
      return;
    read.join();
    sheets = std::move(cut);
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

  // The scores for the ranks are made on a thread of their own while the sheets go in, and
  // each sheet is scored again beside the write of its row, which costs less than holding
  // every sheet's marks texts and counts meanwhile.
  const QList<QStringList>& sheetList = sheets.rows;  // read from two threads: never detached
  const int n = int(sheetList.size());
  OtherBooklets others;
  Ranking ranking(n, kOssScores, 2 * kOssScores);
  EvaluationProgress progress(state);
  progress.begin(n);
  // The sheets, the results and their ranks land together, or nothing changes.
  ResultsWrite w(db);
  {
    static KeptThread scoring;
    const Beside scorer(scoring, [&] {
      inRuns(n, [&](int from, int to, int) {
        for (int i = from; i < to; ++i) {
          const QStringList& sheet = sheetList[i];
          const OssSheetScore s = scoreOssSheet(exam, bookletOf(sheet), marksOf(sheet));
          for (int x = 0; x < kOssScores; ++x) ranking.setScore(i, x, s.score[x]);
        }
      });
    });
    w.replaceRows(sheetTableLayout());
    BulkRows sheetRows(w, QStringLiteral("OSGECICI"), ossSheetRecord().tableFields());
    bool writing = sheetRows.ok();
    for (int i = 0; i < n; ++i) {
      progress.step();
      const QStringList& sheet = sheetList[i];
      // Here, in sheet order: the groups are numbered as they are met.
      ranking.setGroup(i, sheet[kOssGroup]);
      if (ossBookletIndex(sheet[kOssBooklet]) < 0) others.add(sheet[kOssNumber]);
      if (!writing) continue;
      for (int f = 0; f < sheet.size(); ++f) sheetRows.text(f, sheet[f]);
      writing = sheetRows.add();
    }
  }

  rankResults(state, ranking, ossWalks(), progress, [&] { w.replaceRows(ossResultsLayout(*results)); });

  ColumnPlan<OssResultsRow>::Rows rows(ossResultsPlan(), w, *results);
  std::vector<OssSheetScore> ahead(1024);
  const auto make = [&](int i, int slot) {
    const QStringList& sheet = sheetList[i];
    ahead[size_t(slot)] = scoreOssSheet(exam, bookletOf(sheet), marksOf(sheet));
  };
  const auto write = [&](int i, int slot) {
    const OssSheetScore& s = ahead[size_t(slot)];
    if (!rows.add({examNo, sheetList[i], s, exam.keys[s.booklet], ranking, i})) return false;
    progress.yield();
    return true;
  };
  if (rows.ok()) writeRowsMadeAhead(n, int(ahead.size()), make, write);
  if (!w.commit()) {
    reportWriteFailure(state, w.error());
    return;
  }
  evaluationStatus(state, kEvaluationDone);
  others.notice(state, QStringLiteral("A-E"));
}

}  // namespace

OssSheets readOssSheets(const QByteArray& content) {
  const QList<QByteArrayView> lines = lineViews(content);
  const int n = int(lines.size());
  // A large file is cut in a few runs of lines side by side, joined in line order.
  std::vector<OssSheets> parts(size_t(runsFor(n)));
  inRuns(n, [&](int from, int to, int run) { readLines(lines, from, to, parts[size_t(run)]); });
  OssSheets out = std::move(parts[0]);
  for (size_t r = 1; r < parts.size(); ++r) {
    out.rows.append(std::move(parts[r].rows));
    out.badLines.append(std::move(parts[r].badLines));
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
