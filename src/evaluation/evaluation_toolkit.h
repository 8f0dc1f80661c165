#pragma once

// The steps every evaluation shares. An exam type's evaluation is its column plan and its
// scoring; it calls these steps in the order its own checks come and lands everything through
// one ResultsWrite. A typical run:
//
//   const auto row = findConstantsRow(state, db, "sabit", examNo, openWindow);   // 1
//   ConstantsCheck check(*row); check.need("dy", "...");  if (!check.passes(...)) return;
//   const auto path = chooseDataFile(state);                                     // 2
//   const auto bytes = readDataFile(state, *path);
//   if (!confirmReEvaluation(state, db, resultsTable)) return;
//   ... the type's own key walk, isKeyLetter() / reportKeyFault()                 // 4
//   ... scoring in memory, Ranking over the rows                                 // 5, 6
//   ResultsWrite w(db); w.replaceRows(layout); BulkRows rows(w, table, fields);  // 9
//   ... rows.text(..); rows.add(); ...  if (!w.commit()) reportWriteFailure(...)
//   evaluationStatus(state, doneText); otherBooklets.notice(state, "A-E");                 // 8
//
// Nothing here opens a window of its own: messages and the input box go through the
// message seam, the data file through clsDialog, progress through state.progress.
// Scoring that needs no database may run beside the writes or the progress display
// (writeRowsMadeAhead, workBesideProgress, inRuns); everything SQLite does stays on the
// calling thread, in the one ResultsWrite.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "base/event_gate.h"
#include "base/kept_thread.h"
#include "base/messages.h"
#include "base/text_hash.h"
#include "data/bulk_write.h"
#include "data/database.h"
#include "data/layout.h"
#include "data/statement.h"
#include "data/table.h"
#include "evaluation/evaluation_texts.h"

namespace vemor {

struct AppState;
class clsDialog;

// ---- Talking to the user ------------------------------------------------------------------

// A message box without a title of its own; OK (or the first button) when there is no seam.
MsgAnswer evaluationMessage(AppState& state, const QString& text,
                            MsgButtons buttons = MsgButtons::Ok);
// The status line of the main window.
void evaluationStatus(AppState& state, const QString& text);


// ---- 1. Constants and the exam's tables ---------------------------------------------------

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

// What a run needs of the constants row, named by the constants window's captions. Collect
// with need()/missing()/notZero()/notEqual(), then passes() refuses with one message.
class ConstantsCheck {
 public:
  // The row must outlive the check.
  explicit ConstantsCheck(const Row& row) : row_(row) {}

  // The field's number; nullopt when it is empty or the row has no such field.
  std::optional<double> value(const QString& field) const;
  // The same, noting `caption` as missing when there is none.
  std::optional<double> need(const QString& field, const QString& caption);
  void missing(const QString& caption) { missing_ << caption; }
  // A deviation a score divides by: 0 makes it impossible.
  void notZero(std::optional<double> v, const QString& caption);
  // A pair of bounds a score is mapped between: equal ones make it impossible.
  void notEqual(std::optional<double> a, std::optional<double> b, const QString& captionA,
                const QString& captionB);

  bool ok() const { return missing_.isEmpty() && unusable_.isEmpty(); }
  const QStringList& missingCaptions() const { return missing_; }
  // The message for what was found: missing values first ("Bu sınava ait sabit değerler
  // eksik: ..."), else the values no score can use; empty when ok().
  QString message() const;
  // ok(), or the message, then `openWindow`, and false.
  bool passes(AppState& state, const std::function<void()>& openWindow) const;

 private:
  const Row& row_;
  QStringList missing_, unusable_;
};

QString missingConstantsMessage(const QStringList& captions);

// ---- 2. Data file and the re-evaluation question ------------------------------------------

// "Dosya Aç" with the data-file filter and flags 2048, through `dialog` (the main window's),
// or through one seeded with the last data file when null. Sets state.dataFilePath.
// nullopt when cancelled (nothing said) or when the file is not there
// (path + " isimli dosya bulunamadı").
std::optional<QString> chooseDataFile(AppState& state, clsDialog* dialog = nullptr);
// The file's bytes; nullopt after path + " isimli dosya okunamadı.".
std::optional<QByteArray> readDataFile(AppState& state, const QString& path);
// True when `resultsTable` does not exist or the user answers OK to "Bu sınav daha önceden
// değerlendirilmiş." (OK, Cancel).
bool confirmReEvaluation(AppState& state, Database& db, const QString& resultsTable);

// ---- 3. Added points ----------------------------------------------------------------------

// "Toplam puanlara ilave edilecek puan = " under `title`, default "0". Empty or Cancel is 0; a
// text that is no number ("2,5" is 2.5) gives "İlave edilecek puan bir sayı olmalıdır." and
// the box again.
double askAddedPoints(AppState& state, const QString& title);

// ---- 4. Key check, before the first sheet -------------------------------------------------

// The exam's row of the key table, sought on its index `field`; nullopt after kCheckKeys.
std::optional<Row> findKeyRow(AppState& state, Database& db, const QString& table,
                              const QString& examNo, const QString& field = QStringLiteral("S_No"));

// A key character the per-question rule can score: "X", a blank, or a letter checkAnswer
// takes (A to U; P to U are always wrong).
bool isKeyLetter(QChar k);
// keyFaultMessage with the type's place line ("Kitapçık: B Soru No: 7").
void reportKeyFault(AppState& state, const QString& place);

// ---- 5. Register lookup -------------------------------------------------------------------

// A student or group number as lookups compare it: trimmed; by value when all digits
// ("00123" is "123"), otherwise folded the Turkish way ("a1" is "A1").
QString lookupKey(const QString& number);
// Text folded the Turkish way for comparing without regard to case (group names, codes).
QString foldKey(const QString& text);

// Names of the student register `Ogrenci` (dbs.mdb) by group and number; the first row in the
// order of its index E_Grno counts. The number is registerStudentNo().
class StudentRegister {
 public:
  static StudentRegister load(Database* dbs);
  // The register's name, or an empty text when the student is not in it (or has no name).
  QString nameOf(const QString& group, const QString& studentNo) const;
  bool isEmpty() const { return names_.isEmpty(); }

 private:
  TextHash<QString> names_;
};

// Group names of `Gruplar` (vemor.mdb) by group number, trimmed and without regard to case.
class GroupNames {
 public:
  static GroupNames load(Database& vemor);
  std::optional<QString> nameOf(const QString& group) const;

 private:
  TextHash<QString> names_;
};

// ---- 5b. The sheets a layout dialog stored -------------------------------------------------

// Runs `select` over the sheet table and calls `each` per row, in the order it returns them;
// false with the reason when the table cannot be read.
bool readSheetTable(Database& db, const QString& select,
                    const std::function<void(const Statement&)>& each, QString* error);
// Texts that repeat from sheet to sheet (groups, booklets) handed back as one shared copy each,
// for what is held for every sheet until the rows are written.
class SharedTexts {
 public:
  QString operator()(QString text) {
    auto it = seen_.constFind(text);
    if (it == seen_.constEnd()) it = seen_.insert(std::move(text));
    return *it;
  }

 private:
  QSet<QString> seen_;
};
// "Okunan kağıtlar alınamadı:" and the reason.
QString unreadableSheetsMessage(const QString& error);

// ---- 6. Ranking ---------------------------------------------------------------------------

// One walk: `score` and `rank` are slots of the Ranking. An overall walk (follows < 0) numbers
// the rows by descending score as stored (rounded to Single), equal scores in sheet order, a
// row without a score after every row with one. A group walk numbers the rows of each group
// (trimmed, without regard to case; a blank group is one group) in the order of the overall
// rank slot `follows`, which an earlier walk wrote.
struct RankWalk {
  int score = 0;
  int rank = 0;
  int follows = -1;
};

// The ranks of a results table, worked out in memory before the rows are written. Rows are
// in sheet order.
class Ranking {
 public:
  Ranking(int rows, int scoreSlots, int rankSlots);
  void setScore(int row, int slot, std::optional<double> score);
  void setGroup(int row, const QString& group);
  // Runs the walks in order; `step` (may be empty) is called once per row and walk.
  void run(const QList<RankWalk>& walks, const std::function<void()>& step = {});
  int rank(int row, int slot) const { return ranks_[size_t(row) * rankSlots_ + slot]; }
  int rows() const { return rows_; }

 private:
  int rows_, scoreSlots_, rankSlots_;
  std::vector<float> scores_;
  std::vector<char> hasScore_;
  std::vector<int> group_;
  TextHash<int> groupIds_;    // by the folded group
  TextHash<int> writtenIds_;  // by the group as written
  std::vector<int> ranks_;
};

// Every score overall, in slot order (rank slots 0 .. scores - 1), then every score by group
// following its overall rank (slots scores .. 2 scores - 1).
QList<RankWalk> overallThenByGroup(int scores);

class EvaluationProgress;
// The rank phase: the percent display hidden, "Sıralama yapılıyor...", then the walks with
// the display restarted for all of them. With `meanwhile`, the walks run on a second thread
// while this one does it (it must not touch the ranking), and the display follows them after.
void rankResults(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                 EvaluationProgress& progress, const std::function<void()>& meanwhile = {});

// ---- 7. Progress --------------------------------------------------------------------------

// The percent display of one phase: begin(total) shows "00", step() moves it when the shown
// percent changes and lets the window repaint a few times a second.
class EvaluationProgress {
 public:
  explicit EvaluationProgress(AppState& state);
  void begin(double total);
  void step();
  // Lets the window repaint when some time has passed since the last time.
  void yield();

 private:
  AppState& state_;
  int shown_ = 0;
  EventGate yield_;
};

// ---- 7a. Numbers by value --------------------------------------------------------------------

// A count or a place per 64-bit key in one open table: a run's hundred thousand student
// numbers are each found with one look into memory, where a QHash of them takes several.
class ValueSlots {
 public:
  void reserve(qsizetype keys);
  // The key's value; 0 when it has none yet.
  int value(quint64 key) const {
    if (keys_.empty()) return 0;
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == kEmpty) return 0;
    }
  }
  // The key's value, made 0 when it had none.
  int& operator[](quint64 key) {
    if (size_t(used_ + 1) * 2 > keys_.size()) grow();
    for (size_t i = home(key);; i = (i + 1) & mask_) {
      if (keys_[i] == key) return values_[i];
      if (keys_[i] == kEmpty) {
        keys_[i] = key;
        ++used_;
        return values_[i];
      }
    }
  }

 private:
  // No number of 18 digits comes near it.
  static constexpr quint64 kEmpty = ~quint64(0);
  size_t home(quint64 key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return size_t(key) & mask_;
  }
  void grow();

  std::vector<quint64> keys_;
  std::vector<int> values_;
  size_t mask_ = 0;
  qsizetype used_ = 0;
};

// ---- 7b. Topic results ---------------------------------------------------------------------

// The topic rows of a run (E_DERNO, Sec_Kod, Sor, Dog, Yan), one per student number and topic:
// each sheet's questions are tallied by topic (in the order first touched), then added into
// the rows of its student number (as written; the first sheet of a number places its rows).
//
// Held until write() and written student by student, or, after storeAsMade(), stored while the
// sheets come, for a run that adds into a table which may hold rows of earlier runs.
class TopicResults {
 public:
  // A topic's counts.
  struct Tally {
    int topic = 0;
    float asked = 0, right = 0, wrong = 0;
  };

  explicit TopicResults(int topics);
  ~TopicResults();
  TopicResults(TopicResults&&) noexcept;
  TopicResults& operator=(TopicResults&&) noexcept;
  void reserve(int sheets) {
    studentOf_.reserve(sheets);
    studentOfDigits_.reserve(sheets);
    students_.reserve(sheets);
  }
  // One question of the sheet being tallied: its topic id (below 0 counts nowhere) and
  // whether it was answered right or wrong.
  void count(int topic, bool right, bool wrong) {
    if (topic < 0) return;
    Tally& t = local_[topic];
    if (t.asked == 0) {
      t.topic = topic;
      touched_.append(topic);
    }
    ++t.asked;
    t.right += right;
    t.wrong += wrong;
  }
  // What the sheet being tallied has counted for a topic so far.
  const Tally& sheetTally(int topic) const { return local_[topic]; }
  // Ends the sheet: its tallies go into the rows of `studentNo`. Once storing as made, false
  // when a row could not be stored (the reason is in the ResultsWrite).
  bool endSheet(const QString& studentNo);
  // The rows held, the topic ids written as `codes`; `progress` (may be null) lets the window
  // repaint after each student. Nothing once storing as made: those rows are in already.
  bool write(ResultsWrite& w, const QString& table, const QStringList& codes,
             EvaluationProgress* progress) const;

  // From here on the rows go into `table` as they are made, in the order made across all
  // students, and a later sheet adds into its student's row by the row id. Numbers are one
  // student when `studentKey` makes them equal. Only the rows of students named by keep() are
  // held to be found again, so call keep() and seed() before the first sheet. A topic whose
  // code is empty is never found again, as a lookup in a table matches no empty text.
  bool storeAsMade(ResultsWrite& w, const QString& table, const QStringList& codes,
                   QString (*studentKey)(const QString&), BulkRows::LongTexts longTexts);
  // A student whose rows a later sheet may add into.
  void keep(const QString& studentNo);
  // A row the table holds already, in row-id order: the first of a kept student and topic is
  // the one his sheets add into.
  void seed(long long rowId, const QString& studentNo, int topic, float asked, float right,
            float wrong);

 private:
  struct Student {
    QString number;
    QList<Tally> topics;
    QList<long long> rowIds;  // by topics, when stored as made
  };
  struct AsMade;
  // The student's place in students_, made when new; -1 for one not kept when storing as made.
  int studentIndex(const QString& studentNo);
  // The student's row of the tally's topic with the tally added in; null when he has none.
  Tally* addInto(Student* student, const Tally& t);

  QList<Tally> local_;
  QList<int> touched_;
  TextHash<int> studentOf_;
  // Held rows of numbers of digits alone, by the digits and their count (place + 1), so that
  // "0012" and "012" stay two students as their texts are.
  ValueSlots studentOfDigits_;
  QList<Student> students_;
  std::unique_ptr<AsMade> asMade_;
};

// ---- 7c. Topic maps ------------------------------------------------------------------------

// How a type reads its topic map: the rows are walked in `order` (an index name; empty is the
// stored order), `isExam` keeps the rows of the exam and `question` gives a row's question
// number (from 1; anything else is no question). Only the first row of a question counts.
struct TopicMapRule {
  QString order = QStringLiteral("s_no");
  std::function<bool(const Row&)> isExam;
  std::function<int(const Row&)> question;
};

// The usual rule: rows whose trimmed s_No is `examNo`, numbered by their trimmed SoruNo.
TopicMapRule topicMapRule(const QString& examNo);

// A topic map's rows and, for each question 1..questions, its first row.
struct TopicMapRows {
  struct First {
    int question = 0;  // from 0
    int row = 0;
  };
  QList<Row> rows;
  QList<First> firsts;     // in the order of the rows
  std::vector<int> first;  // per question (from 0): its row, or -1
  const Row* of(int question) const {
    const int r = first[question];
    return r < 0 ? nullptr : &rows[r];
  }
};
TopicMapRows readTopicMap(const Table& table, int questions, const TopicMapRule& rule);

// Topic codes as ids, in the order first met; `key` (null: the code itself) says which codes
// are one.
class TopicCodes {
 public:
  explicit TopicCodes(QString (*key)(const QString&) = nullptr) : key_(key) {}
  int id(const QString& code) {
    const QString k = key_ ? key_(code) : code;
    auto it = ids_.constFind(k);
    if (it == ids_.constEnd()) {
      it = ids_.insert(k, int(codes_.size()));
      codes_ << code;
    }
    return *it;
  }
  const QStringList& codes() const { return codes_; }

 private:
  QString (*key_)(const QString&);
  TextHash<int> ids_;
  QStringList codes_;
};

// ---- 8. Notices after the commit ----------------------------------------------------------

// Student numbers met on more than one sheet (compared as lookupKey), in the order met.
class RepeatedNumbers {
 public:
  void add(const QString& studentNo);
  // Room for this many sheets, so that a long run never grows the table (each growth hashes
  // every number again).
  void reserve(qsizetype sheets) { numbers_.reserve(sheets); }
  bool isEmpty() const { return order_.isEmpty(); }
  // "Aynı öğrenci numarası birden fazla kağıtta var:" and one line per number, "n (k kağıt)".
  void notice(AppState& state, const QString& lastLine) const;

 private:
  int sheets(const QString& key) const;
  ValueSlots numbers_;           // numbers of digits alone, by value
  TextHash<int> sheets_;         // every other number, by its lookupKey
  QStringList order_;
};

// Sheets whose booklet letter has no keys and were scored as booklet A.
class OtherBooklets {
 public:
  void add(const QString& studentNo) { numbers_ << studentNo.trimmed(); }
  int count() const { return int(numbers_.size()); }
  // "Kitapçık türü A-E dışında olan 3 kağıt A kitapçığına göre değerlendirildi: 12, 13, 14"
  // (up to ten numbers); nothing when there was none.
  void notice(AppState& state, const QString& booklets) const;

 private:
  QStringList numbers_;
};

// Before anything is written: links to exams that were never evaluated (each line, e.g.
// "YGS 5 numaralı sınav değerlendirilmemiş; netleri 0 sayılacak."), one question with OK
// and Cancel. True when there is none or the user answers OK.
bool confirmMissingLinks(AppState& state, const QStringList& lines);
// After the commit: per linked source ("YGS 5", "Veri tabanı") the sheets that found no row
// there; nothing when every count is 0.
void noticeMissingLinkedRows(AppState& state, const QList<std::pair<QString, int>>& perSource);

// ---- 9. One write transaction: ResultsWrite and BulkRows (data/bulk_write.h) ----------

// "Değerlendirme sonuçları kaydedilemedi." + the reason + "Önceki sonuçlar değiştirilmedi."
void reportWriteFailure(AppState& state, const QString& reason);

// ---- 9b. Work spread over threads -----------------------------------------------------------

inline constexpr int kMostRuns = 4;

// How many runs inRuns() cuts `rows` rows into: one for a few thousand rows, up to four.
int runsFor(int rows);
// Calls each(from, to, run) for the runs [from, to) of [0, rows), each on a kept thread of its
// own (the first on this one), and returns when all have ended. `each` must touch no database.
void inRuns(int rows, const std::function<void(int from, int to, int run)>& each);

// ---- 10. Rows made ahead of their write -----------------------------------------------------

// Rows 0 .. rows - 1 made on a thread of their own, in order, while this thread writes those
// made before, in order: the caller keeps `held` rows, `make(row, slot)` fills one (touching
// nothing the writes use) and `write(row, slot)` stores it. A false write stops both; the
// result is false then.
bool writeRowsMadeAhead(int rows, int held, const std::function<void(int, int)>& make,
                        const std::function<bool(int, int)>& write);

// `work` on a second thread, counting into its argument the sheets it has done, while this
// thread runs `meanwhile` (may be empty) and then follows it on `progress`, begun for `sheets`,
// keeping the window painted. Returns when `work` has ended. `work` touches no database.
void workBesideProgress(EvaluationProgress& progress, int sheets,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<void()>& meanwhile = {});
// The same where what this thread does first decides whether there is anything to follow:
// `before` gives the count the display is begun for, or nothing, and then the display is not
// begun at all and `work` must end of itself (the caller tells it how); false once it has.
bool workBesideProgress(EvaluationProgress& progress,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<std::optional<int>()>& before);

// Commits `w` when `written`, while what the rows were written from is let go on a second
// thread: the commit's index builds take memory of their own.
template <class... Held>
bool commitLettingGo(ResultsWrite& w, bool written, Held... held) {
  std::thread letGo([... held = std::move(held)] {});
  const bool committed = written && w.commit();
  letGo.join();
  return committed;
}

// ---- 11. Rows found by student number --------------------------------------------------------

// Rows of a table read once, found by student number as lookupKey compares numbers: those of
// digits alone by value, so that neither placing nor finding one makes a key text.
class NumberRows {
 public:
  void reserve(qsizetype rows) { values_.reserve(rows); }
  // The row placed under `number`, or -1.
  int find(QStringView number) const;
  // Places `row` under `number` when no row is there yet; the row that is there otherwise,
  // -1 when `row` was placed.
  int place(QStringView number, int row);
  // The same for a number as the database gives it back, in UTF-8.
  int placeUtf8(QByteArrayView number, int row);

 private:
  QHash<quint64, int> values_;
  TextHash<int> texts_;
};

// The rank phase as rankResults() shows it, with the walks run side by side: each overall
// walk and the group walks that follow it on one of a few threads, while this one moves the
// display. Walks that do not fall into such chains run as rankResults() runs them.
void rankResultsSideBySide(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                           EvaluationProgress& progress);

}  // namespace vemor
