#include "evaluation/dbs_evaluation.h"

#include <QHash>
#include <QVector>
#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/app_state.h"
#include "base/messages.h"
#include "base/numbers.h"
#include "base/text_hash.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/evaluation_dispatch.h"
#include "evaluation/evaluation_toolkit.h"
#include "evaluation/scoring.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

constexpr int kMaxQuestions = 120;
constexpr int kBooklets = 6;
const char* const kKeyFields[kBooklets] = {"sozel_a", "sozel_b", "sozel_c",
                                           "sozel_d", "sozel_e", "sozel_a1"};
const char* const kTopicFields[kBooklets] = {"TurA", "TurB", "TurC", "TurD", "TurE", "MatA"};
const QString kNoTopic = QStringLiteral("T");

// 0 for A ... 5 for F; any other letter (after upper-casing) is scored as booklet A.
int bookletIndex(const QString& booklet) {
  const QString b = booklet.trimmed();
  if (b.size() != 1) return 0;
  const char16_t c = b.at(0).toUpper().unicode();
  return c >= u'A' && c <= u'F' ? c - u'A' : 0;
}

struct Constants {
  int questionCount = 0;
  double coefficient = 0;
  int divisor = 0;
  bool usePoints = false;
};

bool readConstants(AppState& state, Database& db, const QString& examNo,
                   const DbsEvaluationHooks& hooks, Constants* out) {
  const std::function<void()> openWindow = [&] {
    if (hooks.openConstantsForm) hooks.openConstantsForm(state);
  };
  const auto row = findConstantsRow(state, db, QStringLiteral("sabit"), examNo, openWindow);
  if (!row) return false;

  const bool usePoints = !row->isEmpty("B") && row->number("B") == 1;
  ConstantsCheck check(*row);
  const auto dy = check.need(QStringLiteral("dy"), QStringLiteral("\"Kaç Yanlış 1 Doğruyu Götürsün?\""));
  const auto count = check.need(QStringLiteral("SosSS"), QStringLiteral("\"Soru Sayısı\""));
  const auto coefficient = usePoints ? check.value(QStringLiteral("SOZ_SAP"))
                                     : check.need(QStringLiteral("SOZ_SAP"), QStringLiteral("\"Katsayı\""));
  if (!check.passes(state, openWindow)) return false;

  out->divisor = wrongPerRightDivisor(*dy);
  out->coefficient = coefficient.value_or(0);
  out->questionCount = std::clamp(static_cast<int>(roundHalfEven(*count)), 0, kMaxQuestions);
  out->usePoints = usePoints;
  state.wrongPerRightDivisor = out->divisor;
  // The lesson name is kept in two halves; the headers print it whole.
  state.dbsLessonNames = row->isEmpty("Ders1") ? QString() : row->text("Ders1") + row->text("Ders2");
  state.dbsUsesScoreTable = usePoints;
  return true;
}

using Sheet = DbsSheet;

// Sheets handed from the thread that reads them to the one that scores them, in the order they
// were added: the room for all of them is made first, so that none moves while it is scored.
class SheetsAsRead {
 public:
  std::vector<Sheet>& sheets() { return sheets_; }
  // On the reading thread, inside a transaction: the sheets counted, room made for them, then
  // read. False with the reason when they could not be.
  bool read(Database& db, QString* error);
  // On the scoring thread: how many sheets are there once sheet `i` is or the read has ended
  // (then perhaps no more than i).
  int readPast(int i) const {
    for (int spins = 0;; ++spins) {
      const bool ended = ended_.load(std::memory_order_acquire);
      const int read = read_.load(std::memory_order_acquire);
      if (i < read || ended) return read;
      if (spins < 64) std::this_thread::yield();
      else std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  }
  // On the scoring thread: how many sheets there are room for, once counted (0 when the
  // count failed).
  int room() const {
    while (!roomKnown_.load(std::memory_order_acquire))
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    return room_.load(std::memory_order_relaxed);
  }

 private:
  std::vector<Sheet> sheets_;
  std::atomic<int> read_ = 0;
  std::atomic<int> room_ = 0;
  std::atomic<bool> roomKnown_ = false;
  std::atomic<bool> ended_ = false;
};

bool SheetsAsRead::read(Database& db, QString* error) {
  struct Ended {
    std::atomic<bool>& known;
    std::atomic<bool>& ended;
    ~Ended() {
      known.store(true, std::memory_order_release);
      ended.store(true, std::memory_order_release);
    }
  } ended{roomKnown_, ended_};
  int count = 0;
  if (!readSheetTable(db, QStringLiteral("SELECT count(*) FROM OSGECICI"),
                      [&](const Statement& st) { count = int(st.int64(0)); }, error))
    return false;
  sheets_.reserve(size_t(count));
  room_.store(count, std::memory_order_release);
  roomKnown_.store(true, std::memory_order_release);
  bool fits = true;
  const bool ok = readSheetTable(
      db, QStringLiteral("SELECT E_ADI, E_GRNO, E_DERNO, E_KT, E_CEVSOS FROM OSGECICI ORDER BY rowid"),
      [&](const Statement& st) {
        if (int(sheets_.size()) == count) {
          fits = false;
          return;
        }
        sheets_.push_back({st.textAt(0), st.textAt(1), st.textAt(2), st.textAt(3), st.textAt(4)});
        // Handed on a few at a time: the count's line is not passed between the threads per sheet.
        if (sheets_.size() % 64 == 0) read_.store(int(sheets_.size()), std::memory_order_release);
      },
      error);
  read_.store(int(sheets_.size()), std::memory_order_release);
  if (ok && (!fits || int(sheets_.size()) != count)) {
    // The count and the rows are read in one transaction: they differ only when the table
    // was written to outside it.
    *error = QStringLiteral("OSGECICI okunurken değişti.");
    return false;
  }
  return ok;
}

using Points = std::array<std::array<float, kMaxQuestions>, kBooklets>;

// Per booklet, the points of question q: the row whose booklet field carries q.
void loadPoints(Database& db, const QString& examNo, Points* points) {
  for (auto& b : *points) b.fill(0);
  Table t(db, QStringLiteral("PuanTablo"));
  if (!t.isOpen()) return;
  const QList<Row> rows = t.seekAll(QStringLiteral("s_no"), {examNo});
  for (int b = 0; b < kBooklets; ++b) {
    std::array<bool, kMaxQuestions> seen{};
    const QString letter(QChar(u'A' + b));
    for (const Row& r : rows) {
      bool ok = false;
      const int q = r.text(letter).trimmed().toInt(&ok);
      if (!ok || q < 1 || q > kMaxQuestions || seen[q - 1]) continue;
      seen[q - 1] = true;
      // Points are typed by hand: a decimal comma counts like a point.
      QString p = r.text(QStringLiteral("Puan"));
      p.replace(u',', u'.');
      (*points)[b][q - 1] = static_cast<float>(numericValue(p));
    }
  }
}

// The topic code of every question of every booklet, as ids into `codes` (0 = "T").
struct TopicMap {
  QStringList codes{kNoTopic};
  std::array<std::array<int, kMaxQuestions>, kBooklets> of{};
};

void loadTopicMap(Database& db, const QString& examNo, TopicMap* map) {
  const auto name = perExamTable(QStringLiteral("KonuD"), examNo);
  if (!name) return;
  Table t(db, *name);
  if (!t.isOpen()) return;
  TopicCodes ids;
  ids.id(kNoTopic);
  const TopicMapRows rows = readTopicMap(t, kMaxQuestions, topicMapRule(examNo));
  for (const auto& f : rows.firsts)
    for (int b = 0; b < kBooklets; ++b) {
      const QString code = rows.rows[f.row].text(QString::fromLatin1(kTopicFields[b])).trimmed();
      if (!code.isEmpty()) map->of[b][f.question] = ids.id(code);
    }
  map->codes = ids.codes();
}

using Result = DbsResult;

// The place of the first key letter the per-question rule would stop at; nothing when there
// is none.
std::optional<QString> keyFault(const std::array<QString, kBooklets>& keys, int count) {
  for (int b = 0; b < kBooklets; ++b)
    for (int q = 0; q < count && q < keys[b].size(); ++q)
      if (!isKeyLetter(keys[b].at(q)))
        return QStringLiteral("Kitapçık: ") + QChar(u'A' + b) + QStringLiteral(" Soru No: ") +
               QString::number(q + 1);
  return std::nullopt;
}

// The score's overall rank, then the group rank that follows it, over the scores and groups
// the scoring set.
void rank(AppState& state, Ranking& ranking, QVector<Result>& results) {
  EvaluationProgress progress(state);
  rankResults(state, ranking, overallThenByGroup(1), progress);
  for (int i = 0; i < results.size(); ++i) {
    results[i].rank = ranking.rank(i, 0);
    results[i].groupRank = ranking.rank(i, 1);
  }
}

struct Scored {
  QVector<Result> results;
  TopicResults topics{0};
  RepeatedNumbers repeated;
  Ranking ranking{0, 1, 2};
};

// The tables the run fills, emptied or made afresh in the write's transaction.
bool prepareTables(ResultsWrite& w, const QString& examNo) {
  const QString oss = *perExamTable(QStringLiteral("oss"), examNo);
  const QString madde = *perExamTable(QStringLiteral("Madde"), examNo);
  return w.replaceRows(topicResultsLayout(madde)) && w.recreate(dbsResultsLayout(oss));
}

bool writeResults(AppState& state, ResultsWrite& w, const QString& examNo,
                  const std::vector<Sheet>& sheets, const std::array<QString, kBooklets>& keys,
                  const TopicMap& map, const Scored& scored) {
  const QString oss = *perExamTable(QStringLiteral("oss"), examNo);
  const QString madde = *perExamTable(QStringLiteral("Madde"), examNo);
  ColumnPlan<DbsResultsRow>::Rows results(dbsResultsPlan(), w, oss);
  EvaluationProgress progress(state);
  for (size_t i = 0; i < sheets.size(); ++i) {
    const Result& r = scored.results[i];
    if (!results.add({examNo, sheets[i], r, keys[r.booklet]})) return false;
    progress.yield();
  }

  return scored.topics.write(w, madde, map.codes, nullptr);
}

// What a mark gives against one key letter, looked up for marks below 128.
struct Mark {
  char16_t shown = u' ';  // as the answers field stores it
  quint8 outcome = 0;     // 1 right, 2 wrong
  bool blank = false;
};

Mark markOf(const QString& key, const QString& answers, int q) {
  const QChar a = q < answers.size() ? answers.at(q) : QChar(u' ');
  switch (scoreQuestion(key, answers, q)) {
    case QuestionResult::Correct: return {a.unicode(), 1, false};
    case QuestionResult::Wrong: return {a.toLower().unicode(), 2, false};
    case QuestionResult::Cancelled: return {a.toLower().unicode(), 0, a != u' '};
    case QuestionResult::Blank:
    case QuestionResult::BadKey:  // ruled out by the key check
      break;
  }
  return {u' ', 0, true};
}

// Every question of every booklet as a row of what each mark below 128 gives: the rule is
// asked once per key letter met, not once per question of every sheet.
class MarkTable {
 public:
  MarkTable(const std::array<QString, kBooklets>& keys, int count) {
    QString mark(1, u' ');
    for (int b = 0; b < kBooklets; ++b) {
      const QString& key = keys[b];
      for (int q = 0; q < count; ++q) {
        const QChar k = q < key.size() ? key.at(q) : QChar(u' ');
        int row = int(letters_.indexOf(k));
        if (row < 0) {
          row = int(letters_.size());
          letters_ += k;
          const QString one(k);
          rows_.resize(rows_.size() + 128);
          for (char16_t c = 0; c < 128; ++c) {
            mark[0] = QChar(c);
            rows_[size_t(row) * 128 + c] = markOf(one, mark, 0);
          }
        }
        rowOf_[b][q] = row;
      }
    }
  }
  const Mark& at(int booklet, int q, char16_t mark) const {
    return rows_[size_t(rowOf_[booklet][q]) * 128 + mark];
  }

 private:
  QString letters_;
  std::vector<Mark> rows_;
  std::array<std::array<int, kMaxQuestions>, kBooklets> rowOf_{};
};

// Scores, topic rows and the ranking's scores and groups of every sheet, each as soon as it
// is read. It touches neither the window nor the database, so it runs on a thread of its own;
// `done` counts the sheets scored. A sheet's answers are let go once scored: the results row
// stores the scored ones.
void score(const Constants& c, SheetsAsRead& read,
           const std::array<QString, kBooklets>& keys, const Points& points, const TopicMap& map,
           const StudentRegister* names, Scored* out, std::atomic<int>* done) {
  const int n = read.room();
  out->results.resize(n);
  out->topics = TopicResults(int(map.codes.size()));
  out->topics.reserve(n);
  out->ranking = Ranking(n, 1, 2);
  const MarkTable marks(keys, c.questionCount);

  Sheet* const sheets = read.sheets().data();
  for (int i = 0, there = 0; i < n; ++i) {
    if (i >= there && (there = read.readPast(i)) <= i) break;
    Sheet& s = sheets[i];
    Result& r = out->results[i];
    r.booklet = bookletIndex(s.booklet);
    const QString& key = keys[r.booklet];
    const auto& pts = points[r.booklet];
    const auto& topicOf = map.of[r.booklet];
    int right = 0, wrong = 0, blank = 0;
    float sum = 0;
    // The scored answers are written over the sheet's own when they are as long: each mark is
    // read before its place is written, and the sheet's answers are not needed after this.
    const bool inPlace = s.answers.size() == c.questionCount;
    QString text = inPlace ? std::move(s.answers) : QString(c.questionCount, u' ');
    const QString& sheetAnswers = inPlace ? text : s.answers;
    char16_t* out16 = reinterpret_cast<char16_t*>(text.data());
    const char16_t* answers = reinterpret_cast<const char16_t*>(sheetAnswers.constData());
    const int answered = int(qMin<qsizetype>(sheetAnswers.size(), c.questionCount));
    // The marks first, then their topics: apart, each loop keeps its counts in registers.
    std::array<quint8, kMaxQuestions> outcome;
    for (int q = 0; q < c.questionCount; ++q) {
      const char16_t a = q < answered ? answers[q] : u' ';
      const Mark m = a < 128 ? marks.at(r.booklet, q, a) : markOf(key, sheetAnswers, q);
      out16[q] = m.shown;
      blank += m.blank;
      right += m.outcome == 1;
      wrong += m.outcome == 2;
      outcome[size_t(q)] = m.outcome;
    }
    for (int q = 0; q < c.questionCount; ++q) {
      const quint8 o = outcome[size_t(q)];
      if (c.usePoints && o == 1) sum += pts[q];
      out->topics.count(topicOf[q], o == 1, o == 2);
    }
    r.correct = static_cast<float>(right);
    r.wrong = static_cast<float>(wrong);
    r.blank = static_cast<float>(blank);
    const double netScore = net(right, wrong, c.divisor);
    r.netScore = static_cast<float>(netScore);
    r.score = static_cast<float>(c.usePoints ? sum : netScore * c.coefficient);
    r.answers = std::move(text);
    r.name = s.name;
    if (names) {
      const QString found = names->nameOf(s.group, s.number);
      if (!found.isEmpty()) r.name = found;
    }

    // Sheets with the same number add into the same topic rows.
    out->topics.endSheet(s.number);

    out->ranking.setScore(i, 0, r.score);
    out->ranking.setGroup(i, s.group);
    s.answers = QString();
    done->store(i + 1, std::memory_order_relaxed);
  }
}

// Everything up to the common end; the caller ends.
void evaluate(AppState& state, const DbsEvaluationHooks& hooks) {
  evaluationStatus(state, {});
  if (!state.dbsDb) return;
  Database& db = *state.dbsDb;
  const QString examNo = state.examNo(ExamType::Dbs);

  Constants c;
  if (!readConstants(state, db, examNo, hooks, &c)) return;
  const auto ossName = resultsTableName(state, QStringLiteral("oss"), examNo);
  if (!ossName) return;

  if (!chooseDataFile(state, hooks.fileDialog)) return;
  if (!confirmReEvaluation(state, db, *ossName)) return;

  evaluationStatus(state, kTransferringSheets);
  if (!hooks.importSheets) {
    evaluationMessage(state, kNotBuiltYet);
    evaluationStatus(state, kLeftWithoutEvaluation);
    return;
  }
  if (!hooks.importSheets(state) || state.dataFilePath.isEmpty()) {
    evaluationStatus(state, kLeftWithoutEvaluation);
    return;
  }
  evaluationStatus(state, kEvaluating);

  // What the scoring needs is read before the sheets, without a word, so that each sheet is
  // scored as soon as it is read; a missing or faulty key is still told after the sheets.
  const std::optional<Row> keyRow =
      Table(db, QStringLiteral("Cevap")).seek(QStringLiteral("S_No"), {examNo});
  std::array<QString, kBooklets> keys;
  for (int b = 0; keyRow && b < kBooklets; ++b) {
    keys[b] = keyRow->text(QString::fromLatin1(kKeyFields[b]));
    if (keys[b].isEmpty()) keys[b] = QString(kMaxQuestions, u' ');
  }
  const std::optional<QString> fault = keyRow ? keyFault(keys, c.questionCount) : std::nullopt;
  const bool scorable = keyRow && !fault;
  Points points{};
  TopicMap map;
  StudentRegister names;
  if (scorable) {
    if (c.usePoints) loadPoints(db, examNo, &points);
    loadTopicMap(db, examNo, &map);
    if (state.settings.namesFromStudentTable) names = StudentRegister::load(&db);
  }

  // The sheets are counted and read in the write's transaction, so that both see the same
  // table; the old results, topic rows and ranks go only with the commit of the new ones.
  auto w = std::make_unique<ResultsWrite>(db);
  SheetsAsRead read;
  QString error;
  bool wasRead = false, ready = false;
  Scored scored;
  EvaluationProgress progress(state);
  // The scoring on a thread of its own while this one reads the sheets and drops the old
  // result tables, then follows it on the percent display.
  if (scorable)
    workBesideProgress(
        progress,
        [&](std::atomic<int>& done) {
          score(c, read, keys, points, map,
                state.settings.namesFromStudentTable ? &names : nullptr, &scored, &done);
        },
        [&]() -> std::optional<int> {
          wasRead = read.read(db, &error);
          if (!wasRead || read.sheets().empty()) return std::nullopt;
          ready = prepareTables(*w, examNo);
          // Counted here, beside the scoring, which only reads the numbers as well.
          scored.repeated.reserve(qsizetype(read.sheets().size()));
          for (const Sheet& s : read.sheets()) scored.repeated.add(s.number);
          return int(read.sheets().size());
        });
  else
    wasRead = read.read(db, &error);
  std::vector<Sheet>& sheets = read.sheets();
  const QString stop = !wasRead         ? unreadableSheetsMessage(error)
                       : sheets.empty() ? QStringLiteral("Veri dosyasından hiç kağıt okunamadı.") +
                                              kLineBreak +
                                              QStringLiteral("Veri dosyasını ve okuma düzenini kontrol edin. Tekrar değerlendirin.")
                       : !keyRow        ? kCheckKeys
                                        : QString();
  if (!stop.isEmpty() || fault) {
    // Nothing was written: the transaction and its page cache go before the message is shown.
    w.reset();
    if (fault && stop.isEmpty()) reportKeyFault(state, *fault);
    else evaluationMessage(state, stop);
    evaluationStatus(state, kLeftWithoutEvaluation);
    return;
  }

  rank(state, scored.ranking, scored.results);

  const bool written = ready && writeResults(state, *w, examNo, sheets, keys, map, scored);
  const bool committed = commitLettingGo(*w, written, std::move(sheets), std::move(scored.results),
                                         std::move(scored.topics));
  if (!committed) {
    reportWriteFailure(state, w->error());
    evaluationStatus(state, kLeftWithoutEvaluation);
    return;
  }
  evaluationStatus(state, kEvaluationDone);
  scored.repeated.notice(state, QStringLiteral("Bu kağıtların konu sonuçları birlikte toplandı."));
}

}  // namespace

void EvaluateDbsExam(AppState& state, const DbsEvaluationHooks& hooks) {
  evaluate(state, hooks);
  finishEvaluation(state);
}

}  // namespace vemor
