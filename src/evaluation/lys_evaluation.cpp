#include "evaluation/lys_evaluation.h"

#include <QHash>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/app_state.h"
#include "base/pipeline.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "base/value_slots.h"
#include "constants/lys_constants.h"
#include "constants/related_exams.h"
#include "data/exam_tables.h"
#include "data/raw_connection.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_run.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/lys_scoring.h"
#include "evaluation/scoring.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"

namespace vemor {
namespace {

const QString kDivisorCaption = QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?");

// Where a sheet holds its fields: the places of the head every LYS sheet table starts with.
enum SheetField {
  kGroup = sheet_tables::lysHead.at("E_GrNo"),
  kNumber = sheet_tables::lysHead.at("E_Derno"),
  kBooklet = sheet_tables::lysHead.at("E_Kt"),
};

// Each LYS type's subjects' answers: the places of their blocks in its sheet table, by the
// blocks' names.
using BlockPlaces = std::array<int, kMaxLysSubjects>;
consteval std::array<BlockPlaces, 4> blockPlaces() {
  std::array<BlockPlaces, 4> out{};
  for (int type = 1; type <= 4; ++type) {
    const auto blocks = lysSheetBlocks(type);
    for (size_t k = 0; k < blocks.size() && k < size_t(kMaxLysSubjects); ++k)
      out[size_t(type - 1)][k] = sheet_tables::lys(type).at(blocks[k].name);
  }
  return out;
}
constexpr std::array<BlockPlaces, 4> kBlockAt = blockPlaces();

// A linked exam's nets: the table's name stem, the number picked for it, the fields read and
// the nets they give.
struct LinkedLys {
  QString title;   // "LYS2"
  QString prefix;  // "lys2"
  QString AppState::*examNo;
  QStringList fields;
  QList<int> nets;
};

// The exams an LYS type is scored together with, beside the YGS one.
const QList<LinkedLys>& linksOf(int type) {
  const LinkedLys lys1{"LYS1", "lys1", &AppState::linkedLys1ExamNo, {"MATN", "GEON"}, {kMatN, kGeoN}};
  const LinkedLys lys2{"LYS2", "lys2", &AppState::linkedLys2ExamNo, {"FizN", "KimN", "BiyN"},
                       {kFizN, kKimN, kBiyN}};
  const LinkedLys lys3{"LYS3", "lys3", &AppState::linkedLys3ExamNo, {"TDEN", "CogN"}, {kTdeN, kCogN}};
  const LinkedLys lys4{"LYS4", "lys4", &AppState::linkedLys4ExamNo, {"TarN", "Cog2N", "FelN"},
                       {kTarN, kCog2N, kFelN}};
  static const QList<LinkedLys> links[4] = {{lys2, lys3}, {lys1}, {lys1, lys4}, {lys3}};
  return links[type - 1];
}

// The YGS nets of a student row: Türkçe, Matematik, Sosyal, Fen, each the sum of its fields.
const QStringList kYgsFields = {"TUR1N", "MAT1N", "GEO1N", "TAR1N", "COG1N", "FEL1N",
                                "FIZ1N", "KIM1N", "BIY1N"};
const int kYgsNetOf[9] = {kYgsTurkishNet, kYgsMathNet, kYgsMathNet, kYgsSocialNet, kYgsSocialNet,
                          kYgsSocialNet, kYgsScienceNet, kYgsScienceNet, kYgsScienceNet};

// One linked table read once: the first row of every student in the order of its number.
struct LinkedSource {
  QString label;    // "YGS 5", "LYS2 12", "Veri tabanı"
  QString table;
  QString numberField;
  QStringList fields;
  QList<int> nets;  // the net each field adds to
  bool present = false;
  bool inTableOrder = false;  // read in table order, see readSource
  NumberRows rowOf;
  std::vector<double> values;  // fields per row; NaN for an empty one
  int lacking = 0;  // sheets that found no row, or an empty net

  LinkedSource(QString l, QString t, QString number, QStringList f, QList<int> n)
      : label(std::move(l)), table(std::move(t)), numberField(std::move(number)),
        fields(std::move(f)), nets(std::move(n)) {}

  // Adds the student's nets; false when the student or one of the nets was not there.
  bool addNets(QStringView studentNo, LysNets& into) const {
    const int row = rowOf.find(studentNo);
    if (row < 0) return false;
    bool whole = true;
    const double* v = values.data() + size_t(row) * fields.size();
    for (int f = 0; f < fields.size(); ++f) {
      if (std::isnan(v[f])) whole = false;
      else into[this->nets[f]] += v[f];
    }
    return whole;
  }
};

// Reads a source's rows; false (with the reason) when the table cannot be read. A student's
// row is his first in the order of the number column, then of the row id. Where that column
// has the Turkish collation the rows are read in table order, without a walk of the index
// and a lookup of every row from it, and a later row takes a student's place only when its
// number comes first in that order; elsewhere they are read in that order itself.
bool readSource(sqlite3* db, LinkedSource& s, QString* why) {
  const bool inTableOrder = s.inTableOrder;
  QStringList columns = {quoteIdent(s.numberField)};
  for (const QString& f : s.fields) columns << quoteIdent(f);
  const QString order = inTableOrder ? QStringLiteral("rowid") : quoteIdent(s.numberField) + QStringLiteral(", rowid");
  Statement st(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(columns.join(u','), quoteIdent(s.table), order));
  if (!st.ok()) {
    *why = st.error();
    return false;
  }
  const size_t n = size_t(s.fields.size());
  std::vector<std::optional<std::string>> numbers;  // of the rows placed, while in table order
  // Room for every row at once: a large table's rows are not placed again as the hash grows.
  Statement count(db, QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(s.table)));
  if (count.ok() && count.next()) {
    const qsizetype rows = qsizetype(count.int64(0));
    s.rowOf.reserve(rows);
    s.values.reserve(size_t(rows) * n);
    if (inTableOrder) numbers.reserve(size_t(rows));
  }
  int rows = 0;
  while (st.next()) {
    const std::optional<QByteArrayView> number = st.utf8At(0);
    const auto kept = [&]() -> std::optional<std::string> {
      if (!number) return std::nullopt;
      return std::string(number->data(), size_t(number->size()));
    };
    const int placed = s.rowOf.placeUtf8(number.value_or(QByteArrayView()), rows);
    size_t at = 0;
    if (placed < 0) {
      at = s.values.size();
      s.values.resize(at + n);
      if (inTableOrder) numbers.push_back(kept());
      ++rows;
    } else {
      if (!inTableOrder) continue;
      // No number comes before every text; an equal one keeps the earlier row.
      std::optional<std::string>& first = numbers[size_t(placed)];
      const bool before = number && first ? compareTrUtf8(number->data(), number->size(), first->data(),
                                                          qsizetype(first->size())) < 0
                                          : !number && first;
      if (!before) continue;
      first = kept();
      at = size_t(placed) * n;
    }
    for (size_t f = 0; f < n; ++f) s.values[at + f] = st.number(int(f) + 1).value_or(std::nan(""));
  }
  if (!st.done()) {
    *why = st.error();
    return false;
  }
  return true;
}

// The sources the picker linked, each with the line of the question when it is not there.
QList<LinkedSource> linkedSources(AppState& state, Database& db, const QList<LinkedLys>& links,
                                  QStringList* notThere) {
  QList<LinkedSource> out;
  QList<int> ygsNets;
  for (int n : kYgsNetOf) ygsNets << n;
  const QString ygsNo = state.linkedYgsExamNo.trimmed();
  if (ygsNo == kStudentTableLink) {
    LinkedSource s(kStudentTableEntry, QStringLiteral("OgrenciDB"), QStringLiteral("E_Derno"), kYgsFields, ygsNets);
    s.present = db.tableExists(s.table) && Table(db, s.table).count() > 0;
    if (!s.present) *notThere << QStringLiteral("Öğrenci veri tabanında kayıt yok; YGS netleri 0 sayılacak.");
    out << s;
  } else if (!ygsNo.isEmpty()) {
    out << LinkedSource(QStringLiteral("YGS ") + ygsNo,
                        perExamTable(QStringLiteral("ygs"), ygsNo).value_or(QString()),
                        QStringLiteral("DERNO"), kYgsFields, ygsNets);
  }
  for (const LinkedLys& l : links) {
    const QString no = (state.*l.examNo).trimmed();
    if (no.isEmpty()) continue;
    out << LinkedSource(l.title + u' ' + no, perExamTable(l.prefix, no).value_or(QString()),
                        QStringLiteral("DERNO"), l.fields, l.nets);
  }
  for (LinkedSource& s : out) {
    if (s.table == u"OgrenciDB") continue;
    s.present = !s.table.isEmpty() && db.tableExists(s.table);
    if (!s.present) *notThere << s.label + QStringLiteral(" numaralı sınav değerlendirilmemiş; netleri 0 sayılacak.");
  }
  return out;
}


// The linked tables as read, with what is to be told of them.
struct LinkedNets {
  QList<LinkedSource> sources;
  QStringList notThere;  // the links to nothing, asked about
  QString fault;         // why a table could not be read
};

// Every linked table read once, saying nothing yet. The tables are read side by side: the
// first here through the program's connection, each other one beside this thread through a
// reading connection of its own (readers of a WAL database do not wait for one another); one
// whose connection does not open is read here afterwards.
LinkedNets readLinkedNets(AppState& state, Database& db, const QList<LinkedLys>& links) {
  LinkedNets linked;
  linked.sources = linkedSources(state, db, links, &linked.notThere);
  QList<LinkedSource*> reads;
  for (LinkedSource& s : linked.sources) {
    if (!s.present) continue;
    s.inTableOrder = db.columnCollation(s.table, s.numberField)
                         .compare(QLatin1String("TRNOCASE"), Qt::CaseInsensitive) == 0;
    reads << &s;
  }
  const int n = int(std::min<qsizetype>(reads.size(), kMostRuns));
  std::vector<QString> why(size_t(reads.size()));
  std::vector<char> read(size_t(reads.size()), 0);
  const QString path = db.filePath();
  if (n > 0) besideEach(sideRuns(SideRuns::LinkedReads), n, [&](int t) {
    std::optional<RawConnection> own;
    if (t > 0) own.emplace(path, SQLITE_OPEN_READONLY);
    sqlite3* h = t == 0 ? db.handle() : own->handle();
    if (!h) return;
    for (qsizetype k = t; k < reads.size(); k += n) {
      read[size_t(k)] = 1;
      if (!readSource(h, *reads[k], &why[size_t(k)])) return;
    }
  });
  for (qsizetype k = 0; k < reads.size(); ++k) {
    if (!read[size_t(k)]) readSource(db.handle(), *reads[k], &why[size_t(k)]);
    if (why[size_t(k)].isEmpty()) continue;
    linked.fault = QStringLiteral("%1 tablosu okunamadı.").arg(reads[k]->table) + kLineBreak +
                   databaseErrorText(why[size_t(k)]);
    break;
  }
  return linked;
}

// A lack asked about and a fault told, before anything is written; true to go on.
bool linkedNetsAccepted(AppState& state, const LinkedNets& linked) {
  if (!confirmMissingLinks(state, linked.notThere)) return false;
  if (!linked.fault.isEmpty()) {
    evaluationMessage(state, linked.fault);
    return false;
  }
  return true;
}


// One sheet, scored.
struct SheetScore {
  std::array<LysSubjectResult, kMaxLysSubjects> subjects;
  int booklet = 0;
  LysNets nets{};
  std::array<double, kLysScoreTypes> scores{};
};

// The scores of every sheet, each made by the run that scores it: a large exam's scores are
// not first cleared in one piece on one thread.
class SheetScores {
 public:
  SheetScores() = default;
  explicit SheetScores(int n) : n_(size_t(n)), at_(std::allocator<SheetScore>().allocate(n_)) {}
  SheetScores(SheetScores&& o) noexcept : n_(std::exchange(o.n_, 0)), at_(std::exchange(o.at_, nullptr)) {}
  SheetScores& operator=(SheetScores&& o) noexcept {
    std::swap(n_, o.n_);
    std::swap(at_, o.at_);
    return *this;
  }
  ~SheetScores() {
    if (!at_) return;
    std::destroy_n(at_, n_);
    std::allocator<SheetScore>().deallocate(at_, n_);
  }
  // Every sheet's score must be made once before any is read or the scores go.
  SheetScore& make(int i) { return *std::construct_at(at_ + i); }
  const SheetScore& operator[](int i) const { return at_[i]; }

 private:
  size_t n_ = 0;
  SheetScore* at_ = nullptr;
};

class LysRun : public ExamRun {
 public:
  LysRun(int type, const ExamEvaluationHooks& hooks)
      : ExamRun({kGroup, kNumber, kBooklet, 5}), type_(type), record_(lysSheetRecord(type)), hooks_(hooks) {
    keys_.type = type;
  }

  // The divisor and at least one subject count.
  void readConstants(const Row& row, ConstantsCheck& check) override {
    const LysExam& exam = lysExam(type_);
    dy_ = check.need(QStringLiteral("DY"), kDivisorCaption);
    bool anyCount = false;
    for (int s = 0; s < int(exam.subjects.size()); ++s) {
      counts_[s] = check.value(exam.subjects[s].countField);
      anyCount = anyCount || counts_[s].value_or(0) > 0;
    }
    if (!anyCount)
      for (const LysSubject& s : exam.subjects) check.missing(lysCountCaption(s));
    Q_UNUSED(row);
  }
  void keepConstants(AppState& state) override {
    divisor_ = wrongPerRightDivisor(*dy_);
    state.wrongPerRightDivisor = divisor_;
    keys_.setCounts(counts_);
  }
  bool pickLinkedExams(RunContext& run) override {
    run.state.relatedExamsCancelled = 0;
    return hooks_.pickRelatedExams && hooks_.pickRelatedExams(run.state) != 1;
  }
  bool passedOver(QByteArrayView line) const override {
    return isNulRecord(record_, 0, 3, line);
  }
  // The sheets are cut on other threads while this one reads the linked tables; what is wrong
  // with either is told afterwards, in the order of the steps.
  void cutSheets(const QByteArray& content) override {
    CutSheets cut = cutLysSheets(content, type_);
    sheets_ = std::move(cut.sheets);
    bad_ = std::move(cut.bad);
  }
  void linkedTables(RunContext& run) override { linked_ = readLinkedNets(run.state, run.db, linksOf(type_)); }
  QString refusedLines() const override {
    return bad_.isEmpty() ? QString() : badLengthMessage(record_.dataLength, bad_);
  }
  std::optional<QString> takeKeys(const Row& keyRow) override {
    keys_.setKeys(keyRow);
    return lysKeyFault(keys_);
  }
  bool linksAccepted(RunContext& run) override { return linkedNetsAccepted(run.state, linked_); }

  void prepare(RunContext& run) override {
    examNo_ = run.examNo;
    makeRanking(lysResultsPlan(type_));
    blockAt_ = kBlockAt[size_t(type_ >= 1 && type_ <= 3 ? type_ - 1 : 3)];  // as lys() takes a type
  }
  // Every sheet scored against its booklet's keys, its nets joined with the linked ones, in a
  // few runs side by side.
  void score(std::atomic<int>& scored, const std::stop_token&) override {
    const int subjects = int(lysExam(type_).subjects.size());
    const LysFamily& family = lysFamily(type_);
    const int nScores = int(family.scores.size());
    const auto& plan = lysResultsPlan(type_);
    const int n = sheetCount();
    QList<LinkedSource>& sources = linked_.sources;
    scored_ = SheetScores(n);
    std::vector<std::vector<int>> lacking(size_t(runsFor(n)), std::vector<int>(size_t(sources.size())));
    inRuns(n, [&](int from, int to, int run) {
      for (int i = from; i < to; ++i) {
        const HeldSheets::Sheet sheet = sheets_.sheet(i);
        SheetScore& s = scored_.make(i);
        s.booklet = bookletOf(sheet);
        std::array<QStringView, kMaxLysSubjects> marks;
        for (int k = 0; k < subjects; ++k) marks[k] = sheet[blockAt_[size_t(k)]];
        s.subjects = scoreLysSheet(keys_, s.booklet, marks);
        for (int k = 0; k < subjects; ++k)
          s.nets[family.nets[k]] = net(s.subjects[k].correct, s.subjects[k].wrong, divisor_);
        for (qsizetype k = 0; k < sources.size(); ++k) {
          const LinkedSource& src = std::as_const(sources)[k];
          if (src.present && !src.addNets(sheet[kNumber], s.nets)) ++lacking[size_t(run)][size_t(k)];
        }
        for (int x = 0; x < nScores; ++x) s.scores[x] = lysScore(family.scores[x], s.nets);
        plan.rankScoresOf({examNo_, sheet, s.subjects, s.nets, keys_.stored[s.booklet], s.scores, ranking_, i},
                          ranking_);
        scored.fetch_add(1, std::memory_order_relaxed);
      }
    });
    for (const std::vector<int>& run : lacking)
      for (qsizetype k = 0; k < sources.size(); ++k) sources[k].lacking += run[size_t(k)];
  }
  const SheetTable& sheetTable() const override { return sheet_tables::lys(type_); }
  bool clearTables(RunContext&, ResultsWrite&) override { return true; }
  // The old results go while the ranks are worked out.
  std::function<void()> whileRanking(RunContext& run, ResultsWrite& w) override {
    return [this, &run, &w] { w.replaceRows(lysResultsLayout(type_, run.resultsTable)); };
  }
  // Every overall pass in the score order, then the group passes.
  QList<RankWalk> walks() const override { return lysResultsPlan(type_).rankWalks(); }

  bool openRows(RunContext& run, ResultsWrite& w) override {
    rows_.emplace(lysResultsPlan(type_), w, run.resultsTable);
    return rows_->ok();
  }
  // Bound on a thread of their own, so that this thread only hands them on.
  int heldRows() const override { return int(ahead_.size()); }
  void makeRow(int i, int slot) override {
    const SheetScore& s = scored_[i];
    MadeRow& row = ahead_[size_t(slot)];
    row.clear();
    lysResultsPlan(type_).bind(row, LysResultsRow{examNo_, sheets_.sheet(i), s.subjects, s.nets,
                                                  keys_.stored[s.booklet], s.scores, ranking_, i});
  }
  bool writeRow(RunContext& run, int, int slot) override {
    ahead_[size_t(slot)].bindInto(rows_->rows());
    if (!rows_->rows().add()) return false;
    run.progress.yield();
    return true;
  }
  bool afterRows(RunContext&, ResultsWrite&) override {
    rows_.reset();
    for (const LinkedSource& s : linked_.sources)
      if (s.present) lacking_.append({s.label, s.lacking});
    return true;
  }
  void letGo() override {
    scored_ = SheetScores();
    linked_ = LinkedNets();
  }
  void notices(AppState& state) const override {
    noticeMissingLinkedRows(state, lacking_);
    others_.notice(state, QStringLiteral("A-E"));
  }

 private:
  int type_;
  // Made once: the shape check asks of every line.
  const SheetRecordLayout record_;
  const ExamEvaluationHooks& hooks_;
  QString examNo_;
  std::array<int, kMaxLysSubjects> blockAt_{};  // each subject's answers among the sheet's fields
  std::optional<double> dy_;
  std::array<std::optional<double>, kMaxLysSubjects> counts_;
  int divisor_ = 0;
  LysKeys keys_;
  QList<ParsedSheets::BadLine> bad_;
  LinkedNets linked_;
  SheetScores scored_;
  QList<std::pair<QString, int>> lacking_;
  std::optional<ColumnPlan<LysResultsRow>::Rows> rows_;
  std::vector<MadeRow> ahead_ = std::vector<MadeRow>(1024);
};

ExamPlan makeLysPlan(int type) {
  ExamPlan p;
  p.type = lysExam(type).examType;
  using S = RunStep;
  // Every way out but the commit says "Değerlendirilmeden çıkıldı.".
  p.steps = {{S::Constants, true},    {S::ResultsTable, true}, {S::DataFile, true},
             {S::ReadFile, true},     {S::ReEvaluation, true}, {S::LinkedExams, true},
             {S::ShapeCheck, true},   {S::Transferring, true}, {S::CutSheets, true},
             {S::LinkedTables, true}, {S::SheetsCut, true},    {S::Evaluating, true},
             {S::Keys, true},         {S::LinksAccepted, true}};
  p.keyIndex = QStringLiteral("S_NO");
  p.makeRun = [type](AppState&, const ExamEvaluationHooks& hooks) { return std::make_unique<LysRun>(type, hooks); };
  return p;
}

}  // namespace

const ExamPlan& lysPlan(int lysType) {
  static const ExamPlan plans[4] = {makeLysPlan(1), makeLysPlan(2), makeLysPlan(3), makeLysPlan(4)};
  return plans[std::clamp(lysType, 1, 4) - 1];
}

void EvaluateLysExam(AppState& state, int type, const ExamEvaluationHooks& hooks) {
  if (type < 1 || type > 4) {
    evaluationStatus(state, kLeftWithoutEvaluation);
    finishEvaluation(state);
    return;
  }
  runEvaluation(state, lysPlan(type), hooks);
}

}  // namespace vemor
