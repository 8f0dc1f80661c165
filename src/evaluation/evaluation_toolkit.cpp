/*
 * Supplies the shared steps that exam evaluations are put together from, roughly in the order a
 * run needs them: constants and data file, key lookup, scoring tallies, ranking, progress and
 * closing notices. A step that can refuse tells the user itself, through evaluationMessage(), and
 * gives back nullopt or false, so its caller only has to stop. Student numbers reach the lookups
 * through lookupKey() or an equivalent numeric value, which makes "007" and "7" one student.
 * Ranking holds flat score and rank arrays that its walks fill in list order, with a group walk
 * reading ranks an earlier overall walk left. The threaded helpers run the heavy work on a kept
 * thread and leave EvaluationProgress to the calling thread, passing only counts between the two.
 */
#include "evaluation/evaluation_toolkit.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <iterator>
#include <mutex>
#include <numeric>
#include <thread>
#include <utility>

#include "base/app_state.h"
#include "base/files.h"
#include "base/turkish.h"
#include "constants/constants_rules.h"
#include "data/exam_tables.h"
#include "data/statement.h"
#include "data/student_register.h"
#include "evaluation/scoring.h"
#include "ui/clsDialog.h"

namespace vemor {
namespace {

const QString kEnterAndRetry = QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");
// OtherBooklets names the first ten numbers beside the full count; RepeatedNumbers lists twenty
// and closes with a line counting the rest, so 25 repeats give 20 lines and "... ve 5 numara
// daha".
constexpr int kListedNumbers = 10;
constexpr int kListedRepeats = 20;

// ASCII digits only, where QChar::isDigit() would also take digits of other scripts. An empty text
// is not a number here, so lookupKey() folds it as a text.
bool allDigits(const QString& t) {
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  return true;
}

}  // namespace

// ---- Talking to the user ----

MsgAnswer evaluationMessage(AppState& state, const QString& text, MsgButtons buttons) {
  // With nobody to ask, a plain notice counts as acknowledged, while a question counts as
  // cancelled: a run without a message service does not overwrite earlier results on an assumed
  // yes.
  if (!state.messages) return buttons == MsgButtons::Ok ? MsgAnswer::Ok : MsgAnswer::Cancel;
  return state.messages->show(text, buttons, MsgIcon::None);
}

void evaluationStatus(AppState& state, const QString& text) {
  if (state.mainWindow) state.mainWindow->setStatusText(text);
}

// ---- 1. Constants ----

std::optional<Row> findConstantsRow(AppState& state, Database& db, const QString& table,
                                    const QString& examNo, const std::function<void()>& openWindow) {
  // The message comes before the window, so the user has read why the constants window opens by
  // the time it does. An empty openWindow leaves just the message.
  auto refuse = [&](const QString& first) -> std::optional<Row> {
    evaluationMessage(state, first + kLineBreak + kEnterAndRetry);
    if (openWindow) openWindow();
    return std::nullopt;
  };
  Table t(db, table);
  // A table that could not be opened is treated like an empty one. The two refusals differ by a
  // full stop, which tells an empty table from one that merely lacks this exam.
  if (!t.isOpen() || t.count() == 0)
    return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş"));
  auto row = t.seek(QStringLiteral("S_NO"), {examNo});
  if (!row) return refuse(QStringLiteral("Bu sınava ait sabit değerler girilmemiş."));
  return row;
}

std::function<void()> constantsWindowOpener(AppState& state, const QString& examNo) {
  // The exam number is copied into the closure, but the state is held by reference, so the opener
  // must not outlive the AppState.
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

std::optional<Row> findKeyRow(AppState& state, Database& db, const QString& table,
                              const QString& examNo, const QString& field) {
  auto row = Table(db, table).seek(field, {examNo});
  if (!row) evaluationMessage(state, kCheckKeys);
  return row;
}

// Hands each row of the select to the callback as it is read. On a failure part way through, the
// callback has already seen the earlier rows, so a caller must discard what it gathered when this
// returns false.
bool readSheetTable(Database& db, const QString& select,
                    const std::function<void(const Statement&)>& each, QString* error) {
  Statement st(db.handle(), select);
  if (!st.ok()) {
    *error = st.error();
    return false;
  }
  while (st.next()) each(st);
  // next() gives false both at the end and on an error; done() tells the two apart. Without this
  // check a read broken off half way would pass for a shorter table.
  if (!st.done()) {
    *error = st.error();
    return false;
  }
  return true;
}

QString unreadableSheetsMessage(const QString& error) {
  return QStringLiteral("Okunan kağıtlar alınamadı:") + kLineBreak + databaseErrorText(error);
}

// Builds the walks for rank slots laid out as overall ranks first, then group ranks. Two scores
// give {0,0}, {1,1}, {0,2,0}, {1,3,1}: slot 2 ranks within groups in the order of slot 0, slot 3
// in that of slot 1. The Ranking therefore needs twice as many rank slots as scores, and the
// overall walks must stay in front.
QList<RankWalk> overallThenByGroup(int scores) {
  QList<RankWalk> w;
  for (int x = 0; x < scores; ++x) w.append({x, x});
  for (int x = 0; x < scores; ++x) w.append({x, scores + x, x});
  return w;
}

// Ranks on this thread when there is nothing else to do. With a meanwhile, the walks move to the
// kept thread and this one does the other work, then catches the progress up. The total is walks
// times rows either way, as each walk steps once for every row.
void rankResults(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                 EvaluationProgress& progress, const std::function<void()>& meanwhile) {
  state.progress.hide();
  evaluationStatus(state, kRanking);
  if (!meanwhile) {
    progress.begin(double(walks.size()) * ranking.rows());
    ranking.run(walks, [&] { progress.step(); });
    return;
  }
  workBesideProgress(
      progress, int(walks.size()) * ranking.rows(),
      [&](std::atomic<int>& done) {
        // Only the ranking thread writes the count, so a plain local and a relaxed store do; the
        // progress object itself is not touched from that thread.
        int steps = 0;
        ranking.run(walks, [&] { done.store(++steps, std::memory_order_relaxed); });
      },
      meanwhile);
}

// ---- 7a. Numbers by value ----

void ValueSlots::reserve(qsizetype keys) {
  // The table size is a power of two, so that mask_ can wrap an index, and at least twice the keys
  // asked for, so that a probe soon meets a free slot. 20 keys need 40 slots and get 64.
  size_t size = 16;
  while (size < size_t(keys) * 2) size *= 2;
  if (size <= keys_.size()) return;
  std::vector<quint64> keys0(size, kEmpty);
  std::vector<int> values0(size, 0);
  // After the swaps the members are the new empty table and the locals the old one. Each old key
  // is placed again, because its home depends on the new mask_.
  keys0.swap(keys_);
  values0.swap(values_);
  mask_ = size - 1;
  for (size_t i = 0; i < keys0.size(); ++i) {
    if (keys0[i] == kEmpty) continue;
    size_t j = home(keys0[i]);
    while (keys_[j] != kEmpty) j = (j + 1) & mask_;
    keys_[j] = keys0[i];
    values_[j] = values0[i];
  }
}

// Asking for as many keys as there are slots doubles the table: 16 slots become 32. The first
// growth asks for 8 keys and makes 16.
void ValueSlots::grow() { reserve(qsizetype(keys_.empty() ? 8 : keys_.size())); }

// What TopicResults needs when rows go to the table as each sheet ends rather than all at once in
// write(): an insert for new rows, an update by rowid for rows already there, and the topic codes
// made ready for binding.
struct TopicResults::AsMade {
  AsMade(ResultsWrite& w, const QString& table, const QStringList& codes,
         QString (*studentKey)(const QString&), BulkRows::LongTexts longTexts)
      : write(w),
        codes(codes),
        studentKey(studentKey),
        add(w, table, {"E_DERNO", "Sec_Kod", "Sor", "Dog", "Yan"}, longTexts),
        edit(w.db().handle(), QStringLiteral("UPDATE %1 SET Sor = ?, Dog = ?, Yan = ? WHERE rowid = ?")
                                  .arg(quoteIdent(table))) {
    for (const QString& c : codes) {
      codesUtf8.emplace_back();
      // Converted once per topic here instead of once per row. codeInUtf8 notes whether the
      // conversion worked; where it did not, bindText() binds the QString.
      codeInUtf8.push_back(utf8Of(c, codesUtf8.back()));
    }
  }
  // A text bound as UTF-8 made once, where it could be made.
  static void bindText(BulkRows& rows, int field, const QString& text, const std::string& utf8,
                       bool inUtf8) {
    if (inUtf8) rows.utf8(field, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    else rows.text(field, text);
  }
  // Without a key function, numbers match only when spelt exactly alike.
  QString keyOf(const QString& studentNo) const {
    return studentKey ? studentKey(studentNo) : studentNo;
  }
  ResultsWrite& write;
  QStringList codes;
  QString (*studentKey)(const QString&);
  BulkRows add;
  Statement edit;
  // The codes as bound into every row of their topic.
  std::vector<std::string> codesUtf8;
  std::vector<bool> codeInUtf8;
};

TopicResults::TopicResults(int topics) : local_(topics) {}
// Defaulted here rather than where the class is declared, because destroying or moving the
// unique_ptr to AsMade needs the complete type, which only this point has.
TopicResults::~TopicResults() = default;
TopicResults::TopicResults(TopicResults&&) noexcept = default;
TopicResults& TopicResults::operator=(TopicResults&&) noexcept = default;

// Switches to writing during scoring. It must come before keep() and seed(): keep() files students
// by this studentKey only once asMade_ is set, and seed() does nothing without it.
bool TopicResults::storeAsMade(ResultsWrite& w, const QString& table, const QStringList& codes,
                               QString (*studentKey)(const QString&),
                               BulkRows::LongTexts longTexts) {
  asMade_ = std::make_unique<AsMade>(w, table, codes, studentKey, longTexts);
  if (!asMade_->add.ok()) return false;
  return asMade_->edit.ok() ? true : w.fail(asMade_->edit.error());
}

// Registers a student ahead of his sheets. When rows are written as made, only registered students
// have theirs remembered and added to; for the others endSheet() inserts new rows each time. The
// first spelling of a key stays, and a repeat is ignored.
void TopicResults::keep(const QString& studentNo) {
  if (!asMade_) {
    studentIndex(studentNo);
    return;
  }
  const QString key = asMade_->keyOf(studentNo);
  if (studentOf_.contains(key)) return;
  studentOf_.insert(key, int(students_.size()));
  students_.append({studentNo, {}, {}});
}

// Tells of a row that is already in the table, so that later sheets of a kept student add to it
// instead of inserting a second one. Topics without a code and students not kept are passed over,
// and of several rows for one topic the first seeded counts.
void TopicResults::seed(long long rowId, const QString& studentNo, int topic, float asked,
                        float right, float wrong) {
  if (!asMade_ || asMade_->codes[topic].isEmpty()) return;
  const auto st = studentOf_.constFind(asMade_->keyOf(studentNo));
  if (st == studentOf_.constEnd()) return;
  Student& s = students_[*st];
  for (const Tally& t : s.topics)
    if (t.topic == topic) return;
  // topics and rowIds run in parallel: the tally at an index belongs to the row id at the same
  // index. Anything that appends to one must append to the other while rows are written as made.
  s.topics.append({topic, asked, right, wrong});
  s.rowIds.append(rowId);
}

namespace {

// A text of up to 17 digits as one key that keeps the text itself apart: its digits' value
// and how many there are (leading zeros included).
std::optional<quint64> exactDigitsKey(QStringView text) {
  // Seventeen digits are the limit because their value stays below 2^57, leaving the bits above
  // for the length. "12" becomes 2<<57 | 12 and "012" becomes 3<<57 | 12, so the two spellings
  // remain two students, as they would as texts.
  if (text.isEmpty() || text.size() > 17) return std::nullopt;
  quint64 v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  return (quint64(text.size()) << 57) | v;
}

}  // namespace

// Finds the student's place in students_. While results are only gathered, an unknown number is
// added and the place is always valid; when rows are written as made, nobody is added and -1 means
// the student was not kept.
int TopicResults::studentIndex(const QString& studentNo) {
  if (asMade_ && studentOf_.isEmpty()) return -1;
  if (!asMade_)
    if (const auto k = exactDigitsKey(studentNo)) {
      // The map holds the place plus one, since a new entry starts at 0 and has to be told from
      // the student at place 0.
      int& place = studentOfDigits_[*k];
      if (place == 0) {
        place = int(students_.size()) + 1;
        students_.append({studentNo, {}, {}});
      }
      return place - 1;
    }
  const QString key = asMade_ ? asMade_->keyOf(studentNo) : studentNo;
  auto st = studentOf_.constFind(key);
  if (st != studentOf_.constEnd()) return *st;
  if (asMade_) return -1;
  st = studentOf_.insert(key, int(students_.size()));
  students_.append({studentNo, {}, {}});
  return *st;
}

// Adds a sheet's tally to the one the student already has for that topic and returns it, or
// nullptr when there is none to add to. A topic with an empty code is never merged when rows are
// written as made. The pointer leads into the student's list and holds only until that list grows.
TopicResults::Tally* TopicResults::addInto(Student* student, const Tally& t) {
  if (!student || (asMade_ && asMade_->codes[t.topic].isEmpty())) return nullptr;
  QList<Tally>& rows = student->topics;
  auto found = std::find_if(rows.begin(), rows.end(), [&](const Tally& x) { return x.topic == t.topic; });
  if (found == rows.end()) return nullptr;
  found->asked += t.asked;
  found->right += t.right;
  found->wrong += t.wrong;
  return &*found;
}

// Closes one sheet: each topic it touched is merged into the student's totals, and in as-made mode
// its row is updated or inserted at once. A seeded row with 10 asked that gets 5 more is updated
// to 15, the full sum rather than the difference.
bool TopicResults::endSheet(const QString& studentNo) {
  const int at = studentIndex(studentNo);
  Student* student = at < 0 ? nullptr : &students_[at];
  // Most students have one sheet: his rows are what it touched, held without room to spare.
  if (student && student->topics.isEmpty()) student->topics.reserve(touched_.size());
  bool ok = true;
  std::string numberUtf8;
  // Three states: -1 not tried, 0 not convertible, 1 ready. The number is converted at the first
  // insert of the sheet, so a sheet that only updates rows never pays for it.
  int numberInUtf8 = -1;  // not made yet
  for (int id : touched_) {
    Tally& t = local_[id];
    const Tally* row = addInto(student, t);
    if (!asMade_) {
      if (!row) student->topics.append(t);
    } else if (ok && row) {
      Statement& edit = asMade_->edit;
      edit.single(1, row->asked);
      edit.single(2, row->right);
      edit.single(3, row->wrong);
      // The tally's offset in topics is also its index in rowIds, which gives the row to update.
      edit.integer(4, student->rowIds[row - student->topics.constData()]);
      ok = edit.run() || asMade_->write.fail(edit.error());
    } else if (ok) {
      BulkRows& add = asMade_->add;
      if (numberInUtf8 < 0) numberInUtf8 = utf8Of(studentNo, numberUtf8);
      AsMade::bindText(add, 0, studentNo, numberUtf8, numberInUtf8 == 1);
      AsMade::bindText(add, 1, asMade_->codes[id], asMade_->codesUtf8[size_t(id)],
                       asMade_->codeInUtf8[size_t(id)]);
      add.single(2, t.asked);
      add.single(3, t.right);
      add.single(4, t.wrong);
      ok = add.add();
      // Remembered only after the insert succeeded, and only for a kept student, so that his next
      // sheet updates this row.
      if (ok && student && !asMade_->codes[id].isEmpty()) {
        student->topics.append(t);
        student->rowIds.append(add.lastRowId());
      }
    }
    // Cleared even after a failed write, while further writes are skipped: the next sheet must
    // find its tallies at zero.
    t = Tally{};
  }
  touched_.clear();
  return ok;
}

// Writes the gathered totals, students in the order they were first met and topics in the order
// first touched. When rows were stored as made there is nothing left to write, and the answer is
// just whether the write is still sound.
bool TopicResults::write(ResultsWrite& w, const QString& table, const QStringList& codes,
                         EvaluationProgress* progress) const {
  if (asMade_) return w.ok();
  BulkRows rows(w, table, {"E_DERNO", "Sec_Kod", "Sor", "Dog", "Yan"});
  for (const Student& s : students_) {
    for (const Tally& t : s.topics) {
      rows.text(0, s.number);
      rows.text(1, codes[t.topic]);
      rows.single(2, t.asked);
      rows.single(3, t.right);
      rows.single(4, t.wrong);
      if (!rows.add()) return false;
    }
    // Once per student, which keeps the window responsive without a call for every row.
    if (progress) progress->yield();
  }
  return rows.ok();
}

// The common rule for reading a topic map: the exam number is compared after trimming the field,
// and a question that is not a number becomes 0, which readTopicMap() drops as out of range. The
// number is captured by value because the rule outlives this call.
TopicMapRule topicMapRule(const QString& examNo) {
  TopicMapRule rule;
  rule.isExam = [examNo](const Row& r) {
    return r.text(QStringLiteral("s_No")).trimmed() == examNo;
  };
  rule.question = [](const Row& r) {
    bool ok = false;
    const int q = r.text(QStringLiteral("SoruNo")).trimmed().toInt(&ok);
    return ok ? q : 0;
  };
  return rule;
}

// Maps each question to the first of the exam's rows that names it. With row 5 naming question 3,
// first[2] is 5 and firsts gains {2, 5}; a later row for question 3 is ignored. Questions without
// a row stay -1, and rows of other exams remain in map.rows, so the indexes fit the whole list.
TopicMapRows readTopicMap(const Table& table, int questions, const TopicMapRule& rule) {
  TopicMapRows map;
  map.first.assign(questions, -1);
  map.rows = table.rows(rule.order);
  for (int i = 0; i < map.rows.size(); ++i) {
    const Row& r = map.rows[i];
    if (!rule.isExam(r)) continue;
    const int q = rule.question(r);
    if (q < 1 || q > questions || map.first[q - 1] >= 0) continue;
    map.first[q - 1] = i;
    map.firsts.append({q - 1, i});
  }
  return map;
}

// A missing column and an empty field both count as no value, while a stored 0 is a value;
// notZero() is what objects to it.
std::optional<double> ConstantsCheck::value(const QString& field) const {
  if (!row_.has(field) || row_.isEmpty(field)) return std::nullopt;
  return row_.number(field);
}

std::optional<double> ConstantsCheck::need(const QString& field, const QString& caption) {
  const auto v = value(field);
  if (!v) missing_ << caption;
  return v;
}

// An absent value passes here and in notEqual(), since need() has already listed it and one gap
// should not be reported twice.
void ConstantsCheck::notZero(std::optional<double> v, const QString& caption) {
  if (v && *v == 0) unusable_ << caption + QStringLiteral(" 0 olamaz");
}

void ConstantsCheck::notEqual(std::optional<double> a, std::optional<double> b,
                              const QString& captionA, const QString& captionB) {
  if (a && b && *a == *b)
    unusable_ << captionA + QStringLiteral(" ile ") + captionB + QStringLiteral(" eşit olamaz");
}

QString missingConstantsMessage(const QStringList& captions) {
  return QStringLiteral("Bu sınava ait sabit değerler eksik: ") + captions.join(QStringLiteral(", ")) +
         kLineBreak + kEnterAndRetry;
}

// Missing fields are told first and alone; faults in the values follow only once nothing is
// missing. Empty when the row is sound.
QString ConstantsCheck::message() const {
  if (!missing_.isEmpty()) return missingConstantsMessage(missing_);
  if (!unusable_.isEmpty())
    return QStringLiteral("Bu sınava ait sabit değerlerle puan hesaplanamıyor: ") +
           unusable_.join(QStringLiteral(", ")) + kLineBreak +
           QStringLiteral("Bilgileri düzelttikten sonra tekrar değerlendirin.");
  return {};
}

bool ConstantsCheck::passes(AppState& state, const std::function<void()>& openWindow) const {
  if (ok()) return true;
  evaluationMessage(state, message());
  if (openWindow) openWindow();
  return false;
}

// ---- 2. Data file ----

std::optional<QString> chooseDataFile(AppState& state, clsDialog* dialog) {
  clsDialog own(state);
  own.setFileName(state.dataFilePath);
  // The state's last path seeds only the local dialog; one passed in is used with whatever its
  // owner set.
  clsDialog& d = dialog ? *dialog : own;
  const QString path = d.ShowOpen(QStringLiteral("Dosya Aç"), QString(),
                                  QStringLiteral("Veri Dosyaları (*.dat)|*.dat|; (*.txt)|*.txt|"), 2048);
  // Stored before the checks below, so a cancelled dialog leaves an empty path, and a path that
  // turns out not to exist is still what the next dialog starts from.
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
  // A first evaluation has no results table and so raises no question.
  if (!db.tableExists(resultsTable)) return true;
  return evaluationMessage(
             state,
             QStringLiteral("Bu sınav daha önceden değerlendirilmiş.") + kLineBreak +
                 QStringLiteral("Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
             MsgButtons::OkCancel) == MsgAnswer::Ok;
}

// ---- 3. Added points ----

double askAddedPoints(AppState& state, const QString& title) {
  // Without a message service the loop could never get an answer, so nothing is added.
  if (!state.messages) return 0;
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

// ---- 4. Key check ----

bool isKeyLetter(QChar k) { return k == u'X' || k == u' ' || checkAnswer(k, QChar(u'A')) != 0; }

void reportKeyFault(AppState& state, const QString& place) {
  evaluationMessage(state, keyFaultMessage(place));
}

// ---- 5. Register lookup ----

QString foldKey(const QString& text) { return upperTr(text); }

// Gives the spellings of one number the same key: "007", "7" and " 7 " all become "#7", and "000"
// becomes "#0" because the last digit is always kept. Anything else is trimmed and folded to upper
// case.
QString lookupKey(const QString& number) {
  const QString t = number.trimmed();
  if (!allDigits(t)) return foldKey(t);
  qsizetype zeros = 0;
  while (zeros + 1 < t.size() && t.at(zeros) == u'0') ++zeros;
  // A leading "#" keeps "12" (a value) apart from a text that folds to "12".
  return u'#' + t.mid(zeros);
}

// Reads the names once into a map keyed by group and student number, so that a lookup per sheet
// needs no database. Without a database the register is empty and every name comes back empty.
StudentRegister StudentRegister::load(Database* dbs) {
  StudentRegister r;
  if (!dbs) return r;
  for (const Row& row : Table(*dbs, QStringLiteral("Ogrenci")).rows(QStringLiteral("E_Grno"))) {
    // The separator keeps the two parts apart: group "A" with number "BC" must not meet group "AB"
    // with number "C". Of rows sharing a key the first one read gives the name.
    const QString key =
        lookupKey(row.text(QStringLiteral("E_Grno"))) + u'\x1f' + lookupKey(registerStudentNo(row));
    if (!r.names_.contains(key)) r.names_.insert(key, row.text(QStringLiteral("E_Adi")));
  }
  return r;
}

QString StudentRegister::nameOf(const QString& group, const QString& studentNo) const {
  return names_.value(lookupKey(group) + u'\x1f' + lookupKey(studentNo));
}

GroupNames GroupNames::load(Database& vemor) {
  GroupNames g;
  for (const Row& row : Table(vemor, QStringLiteral("Gruplar")).rows(QStringLiteral("E_Grno"))) {
    // Groups are only trimmed and folded, not passed through lookupKey(), so "01" and "1" are two
    // groups here, unlike student numbers.
    const QString key = foldKey(row.text(QStringLiteral("E_Grno")).trimmed());
    if (!g.names_.contains(key)) g.names_.insert(key, row.text(QStringLiteral("E_GrAd")));
  }
  return g;
}

// nullopt says the group is not listed, which an empty name would not.
std::optional<QString> GroupNames::nameOf(const QString& group) const {
  const auto it = names_.constFind(foldKey(group.trimmed()));
  if (it == names_.cend()) return std::nullopt;
  return *it;
}

// ---- 6. Ranking ----

Ranking::Ranking(int rows, int scoreSlots, int rankSlots)
    : rows_(rows),
      scoreSlots_(scoreSlots),
      rankSlots_(rankSlots),
      scores_(size_t(rows) * scoreSlots, 0.0f),
      hasScore_(size_t(rows) * scoreSlots, 0),
      group_(rows, 0),
      ranks_(size_t(rows) * rankSlots, 0) {}

// The scores lie row after row: with two slots, row 3 slot 1 is at index 7. NaN is stored as no
// score because it compares false with everything and would break the ordering the sort in run()
// relies on.
void Ranking::setScore(int row, int slot, std::optional<double> score) {
  const size_t i = size_t(row) * scoreSlots_ + slot;
  hasScore_[i] = score && !std::isnan(*score);
  scores_[i] = hasScore_[i] ? static_cast<float>(*score) : 0.0f;
}

// A group as written is looked up first: only a spelling not met before is folded.
void Ranking::setGroup(int row, const QString& group) {
  auto written = writtenIds_.constFind(group);
  if (written == writtenIds_.cend()) {
    // "9a" and "9A " fold to one key and share an id. Ids count up from 0 in the order groups are
    // first met, which lets run() use them as indexes into its counters.
    const QString key = foldKey(group.trimmed());
    auto it = groupIds_.constFind(key);
    if (it == groupIds_.cend()) it = groupIds_.insert(key, int(groupIds_.size()));
    written = writtenIds_.insert(group, *it);
  }
  group_[row] = *written;
}

// Fills one rank slot per walk. Scores 70, 85, none, 85 put the rows in the order 1, 3, 0, 2, so
// rows 0 to 3 get ranks 3, 1, 4, 2. If row 1 is alone in its group, its group walk gives 2, 1, 3,
// 1. The working lists are local and a walk writes only its own slot, so calls whose walks share
// no slot may run at the same time.
void Ranking::run(const QList<RankWalk>& walks, const std::function<void()>& step) {
  std::vector<int> order(rows_);
  std::vector<int> inGroup;
  for (const RankWalk& w : walks) {
    if (w.follows < 0) {
      std::iota(order.begin(), order.end(), 0);
      auto at = [&](int r) { return size_t(r) * scoreSlots_ + w.score; };
      // Rows with a score come before those without. The sort is stable, so equal scores keep
      // their row order and still get different ranks.
      std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool ha = hasScore_[at(a)], hb = hasScore_[at(b)];
        if (ha != hb) return ha;
        return ha && scores_[at(a)] > scores_[at(b)];
      });
    } else {
      // The rows in the order of the overall rank they follow.
      for (int r = 0; r < rows_; ++r) {
        // Turns ranks back into an order: the row with rank 1 goes to place 0. The followed slot
        // must already hold a complete overall ranking; its unset value 0 would give place -1 and
        // be skipped.
        const int p = ranks_[size_t(r) * rankSlots_ + w.follows] - 1;
        if (p >= 0 && p < rows_) order[p] = r;
      }
      // One more than the groups met, because rows start in group 0 even when setGroup() was never
      // called and that counter has to exist.
      inGroup.assign(groupIds_.size() + 1, 0);
    }
    for (int i = 0; i < rows_; ++i) {
      const int r = order[i];
      ranks_[size_t(r) * rankSlots_ + w.rank] = w.follows < 0 ? i + 1 : ++inGroup[group_[r]];
      if (step) step();
    }
  }
}

// ---- 7. Progress ----

EvaluationProgress::EvaluationProgress(AppState& state) : state_(state) {}

// The total is set before the reset and shown_ goes back to 0, so that step() compares against a
// fresh display. One object can serve several phases in turn, such as scoring and then ranking.
void EvaluationProgress::begin(double total) {
  state_.progress.total = total;
  state_.progress.done = 0;
  state_.progress.reset(state_.examType);
  shown_ = 0;
  yield();
}

void EvaluationProgress::step() {
  Progress& p = state_.progress;
  p.done += 1;
  // The display is touched only when the whole percent changes, so thousands of sheets cause about
  // a hundred updates; yield() still follows each step.
  const int now = progressPercent(p.done, p.total);
  if (now != shown_) {
    shown_ = now;
    p.step();
  }
  yield();
}

void EvaluationProgress::yield() { yield_(); }

// ---- 8. Notices ----

namespace {

// The value of a number of digits alone (leading zeros aside) that fits 18 digits: the key
// lookupKey gives such a number, "#" and its digits, stands for that value and no other.
std::optional<quint64> digitsValue(QStringView digits) {
  // Leading zeros are not counted: "00042" is 42 and "000" is 0. Eighteen significant digits
  // always fit in 64 bits; a longer number gives nullopt and is handled as a text key.
  if (digits.isEmpty()) return std::nullopt;
  quint64 v = 0;
  int significant = 0;
  for (QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    if (v == 0 && c == u'0') continue;
    if (++significant > 18) return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}

// The value a lookupKey stands for when it is "#" and the digits of such a number.
std::optional<quint64> valueOfKey(const QString& key) {
  if (!key.startsWith(u'#')) return std::nullopt;
  const QStringView digits = QStringView(key).mid(1);
  // Only the key lookupKey gives a value: no leading zero but in "0" itself.
  if (digits.size() > 1 && digits.at(0) == u'0') return std::nullopt;
  return digitsValue(digits);
}

}  // namespace

// Most numbers are digits alone: they are counted by value, without a key text made and kept
// for every sheet.
void RepeatedNumbers::add(const QString& studentNo) {
  const QStringView t = QStringView(studentNo).trimmed();
  if (t.isEmpty()) return;
  if (const auto v = digitsValue(t)) {
    // Listed exactly when the second sheet arrives, so a third or fourth does not list it again.
    // The order is that in which numbers became repeats, and the "#" form is the key sheets()
    // expects.
    if (++numbers_[*v] == 2) order_ << u'#' + QString::number(*v);
    return;
  }
  const QString key = lookupKey(studentNo);
  // A text written as "#12" has the same key as the number 12, so it is counted in the same place;
  // sheets() chooses its map by the same test.
  const auto v = valueOfKey(key);
  if (++(v ? numbers_[*v] : sheets_[key]) == 2) order_ << key;
}

int RepeatedNumbers::sheets(const QString& key) const {
  const auto v = valueOfKey(key);
  return v ? numbers_.value(*v) : sheets_.value(key);
}

void RepeatedNumbers::notice(AppState& state, const QString& lastLine) const {
  if (order_.isEmpty()) return;
  QStringList lines;
  for (int i = 0; i < order_.size() && i < kListedRepeats; ++i) {
    QString shown = order_[i];
    // The "#" marks a numeric key and is no part of the number, so it is dropped for the user; the
    // count is still looked up with the full key.
    if (shown.startsWith(u'#')) shown.remove(0, 1);
    lines << QStringLiteral("%1 (%2 kağıt)").arg(shown).arg(sheets(order_[i]));
  }
  if (order_.size() > kListedRepeats)
    lines << QStringLiteral("... ve %1 numara daha").arg(order_.size() - kListedRepeats);
  QString text = QStringLiteral("Aynı öğrenci numarası birden fazla kağıtta var:") + kLineBreak +
                 lines.join(kLineBreak);
  if (!lastLine.isEmpty()) text += kLineBreak + lastLine;
  evaluationMessage(state, text);
}

void OtherBooklets::notice(AppState& state, const QString& booklets) const {
  if (numbers_.isEmpty()) return;
  evaluationMessage(state, QStringLiteral("Kitapçık türü ") + booklets +
                               QStringLiteral(" dışında olan ") + QString::number(numbers_.size()) +
                               QStringLiteral(" kağıt A kitapçığına göre değerlendirildi: ") +
                               numbers_.mid(0, kListedNumbers).join(QStringLiteral(", ")));
}

bool confirmMissingLinks(AppState& state, const QStringList& lines) {
  // Nothing missing means nothing to ask, and the run goes on.
  if (lines.isEmpty()) return true;
  return evaluationMessage(state,
                           lines.join(kLineBreak) + kLineBreak +
                               QStringLiteral("Devam etmek için Tamam'ı vazgeçmek için İptal'i tıklatın."),
                           MsgButtons::OkCancel) == MsgAnswer::Ok;
}

void noticeMissingLinkedRows(AppState& state, const QList<std::pair<QString, int>>& perSource) {
  QStringList lines;
  for (const auto& [source, count] : perSource)
    if (count > 0) lines << source + QStringLiteral(": ") + QString::number(count);
  if (lines.isEmpty()) return;
  evaluationMessage(state, QStringLiteral("Bağlı sınavlarda bulunamayan öğrenciler (netleri 0 sayıldı):") +
                               kLineBreak + lines.join(kLineBreak));
}

void reportWriteFailure(AppState& state, const QString& reason) {
  evaluationMessage(state, QStringLiteral("Değerlendirme sonuçları kaydedilemedi.") + kLineBreak + reason +
                               kLineBreak + QStringLiteral("Önceki sonuçlar değiştirilmedi."));
}

// ---- 9b. Work spread over threads ----

int runsFor(int rows) {
  // Below 8192 rows the work stays in one run. hardware_concurrency() may return 0 when it cannot
  // tell, hence the lower bound of 1.
  if (rows < 8192) return 1;
  return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMostRuns)));
}

// Splits the rows into adjoining ranges, each ending where the next begins, so no row is missed or
// done twice. 10001 rows in 4 runs start at 0, 2500, 5000 and 7500, the last taking 2501. The
// callbacks may run at the same time and must keep their writes to their own rows or run number.
void inRuns(int rows, const std::function<void(int from, int to, int run)>& each) {
  static KeptThread kept[kMostRuns - 1];
  const int runs = runsFor(rows);
  // The product is taken in 64 bits, as rows times the run number could pass the range of int.
  auto from = [&](int r) { return int(qint64(rows) * r / runs); };
  besideEach(kept, runs, [&](int r) { each(from(r), from(r + 1), r); });
}

// ---- 10. Rows made ahead ----

bool writeRowsMadeAhead(int rows, int held, const std::function<void(int, int)>& make,
                        const std::function<bool(int, int)>& write) {
  // Handed over a quarter of the rows held at a time, so that neither side waits on every row.
  const int batch = std::max(1, held / 4);
  // The mutex guards made, written and stopped. The rows need no lock of their own: a slot belongs
  // to the maker until made passes its row, and to the writer until written does.
  std::mutex m;
  std::condition_variable changed;
  int made = 0, written = 0;
  bool stopped = false;
  static KeptThread kept;
  Beside maker(kept, [&] {
    for (int from = 0; from < rows;) {
      const int to = std::min(rows, from + batch);
      {
        std::unique_lock lock(m);
        // Row r uses slot r % held, so a batch may start only when the rows that last used its
        // slots are written. With 8 held and batches of 2, rows 8 and 9 reuse slots 0 and 1 and
        // wait until written is 2. held must be at least 1.
        changed.wait(lock, [&] { return stopped || to - written <= held; });
        if (stopped) return;
      }
      for (int r = from; r < to; ++r) make(r, r % held);
      {
        const std::lock_guard lock(m);
        made = to;
      }
      changed.notify_all();
      from = to;
    }
  });
  bool ok = true;
  for (int from = 0; from < rows && ok;) {
    int to;
    {
      std::unique_lock lock(m);
      changed.wait(lock, [&] { return made > from; });
      // Takes at most one batch even when more is ready, so that slots are handed back early and
      // the maker does not wait for a long stretch of writing.
      to = std::min(made, from + batch);
    }
    int r = from;
    // Rows are written on the calling thread in row order, and the first failure ends both loops.
    for (; r < to && ok; ++r) ok = write(r, r % held);
    {
      const std::lock_guard lock(m);
      written = r;
    }
    changed.notify_all();
    from = r;
  }
  {
    const std::lock_guard lock(m);
    // After a failed write the maker may be waiting for slots nobody will free; without this flag
    // the join below would never return.
    stopped = true;
  }
  changed.notify_all();
  maker.join();
  return ok;
}

// The form for a number of sheets known beforehand; the optional extra work runs here while the
// kept thread does the main work.
void workBesideProgress(EvaluationProgress& progress, int sheets,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<void()>& meanwhile) {
  workBesideProgress(progress, work, [&]() -> std::optional<int> {
    if (meanwhile) meanwhile();
    return sheets;
  });
}

// Starts the work on the kept thread, runs before() here, and then shows progress until the work
// has ended. before() returns the number of sheets for the display, or nullopt to give up. What
// was counted in the meantime is caught up at once.
bool workBesideProgress(EvaluationProgress& progress,
                        const std::function<void(std::atomic<int>&)>& work,
                        const std::function<std::optional<int>()>& before) {
  std::atomic<int> done = 0;
  std::atomic<bool> finished = false;
  static KeptThread kept;
  Beside worker(kept, [&] {
    work(done);
    finished.store(true, std::memory_order_release);
  });
  const std::optional<int> sheets = before();
  if (!sheets) {
    // Giving up still waits for the work to end, as it refers to the counters on this stack.
    // Nothing here tells the work to stop, so a caller wanting a quick end must signal it itself.
    worker.join();
    return false;
  }
  progress.begin(*sheets);
  for (int shown = 0;;) {
    // Read before the count on purpose: once finished is seen, the acquire makes the final count
    // visible, so the line below shows the last steps before the loop ends. The other way round,
    // steps counted between the two reads could be lost.
    const bool last = finished.load(std::memory_order_acquire);
    for (const int now = done.load(std::memory_order_relaxed); shown < now; ++shown) progress.step();
    if (last) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  worker.join();
  return true;
}

// ---- 11. Rows found by student number ----

int NumberRows::find(QStringView number) const {
  const QStringView t = number.trimmed();
  if (const auto v = digitsValue(t)) return values_.value(*v, -1);
  const QString key = lookupKey(t.toString());
  const auto v = valueOfKey(key);
  return v ? values_.value(*v, -1) : texts_.value(key, -1);
}

// Enters the row under the number unless one is there already, and returns the earlier row or -1
// for a new entry. After place("007", 3) gives -1, place("7", 9) gives 3 and row 3 stays.
int NumberRows::place(QStringView number, int row) {
  const QStringView t = number.trimmed();
  auto placed = [row](auto& hash, const auto& key) {
    // Comparing the size before and after tells a new entry from an old one with a single hash
    // lookup; the slot's value alone could not.
    const qsizetype before = hash.size();
    int& slot = hash[key];
    if (hash.size() == before) return slot;
    slot = row;
    return -1;
  };
  if (const auto v = digitsValue(t)) return placed(values_, *v);
  const QString key = lookupKey(t.toString());
  const auto v = valueOfKey(key);
  return v ? placed(values_, *v) : placed(texts_, TextKey(key));
}

int NumberRows::placeUtf8(QByteArrayView number, int row) {
  // A short number of ASCII alone is widened on the stack; anything else is decoded.
  char16_t wide[32];
  if (number.size() <= qsizetype(std::size(wide))) {
    qsizetype n = 0;
    for (const char c : number) {
      if (static_cast<unsigned char>(c) >= 0x80) break;
      wide[n++] = char16_t(c);
    }
    // The loop stops at the first byte outside ASCII, so n equals the size only when every byte
    // was widened; otherwise the whole number is decoded again from the start.
    if (n == number.size()) return place(QStringView(wide, n), row);
  }
  return place(QString::fromUtf8(number), row);
}

// Splits the walks into independent chains and ranks them on several threads. Two scores from
// overallThenByGroup() make two chains, {0,0} with {0,2,0} and {1,1} with {1,3,1}. When the walks
// do not split cleanly, or fewer than two threads would be used, it falls back to rankResults().
void rankResultsSideBySide(AppState& state, Ranking& ranking, const QList<RankWalk>& walks,
                           EvaluationProgress& progress) {
  // A chain is an overall walk and the group walks after it that follow its rank slot; the
  // chains share no rank slot, so they can run side by side.
  QList<QList<RankWalk>> chains;
  QSet<int> written;
  bool chained = true;
  for (const RankWalk& w : walks) {
    qsizetype at = -1;
    for (qsizetype c = 0; c < chains.size() && at < 0 && w.follows >= 0; ++c)
      for (const RankWalk& v : chains[c])
        if (v.rank == w.follows) at = c;
    // A group walk whose overall walk has not come before it, or a slot written twice, makes the
    // result depend on the order across chains, so the walks then have to run one after another.
    if ((w.follows >= 0 && at < 0) || written.contains(w.rank)) chained = false;
    written.insert(w.rank);
    if (at < 0) chains.append({w});
    else chains[at].append(w);
  }
  const int threads = int(std::min<qsizetype>(chains.size(), runsFor(ranking.rows())));
  if (!chained || threads < 2) {
    rankResults(state, ranking, walks, progress);
    return;
  }
  state.progress.hide();
  evaluationStatus(state, kRanking);
  workBesideProgress(progress, int(walks.size()) * ranking.rows(), [&](std::atomic<int>& done) {
    static KeptThread kept[kMostRuns - 1];
    besideEach(kept, threads, [&](int t) {
      QList<RankWalk> mine;
      // Chains are dealt out in turn: with 5 chains and 2 threads, the first takes 0, 2 and 4 and
      // the second 1 and 3. A chain stays whole on one thread, so its group walks find the overall
      // ranks finished.
      for (qsizetype c = t; c < chains.size(); c += threads) mine += chains[c];
      // Told a batch at a time: a shared count touched on every row would cost more than the walk.
      int counted = 0;
      ranking.run(mine, [&] {
        if (++counted == 4096) done.fetch_add(std::exchange(counted, 0), std::memory_order_relaxed);
      });
      // The remainder below 4096 is added at the end; without it the count would stop short of
      // walks times rows and the display short of its total.
      done.fetch_add(counted, std::memory_order_relaxed);
    });
  });
}

}  // namespace vemor
