#pragma once

// A run's topic results and the question-to-topic maps they are counted by.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "base/text_hash.h"
#include "base/value_slots.h"
#include "data/bulk_write.h"
#include "data/table.h"

namespace vemor {

class EvaluationProgress;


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
  // Takes over what `sheet` tallied for the one sheet it counted (on a thread of its own,
  // ahead of this sheet's endSheet), as if counted here; `sheet` is left empty. This must
  // hold no sheet's tally of its own.
  void takeSheet(TopicResults& sheet) {
    Q_ASSERT(touched_.isEmpty());
    local_.swap(sheet.local_);
    touched_.swap(sheet.touched_);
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

}  // namespace vemor
