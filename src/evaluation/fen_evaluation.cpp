/*
 * Runs a FEN/SBS evaluation: one run object gathers constants and keys, scores the held sheets and
 * writes the results and topic tables. A sheet is scored twice, first to feed the ranking and the
 * topic counts, then again with its marks when its row is built. Both passes must therefore see
 * the same constants, keys and added points, or ranks and stored scores would disagree. In both
 * passes sheets are prepared in reusable slots and consumed in a separate step. The topic map and
 * ranking must exist before scoring starts, and the ranks before rows are bound.
 */
#include "evaluation/fen_evaluation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/app_state.h"
#include "base/pipeline.h"
#include "base/turkish.h"
#include "data/exam_tables.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "data/sheet_tables.h"
#include "data/student_register.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/fen_scoring.h"
#include "evaluation/scoring.h"
#include "evaluation/topic_results.h"

namespace vemor {
namespace {

// Where a sheet holds its fields: FNGECICI's places.
constexpr const SheetTable& kFields = sheet_tables::FNGECICI;
// Enumerator values must be constants, so the names are looked up at compile time and reading a
// field from a sheet is a plain index.
enum SheetField {
  kName = kFields.at("E_Adi"),
  kGroup = kFields.at("E_Grno"),
  kNumber = kFields.at("E_DERNO"),
  kBooklet = kFields.at("E_Kt"),
  kFen = kFields.at("E_CevFen"),
  kMat = kFields.at("E_CEVMAT"),
  kTur = kFields.at("E_CEVTUR"),
  kSos = kFields.at("E_CEVSOS"),
  kTel = kFields.at("E_TelNo"),
  kTc = kFields.at("E_TC"),
  kGroup2 = kFields.at("E_Gr2"),
  kIng = kFields.at("E_CEVING"),
};

// The order is the lesson index used everywhere else: Fen 0, Mat 1, Tur 2, Sos 3, Ing 4. Changing
// it here alone would score marks against another lesson's key. These are views, valid only while
// the sheet's text is.
std::array<QStringView, kFenLessons> marksOf(const HeldSheets::Sheet& s) {
  return {s[kFen], s[kMat], s[kTur], s[kSos], s[kIng]};
}

// The topic of every question, by booklet and lesson, as ids into `codes`; -1 counts nowhere.
// Without a map each lesson's questions count under its letter.
struct TopicMap {
  QStringList codes;
  std::array<std::array<std::array<int, kFenQuestions>, kFenLessons>, kFenBooklets> of{};
};

// Starts with a map in which every question has its lesson's letter, then overwrites the questions
// for which the exam's "Konu" table gives a code. An exam without that table returns the starting
// map, which is why the codes are stored before the early return and again at the end.
TopicMap loadTopicMap(Database& db, const QString& examNo) {
  static const QString kLessonLetters = QStringLiteral("FMTSI");
  TopicMap map;
  TopicCodes ids(foldKey);
  for (int l = 0; l < kFenLessons; ++l) {
    const int id = ids.id(kLessonLetters.mid(l, 1));
    for (auto& booklet : map.of) booklet[l].fill(id);
  }
  map.codes = ids.codes();
  const auto name = perExamTable(QStringLiteral("Konu"), examNo);
  if (!name || !db.tableExists(*name)) return map;
  static const char* const kLessonStems[kFenLessons] = {"Fen", "Mat", "Tur", "Sos", "Ing"};
  const TopicMapRows rows = readTopicMap(Table(db, *name), kFenQuestions, topicMapRule(examNo));
  for (const auto& f : rows.firsts)
    for (int b = 0; b < kFenBooklets; ++b)
      for (int l = 0; l < kFenLessons; ++l) {
        // The column is the lesson's stem plus the booklet letter: lesson 1 in booklet 1 reads
        // "MatB".
        const QString code =
            rows.rows[f.row].text(QString::fromLatin1(kLessonStems[l]) + QChar(u'A' + b));
        if (code.isEmpty()) continue;  // the lesson's letter
        // An empty code was skipped above and keeps the letter, while a code made only of blanks
        // takes the question out of the topic counts.
        map.of[b][l][f.question] = code.trimmed().isEmpty() ? -1 : ids.id(code);
      }
  map.codes = ids.codes();
  return map;
}

// State of a single evaluation. The constants, added points and keys all collect in exam_, which
// both scoring passes read, and the slots in ahead_ carry finished rows from makeRow to writeRow.
class FenRun : public ExamRun {
 public:
  FenRun() : ExamRun({kGroup, kNumber, kBooklet, kFenBooklets}) {}

  void readConstants(const Row& row, ConstantsCheck& check) override {
    readFenConstants(row, check, &exam_);
  }
  QString constantsFault() const override { return fenBoundsFault(exam_); }
  void keepConstants(AppState& state) override { state.wrongPerRightDivisor = exam_.divisor; }
  void setAddedPoints(double points) override { exam_.addedPoints = points; }
  // The keys are stored before they are checked, because the check relies on setKeys having
  // brought each one to full length. No value means no fault.
  std::optional<QString> takeKeys(const Row& keyRow) override {
    exam_.setKeys(keyRow);
    return fenKeyFault(exam_);
  }

  void prepare(RunContext& run) override {
    examNo_ = run.examNo;
    map_ = loadTopicMap(run.db, run.examNo);
    madde_ = *perExamTable(QStringLiteral("Madde"), run.examNo);
    makeRanking(fenResultsPlan());
    // One counter per topic code, so the map has to be loaded first; its ids index these counters.
    topics_ = TopicResults(int(map_.codes.size()));
    topics_.reserve(sheetCount());
  }
  // The scores and topic rows first; each sheet is scored again as its row is written.
  // Scored on one thread more, a few batches ahead of the tally, which goes in sheet order.
  void score(std::atomic<int>& scored, const std::stop_token&) override {
    struct Scored {
      int booklet = 0;
      FenSheetScore score;
      FenOutcomes outcomes{};
    };
    // Slots are reused when there are more than 1024 sheets, so make has to set every member of a
    // slot and must leave nothing of the earlier sheet.
    std::vector<Scored> ahead(1024);
    const QString none;  // the row's texts, which its ranks do not read
    const auto make = [&](int i, int slot) {
      const HeldSheets::Sheet sheet = sheets_.sheet(i);
      Scored& r = ahead[size_t(slot)];
      r.booklet = bookletOf(sheet);
      // The outcomes are wanted for the topics, but the answer texts are left out because no rank
      // uses them.
      r.score = scoreFenMarks(exam_, r.booklet, marksOf(sheet), &r.outcomes, false);
    };
    const auto tally = [&](int i, int slot) {
      const Scored& r = ahead[size_t(slot)];
      fenResultsPlan().rankScoresOf(
          {examNo_, none, {}, {}, {}, {}, none, {}, none, r.score, exam_.keys[r.booklet], ranking_, i}, ranking_);
      for (int q = 0; q < kFenQuestions; ++q)
        for (int l = 0; l < kFenLessons; ++l)
          topics_.count(map_.of[r.booklet][l][q], r.outcomes[l][q] == 1, r.outcomes[l][q] == 2);
      topics_.endSheet(sheets_.value(i, kNumber).toString());
      // Stored once the sheet is fully tallied, so the count never runs ahead. Relaxed order
      // passes on the number alone: a reader may not conclude from it that other data is visible.
      scored.store(i + 1, std::memory_order_relaxed);
      return true;
    };
    writeRowsMadeAhead(sheetCount(), int(ahead.size()), make, tally);
  }
  const SheetTable& sheetTable() const override { return sheet_tables::FNGECICI; }
  bool clearTables(RunContext& run, ResultsWrite& w) override {
    // The setting is read once and kept, so all rows of the run take their names by the same rule.
    // The register is loaded only when it is asked for.
    fromRegister_ = run.state.settings.namesFromStudentTable;
    if (fromRegister_) register_ = StudentRegister::load(run.state.dbsDb);
    groups_ = GroupNames::load(run.db);
    return true;
  }
  // The old results go while the ranks are worked out.
  std::function<void()> whileRanking(RunContext& run, ResultsWrite& w) override {
    // The closure holds references to the run and the write, so it must be called while both are
    // alive. The topic rows are replaced only if replacing the results rows succeeded.
    return [this, &run, &w] {
      if (w.replaceRows(fenResultsLayout(run.resultsTable))) w.replaceRows(topicResultsLayout(madde_));
    };
  }
  QList<RankWalk> walks() const override { return fenResultsPlan().rankWalks(); }

  bool openRows(RunContext& run, ResultsWrite& w) override {
    rows_.emplace(fenResultsPlan(), w, run.resultsTable);
    return rows_->ok();
  }
  int heldRows() const override { return int(ahead_.size()); }
  // A sheet scored again with its marks, and its row bound with the texts it takes beside the
  // sheet's own, so that this thread only hands it on.
  void makeRow(int i, int slot) override {
    const HeldSheets::Sheet sheet = sheets_.sheet(i);
    Scored& r = ahead_[size_t(slot)];
    r.booklet = bookletOf(sheet);
    r.score = scoreFenMarks(exam_, r.booklet, marksOf(sheet));
    r.name = sheet[kName].toString();
    // A register name replaces the sheet's only when one is found for this group and number, and
    // it is cut to the 20 characters of E_Adi.
    const QString group = sheet[kGroup].toString();
    if (fromRegister_) {
      const QString found = register_.nameOf(group, sheet[kNumber].toString());
      if (!found.isEmpty()) r.name = found.left(20);
    }
    // A sheet marked " b " is stored as "B", and one left blank as "A".
    r.kt = sheet[kBooklet].trimmed().toString();
    if (r.kt.isEmpty()) r.kt = QStringLiteral("A");
    for (QChar& c : r.kt) c = upperCaseKey(c);
    r.groupName = groups_.nameOf(group).value_or(QString());
    // The slot still holds an earlier sheet's row, so it is cleared before binding. The row struct
    // refers to the texts kept in the slot, which is why they are all set first.
    r.row.clear();
    fenResultsPlan().bind(r.row, FenResultsRow{examNo_, r.name, sheet[kGroup], sheet[kNumber], sheet[kTel],
                                               sheet[kTc], r.kt, sheet[kGroup2], r.groupName, r.score,
                                               exam_.keys[r.booklet], ranking_, i});
  }
  bool writeRow(RunContext& run, int, int slot) override {
    // Touches the next slot's row ahead of its turn; the remainder wraps slot 1023 round to slot
    // 0.
    ahead_[size_t(slot + 1) % ahead_.size()].row.prefetch();
    ahead_[size_t(slot)].row.bindInto(rows_->rows());
    if (!rows_->rows().add()) return false;
    run.progress.yield();
    return true;
  }
  // The results row writer is ended before the topic rows are written through the same write. The
  // codes must be those of the map that gave the ids, since an id is a place in that list.
  bool afterRows(RunContext&, ResultsWrite& w) override {
    rows_.reset();
    return topics_.write(w, madde_, map_.codes, nullptr);
  }
  // Empty objects take the place of the loaded names and counts, releasing what they held. No row
  // can be made or topic written after this.
  void letGo() override {
    register_ = StudentRegister();
    groups_ = GroupNames();
    topics_ = TopicResults(0);
  }
  void notices(AppState& state) const override { others_.notice(state, QStringLiteral("A-B")); }

 private:
  struct Scored {
    int booklet = 0;
    FenSheetScore score;
    QString name, kt, groupName;
    MadeRow row;
  };

  QString examNo_;
  FenExam exam_;
  TopicMap map_;
  QString madde_;
  bool fromRegister_ = false;
  StudentRegister register_;
  GroupNames groups_;
  TopicResults topics_{0};
  std::optional<ColumnPlan<FenResultsRow>::Rows> rows_;
  std::vector<Scored> ahead_ = std::vector<Scored>(1024);
};

}  // namespace

// Built on the first call and kept for the life of the program, so pointers to it stay valid. Its
// type is Fen for SBS runs too.
const ExamPlan& fenSbsPlan() {
  static const ExamPlan plan = [] {
    ExamPlan p;
    p.type = ExamType::Fen;
    using S = RunStep;
    p.steps = {{S::Constants}, {S::ResultsTable}, {S::DataFile}, {S::ReEvaluation},
               {S::AddedPoints}, {S::Transferring}, {S::LayoutDialog, true}, {S::Evaluating},
               {S::SheetsCut}, {S::Keys}};
    // A missing row ends the run without the constants window.
    p.constantsWindowOnMissingRow = false;
    p.addedPointsTitle = QStringLiteral("SBS");
    p.layoutKind = SheetLayoutKind::Sbs;
    p.doneText = kEvaluationCompleted;
    // Each evaluation gets its own run object, so no keys, counts or names carry over from the one
    // before.
    p.makeRun = [](AppState&, const ExamEvaluationHooks&) { return std::make_unique<FenRun>(); };
    return p;
  }();
  return plan;
}

void EvaluateFenSbsExam(AppState& state, const ExamEvaluationHooks& hooks) {
  runEvaluation(state, fenSbsPlan(), hooks);
}

}  // namespace vemor
