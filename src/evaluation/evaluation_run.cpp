/*
 * Carries one evaluation from its first check to the committed results, as an ExamPlan lays it
 * out. Evaluation::run() walks the plan's steps, which fill the shared RunContext and the type's
 * ExamRun, and the first step that returns false ends the run. Then pipeline() scores, stores the
 * sheets, ranks and writes the results inside a single ResultsWrite, so that a failure leaves the
 * old results in place. Sheets that came from the layout dialog are stored separately when the run
 * stops early. The free functions at the top are the questions and lookups the steps are built
 * from.
 */
#include "evaluation/evaluation_run.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "base/app_state.h"
#include "base/files.h"
#include "base/numbers.h"
#include "constants/constants_rules.h"
#include "base/pipeline.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/made_row.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/scoring.h"
#include "exams/exam_types.h"
#include "sheets/data_file_check.h"
#include "sheets/sheet_import.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

const QString kEnterAndRetry = QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");

}  // namespace

// ---- The steps ----

std::function<void()> constantsWindowOpener(AppState& state, const QString& examNo) {
  // The state is held by reference and must outlive the returned function; the exam number is
  // copied. With an empty number the call does nothing.
  return [&state, examNo] {
    if (state.openConstantsWindow && !examNo.isEmpty()) state.openConstantsWindow();
  };
}

std::optional<QString> resultsTableName(AppState& state, const QString& prefix,
                                        const QString& examNo) {
  auto name = perExamTable(prefix, examNo);
  if (!name) evaluationMessage(state, kExamNoMessage);
  return name;
}

std::optional<Row> findConstantsRow(AppState& state, Database& db, const QString& table,
                                    const QString& examNo, const std::function<void()>& openWindow) {
  // The message comes before the window, so the user has read why it opens. The caller gets
  // nullopt in either case and has no more to say.
  auto refuse = [&](const QString& first) -> std::optional<Row> {
    evaluationMessage(state, first + kLineBreak + kEnterAndRetry);
    if (openWindow) openWindow();
    return std::nullopt;
  };
  Table t(db, table);
  if (!t.isOpen() || t.count() == 0)
    return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş"));
  auto row = t.seek(QStringLiteral("S_NO"), {examNo});
  if (!row) return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş."));
  return row;
}

std::optional<QString> chooseDataFile(AppState& state, clsDialog* dialog) {
  clsDialog own(state);
  own.setFileName(state.dataFilePath);
  clsDialog& d = dialog ? *dialog : own;
  const QString path = d.ShowOpen(QStringLiteral("Dosya Aç"), QString(),
                                  QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|"), 2048);
  // Kept before the checks: an empty choice also clears the remembered path, while a path that
  // turns out to be no file stays and is the name a fresh dialog starts from next time.
  state.dataFilePath = path;
  if (path.isEmpty()) return std::nullopt;
  if (!QFileInfo(path).isFile()) {
    evaluationMessage(state, path + QStringLiteral(" isimli dosya bulunamadı"));
    return std::nullopt;
  }
  return path;
}

std::optional<QByteArray> readDataFile(AppState& state, const QString& path) {
  auto content = readWholeFile(path);
  if (!content) evaluationMessage(state, path + QStringLiteral(" isimli dosya okunamadı."));
  return content;
}

bool confirmReEvaluation(AppState& state, Database& db, const QString& resultsTable) {
  // An existing results table is the sign of an earlier evaluation. Without one there is nothing
  // to overwrite and no question.
  if (!db.tableExists(resultsTable)) return true;
  return evaluationMessage(
             state,
             QStringLiteral("Bu sınav daha önceden değerlendirilmiş.") + kLineBreak +
                 QStringLiteral("Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
             MsgButtons::OkCancelDefaultCancel) == MsgAnswer::Ok;
}

double askAddedPoints(AppState& state, const QString& title) {
  if (!state.messages) return 0;
  // Leaving the box or emptying it means 0 and the run goes on; this question cannot stop an
  // evaluation. Text that is no number is refused and asked again.
  for (;;) {
    QString text;
    if (!state.messages->input(QStringLiteral("Toplam puanlara ilave edilecek puan = "), title,
                               QStringLiteral("0"), &text))
      return 0;
    if (text.trimmed().isEmpty()) return 0;
    if (const auto v = convertTurkishNumber(text)) return *v;
    evaluationMessage(state, QStringLiteral("İlave edilecek puan bir sayı olmalıdır."));
  }
}

std::optional<Row> findKeyRow(AppState& state, Database& db, const QString& table,
                              const QString& examNo, const QString& field) {
  auto row = Table(db, table).seek(field, {examNo});
  if (!row) evaluationMessage(state, kCheckKeys);
  return row;
}

// ---- The type's defaults ----

ExamRun::~ExamRun() = default;

void ExamRun::reportKeyFault(AppState& state, const QString& place) const {
  vemor::reportKeyFault(state, place);
}

void ExamRun::inSheetOrder(int i) {
  // A negative group place turns off both jobs below, so a type without one also collects no
  // sheets for the booklet notice.
  if (facts_.group < 0) return;
  const HeldSheets::Sheet sheet = sheets_.sheet(i);
  ranking_.setGroup(i, sheet[facts_.group]);
  // The same test as in bookletOf(), where a negative index becomes 0, booklet A. The two must
  // agree, or the notice would name other sheets than those scored as A.
  if (bookletIndex(sheet[facts_.booklet], facts_.booklets) < 0) others_.add(sheet[facts_.number]);
}

int ExamRun::bookletOf(const HeldSheets::Sheet& sheet) const {
  return std::max(0, bookletIndex(sheet[facts_.booklet], facts_.booklets));
}

void ExamRun::inSheetRuns(std::atomic<int>& scored,
                          const std::function<void(int, const HeldSheets::Sheet&)>& each) {
  inRuns(sheetCount(), [&](int from, int to, int) {
    for (int i = from; i < to; ++i) {
      each(i, sheets_.sheet(i));
      // Counted after the sheet is done. The relaxed order makes this a bare tally: reading it
      // does not make the sheet's results visible to another thread.
      scored.fetch_add(1, std::memory_order_relaxed);
    }
  });
}

void ExamRun::afterScoring(RunContext& run, ResultsWrite& w) {
  const QList<RankWalk> order = walks();
  const std::function<void()> meanwhile = whileRanking(run, w);
  // A type that ranks nothing may still have work for this phase. It would otherwise be started by
  // the ranking, so it is run here directly.
  if (order.isEmpty()) {
    if (meanwhile) meanwhile();
    return;
  }
  if (ranksSideBySide()) rankResultsSideBySide(run.state, ranking_, order, run.progress, meanwhile);
  else rankResults(run.state, ranking_, order, run.progress, meanwhile);
}

namespace {

// The sheets into the sheet table of the run's write, a row a sheet in their order, each also
// handed to the type's own work in sheet order. A row that fails stops the writes, not that
// work: the write is refused at its commit. The rows are made in UTF-8 beside this thread,
// with that work, so that this thread only hands them on.
bool writeSheetTable(ResultsWrite& w, const TableLayout& layout, ExamRun& run,
                     const std::function<void(int)>& wrote) {
  const HeldSheets& sheets = run.sheets();
  // From here on `writing` holds the first failure: a refused table or an unready row writer means
  // that no row is bound at all, and the function returns false.
  bool writing = w.replaceRows(layout);
  // A value longer than its field fails the write rather than being dropped unseen.
  BulkRows rows(w, layout.name, sheets.fields(), BulkRows::LongTexts::Refused);
  writing = writing && rows.ok();
  const int width = sheets.width();
  // The rows made ahead sit in 512 reused slots. A slot is cleared before it is filled again, so
  // no text of an earlier sheet remains in it.
  std::vector<MadeRow> ahead(512);
  writeRowsMadeAhead(
      sheets.count(), int(ahead.size()),
      [&](int i, int slot) {
        // Does not look at `writing`: groups and booklet notices must be complete for the sheets
        // even when their rows can no longer be stored.
        run.inSheetOrder(i);
        MadeRow& row = ahead[size_t(slot)];
        row.clear();
        const HeldSheets::Sheet s = sheets.sheet(i);
        for (int f = 0; f < width; ++f) row.text(f, s.value(f));
      },
      [&](int i, int slot) {
        if (writing) {
          // Fetches the row to be bound next; the remainder leads from slot 511 back to slot 0.
          ahead[size_t(slot + 1) % ahead.size()].prefetch();
          ahead[size_t(slot)].bindInto(rows);
          writing = rows.add();
        }
        // Reported for rows that were skipped too, as a count rather than an index: sheet 0
        // reports 1. Returning true keeps the maker going after a failed row, so that
        // inSheetOrder() still reaches the later sheets.
        wrote(i + 1);
        return true;
      },
      SideThread::SheetRows);
  return writing;
}

// One run, used once. It keeps references to the state, the plan and the hooks, so these must live
// until run() returns.
class Evaluation {
 public:
  Evaluation(AppState& state, const ExamPlan& plan, const ExamEvaluationHooks& hooks)
      : state_(state), plan_(plan), hooks_(hooks), info_(examTypeInfo(plan.type)) {}

  RunOutcome run();

 private:
  bool step(const PlanStep& s);
  bool pipeline();
  // A stop after the layout dialog leaves its sheets in their table, as a dialog that stored
  // them itself did; the results stay as they were. `sayRefusal` false: the write's refusal was
  // said already, and sheets the database refuses too stay as they were, as that box says.
  void keepDialogSheets(bool sayRefusal = true);

  AppState& state_;
  const ExamPlan& plan_;
  const ExamEvaluationHooks& hooks_;
  const ExamTypeInfo& info_;
  std::optional<RunContext> ctx_;
  std::unique_ptr<ExamRun> run_;
  std::function<void()> openWindow_;
  // Declared after ctx_ and run_, and therefore destroyed before them: the cutting work uses the
  // content of the one and the sheets of the other.
  std::optional<Beside> cutting_;
  // True while the dialog's sheets are held in memory alone and would be lost if the run stopped.
  bool fromDialog_ = false;
  bool sheetsLetGo_ = false;
  QString writeError_;
};

RunOutcome Evaluation::run() {
  evaluationStatus(state_, QString());
  Database* db = examDatabase(state_, plan_.type);
  if (!db) return RunOutcome::Failed;
  ctx_.emplace(state_, *db, hooks_, state_.examNo(plan_.type));
  run_ = plan_.makeRun(state_, hooks_);
  // Checked before the first step, so the user is not led through dialogs for a run whose sheets
  // have no table to go to.
  if (const QString sheets = run_->sheetTable().tableName(); !db->tableExists(sheets)) {
    evaluationMessage(state_, missingSheetTableMessage(sheets));
    return RunOutcome::Stopped;
  }
  if (plan_.constantsWindowFromHooks)
    openWindow_ = [this] {
      if (hooks_.openConstantsForm) hooks_.openConstantsForm(state_);
    };
  else
    openWindow_ = constantsWindowOpener(state_, ctx_->examNo);

  for (const PlanStep& s : plan_.steps) {
    if (step(s)) continue;
    // The cutting may still be under way if a step between CutSheets and SheetsCut refused. Its
    // handle is dropped before the run's sheets are looked at.
    cutting_.reset();
    keepDialogSheets();
    if (s.saysLeft) evaluationStatus(state_, kLeftWithoutEvaluation);
    return RunOutcome::Stopped;
  }
  if (!pipeline()) {
    // A type that has told the user itself why it stopped gets no second box, and its run counts
    // as Stopped rather than Failed.
    const bool said = run_->saidWhyItStopped();
    if (!said) {
      if (plan_.writeFailure) plan_.writeFailure(state_, writeError_);
      else reportWriteFailure(state_, writeError_);
    }
    // If the write failure was announced just above, an error in storing the sheets stays silent;
    // if the type spoke instead, that error is still news.
    keepDialogSheets(said);
    // A refused write ends as the type's stops before it: with their word, or the line emptied
    // of a phase that ended unfinished.
    if (std::ranges::any_of(plan_.steps, &PlanStep::saysLeft))
      evaluationStatus(state_, kLeftWithoutEvaluation);
    else if (!said) evaluationStatus(state_, QString());
    return said ? RunOutcome::Stopped : RunOutcome::Failed;
  }
  evaluationStatus(state_, plan_.doneText);
  run_->notices(state_);
  return RunOutcome::Completed;
}

// True goes on to the next step. The plan's order matters, as steps feed each other through the
// context: ReEvaluation asks about the table named by ResultsTable, ReadFile opens the path from
// DataFile, and ShapeCheck and CutSheets dereference the content that ReadFile left.
bool Evaluation::step(const PlanStep& s) {
  RunContext& c = *ctx_;
  switch (s.step) {
    case RunStep::Constants: {
      const auto row = findConstantsRow(state_, c.db, info_.constantsTable, c.examNo,
                                        plan_.constantsWindowOnMissingRow ? openWindow_ : std::function<void()>());
      if (!row) return false;
      ConstantsCheck check(*row);
      run_->readConstants(*row, check);
      if (!check.passes(state_, openWindow_)) return false;
      // The type's own test comes after the general check, when the values it needs are known to
      // be present. keepConstants() follows both, so refused constants do not reach the state.
      if (const QString fault = run_->constantsFault(); !fault.isEmpty()) {
        evaluationMessage(state_, fault);
        openWindow_();
        return false;
      }
      run_->keepConstants(state_);
      return true;
    }
    case RunStep::ResultsTable: {
      const auto name = resultsTableName(state_, info_.resultsPrefix, c.examNo);
      if (!name) return false;
      c.resultsTable = *name;
      return true;
    }
    case RunStep::DataFile: {
      auto path = chooseDataFile(state_, hooks_.fileDialog);
      if (!path) return false;
      c.dataFile = std::move(*path);
      return true;
    }
    case RunStep::ReadFile:
      c.content = readDataFile(state_, c.dataFile);
      return c.content.has_value();
    case RunStep::ReEvaluation:
      // Noted before the question, so that afterReEvaluation() can tell a first evaluation from a
      // repeated one. Cancel skips that call.
      c.evaluatedBefore = c.db.tableExists(c.resultsTable);
      return confirmReEvaluation(state_, c.db, c.resultsTable) && run_->afterReEvaluation(c);
    case RunStep::AddedPoints:
      run_->setAddedPoints(askAddedPoints(state_, plan_.addedPointsTitle));
      return true;
    case RunStep::LinkedExams:
      return run_->pickLinkedExams(c);
    case RunStep::ShapeCheck:
      return acceptSheetLines(*c.content, run_->firstAnswerColumn(c), state_.messages, nullptr,
                              [this](QByteArrayView line) { return run_->passedOver(line); });
    case RunStep::Transferring:
      evaluationStatus(state_, kTransferringSheets);
      return true;
    case RunStep::LayoutDialog: {
      if (!hooks_.layOutSheets) {
        evaluationMessage(state_, kNotBuiltYet);
        return false;
      }
      std::optional<HeldSheets> sheets = hooks_.layOutSheets(state_, plan_.layoutKind, c.dataFile);
      if (!sheets) {
        // The file left in the dialog is not offered by the next "Dosya Aç".
        state_.dataFilePath.clear();
        return false;
      }
      run_->takeSheets(std::move(*sheets));
      fromDialog_ = true;
      return true;
    }
    case RunStep::CutSheets:
      // Cutting runs on a side thread while this one goes on with the following steps, such as
      // LinkedTables. Until SheetsCut has joined it, the content must stay in place and the sheets
      // must not be read.
      cutting_.emplace(sideThread(SideThread::Cutting), [this] { run_->cutSheets(*ctx_->content); });
      return true;
    case RunStep::LinkedTables:
      run_->linkedTables(c);
      return true;
    case RunStep::SheetsCut: {
      // The join comes first: the content may be released, and the refused lines and the sheet
      // count read, only when the cutting has ended.
      if (cutting_) cutting_->join();
      cutting_.reset();
      if (!run_->keepsContent()) c.content.reset();
      // Asked before the count, so a file whose lines were all refused is answered with the reason
      // instead of the plain message that there are no sheets.
      if (const QString refused = run_->refusedLines(); !refused.isEmpty()) {
        evaluationMessage(state_, refused);
        return false;
      }
      if (run_->sheetCount() == 0) {
        evaluationMessage(state_, plan_.noSheetsMessage);
        return false;
      }
      return true;
    }
    case RunStep::Evaluating:
      evaluationStatus(state_, kEvaluating);
      return true;
    case RunStep::Keys: {
      const auto row = findKeyRow(state_, c.db, info_.keysTable, c.examNo, plan_.keyIndex);
      if (!row) return false;
      // A place returned here means an unusable key letter, and no value means the keys were
      // taken.
      if (const auto place = run_->takeKeys(*row)) {
        run_->reportKeyFault(state_, *place);
        return false;
      }
      return true;
    }
    case RunStep::LinksAccepted:
      return run_->linksAccepted(c);
  }
  return true;
}

bool Evaluation::pipeline() {
  RunContext& c = *ctx_;
  ExamRun& r = *run_;
  r.prepare(c);
  // The sheets, the results and everything else the run stores land together, or nothing
  // changes.
  ResultsWrite w(c.db);
  PipelineStages p;
  p.sheets = r.sheetCount();
  p.score = [&r](std::atomic<int>& scored, const std::stop_token& stop) { r.score(scored, stop); };
  p.meanwhile = [&](const std::function<void(int)>& wrote) {
    // A type that does not write its held sheets counts as having succeeded here, but
    // inSheetOrder() is then not called from this stage either.
    const bool sheetsIn = !r.writesHeldSheets() || writeSheetTable(w, r.sheetTable().layout(), r, wrote);
    // clearTables() stands first so that it runs even when the sheets failed; the failure still
    // reaches the result.
    return r.clearTables(c, w) && sheetsIn;
  };
  p.follow = plan_.followsScoring;
  p.begin = [&c](int n) { c.progress.begin(n); };
  p.step = [&c](int units) { c.progress.step(units); };
  p.rank = [&] { r.afterScoring(c, w); };
  p.beforeRows = [&] { return r.openRows(c, w); };
  p.held = r.heldRows();
  // With no held rows `make` stays unset, and writeRow() is the one call made for a row.
  if (p.held > 0) p.make = [&r](int sheet, int slot) { r.makeRow(sheet, slot); };
  p.write = [&](int sheet, int slot) { return r.writeRow(c, sheet, slot); };
  p.afterRows = [&] { return r.afterRows(c, w); };
  // After a failed stage the commit is not even tried.
  p.commit = [&w](bool written) { return written && w.commit(); };
  p.letGo = [&](bool written) {
    r.letGo();
    // Kept for the sheet table when nothing is committed.
    if (written) {
      r.sheets() = HeldSheets();
      // Tells keepDialogSheets() that the sheets are gone. Without it a failed commit would hand
      // an empty set to the sheet table.
      sheetsLetGo_ = true;
    }
  };
  const bool committed = runPipeline(p);
  // Copied out now, because the write ends with this function and run() reports the error later.
  writeError_ = w.error();
  // The commit has put the sheets in their table, so there is nothing left to rescue.
  if (committed) fromDialog_ = false;
  return committed;
}

void Evaluation::keepDialogSheets(bool sayRefusal) {
  // A commit that failed has let the sheets go: the old sheets stay with the old results.
  if (!fromDialog_ || sheetsLetGo_) return;
  fromDialog_ = false;
  QString error;
  // The sheets are stored in either case; sayRefusal decides only whether a failure is told.
  if (!storeHeldSheets(ctx_->db, run_->sheetTable().tableName(), run_->sheets(), &error) && sayRefusal)
    evaluationMessage(state_, error);
}

}  // namespace

RunOutcome runEvaluation(AppState& state, const ExamPlan& plan, const ExamEvaluationHooks& hooks) {
  // The Evaluation is a temporary that is gone when this statement ends, so its context and
  // threads' handles are released before the main panels come back. The two calls below follow
  // whatever the outcome was, so an early stop does not leave the window disabled.
  const RunOutcome outcome = Evaluation(state, plan, hooks).run();
  finishEvaluation(state);
  if (hooks.hideChoicePanel) hooks.hideChoicePanel();
  return outcome;
}

}  // namespace vemor
