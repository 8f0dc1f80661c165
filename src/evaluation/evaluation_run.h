#pragma once

// One evaluation, whatever the exam type. A type is its plan: what it is (its exam type and
// tables, its texts, the order of its steps) and a run made afresh for each evaluation, which
// reads the type's constants and keys, holds its sheets and scores them. runEvaluation() owns
// everything else: the steps in the plan's order, the messages and status line between them,
// the progress, the one transaction, the pipeline, the commit and the notices.

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

#include "base/exam_type.h"
#include "data/bulk_write.h"
#include "data/layout.h"
#include "data/sheet_tables.h"
#include "evaluation/evaluation_hooks.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/evaluation_progress.h"
#include "evaluation/ranking.h"
#include "sheets/held_sheets.h"

namespace vemor {

struct AppState;
class Database;
class Row;
class clsDialog;

// ---- The steps a run takes before anything is written ---------------------------------------

enum class RunStep {
  Constants,      // the constants row and the type's check of it
  ResultsTable,   // the results table's name: a number no table can be named after stops
  DataFile,       // "Dosya Aç"
  ReadFile,       // the file's bytes, for a type that cuts them itself
  ReEvaluation,   // "Bu sınav daha önceden değerlendirilmiş." and the type's question after it
  AddedPoints,    // "Toplam puanlara ilave edilecek puan = "
  LinkedExams,    // the type's choice of the exams it is scored together with
  ShapeCheck,     // the file's lines looked at before anything is stored
  Transferring,   // "Okunan kağıtlar transfer ediliyor..."
  LayoutDialog,   // the layout dialog: its plan and the sheets it read
  CutSheets,      // the type's cutting of the file, begun beside the steps up to SheetsCut
  LinkedTables,   // the linked exams' tables read, beside the cutting
  SheetsCut,      // the cutting ended: refused lines, or no sheet, stop
  Evaluating,     // "Değerlendiriliyor...."
  Keys,           // the key row and the type's check of it, before the first sheet
  LinksAccepted,  // what the linked exams lack asked about, what could not be read told
};

struct PlanStep {
  RunStep step;
  // A stop here ends with "Değerlendirilmeden çıkıldı.", and so does a refused write of a
  // plan with such a stop.
  bool saysLeft = false;
};

// ---- The steps themselves (the run calls them; tests do too) ----------------------------------

// Opens the constants window (state.openConstantsWindow) when there is one and an exam is
// chosen: what a refused constants row leads to.
std::function<void()> constantsWindowOpener(AppState& state, const QString& examNo);
// `prefix` + exam number ("oss12"); nullopt after kExamNoMessage for a number no table can
// be named after.
std::optional<QString> resultsTableName(AppState& state, const QString& prefix,
                                        const QString& examNo);
// The exam's row of a constants table, sought on its index "S_NO" with the bound exam number.
// Without one: "Bu sınava ait sabit değerler girilmemiş" (an empty table) or the same with a
// full stop (no row of the exam), the second line, then `openWindow`; nullopt.
std::optional<Row> findConstantsRow(AppState& state, Database& db, const QString& table,
                                    const QString& examNo, const std::function<void()>& openWindow);
// "Dosya Aç" with the data-file filter and flags 2048, through `dialog` (the main window's),
// or through one seeded with the last data file when null. Keeps the choice in
// state.dataFilePath, what the next "Dosya Aç" is seeded with.
// nullopt when cancelled (nothing said) or when the file is not there
// (path + " isimli dosya bulunamadı").
std::optional<QString> chooseDataFile(AppState& state, clsDialog* dialog = nullptr);
// The file's bytes; nullopt after path + " isimli dosya okunamadı.".
std::optional<QByteArray> readDataFile(AppState& state, const QString& path);
// True when `resultsTable` does not exist or the user answers OK to "Bu sınav daha önceden
// değerlendirilmiş." (OK, Cancel).
bool confirmReEvaluation(AppState& state, Database& db, const QString& resultsTable);
// "Toplam puanlara ilave edilecek puan = " under `title`, default "0". Empty or Cancel is 0; a
// text that is no number ("2,5" is 2.5) gives "İlave edilecek puan bir sayı olmalıdır." and
// the box again.
double askAddedPoints(AppState& state, const QString& title);
// The exam's row of the key table, sought on its index `field`; nullopt after kCheckKeys.
std::optional<Row> findKeyRow(AppState& state, Database& db, const QString& table,
                              const QString& examNo, const QString& field = QStringLiteral("S_No"));

// ---- What a type is -------------------------------------------------------------------------

class ExamRun;

// What every step of one run shares.
struct RunContext {
  RunContext(AppState& s, Database& d, const ExamEvaluationHooks& h, QString number)
      : state(s), db(d), hooks(h), examNo(std::move(number)), progress(s) {}

  AppState& state;
  Database& db;
  const ExamEvaluationHooks& hooks;
  QString examNo;
  QString resultsTable;          // the results prefix + exam number
  bool evaluatedBefore = false;  // the results table stood when the run asked
  QString dataFile;               // the data file's path, once chosen
  std::optional<QByteArray> content;  // the data file, once read
  EvaluationProgress progress;
};

struct ExamPlan {
  ExamType type = ExamType::None;  // whose exam number, database, constants, keys and results
  QList<PlanStep> steps;
  // The constants window on a refused row: none for a missing row; the hooks' own window.
  bool constantsWindowOnMissingRow = true;
  bool constantsWindowFromHooks = false;
  QString keyIndex = QStringLiteral("S_No");
  QString addedPointsTitle;
  SheetLayoutKind layoutKind = SheetLayoutKind::Sbs;  // the layout dialog's
  // When the layout dialog or the cutting gave no sheet.
  QString noSheetsMessage = kNoSheetToEvaluate;
  // The display follows the scoring and the sheet table's writes.
  bool followsScoring = true;
  // A failed write: reportWriteFailure() unless the type words it otherwise.
  std::function<void(AppState&, const QString& reason)> writeFailure;
  QString doneText = kEvaluationDone;
  std::function<std::unique_ptr<ExamRun>(AppState&, const ExamEvaluationHooks&)> makeRun;
};

// Where a type's sheet holds what the common work reads, and how many booklets have keys.
struct SheetFacts {
  int group = -1, number = -1, booklet = -1;
  int booklets = 1;
};

// One evaluation of a type: its own steps and its share of the pipeline. The hooks a plan's
// steps do not name are left alone.
class ExamRun {
 public:
  virtual ~ExamRun();

  // Constants: what the type takes from its row, noting in `check` what is missing; then a
  // fault the check cannot word (shown, then the constants window), then what the program
  // keeps of a sound row.
  virtual void readConstants(const Row& row, ConstantsCheck& check) = 0;
  virtual QString constantsFault() const { return {}; }
  virtual void keepConstants(AppState& state) { Q_UNUSED(state); }
  // ReEvaluation: the type's own question after the common one; false stops.
  virtual bool afterReEvaluation(RunContext& run) { Q_UNUSED(run); return true; }
  virtual void setAddedPoints(double points) { Q_UNUSED(points); }
  virtual bool pickLinkedExams(RunContext& run) { Q_UNUSED(run); return true; }
  // ShapeCheck: the first column answers are read from (0: none), and the records the
  // type's reader passes over.
  virtual int firstAnswerColumn(const RunContext& run) const { Q_UNUSED(run); return 0; }
  virtual bool passedOver(QByteArrayView line) const { Q_UNUSED(line); return false; }
  // LayoutDialog: the sheets the dialog read.
  virtual void takeSheets(HeldSheets sheets) { sheets_ = std::move(sheets); }
  // CutSheets: the file cut into the sheets, beside this thread (no database). SheetsCut:
  // what refuses the lines it found (empty: nothing); the data file is let go then unless the
  // type reads its lines later.
  virtual void cutSheets(const QByteArray& content) { Q_UNUSED(content); }
  virtual QString refusedLines() const { return {}; }
  virtual bool keepsContent() const { return false; }
  virtual void linkedTables(RunContext& run) { Q_UNUSED(run); }
  virtual bool linksAccepted(RunContext& run) { Q_UNUSED(run); return true; }
  virtual int sheetCount() const { return sheets_.count(); }
  // Keys: the key row read into the type; the place line of a letter that is no key letter.
  virtual std::optional<QString> takeKeys(const Row& keyRow) = 0;
  virtual void reportKeyFault(AppState& state, const QString& place) const;

  // ---- The pipeline ----
  // Before the transaction: what the scoring looks up (topic maps, names).
  virtual void prepare(RunContext& run) { Q_UNUSED(run); }
  // Beside this thread: every sheet scored for its ranks, counting into `scored`. It is given
  // no database, and reaches none.
  virtual void score(std::atomic<int>& scored, const std::stop_token& stop) = 0;
  // Meanwhile here: the sheet table written from the sheets, with inSheetOrder() for each, in
  // sheet order on the thread that makes the rows (by default the facts' group numbered as met
  // and a booklet without keys noted; it reaches no database), then the tables the run fills
  // cleared or made. Every type has a sheet table, even one that fills it itself: a database
  // without it is refused before the run asks anything.
  virtual const SheetTable& sheetTable() const = 0;
  // False for a run that fills its sheet table itself while it clears its tables.
  virtual bool writesHeldSheets() const { return true; }
  virtual void inSheetOrder(int sheet);
  virtual bool clearTables(RunContext& run, ResultsWrite& w) = 0;
  // Once the scoring has ended: the ranks, by walks() over ranking(), while this thread does
  // what whileRanking() gives (a table cleared then rather than beside the scoring).
  virtual void afterScoring(RunContext& run, ResultsWrite& w);
  virtual std::function<void()> whileRanking(RunContext& run, ResultsWrite& w) {
    Q_UNUSED(run);
    Q_UNUSED(w);
    return {};
  }
  virtual QList<RankWalk> walks() const { return {}; }
  virtual bool ranksSideBySide() const { return true; }
  // The results rows: opened, made ahead in heldRows() slots (none: written from what the
  // scoring held) and written here, then what follows them.
  virtual bool openRows(RunContext& run, ResultsWrite& w) = 0;
  virtual int heldRows() const { return 0; }
  virtual void makeRow(int sheet, int slot) { Q_UNUSED(sheet); Q_UNUSED(slot); }
  virtual bool writeRow(RunContext& run, int sheet, int slot) = 0;
  virtual bool afterRows(RunContext& run, ResultsWrite& w) { Q_UNUSED(run); Q_UNUSED(w); return true; }
  // On a second thread while the commit runs: what the rows were written from.
  virtual void letGo() {}
  // A write that stopped after the type's own message, which the failure's does not follow.
  virtual bool saidWhyItStopped() const { return false; }
  // After the commit and the done text.
  virtual void notices(AppState& state) const { Q_UNUSED(state); }

  Ranking& ranking() { return ranking_; }
  const HeldSheets& sheets() const { return sheets_; }
  HeldSheets& sheets() { return sheets_; }

 protected:
  ExamRun() = default;
  explicit ExamRun(SheetFacts facts) : facts_(facts) {}

  // The ranking of sheetCount() rows, once the sheets are in, as the results plan ranks them.
  template <class Plan>
  void makeRanking(const Plan& plan) {
    ranking_ = Ranking(sheetCount(), plan.rankScores(), plan.rankSlots());
  }
  // The keys a sheet is scored with: its booklet's, or A's for a letter without keys.
  int bookletOf(const HeldSheets::Sheet& sheet) const;
  // each(i, sheet) for every sheet, in a few runs side by side, counting into `scored`.
  void inSheetRuns(std::atomic<int>& scored, const std::function<void(int, const HeldSheets::Sheet&)>& each);

  SheetFacts facts_;
  HeldSheets sheets_;
  Ranking ranking_{0, 1, 1};
  OtherBooklets others_;
};

enum class RunOutcome {
  Completed,  // results stored and ranked
  Stopped,    // a message or an answer ended the run before anything was written
  Failed,     // writing failed: everything stored before the run is as it was
};

// Runs the plan: every step in its order, the pipeline, the commit, the notices; ends through
// the common end (main panels enabled, percent display hidden, the hooks' choice panel hidden)
// on every path.
RunOutcome runEvaluation(AppState& state, const ExamPlan& plan, const ExamEvaluationHooks& hooks);

}  // namespace vemor
