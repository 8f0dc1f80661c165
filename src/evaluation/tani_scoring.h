#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "base/text_hash.h"
#include "evaluation/tani_transfer.h"
#include "exams/tani_lessons.h"

namespace vemor {

class TopicResults;

inline constexpr int kTaniBooklets = 4;       // A to D
inline constexpr int kTaniMaxQuestions = 50;  // questions 1 to 50 of every lesson

// Text made equal where the database's Turkish case-folding collation finds it equal, so
// that an in-memory lookup agrees with a lookup in a table.
QString taniFoldKey(const QString& text);

// What the evaluation of one exam takes from its constants, keys and topic map.
struct TaniExam {
  QString examNo;
  int lessonCount = 6;      // blocks on the sheet: 6, 3 or 1
  QStringList lessonBoxes;  // texts of the three lesson boxes
  int divisor = 0;          // wrong answers that cancel one correct answer
  std::array<std::optional<double>, kTaniLessons> questionCount;
  std::array<std::optional<double>, kTaniLessons> weight;
  // [lesson][booklet]: the stored key, or 50 blanks when it is empty.
  std::array<std::array<QString, kTaniBooklets>, kTaniLessons> keys;

  // Topic codes by number; a question's code per lesson and booklet, questions 1 to 50.
  QStringList topicCodes;
  std::vector<std::array<std::array<int, kTaniBooklets>, kTaniLessons>> topicOf;

  // A lesson that this run scores: every lesson of a six-lesson sheet, otherwise the lessons
  // named by the lesson boxes.
  bool scored(int lesson) const;
  // The questions of a lesson that count: its count up to 50; none without a count.
  int questionsOf(int lesson) const;
  // The sum of the six question counts (a missing count adds nothing).
  double questionTotal() const;

  // Sets the topic map: codes[q][lesson][booklet] for questions 1 to 50 (index 0 to 49),
  // as stored; a blank or missing code gives the lesson's topic letter.
  void setTopicMap(const std::vector<std::array<std::array<QString, kTaniBooklets>, kTaniLessons>>& codes);
  // The number of a topic code as the table's text comparison finds it; -1 for none of the map.
  int topicNumber(const QString& code) const { return topicIds_.value(taniFoldKey(code), -1); }

 private:
  int topicId(const QString& code);
  TextHash<int> topicIds_;
};

// The keys of the scored lessons, booklets A to D, up to each lesson's question count: the
// place of the first letter that is no key letter ("Kitapçık: B Ders: Matematik, Soru No: 7"),
// or nothing when every key is sound.
std::optional<QString> taniKeyFault(const TaniExam& exam);
QString taniKeyFaultMessage(const QString& place);

struct TaniSheetScore {
  std::array<int, kTaniLessons> correct{}, wrong{};
  std::array<QString, kTaniLessons> key;  // the key each lesson was scored against
  bool badKey = false;                    // a key letter that is no key letter was met
  // What the topics are counted from: the booklet (0 to 3), and per lesson the questions
  // scored and each one's QuestionResult.
  int booklet = 0;
  std::array<int, kTaniLessons> scoredQuestions{};
  std::array<std::array<unsigned char, kTaniMaxQuestions>, kTaniLessons> outcome{};
};

// Scores one sheet question by question; the questions of the scored lessons are counted into
// `topics` when given.
TaniSheetScore scoreTaniSheet(const TaniExam& exam, const TaniSheet& sheet, TopicResults* topics);
// Counts a sheet scored without topics into `topics`, as scoreTaniSheet would have: a sheet
// may be scored on one thread and counted on another.
void countTaniTopics(const TaniExam& exam, const TaniSheetScore& score, TopicResults& topics);

// One lesson's fields of a results row; an empty text or no number is no value.
struct TaniLessonResult {
  QString answers, key;
  std::optional<double> percent, correct, wrong, score, net;
};

// A results row as the evaluation writes it (the ranks come later).
struct TaniResultRow {
  QString examNo, name, group, studentNo, identityNo, booklet, institution, groupName;
  std::array<TaniLessonResult, kTaniLessons> lessons;
  double gender = 0;         // tt
  double weightedTotal = 0;  // E_TOPPUAN
  double scoreSum = 0;       // E_TOPPUANT
  double questionTotal = 0;  // E_FENPUANT
  double netSum = 0;         // E_MATPUANT
  double percentTotal = 0;   // topbas
};

// The gender code of a sheet's mark: 1 girl, 2 boy, 0 neither.
int taniGenderCode(const QString& mark);

// The results row of a sheet. `stored` holds the lessons of the student's stored row when that
// row is edited: a lesson that is not on this sheet keeps them; the totals come from the six
// lessons of the merged row.
TaniResultRow taniResultRow(const TaniExam& exam, const TaniSheet& sheet,
                            const TaniSheetScore& score, const QString& name,
                            const QString& groupName,
                            const std::array<TaniLessonResult, kTaniLessons>* stored);

}  // namespace vemor
