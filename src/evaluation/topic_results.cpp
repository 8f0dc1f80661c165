/*
 * Turns right and wrong marks, question by question, into topic rows per student. The tallies that
 * count() leaves in local_ and touched_ belong to one sheet; endSheet() moves them into that
 * student's rows and empties them for the next sheet. Normally the rows stay in students_ until
 * write() puts them out. After storeAsMade(), endSheet() inserts or updates each row at once, and
 * keep() and seed() must already have named the students and rows that may be added to. Apart from
 * this, readTopicMap() finds the first row of each question by a rule such as topicMapRule()
 * gives.
 */
#include "evaluation/topic_results.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "data/statement.h"
#include "evaluation/evaluation_progress.h"

namespace vemor {

// What storing as made needs between sheets: one insert, one update by row id, and the topic codes
// encoded beforehand. codes, codesUtf8 and codeInUtf8 run in parallel and are indexed by topic id,
// so they must keep the same order and length.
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
      codeInUtf8.push_back(utf8Of(c, codesUtf8.back()));
    }
  }
  // A text bound as UTF-8 made once, where it could be made.
  static void bindText(BulkRows& rows, int field, const QString& text, const std::string& utf8,
                       bool inUtf8) {
    if (inUtf8) rows.utf8(field, QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    else rows.text(field, text);
  }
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
  // The counts bound into the row added last: a statement keeps its values from row to row,
  // and most rows of a lesson's topics ask as many questions as the one before.
  std::array<std::optional<float>, 3> countsBound;
  // Binds only the counts that differ from the last row's: after 1, 1, 0 a row of 1, 0, 1 binds
  // fields 3 and 4 and leaves field 2. The optionals start empty, so the first row binds all
  // three. Nothing else may bind these fields of `add`, or countsBound would no longer match the
  // statement.
  void bindCounts(const Tally& t) {
    const float counts[] = {t.asked, t.right, t.wrong};
    for (int i = 0; i < 3; ++i) {
      if (countsBound[size_t(i)] == counts[i]) continue;
      add.single(2 + i, counts[i]);
      countsBound[size_t(i)] = counts[i];
    }
  }
};

TopicResults::TopicResults(int topics) : local_(topics) {}
TopicResults::~TopicResults() = default;
TopicResults::TopicResults(TopicResults&&) noexcept = default;
TopicResults& TopicResults::operator=(TopicResults&&) noexcept = default;

bool TopicResults::storeAsMade(ResultsWrite& w, const QString& table, const QStringList& codes,
                               QString (*studentKey)(const QString&),
                               BulkRows::LongTexts longTexts) {
  asMade_ = std::make_unique<AsMade>(w, table, codes, studentKey, longTexts);
  if (!asMade_->add.ok()) return false;
  return asMade_->edit.ok() ? true : w.fail(asMade_->edit.error());
}

void TopicResults::keep(const QString& studentNo) {
  if (!asMade_) {
    studentIndex(studentNo);
    return;
  }
  const QString key = asMade_->keyOf(studentNo);
  // A number whose key is already kept changes nothing, so the place of the first one stands.
  if (studentOf_.contains(key)) return;
  studentOf_.insert(key, int(students_.size()));
  students_.append({studentNo, {}, {}});
}

void TopicResults::seed(long long rowId, const QString& studentNo, int topic, float asked,
                        float right, float wrong) {
  if (!asMade_ || asMade_->codes[topic].isEmpty()) return;
  const auto st = studentOf_.constFind(asMade_->keyOf(studentNo));
  if (st == studentOf_.constEnd()) return;
  Student& s = students_[*st];
  for (const Tally& t : s.topics)
    if (t.topic == topic) return;
  // topics and rowIds grow together, here and in endSheet(), because a row's id is found by its
  // topic's position.
  s.topics.append({topic, asked, right, wrong});
  s.rowIds.append(rowId);
}

namespace {

// A text of up to 17 digits as one key that keeps the text itself apart: its digits' value
// and how many there are (leading zeros included).
std::optional<quint64> exactDigitsKey(QStringView text) {
  // Seventeen digits stay below 2^57, so the length fits above them without overlap: "0012" gives
  // length 4 and value 12, "012" length 3 and value 12. The length is at least 1, so no key is 0.
  if (text.isEmpty() || text.size() > 17) return std::nullopt;
  quint64 v = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
    v = v * 10 + (c.unicode() - u'0');
  }
  return (quint64(text.size()) << 57) | v;
}

}  // namespace

int TopicResults::studentIndex(const QString& studentNo) {
  if (asMade_ && studentOf_.isEmpty()) return -1;
  // The digit key is for held rows only; when storing as made, studentKey may make different texts
  // equal, so the lookup must go by its key.
  if (!asMade_)
    if (const auto k = exactDigitsKey(studentNo)) {
      // A new slot reads 0, which is why place + 1 is stored: the first student gets 1 and is
      // returned as 0.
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
  // Only kept students have a place here. For the others endSheet() still inserts rows but
  // remembers none of them.
  if (asMade_) return -1;
  st = studentOf_.insert(key, int(students_.size()));
  students_.append({studentNo, {}, {}});
  return *st;
}

// The pointer returned points into student->topics, so it holds only until that list is appended
// to.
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

// Each touched topic is added to the student's row for it, or starts a new one. When storing as
// made, the first failure stops further statements, but the loop goes on so that the tallies of
// every touched topic are still cleared.
bool TopicResults::endSheet(const QString& studentNo) {
  const int at = studentIndex(studentNo);
  Student* student = at < 0 ? nullptr : &students_[at];
  // Most students have one sheet: his rows are what it touched, held without room to spare.
  if (student && student->topics.isEmpty()) student->topics.reserve(touched_.size());
  bool ok = true;
  std::string numberUtf8;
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
      // The row's offset in topics is also the index of its id in rowIds.
      edit.integer(4, student->rowIds[row - student->topics.constData()]);
      ok = edit.run() || asMade_->write.fail(edit.error());
    } else if (ok) {
      BulkRows& add = asMade_->add;
      // The sheet's number is bound once for all its rows.
      if (numberInUtf8 < 0) {
        numberInUtf8 = utf8Of(studentNo, numberUtf8);
        AsMade::bindText(add, 0, studentNo, numberUtf8, numberInUtf8 == 1);
      }
      AsMade::bindText(add, 1, asMade_->codes[id], asMade_->codesUtf8[size_t(id)],
                       asMade_->codeInUtf8[size_t(id)]);
      asMade_->bindCounts(t);
      ok = add.add();
      // The new row is remembered only for a kept student and a topic with a code, so a later
      // sheet of that student updates it instead of inserting a second one.
      if (ok && student && !asMade_->codes[id].isEmpty()) {
        student->topics.append(t);
        student->rowIds.append(add.lastRowId());
      }
    }
    // count() lists a topic in touched_ only while its asked is 0, so a tally left standing would
    // leak into the next sheet and never be listed there.
    t = Tally{};
  }
  touched_.clear();
  return ok;
}

bool TopicResults::write(ResultsWrite& w, const QString& table, const QStringList& codes,
                         EvaluationProgress* progress) const {
  // The rows went in during endSheet(), so only the state of the write is left to report.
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
    if (progress) progress->yield();
  }
  return rows.ok();
}

TopicMapRule topicMapRule(const QString& examNo) {
  TopicMapRule rule;
  // Only the row's text is trimmed, so examNo must come without surrounding blanks. It is captured
  // by value because the rule outlives this call.
  rule.isExam = [examNo](const Row& r) {
    return r.text(QStringLiteral("s_No")).trimmed() == examNo;
  };
  rule.question = [](const Row& r) {
    bool ok = false;
    const int q = r.text(QStringLiteral("SoruNo")).trimmed().toInt(&ok);
    // Text that is no number becomes 0, which readTopicMap() drops as below 1.
    return ok ? q : 0;
  };
  return rule;
}

TopicMapRows readTopicMap(const Table& table, int questions, const TopicMapRule& rule) {
  TopicMapRows map;
  map.first.assign(questions, -1);
  map.rows = table.rows(rule.order);
  for (int i = 0; i < map.rows.size(); ++i) {
    const Row& r = map.rows[i];
    if (!rule.isExam(r)) continue;
    const int q = rule.question(r);
    // With 40 questions, rows 5 and 9 both for question 3 leave first[2] at 5, and row 9 is passed
    // over; question 41 is out of range.
    if (q < 1 || q > questions || map.first[q - 1] >= 0) continue;
    map.first[q - 1] = i;
    map.firsts.append({q - 1, i});
  }
  return map;
}
}  // namespace vemor
