#include "evaluation/lys_evaluation.h"

#include <QHash>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/app_state.h"
#include "base/lines.h"
#include "base/messages.h"
#include "base/text_hash.h"
#include "base/turkish.h"
#include "constants/lys_constants.h"
#include "constants/related_exams.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/lys_scoring.h"
#include "evaluation/scoring.h"
#include "sheets/data_file_check.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_records.h"

namespace vemor {
namespace {

const QString kDivisorCaption = QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?");

// The sheet table's fields, in the record's order; the answer blocks follow kKimlik.
enum SheetField { kName, kGroup, kNumber, kBooklet, kDepartment, kIdentity, kBlocks };

// A linked exam's nets: the table's name stem, the number picked for it, the fields read and
// the nets they give.
struct LinkedLys {
  QString title;   // "LYS2"
  QString prefix;  // "lys2"
  QString AppState::*examNo;
  QStringList fields;
  QList<int> nets;
};

// What the evaluation does differently per LYS type, beside lysExam() and lysFamily().
struct LysPlan {
  QString sheetTable;
  QString resultsPrefix;
  QList<LinkedLys> links;
};

const LysPlan& planOf(int type) {
  const LinkedLys lys1{"LYS1", "lys1", &AppState::linkedLys1ExamNo, {"MATN", "GEON"}, {kMatN, kGeoN}};
  const LinkedLys lys2{"LYS2", "lys2", &AppState::linkedLys2ExamNo, {"FizN", "KimN", "BiyN"},
                       {kFizN, kKimN, kBiyN}};
  const LinkedLys lys3{"LYS3", "lys3", &AppState::linkedLys3ExamNo, {"TDEN", "CogN"}, {kTdeN, kCogN}};
  const LinkedLys lys4{"LYS4", "lys4", &AppState::linkedLys4ExamNo, {"TarN", "Cog2N", "FelN"},
                       {kTarN, kCog2N, kFelN}};
  static const LysPlan plans[4] = {
      {"L1Gecici", "lys1", {lys2, lys3}},
      {"L2Gecici", "lys2", {lys1}},
      {"L3Gecici", "lys3", {lys1, lys4}},
      {"L4Gecici", "lys4", {lys3}},
  };
  return plans[type - 1];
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
  NumberRows rowOf;
  std::vector<double> values;  // fields per row; NaN for an empty one
  int lacking = 0;  // sheets that found no row, or an empty net

  LinkedSource(QString l, QString t, QString number, QStringList f, QList<int> n)
      : label(std::move(l)), table(std::move(t)), numberField(std::move(number)),
        fields(std::move(f)), nets(std::move(n)) {}

  // Adds the student's nets; false when the student or one of the nets was not there.
  bool addNets(const QString& studentNo, LysNets& into) const {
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
bool readSource(Database& db, LinkedSource& s, QString* why) {
  const bool inTableOrder =
      db.columnCollation(s.table, s.numberField).compare(QLatin1String("TRNOCASE"), Qt::CaseInsensitive) == 0;
  QStringList columns = {quoteIdent(s.numberField)};
  for (const QString& f : s.fields) columns << quoteIdent(f);
  const QString order = inTableOrder ? QStringLiteral("rowid") : quoteIdent(s.numberField) + QStringLiteral(", rowid");
  Statement st(db.handle(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(columns.join(u','), quoteIdent(s.table), order));
  if (!st.ok()) {
    *why = st.error();
    return false;
  }
  const size_t n = size_t(s.fields.size());
  std::vector<std::optional<std::string>> numbers;  // of the rows placed, while in table order
  // Room for every row at once: a large table's rows are not placed again as the hash grows.
  Statement count(db.handle(), QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdent(s.table)));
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
QList<LinkedSource> linkedSources(AppState& state, Database& db, const LysPlan& plan,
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
  for (const LinkedLys& l : plan.links) {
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

TableLayout sheetTableLayout(const QString& name) {
  for (const TableLayout& t : sheetShippedTables(QString::fromUtf16(kVemorDb)))
    if (t.name == name) return t;
  return {};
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

// The sheets of the data file as the runs that cut them left them: joining them into one list
// would copy every value once more.
struct LysSheets {
  std::vector<ParsedSheets> runs;
  std::vector<int> firsts;  // each run's first sheet
  QStringList fields;
  QList<ParsedSheets::BadLine> bad;
  int count = 0;

  const QString& field(int sheet, int f) const {
    size_t r = runs.size() - 1;
    while (firsts[r] > sheet) --r;
    return runs[r].rows.values[qsizetype(sheet - firsts[r]) * fields.size() + f];
  }
};

// The divisor and at least one subject count; the counts go into `keys`.
bool readCounts(AppState& state, const Row& constants, const LysExam& exam,
                const std::function<void()>& openWindow, LysKeys* keys) {
  ConstantsCheck check(constants);
  const auto dy = check.need(QStringLiteral("DY"), kDivisorCaption);
  const int subjects = int(exam.subjects.size());
  std::array<std::optional<double>, kMaxLysSubjects> counts;
  bool anyCount = false;
  for (int s = 0; s < subjects; ++s) {
    counts[s] = check.value(exam.subjects[s].countField);
    anyCount = anyCount || counts[s].value_or(0) > 0;
  }
  if (!anyCount)
    for (const LysSubject& s : exam.subjects) check.missing(lysCountCaption(s));
  if (!check.passes(state, openWindow)) return false;
  state.wrongPerRightDivisor = wrongPerRightDivisor(*dy);
  keys->setCounts(counts);
  return true;
}

// The records of the data file, cut in a few runs of lines side by side. Held until the
// results are written: groups, booklets and departments repeat from sheet to sheet, and one
// copy of each is shared.
LysSheets cutSheets(const QByteArray& content, int type) {
  const QList<QByteArrayView> lines = lineViews(content);
  const int n = int(lines.size());
  LysSheets sheets;
  sheets.runs.resize(size_t(runsFor(n)));
  inRuns(n, [&](int from, int to, int run) {
    const char* const fileEnd = content.constData() + content.size();
    const char* begin = from < n ? lines[from].data() : fileEnd;
    const char* end = to < n ? lines[to].data() : fileEnd;
    ParsedSheets& part = sheets.runs[size_t(run)];
    part = parseLysSheets(QByteArray::fromRawData(begin, end - begin), type);
    for (ParsedSheets::BadLine& b : part.bad) b.line += from;
    SharedTexts shared;
    const qsizetype width = part.rows.fields.size();
    for (qsizetype at = 0; at < part.rows.values.size(); at += width)
      for (int f : {kGroup, kBooklet, kDepartment}) {
        QString& text = part.rows.values[at + f];
        text = shared(std::move(text));
      }
  });
  sheets.fields = sheets.runs[0].rows.fields;
  for (ParsedSheets& part : sheets.runs) {
    sheets.firsts.push_back(sheets.count);
    sheets.count += part.rows.count();
    sheets.bad.append(std::move(part.bad));
  }
  return sheets;
}

// False after the message when a line was refused or no sheet is there.
bool sheetsAccepted(AppState& state, const LysSheets& sheets, const SheetRecordLayout& record) {
  if (!sheets.bad.isEmpty()) {
    evaluationMessage(state, badLengthMessage(record.dataLength, sheets.bad));
    return false;
  }
  if (sheets.count == 0) {
    evaluationMessage(state, kNoSheetToEvaluate);
    return false;
  }
  return true;
}

// The linked tables as read, with what is to be told of them.
struct LinkedNets {
  QList<LinkedSource> sources;
  QStringList notThere;  // the links to nothing, asked about
  QString fault;         // why a table could not be read
};

// Every linked table read once, saying nothing yet.
LinkedNets readLinkedNets(AppState& state, Database& db, const LysPlan& plan) {
  LinkedNets linked;
  linked.sources = linkedSources(state, db, plan, &linked.notThere);
  for (LinkedSource& s : linked.sources) {
    QString why;
    if (s.present && !readSource(db, s, &why)) {
      linked.fault = QStringLiteral("%1 tablosu okunamadı.").arg(s.table) + kLineBreak + databaseErrorText(why);
      break;
    }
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

// Every sheet scored against its booklet's keys, its nets joined with the linked ones. This
// runs beside the write of the sheets, in a few runs side by side, so it reads nothing of the
// state and leaves the groups to the writer.
SheetScores scoreSheets(int type, int divisor, const LysKeys& keys, const LysSheets& sheets,
                        QList<LinkedSource>& sources, Ranking& ranking) {
  const int subjects = int(lysExam(type).subjects.size());
  const LysFamily& family = lysFamily(type);
  const int nScores = int(family.scores.size());
  const int n = sheets.count;
  SheetScores scored(n);
  std::vector<std::vector<int>> lacking(size_t(runsFor(n)), std::vector<int>(size_t(sources.size())));
  auto field = [&](int sheet, int f) -> const QString& { return sheets.field(sheet, f); };
  inRuns(n, [&](int from, int to, int run) {
    for (int i = from; i < to; ++i) {
      SheetScore& s = scored.make(i);
      s.booklet = std::max(0, lysBookletIndex(field(i, kBooklet)));
      std::array<QString, kMaxLysSubjects> marks;
      for (int k = 0; k < subjects; ++k) marks[k] = field(i, kBlocks + k);
      s.subjects = scoreLysSheet(keys, s.booklet, marks);
      for (int k = 0; k < subjects; ++k)
        s.nets[family.nets[k]] = net(s.subjects[k].correct, s.subjects[k].wrong, divisor);
      for (qsizetype k = 0; k < sources.size(); ++k) {
        const LinkedSource& src = std::as_const(sources)[k];
        if (src.present && !src.addNets(field(i, kNumber), s.nets)) ++lacking[size_t(run)][size_t(k)];
      }
      for (int x = 0; x < nScores; ++x) {
        s.scores[x] = lysScore(family.scores[x], s.nets);
        ranking.setScore(i, x, s.scores[x]);
      }
    }
  });
  for (const std::vector<int>& run : lacking)
    for (qsizetype k = 0; k < sources.size(); ++k) sources[k].lacking += run[size_t(k)];
  return scored;
}

// The sheet table's rows and the sheets' groups, the progress moved a sheet a row.
void writeSheets(ResultsWrite& w, const LysPlan& plan, const LysSheets& sheets, Ranking& ranking,
                 OtherBooklets& others, EvaluationProgress& progress) {
  const int n = sheets.count;
  const int width = int(sheets.fields.size());
  w.replaceRows(sheetTableLayout(plan.sheetTable));
  BulkRows sheetRows(w, plan.sheetTable, sheets.fields);
  bool writing = sheetRows.ok();
  for (int i = 0; i < n; ++i) {
    progress.step();
    // Here, in sheet order: the groups are numbered as they are met.
    ranking.setGroup(i, sheets.field(i, kGroup));
    if (lysBookletIndex(sheets.field(i, kBooklet)) < 0) others.add(sheets.field(i, kNumber));
    if (!writing) continue;
    for (int f = 0; f < width; ++f) sheetRows.text(f, sheets.field(i, f));
    writing = sheetRows.add();
  }
}

// The results and their ranks, after the sheets in the same write; false when a row could not
// go in (the reason is in `w`).
bool writeResults(ResultsWrite& w, int type, const QString& examNo,
                  const QString& results, const LysKeys& keys, const LysSheets& sheets,
                  const SheetScores& scored, const Ranking& ranking,
                  EvaluationProgress& progress) {
  const int n = sheets.count;
  w.replaceRows(lysResultsLayout(type, results));
  {
    ColumnPlan<LysResultsRow>::Rows rows(lysResultsPlan(type), w, results);
    for (int i = 0; i < n && rows.ok(); ++i) {
      const SheetScore& s = scored[i];
      if (!rows.add({examNo, &sheets.field(i, kName), s.subjects, s.nets,
                     keys.stored[s.booklet], s.scores, ranking, i}))
        break;
      progress.yield();
    }
    return rows.ok();
  }
}

// Everything up to the common end; true when the results were committed.
bool evaluate(AppState& state, int type, const LysEvaluationHooks& hooks) {
  evaluationStatus(state, QString());
  if (!state.mainDb) return false;
  Database& db = *state.mainDb;
  const LysExam& exam = lysExam(type);
  const LysPlan& plan = planOf(type);
  const QString examNo = state.examNo(exam.examType);
  const std::function<void()> openWindow = constantsWindowOpener(state, examNo);

  const auto constants = findConstantsRow(state, db, exam.constantsTable, examNo, openWindow);
  if (!constants) return false;
  LysKeys keys;
  keys.type = type;
  if (!readCounts(state, *constants, exam, openWindow, &keys)) return false;
  const auto results = resultsTableName(state, plan.resultsPrefix, examNo);
  if (!results) return false;

  // The data file, the re-evaluation question, the exams to combine with.
  const auto path = chooseDataFile(state);
  if (!path) return false;
  auto content = readDataFile(state, *path);
  if (!content) return false;
  if (!confirmReEvaluation(state, db, *results)) return false;
  state.relatedExamsCancelled = 0;
  if (!hooks.pickRelatedExams || hooks.pickRelatedExams(state) == 1) return false;

  const SheetRecordLayout record = lysSheetRecord(type);
  if (!acceptSheetLines(*content, 0, state.messages, nullptr,
                        [&](QByteArrayView line) { return isNulRecord(record, 0, 3, line); }))
    return false;
  evaluationStatus(state, kTransferringSheets);
  // The sheets are cut on other threads while this one reads the linked tables; what is wrong
  // with either is told afterwards, in the order of the steps.
  LysSheets sheets;
  LinkedNets linked;
  {
    static KeptThread cutting;
    const Beside cutter(cutting, [&] {
      sheets = cutSheets(*content, type);
      content.reset();  // the sheets hold their own copies; the file is not held while they are written
    });
    linked = readLinkedNets(state, db, plan);
  }
  if (!sheetsAccepted(state, sheets, record)) return false;
  const int n = sheets.count;

  // The keys, checked whole before the first sheet.
  evaluationStatus(state, kEvaluating);
  const auto keyRow = findKeyRow(state, db, exam.keyTable, examNo, QStringLiteral("S_NO"));
  if (!keyRow) return false;
  keys.setKeys(*keyRow);
  if (const auto place = lysKeyFault(keys)) {
    reportKeyFault(state, *place);
    return false;
  }

  if (!linkedNetsAccepted(state, linked)) return false;
  QList<LinkedSource>& sources = linked.sources;

  OtherBooklets others;
  const int nScores = int(lysFamily(type).scores.size());
  Ranking ranking(n, nScores, 2 * nScores);
  EvaluationProgress progress(state);
  progress.begin(n);
  // The sheets, the results and their ranks land together, or nothing changes; the sheets are
  // scored while they go in.
  ResultsWrite w(db);
  SheetScores scored;
  {
    const int divisor = state.wrongPerRightDivisor;
    static KeptThread scoring;
    const Beside scorer(scoring, [&] { scored = scoreSheets(type, divisor, keys, sheets, sources, ranking); });
    writeSheets(w, plan, sheets, ranking, others, progress);
  }
  // Every overall pass in the score order, then the group passes.
  rankResultsSideBySide(state, ranking, overallThenByGroup(nScores), progress);
  const bool written = writeResults(w, type, examNo, *results, keys, sheets, scored, ranking, progress);
  QList<std::pair<QString, int>> lacking;
  for (const LinkedSource& s : sources)
    if (s.present) lacking.append({s.label, s.lacking});
  if (!commitLettingGo(w, written, std::move(sheets), std::move(scored), std::move(sources))) {
    reportWriteFailure(state, w.error());
    return false;
  }

  evaluationStatus(state, kEvaluationDone);
  noticeMissingLinkedRows(state, lacking);
  others.notice(state, QStringLiteral("A-E"));
  return true;
}

}  // namespace

void EvaluateLysExam(AppState& state, int type, const LysEvaluationHooks& hooks) {
  const bool done = type >= 1 && type <= 4 && evaluate(state, type, hooks);
  if (!done) evaluationStatus(state, kLeftWithoutEvaluation);
  finishEvaluation(state);
}

void EvaluateLys1Exam(AppState& state, const LysEvaluationHooks& hooks) { EvaluateLysExam(state, 1, hooks); }
void EvaluateLys2Exam(AppState& state, const LysEvaluationHooks& hooks) { EvaluateLysExam(state, 2, hooks); }
void EvaluateLys3Exam(AppState& state, const LysEvaluationHooks& hooks) { EvaluateLysExam(state, 3, hooks); }
void EvaluateLys4Exam(AppState& state, const LysEvaluationHooks& hooks) { EvaluateLysExam(state, 4, hooks); }

}  // namespace vemor
