#include "evaluation/tani_evaluation.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <stop_token>
#include <thread>

#include "base/app_state.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/made_row.h"
#include "data/table.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/column_plan.h"
#include "evaluation/scoring.h"
#include "evaluation/tani_ranks.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/tani_scoring.h"
#include "evaluation/tani_transfer.h"
#include "sheets/data_file_check.h"
#include "ui/clsDialog.h"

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

class TaniRun {
 public:
  TaniRun(AppState& state, const QStringList& boxes) : st_(state), boxes_(boxes) {
    while (boxes_.size() < 3) boxes_ << QString();
  }

  TaniRunResult run();

 private:
  void openConstants() {
    if (st_.openConstantsWindow && !examNo_.isEmpty()) st_.openConstantsWindow();
  }

  bool loadConstants();
  bool loadKeys();
  void loadTopicMap();
  void loadLookups();
  bool write(ResultsMode mode, bool discard, const QList<QByteArrayView>& lines);
  bool resetTopicResults(bool deleteAll);
  void readSheets(const std::stop_token& stop);
  bool transfer();
  bool score(ResultsMode mode);
  struct ScoreTables;
  struct ScoredSheet;
  bool readStoredStudents(ScoreTables& t, ResultsMode mode);
  void makeResultRow(ScoredSheet& made, bool gather) const;
  bool writeResultRow(ScoreTables& t, const ScoredSheet& made, int sheetIndex);
  bool startTopicRows(TopicResults& topics);
  bool rank();
  void noteRepeatedStudents();
  bool fail(const QString& why) { return write_->fail(why); }

  AppState& st_;
  QStringList boxes_;
  Database* db_ = nullptr;
  QString examNo_;
  QString vem_, madde_, konu_;
  TaniExam exam_;
  StudentRegister register_;
  GroupNames groupNames_;
  ResultsWrite* write_ = nullptr;
  bool keyFault_ = false;
  std::vector<QByteArrayView> sheets_;  // the lines that hold a sheet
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
};

// Texts compared as the TRNOCASE columns compare them.
struct TrLess {
  bool operator()(const QString& a, const QString& b) const { return compareTr(a, b) < 0; }
};

bool TaniRun::loadConstants() {
  const std::function<void()> openWindow = [this] { openConstants(); };
  const auto row = findConstantsRow(st_, *db_, QStringLiteral("sabit7"), examNo_, openWindow);
  if (!row) return false;
  ConstantsCheck check(*row);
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
  return check.passes(st_, openWindow);
}

bool TaniRun::loadKeys() {
  Table keys(*db_, QStringLiteral("cevap7"));
  const auto row = keys.isOpen() ? keys.seek(QStringLiteral("S_NO"), {examNo_}) : std::nullopt;
  if (!row) {
    evaluationMessage(st_, kCheckKeys);
    return false;
  }
  for (int l = 0; l < kTaniLessons; ++l)
    for (int b = 0; b < kTaniBooklets; ++b) {
      const QString k = row->text(taniLessons()[l].keyStem + QChar(u'A' + b));
      exam_.keys[l][b] = k.isEmpty() ? QString(50, u' ') : k;
    }
  if (const auto place = taniKeyFault(exam_)) {
    evaluationMessage(st_, taniKeyFaultMessage(*place));
    return false;
  }
  return true;
}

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

void TaniRun::loadLookups() {
  groupNames_ = GroupNames::load(*db_);
  if (st_.settings.namesFromStudentTable) register_ = StudentRegister::load(st_.dbsDb);
}

TaniRunResult TaniRun::run() {
  evaluationStatus(st_, QString());
  db_ = st_.mainDb;
  if (!db_) return TaniRunResult::Failed;
  examNo_ = st_.examNo(ExamType::Tani);
  exam_.examNo = examNo_;
  exam_.lessonCount = st_.settings.taniLessonCount;
  if (exam_.lessonCount != 1 && exam_.lessonCount != 3) exam_.lessonCount = kTaniLessons;
  exam_.lessonBoxes = boxes_;

  if (!loadConstants()) return TaniRunResult::Stopped;
  const auto vem = perExamTable(QStringLiteral("vem"), examNo_);
  if (!vem) {
    evaluationMessage(st_, kExamNoMessage);
    return TaniRunResult::Stopped;
  }
  vem_ = *vem;
  madde_ = *perExamTable(QStringLiteral("MaddeT"), examNo_);
  konu_ = *perExamTable(QStringLiteral("KonuT"), examNo_);

  const auto chosen = chooseDataFile(st_);
  if (!chosen) return TaniRunResult::Stopped;
  const QString path = *chosen;

  ResultsMode mode = ResultsMode::Create;
  bool discard = false;
  if (db_->tableExists(vem_)) {
    if (!confirmReEvaluation(st_, *db_, vem_)) return TaniRunResult::Stopped;
    mode = ResultsMode::Recreate;
    if (exam_.lessonCount != kTaniLessons) {
      const MsgAnswer a = evaluationMessage(st_, QStringLiteral("Daha önceki bilgiler silinsin mi?"),
                                            MsgButtons::YesNoCancel);
      if (a == MsgAnswer::Yes)
        discard = true;
      else if (a == MsgAnswer::No)
        mode = ResultsMode::Keep;
      else
        return TaniRunResult::Stopped;
    }
  }

  if (!loadKeys()) return TaniRunResult::Stopped;

  const auto content = readDataFile(st_, path);
  if (!content) return TaniRunResult::Stopped;
  const QList<QByteArrayView> lines = lineViews(*content);
  bool anySheet = false;
  for (const QByteArrayView l : lines)
    if (isTaniSheetLine(l)) {
      anySheet = true;
      break;
    }
  if (!anySheet) {
    evaluationMessage(st_, kNoSheetToEvaluate);
    return TaniRunResult::Stopped;
  }
  {
    const auto plan = taniColumnPlan(st_.settings.taniStudentNoWidth, exam_.lessonCount);
    const int firstAnswer = plan[static_cast<int>(TaniColumn::Block1)].first + 1;
    if (!acceptDataFileShape(checkDataFileShape(lines, firstAnswer), st_.messages))
      return TaniRunResult::Stopped;
  }

  loadTopicMap();
  loadLookups();

  ResultsWrite w(*db_);
  write_ = &w;
  const bool written = write(mode, discard, lines);
  if (!commitLettingGo(w, written, std::move(ranks_), std::move(studentNos_), std::move(repeated_))) {
    if (keyFault_) return TaniRunResult::Stopped;
    evaluationMessage(st_, QStringLiteral("Değerlendirme sonuçları kaydedilemedi; önceki sonuçlar "
                                          "olduğu gibi duruyor.") +
                               kLineBreak + w.error());
    return TaniRunResult::Failed;
  }
  evaluationStatus(st_, kEvaluationCompleted);
  return TaniRunResult::Completed;
}

bool TaniRun::write(ResultsMode mode, bool discard, const QList<QByteArrayView>& lines) {
  if (!write_->ok()) return false;
  freshTopics_ = exam_.lessonCount == kTaniLessons || discard;
  ranksWithRows_ = exam_.lessonCount == kTaniLessons && mode != ResultsMode::Keep;
  lineCount_ = lines.size();
  sheets_.clear();
  for (const QByteArrayView line : lines)
    if (isTaniSheetLine(line)) sheets_.push_back(line);
  {
    // What the sheets give without the database is worked out on a second thread while the
    // old results are cleared and the sheets go into TGecici; it is stopped only when they
    // could not be.
    static KeptThread reading;
    Beside reader(reading, [this](const std::stop_token& stop) { readSheets(stop); });
    evaluationStatus(st_, kTransferringSheets);
    if (mode != ResultsMode::Keep && !write_->recreate(taniResultsLayout(vem_))) return false;
    if (freshTopics_) {
      // Emptied with its indexes held back: they are built once after the rows.
      if (!write_->replaceRows(topicResultsLayout(madde_))) return false;
    } else {
      if (!write_->ensure(topicResultsLayout(madde_))) return false;
      if (!resetTopicResults(false)) return false;
    }
    if (!transfer()) return false;
    if (ranksWithRows_) evaluationStatus(st_, kRanking);
    reader.join();
  }
  evaluationStatus(st_, kEvaluating);
  if (!score(mode)) return false;
  // Now that its rows are in: the indexes of the layout, as a table made before the run
  // might lack one (those held back are built here too).
  if (freshTopics_ && !write_->ensure(topicResultsLayout(madde_))) return false;
  if (ranksWithRows_) return true;
  evaluationStatus(st_, kRanking);
  return rank();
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

  const int n = st_.settings.taniStudentNoWidth;
  const int count = int(sheets_.size());
  studentNos_.assign(size_t(count), QString());
  ranks_.clear();
  if (ranksWithRows_) ranks_.resize(size_t(count));
  inRuns(count, [&](int from, int to, int) {
    for (int at = from; at < to; ++at) {
      if (stop.stop_requested()) return;
      const TaniSheet s = cutTaniSheet(sheets_[size_t(at)], n, exam_.lessonCount, boxes_);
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
  static KeptThread noting;
  std::optional<Beside> repeated;
  if (freshTopics_) repeated.emplace(noting, [this] { noteRepeatedStudents(); });
  if (ranksWithRows_) rankTaniResults(ranks_);
}

bool TaniRun::transfer() {
  for (const TableLayout& t : shippedVemorTables())
    if (t.name == u"TGecici" && !write_->replaceRows(t)) return false;
  const auto layout = db_->layout(QStringLiteral("TGecici"));
  if (!layout) return fail(db_->lastError());

  // The fields in the order written, as far as the table has them.
  const QStringList names = {"E_Adi",    "E_DERNO",  "E_TC",   "E_Kt",   "E_CEVTUR",
                             "E_CEVMAT", "E_Cev5",   "E_CevFen", "E_CEVSOS", "E_Cev6",
                             "E_Grno",   "E_Gr2",    "E_Kurum", "E_Cins", "E_TelNo"};
  QStringList present;
  QList<int> slot;
  for (int i = 0; i < names.size(); ++i) {
    if (!layout->has(names[i])) continue;
    present << names[i];
    slot << i;
  }
  BulkRows add(*write_, layout->name, present);
  if (!add.ok()) return false;

  // Cut on a second thread, its texts already in UTF-8, while the rows before go in.
  const int n = st_.settings.taniStudentNoWidth;
  std::vector<MadeRow> ahead(512);
  const auto make = [&](int i, int at) {
    const TaniSheet s = cutTaniSheet(sheets_[size_t(i)], n, exam_.lessonCount, boxes_);
    const QString* values[] = {&s.name,       &s.studentNo,  &s.identityNo, &s.booklet,
                               &s.answers[0], &s.answers[1], &s.answers[2], &s.answers[3],
                               &s.answers[4], &s.answers[5], &s.group,      &s.group2,
                               &s.institution, &s.gender,    &s.phone};
    MadeRow& row = ahead[size_t(at)];
    row.clear();
    for (int f = 0; f < slot.size(); ++f) row.text(f, *values[slot[f]]);
  };
  EvaluationProgress progress(st_);
  const auto write = [&](int, int at) {
    ahead[size_t(at)].bindInto(add);
    if (!add.add()) return false;
    progress.yield();
    return true;
  };
  return writeRowsMadeAhead(int(sheets_.size()), int(ahead.size()), make, write);
}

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
  TaniSheet sheet;
  TaniSheetScore score;
  QString name, groupName;
  MadeRow row;  // bound ahead unless it merges into a stored row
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

bool TaniRun::score(ResultsMode mode) {
  ScoreTables t(db_->handle(), *write_, vem_, ranksWithRows_);
  if (!t.addRow.ok()) return false;
  for (Statement* s : {&t.editRow, &t.storedRow})
    if (!s->ok()) return fail(s->error());
  if (!readStoredStudents(t, mode)) return false;
  TopicResults topics(int(exam_.topicCodes.size()));
  if (!startTopicRows(topics)) return false;

  EvaluationProgress progress(st_);
  progress.begin(double(lineCount_));
  const int n = st_.settings.taniStudentNoWidth;
  // Cut and scored on a second thread while the rows before go in; the topics are counted
  // here, as each sheet's rows are written.
  std::vector<ScoredSheet> ahead(512);
  const auto make = [&](int i, int slot) {
    ScoredSheet& m = ahead[size_t(slot)];
    m.sheet = cutTaniSheet(sheets_[size_t(i)], n, exam_.lessonCount, boxes_);
    m.score = scoreTaniSheet(exam_, m.sheet, nullptr);
    if (!m.score.badKey) makeResultRow(m, t.gather);
  };
  const auto write = [&](int i, int slot) {
    const ScoredSheet& m = ahead[size_t(slot)];
    progress.step();
    if (m.score.badKey) {
      // The keys were checked before the first sheet; this only guards against a change.
      keyFault_ = true;
      evaluationMessage(st_, keyFaultMessage());
      return false;
    }
    countTaniTopics(exam_, m.score, topics);
    if (!writeResultRow(t, m, i)) return false;
    return topics.endSheet(m.sheet.studentNo);
  };
  return writeRowsMadeAhead(int(sheets_.size()), int(ahead.size()), make, write);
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

  EvaluationProgress progress(st_);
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

TaniRunResult EvaluateTaniExam(AppState& state, const QStringList& lessonBoxes) {
  TaniRunResult result = TaniRun(state, lessonBoxes).run();
  if (state.mainWindow) state.mainWindow->enableMainFrames();
  state.progress.hide();
  return result;
}

}  // namespace vemor
