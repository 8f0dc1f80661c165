#include "evaluation/tani_evaluation.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <stop_token>

#include "base/app_state.h"
#include "base/lines.h"
#include "base/pipeline.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/student_register.h"
#include "data/table.h"
#include "evaluation/column_plan.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/scoring.h"
#include "evaluation/tani_ranks.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/tani_scoring.h"
#include "evaluation/tani_transfer.h"
#include "evaluation/topic_results.h"

namespace vemor {
namespace {

QString columnList(const QStringList& fields) {
  QStringList q;
  for (const QString& f : fields) q << quoteIdent(f);
  return q.join(u',');
}

// One lesson's fields of a results row, in binding order.
QStringList lessonFields(const TaniLesson& l) {
  return {l.answers, l.key, l.percent, l.correct, l.wrong, l.score, l.net};
}

std::array<TaniLessonResult, kTaniLessons> readLessons(const Statement& s) {
  std::array<TaniLessonResult, kTaniLessons> out;
  int c = 0;
  for (TaniLessonResult& l : out) {
    l.answers = s.textAt(c++);
    l.key = s.textAt(c++);
    for (auto* v : {&l.percent, &l.correct, &l.wrong, &l.score, &l.net}) *v = s.number(c++);
  }
  return out;
}

enum class ResultsMode { Create, Recreate, Keep };

// Texts compared as the TRNOCASE columns compare them.
struct TrLess {
  bool operator()(const QString& a, const QString& b) const { return compareTr(a, b) < 0; }
};

QString updateByRowId(const QString& table, const QStringList& fields) {
  QStringList sets;
  for (const QString& f : fields) sets << quoteIdent(f) + QStringLiteral(" = ?");
  return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, sets.join(u','));
}

QString storedLessonsByRowId(const QString& table) {
  QStringList stored;
  for (const TaniLesson& l : taniLessons()) stored << lessonFields(l);
  return QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columnList(stored), table);
}

class TaniRun : public ExamRun {
 public:
  TaniRun(AppState& state, const QStringList& boxes) : state_(state), boxes_(boxes) {
    while (boxes_.size() < 3) boxes_ << QString();
    exam_.lessonCount = state.settings.taniLessonCount;
    if (exam_.lessonCount != 1 && exam_.lessonCount != 3) exam_.lessonCount = kTaniLessons;
    exam_.lessonBoxes = boxes_;
  }

  void readConstants(const Row& row, ConstantsCheck& check) override {
    Q_UNUSED(row);
    const auto dy = check.need(QStringLiteral("DY"), QStringLiteral("Kaç yanlış bir doğruyu götürür"));
    exam_.divisor = wrongPerRightDivisor(dy.value_or(0));
    for (int l = 0; l < kTaniLessons; ++l) {
      const TaniLesson& ls = taniLessons()[l];
      exam_.questionCount[l] = check.value(ls.countField);
      exam_.weight[l] = check.value(ls.weightField);
      if (!exam_.scored(l)) continue;
      if (!exam_.questionCount[l]) check.missing(ls.name + QStringLiteral(" soru sayısı"));
      if (!exam_.weight[l]) check.missing(ls.name + QStringLiteral(" katsayısı"));
    }
  }
  // Results that stand are made anew; on one- and three-lesson sheets the user may keep them,
  // each student's row gathering his lessons.
  bool afterReEvaluation(RunContext& run) override {
    if (!run.evaluatedBefore) return true;
    mode_ = ResultsMode::Recreate;
    if (exam_.lessonCount == kTaniLessons) return true;
    const MsgAnswer a = evaluationMessage(state_, QStringLiteral("Daha önceki bilgiler silinsin mi?"),
                                          MsgButtons::YesNoCancelDefaultNo);
    if (a == MsgAnswer::Yes) discard_ = true;
    else if (a == MsgAnswer::No) mode_ = ResultsMode::Keep;
    else return false;
    return true;
  }
  std::optional<QString> takeKeys(const Row& row) override {
    for (int l = 0; l < kTaniLessons; ++l)
      for (int b = 0; b < kTaniBooklets; ++b) {
        const QString k = row.text(taniLessons()[l].keyStem + QChar(u'A' + b));
        exam_.keys[l][b] = k.isEmpty() ? QString(50, u' ') : k;
      }
    return taniKeyFault(exam_);
  }
  void reportKeyFault(AppState& state, const QString& place) const override {
    evaluationMessage(state, taniKeyFaultMessage(place));
  }
  // The lines that hold a sheet, read where they stand in the file.
  void cutSheets(const QByteArray& content) override {
    const QList<QByteArrayView> lines = lineViews(content);
    lineCount_ = lines.size();
    for (const QByteArrayView line : lines)
      if (isTaniSheetLine(line)) lines_.push_back(line);
  }
  bool keepsContent() const override { return true; }
  // The sheets go in while the old results are cleared.
  const SheetTable& sheetTable() const override { return sheet_tables::TGecici; }
  bool writesHeldSheets() const override { return false; }
  int sheetCount() const override { return int(lines_.size()); }
  int firstAnswerColumn(const RunContext&) const override {
    const auto plan = taniColumnPlan(state_.settings.taniStudentNoWidth, exam_.lessonCount);
    return plan[static_cast<int>(TaniColumn::Block1)].first + 1;
  }

  void prepare(RunContext& run) override;
  void score(std::atomic<int>&, const std::stop_token& stop) override { readSheets(stop); }
  bool clearTables(RunContext& run, ResultsWrite& w) override;
  bool openRows(RunContext& run, ResultsWrite& w) override;
  int heldRows() const override { return int(ahead_.size()); }
  void makeRow(int i, int slot) override;
  bool writeRow(RunContext& run, int i, int slot) override;
  bool afterRows(RunContext& run, ResultsWrite& w) override;
  void letGo() override {
    ranks_ = {};
    studentNos_ = {};
    repeated_ = {};
  }
  bool saidWhyItStopped() const override { return keyFault_; }

 private:
  struct ScoreTables;
  struct ScoredSheet;
  void loadTopicMap();
  bool resetTopicResults(bool deleteAll);
  void readSheets(const std::stop_token& stop);
  bool transfer();
  bool readStoredStudents(ScoreTables& t, ResultsMode mode);
  void makeResultRow(ScoredSheet& made, bool gather) const;
  bool writeResultRow(ScoreTables& t, const ScoredSheet& made, int sheetIndex);
  bool startTopicRows(TopicResults& topics);
  bool rank();
  void noteRepeatedStudents();
  bool fail(const QString& why) { return write_->fail(why); }

  AppState& state_;
  QStringList boxes_;
  Database* db_ = nullptr;
  QString examNo_;
  QString vem_, madde_, konu_;
  TaniExam exam_;
  StudentRegister register_;
  GroupNames groupNames_;
  ResultsWrite* write_ = nullptr;
  ResultsMode mode_ = ResultsMode::Create;
  bool discard_ = false;
  bool keyFault_ = false;
  std::vector<QByteArrayView> lines_;  // the lines that hold a sheet
  qsizetype lineCount_ = 0;
  // Topic results and results are written afresh: MaddeT+n holds only this run's rows.
  bool freshTopics_ = false;
  // Six-lesson sheets: one new row per sheet, ranked before the rows are written.
  bool ranksWithRows_ = false;
  std::vector<TaniRankRow> ranks_;      // by sheet, when ranksWithRows_
  std::vector<QString> studentNos_;     // by sheet, as read in the transfer
  // Student numbers on more than one sheet, compared as the topic rows' index compares them;
  // only on a fresh topic table.
  std::vector<QString> repeated_;       // sorted that way
  std::unique_ptr<ScoreTables> tables_;
  std::unique_ptr<TopicResults> topics_;
  std::vector<std::unique_ptr<ScoredSheet>> ahead_;
};

void TaniRun::loadTopicMap() {
  std::vector<std::array<std::array<QString, kTaniBooklets>, kTaniLessons>> codes(
      kTaniMaxQuestions);
  Table map(*db_, konu_);
  if (map.isOpen() && map.layout().has(QStringLiteral("SoruNo"))) {
    // Question numbers as written, in the stored order; exam numbers folded.
    TextHash<int> questionOf;
    for (int i = 1; i <= kTaniMaxQuestions; ++i) questionOf.insert(QString::number(i), i);
    TopicMapRule rule;
    rule.order.clear();
    rule.isExam = [exam = taniFoldKey(examNo_)](const Row& r) {
      return taniFoldKey(r.text(QStringLiteral("s_No"))) == exam;
    };
    rule.question = [&questionOf](const Row& r) {
      return questionOf.value(r.text(QStringLiteral("SoruNo")), 0);
    };
    const TopicMapRows rows = readTopicMap(map, kTaniMaxQuestions, rule);
    for (const auto& f : rows.firsts)
      for (int l = 0; l < kTaniLessons; ++l)
        for (int b = 0; b < kTaniBooklets; ++b)
          codes[f.question][l][b] =
              rows.rows[f.row].text(taniLessons()[l].mapStem + QChar(u'A' + b));
  }
  exam_.setTopicMap(codes);
}

void TaniRun::prepare(RunContext& run) {
  db_ = &run.db;
  examNo_ = run.examNo;
  exam_.examNo = examNo_;
  vem_ = run.resultsTable;
  madde_ = *perExamTable(QStringLiteral("MaddeT"), examNo_);
  konu_ = *perExamTable(QStringLiteral("KonuT"), examNo_);
  loadTopicMap();
  groupNames_ = GroupNames::load(*db_);
  if (state_.settings.namesFromStudentTable) register_ = StudentRegister::load(state_.dbsDb);
  freshTopics_ = exam_.lessonCount == kTaniLessons || discard_;
  ranksWithRows_ = exam_.lessonCount == kTaniLessons && mode_ != ResultsMode::Keep;
  for (int i = 0; i < 512; ++i) ahead_.push_back(std::make_unique<ScoredSheet>(int(exam_.topicCodes.size())));
}

// What the sheets give without the database is worked out beside this thread while the old
// results are cleared and the sheets go into TGecici; it is stopped only when they could not be.
bool TaniRun::clearTables(RunContext&, ResultsWrite& w) {
  write_ = &w;
  if (!w.ok()) return false;
  evaluationStatus(state_, kTransferringSheets);
  if (mode_ != ResultsMode::Keep && !w.recreate(taniResultsLayout(vem_))) return false;
  if (freshTopics_) {
    // Emptied with its indexes held back: they are built once after the rows.
    if (!w.replaceRows(topicResultsLayout(madde_))) return false;
  } else {
    if (!w.ensure(topicResultsLayout(madde_))) return false;
    if (!resetTopicResults(false)) return false;
  }
  if (!transfer()) return false;
  // What is left is the scoring beside this thread (ranking six-lesson sheets too) and the rows.
  evaluationStatus(state_, kEvaluating);
  return true;
}

void TaniRun::noteRepeatedStudents() {
  std::vector<QString> sorted = studentNos_;
  std::sort(sorted.begin(), sorted.end(), TrLess());
  repeated_.clear();
  for (size_t i = 1; i < sorted.size(); ++i)
    if (compareTr(sorted[i - 1], sorted[i]) == 0 &&
        (repeated_.empty() || compareTr(repeated_.back(), sorted[i]) != 0))
      repeated_.push_back(sorted[i]);
}

bool TaniRun::resetTopicResults(bool deleteAll) {
  sqlite3* h = db_->handle();
  if (deleteAll) {
    Statement del(h, QStringLiteral("DELETE FROM %1").arg(quoteIdent(madde_)));
    return del.ok() && del.run() ? true : fail(del.error());
  }
  // Rows of the lessons evaluated now start again from 0; the others keep their counts.
  TextHash<QString> subjectOf;
  Table catalogue(*db_, QStringLiteral("Konular"));
  for (const Row& r : catalogue.rows(QStringLiteral("E_GrNo"))) {
    const QString key = taniFoldKey(r.text(QStringLiteral("E_GrNo")));
    if (!subjectOf.contains(key)) subjectOf.insert(key, r.text(QStringLiteral("E_Ders")));
  }
  Statement rows(h, QStringLiteral("SELECT rowid, Sec_Kod FROM %1").arg(quoteIdent(madde_)));
  Statement zero(h, QStringLiteral("UPDATE %1 SET Sor = 0, Dog = 0, Yan = 0 WHERE rowid = ?")
                        .arg(quoteIdent(madde_)));
  if (!rows.ok() || !zero.ok()) return fail(rows.ok() ? zero.error() : rows.error());
  // A code the catalogue gives no subject has an empty key, which every chosen lesson's
  // box text holds: its rows start again from 0 whatever lesson the code belongs to.
  QList<long long> chosen;
  while (rows.next()) {
    const QString key = subjectOf.value(taniFoldKey(rows.textAt(1))).left(3);
    bool belongs = false;
    for (const QString& box : boxes_)
      if (!box.isEmpty() && box.contains(key)) belongs = true;
    if (belongs) chosen << rows.int64(0);
  }
  if (!rows.done()) return fail(rows.error());
  for (long long id : chosen) {
    zero.integer(1, id);
    if (!zero.run()) return fail(zero.error());
  }
  return true;
}

// The student numbers of the sheets, and on six-lesson sheets their ranks from the rows as
// they will be stored (a bad key stops the scoring later). Touches no database.
void TaniRun::readSheets(const std::stop_token& stop) {
  std::array<ColumnPlan<TaniResultRow>::Number, kTaniRankScores> scoreOf;
  for (int i = 0; i < kTaniRankScores; ++i) scoreOf[i] = taniResultsPlan().numberOf(taniRankScoreFields()[i]);

  const int n = state_.settings.taniStudentNoWidth;
  const int count = int(lines_.size());
  studentNos_.assign(size_t(count), QString());
  ranks_.clear();
  if (ranksWithRows_) ranks_.resize(size_t(count));
  inRuns(count, [&](int from, int to, int) {
    for (int at = from; at < to; ++at) {
      if (stop.stop_requested()) return;
      const TaniSheet s = cutTaniSheet(lines_[size_t(at)], n, exam_.lessonCount, boxes_);
      studentNos_[size_t(at)] = s.studentNo;
      if (!ranksWithRows_) continue;
      const TaniSheetScore sc = scoreTaniSheet(exam_, s, nullptr);
      const TaniResultRow row = taniResultRow(exam_, s, sc, QString(), QString(), nullptr);
      TaniRankRow& r = ranks_[size_t(at)];
      r.rowId = at + 1;  // the rows are added in sheet order
      for (int i = 0; i < kTaniRankScores; ++i)
        if (const auto v = scoreOf[i] ? scoreOf[i](row) : std::nullopt; v && !std::isnan(*v))
          r.score[i] = static_cast<float>(*v);
      if (!s.studentNo.isEmpty()) r.studentNo = s.studentNo;
      if (!s.group.isEmpty()) r.group = s.group;
    }
  });
  if (stop.stop_requested()) return;
  std::optional<Beside> repeated;
  if (freshTopics_) repeated.emplace(sideThread(SideThread::Noting), [this] { noteRepeatedStudents(); });
  if (ranksWithRows_) rankTaniResults(ranks_);
}

bool TaniRun::transfer() {
  constexpr const SheetTable& table = sheet_tables::TGecici;
  if (!write_->replaceRows(table.layout())) return false;
  const auto layout = db_->layout(table.tableName());
  if (!layout) return fail(db_->lastError());

  // Each value of a sheet goes to the field of its name, as far as the table has it: a value
  // of the sheet's own, or a lesson's answers.
  struct From {
    QString TaniSheet::*value = nullptr;
    int lesson = 0;
  };
  QStringList present;
  std::vector<From> from;
  const auto take = [&](const QString& field, From f) {
    if (!layout->has(field)) return;
    present << field;
    from.push_back(f);
  };
  for (const auto& [field, value] : {std::pair{table.field("E_Adi"), &TaniSheet::name},
                                     {table.field("E_DERNO"), &TaniSheet::studentNo},
                                     {table.field("E_TC"), &TaniSheet::identityNo},
                                     {table.field("E_Kt"), &TaniSheet::booklet},
                                     {table.field("E_Grno"), &TaniSheet::group},
                                     {table.field("E_Gr2"), &TaniSheet::group2},
                                     {table.field("E_Kurum"), &TaniSheet::institution},
                                     {table.field("E_Cins"), &TaniSheet::gender},
                                     {table.field("E_TelNo"), &TaniSheet::phone}})
    take(sheetText(field), {value});
  for (int l = 0; l < kTaniLessons; ++l) take(taniLessons()[l].sheetField, {nullptr, l});
  BulkRows add(*write_, layout->name, present);
  if (!add.ok()) return false;

  // Cut on a second thread, its texts already in UTF-8, while the rows before go in.
  const int n = state_.settings.taniStudentNoWidth;
  std::vector<MadeRow> ahead(512);
  const auto make = [&](int i, int at) {
    const TaniSheet s = cutTaniSheet(lines_[size_t(i)], n, exam_.lessonCount, boxes_);
    MadeRow& row = ahead[size_t(at)];
    row.clear();
    for (size_t f = 0; f < from.size(); ++f)
      row.text(int(f), from[f].value ? s.*from[f].value : s.answers[size_t(from[f].lesson)]);
  };
  EvaluationProgress progress(state_);
  const auto write = [&](int, int at) {
    ahead[size_t(at)].bindInto(add);
    if (!add.add()) return false;
    progress.yield();
    return true;
  };
  return writeRowsMadeAhead(int(lines_.size()), int(ahead.size()), make, write);
}

// What the scoring writes through and looks up while it runs.
struct TaniRun::ScoreTables {
  ScoreTables(sqlite3* h, ResultsWrite& w, const QString& vemName, bool ranksWithRows)
      : plan(taniResultsPlan()),
        fields(plan.boundFields()),
        vem(quoteIdent(vemName)),
        addRow(plan, w, vemName, BulkRows::LongTexts::Kept,
               ranksWithRows ? taniRankFields() : QStringList()),
        editRow(h, updateByRowId(vem, fields)),
        storedRow(h, storedLessonsByRowId(vem)) {}

  const ColumnPlan<TaniResultRow>& plan;
  const QStringList& fields;
  const QString vem;
  ColumnPlan<TaniResultRow>::Rows addRow;
  Statement editRow, storedRow;
  // On one- and three-lesson sheets the student number finds the row that gathers a
  // student's lessons: rows kept from before, and rows this run adds.
  bool gather = false;
  TextHash<long long> rowOf;
};

bool TaniRun::readStoredStudents(ScoreTables& t, ResultsMode mode) {
  t.gather = exam_.lessonCount != kTaniLessons;
  if (t.gather && mode == ResultsMode::Keep) {
    Statement all(db_->handle(),
                  QStringLiteral("SELECT rowid, E_DERNO FROM %1 ORDER BY rowid").arg(t.vem));
    if (!all.ok()) return fail(all.error());
    while (all.next()) {
      const QString key = taniFoldKey(all.textAt(1));
      if (!t.rowOf.contains(key)) t.rowOf.insert(key, all.int64(0));
    }
    if (!all.done()) return fail(all.error());
  }
  return true;
}

// A sheet as the scoring makes it ahead of its write.
struct TaniRun::ScoredSheet {
  explicit ScoredSheet(int topics) : topics(topics) {}
  TaniSheet sheet;
  TaniSheetScore score;
  QString name, groupName;
  MadeRow row;  // bound ahead unless it merges into a stored row
  TopicResults topics;  // the sheet's topics counted, taken over as it is written
};

// Everything of the sheet's results row that needs no database. Touches nothing the writes use.
void TaniRun::makeResultRow(ScoredSheet& m, bool gather) const {
  m.row.clear();
  m.name = m.sheet.name;
  if (!register_.isEmpty()) {
    const QString found = register_.nameOf(m.sheet.group, m.sheet.studentNo);
    if (!found.isEmpty()) m.name = found;
  }
  m.groupName = groupNames_.nameOf(m.sheet.group).value_or(QStringLiteral(" "));
  if (!gather) taniResultsPlan().bind(m.row, taniResultRow(exam_, m.sheet, m.score, m.name, m.groupName, nullptr));
}

// The sheet's results row: added, or on a gathering sheet merged into the student's row.
bool TaniRun::writeResultRow(ScoreTables& t, const ScoredSheet& m, int sheetIndex) {
  const QString student = t.gather ? taniFoldKey(m.sheet.studentNo) : QString();
  long long rowId = -1;
  std::optional<TaniResultRow> merged;
  if (t.gather) {
    std::optional<std::array<TaniLessonResult, kTaniLessons>> before;
    rowId = t.rowOf.value(student, -1);
    if (rowId >= 0) {
      t.storedRow.integer(1, rowId);
      if (t.storedRow.next()) before = readLessons(t.storedRow);
      if (!t.storedRow.done()) return fail(t.storedRow.error());
    }
    merged = taniResultRow(exam_, m.sheet, m.score, m.name, m.groupName, before ? &*before : nullptr);
  }
  if (rowId >= 0) {
    t.plan.bind(t.editRow, *merged, 1);
    t.editRow.integer(int(t.fields.size()) + 1, rowId);
    if (!t.editRow.run()) return fail(t.editRow.error());
  } else {
    if (merged)
      t.addRow.bind(*merged);
    else
      m.row.bindInto(t.addRow.rows());
    if (ranksWithRows_) {
      const int rankAt = int(t.fields.size());
      for (int i = 0; i < kTaniRanks; ++i)
        t.addRow.rows().single(rankAt + i, ranks_[size_t(sheetIndex)].rank[i]);
    }
    if (!t.addRow.rows().add()) return false;
    if (t.gather) t.rowOf.insert(student, t.addRow.rows().lastRowId());
  }
  return true;
}

// The topic rows go in as they are made. A student on more than one sheet has his rows held
// for his later sheets to add into; on a kept table so has every student of the sheets, with
// the rows stored for him before, the first by row id of each topic as the table's lookup
// finds it.
bool TaniRun::startTopicRows(TopicResults& topics) {
  if (!topics.storeAsMade(*write_, madde_, exam_.topicCodes, taniFoldKey,
                          BulkRows::LongTexts::Kept))
    return false;
  if (freshTopics_) {
    for (const QString& no : repeated_) topics.keep(no);
    return true;
  }
  for (const QString& no : studentNos_) topics.keep(no);
  Statement stored(db_->handle(),
                   QStringLiteral("SELECT rowid, E_DERNO, Sec_Kod, Sor, Dog, Yan FROM %1 ORDER BY rowid")
                       .arg(quoteIdent(madde_)));
  if (!stored.ok()) return fail(stored.error());
  while (stored.next()) {
    const int topic = exam_.topicNumber(stored.textAt(2));
    if (topic < 0) continue;
    auto count = [&](int c) { return static_cast<float>(stored.number(c).value_or(0)); };
    topics.seed(stored.int64(0), stored.textAt(1), topic, count(3), count(4), count(5));
  }
  return stored.done() ? true : fail(stored.error());
}

bool TaniRun::openRows(RunContext& run, ResultsWrite& w) {
  tables_ = std::make_unique<ScoreTables>(db_->handle(), w, vem_, ranksWithRows_);
  ScoreTables& t = *tables_;
  if (!t.addRow.ok()) return false;
  for (Statement* s : {&t.editRow, &t.storedRow})
    if (!s->ok()) return fail(s->error());
  if (!readStoredStudents(t, mode_)) return false;
  topics_ = std::make_unique<TopicResults>(int(exam_.topicCodes.size()));
  if (!startTopicRows(*topics_)) return false;
  run.progress.begin(double(lineCount_));
  return true;
}

// Cut and scored on a second thread while the rows before go in; the topics are counted here,
// as each sheet's rows are written.
void TaniRun::makeRow(int i, int slot) {
  ScoredSheet& m = *ahead_[size_t(slot)];
  m.sheet = cutTaniSheet(lines_[size_t(i)], state_.settings.taniStudentNoWidth, exam_.lessonCount, boxes_);
  m.score = scoreTaniSheet(exam_, m.sheet, nullptr);
  if (m.score.badKey) return;
  countTaniTopics(exam_, m.score, m.topics);
  makeResultRow(m, tables_->gather);
}

bool TaniRun::writeRow(RunContext& run, int i, int slot) {
  ScoredSheet& m = *ahead_[size_t(slot)];
  run.progress.step();
  if (m.score.badKey) {
    // The keys were checked before the first sheet; this only guards against a change.
    keyFault_ = true;
    evaluationMessage(state_, keyFaultMessage());
    return false;
  }
  topics_->takeSheet(m.topics);
  if (!writeResultRow(*tables_, m, i)) return false;
  return topics_->endSheet(m.sheet.studentNo);
}

bool TaniRun::afterRows(RunContext&, ResultsWrite& w) {
  tables_.reset();
  topics_.reset();
  // Now that its rows are in: the indexes of the layout, as a table made before the run
  // might lack one (those held back are built here too).
  if (freshTopics_ && !w.ensure(topicResultsLayout(madde_))) return false;
  // Six-lesson rows went in ranked; the others are ranked now.
  evaluationStatus(state_, kRanking);
  return ranksWithRows_ || rank();
}

bool TaniRun::rank() {
  sqlite3* h = db_->handle();
  const QString vem = quoteIdent(vem_);
  Statement all(h, QStringLiteral("SELECT rowid, %1, E_DERNO, E_Grno FROM %2")
                       .arg(columnList(taniRankScoreFields()), vem));
  QStringList sets;
  for (const QString& f : taniRankFields()) sets << quoteIdent(f) + QStringLiteral(" = ?");
  Statement put(h, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(vem, sets.join(u',')));
  if (!all.ok() || !put.ok()) return fail(all.ok() ? put.error() : all.error());

  std::vector<TaniRankRow> rows;
  while (all.next()) {
    TaniRankRow r;
    r.rowId = all.int64(0);
    for (int i = 0; i < kTaniRankScores; ++i)
      if (const auto v = all.number(1 + i)) r.score[i] = static_cast<float>(*v);
    r.studentNo = all.optionalText(1 + kTaniRankScores);
    r.group = all.optionalText(2 + kTaniRankScores);
    rows.push_back(std::move(r));
  }
  if (!all.done()) return fail(all.error());
  rankTaniResults(rows);

  EvaluationProgress progress(state_);
  progress.begin(double(rows.size()));
  for (const TaniRankRow& r : rows) {
    progress.step();
    for (int i = 0; i < kTaniRanks; ++i) put.single(i + 1, r.rank[i]);
    put.integer(kTaniRanks + 1, r.rowId);
    if (!put.run()) return fail(put.error());
  }
  return true;
}

}  // namespace

const ExamPlan& taniPlan() {
  static const ExamPlan plan = [] {
    ExamPlan p;
    p.type = ExamType::Tani;
    using S = RunStep;
    // The keys come before the data file is read; the sheets go in with the results.
    p.steps = {{S::Constants}, {S::ResultsTable}, {S::DataFile}, {S::ReEvaluation}, {S::Keys},
               {S::ReadFile},  {S::CutSheets},    {S::SheetsCut}, {S::ShapeCheck}};
    p.keyIndex = QStringLiteral("S_NO");
    p.followsScoring = false;
    p.writeFailure = [](AppState& state, const QString& reason) {
      evaluationMessage(state, QStringLiteral("Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar "
                                              "olduğu gibi duruyor.") +
                                   kLineBreak + reason);
    };
    p.doneText = kEvaluationCompleted;
    p.makeRun = [](AppState& state, const ExamEvaluationHooks& hooks) {
      return std::make_unique<TaniRun>(state, hooks.taniLessonBoxes);
    };
    return p;
  }();
  return plan;
}

TaniRunResult EvaluateTaniExam(AppState& state, const QStringList& lessonBoxes) {
  ExamEvaluationHooks hooks;
  hooks.taniLessonBoxes = lessonBoxes;
  return runEvaluation(state, taniPlan(), hooks);
}

}  // namespace vemor
