#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

namespace vemor {

class ConstantsCheck;
class Database;
class Row;
class TopicResults;
struct DbsResult;

// A DBS exam: up to 120 questions, booklets A to F, nets or per-question points.
inline constexpr int kDbsMaxQuestions = 120;
inline constexpr int kDbsBooklets = 6;

struct DbsExam {
  int questionCount = 0;
  double coefficient = 0;
  int divisor = 0;
  bool usePoints = false;
  // By booklet, the key of `Cevap` (120 blanks for an empty one) and the points of question q:
  // the PuanTablo row whose booklet field carries q.
  std::array<QString, kDbsBooklets> keys;
  std::array<std::array<float, kDbsMaxQuestions>, kDbsBooklets> points{};

  void setKeys(const Row& keyRow);
};

// The constants row by the captions of the DBS constants window: the divisor, the question
// count, the coefficient unless the points table scores the exam ("B" = 1).
void readDbsConstants(const Row& row, ConstantsCheck& check, DbsExam* exam);
// The place of the first key letter the per-question rule would stop at ("Kitapçık: B Soru
// No: 7"); nothing when there is none.
std::optional<QString> dbsKeyFault(const DbsExam& exam);
void loadDbsPoints(Database& db, const QString& examNo, DbsExam* exam);

// The topic code of every question of every booklet, as ids into `codes` (0 = "T").
struct DbsTopicMap {
  QStringList codes{QStringLiteral("T")};
  std::array<std::array<int, kDbsMaxQuestions>, kDbsBooklets> of{};
};
DbsTopicMap loadDbsTopicMap(Database& db, const QString& examNo);

// What each mark below 128 gives against each key letter of the exam, asked of the rule once
// per key letter met rather than once per question of every sheet.
class DbsMarks {
 public:
  explicit DbsMarks(const DbsExam& exam);
  struct Mark {
    char16_t shown = u' ';  // as the answers field stores it
    quint8 outcome = 0;     // 1 right, 2 wrong
    bool blank = false;
  };
  const Mark& at(int booklet, int q, char16_t mark) const {
    return rows_[size_t(rowOf_[booklet][q]) * 128 + mark];
  }

 private:
  QString letters_;
  std::vector<Mark> rows_;
  std::array<std::array<int, kDbsMaxQuestions>, kDbsBooklets> rowOf_{};
};

// One sheet scored: its booklet's keys (any letter but A to F is scored as A), the answers as
// stored, the counts and the score into `out`; its questions counted into the sheet being
// tallied in `topics`.
void scoreDbsSheet(const DbsExam& exam, const DbsMarks& marks, QStringView booklet,
                   QStringView answers, const DbsTopicMap& map, TopicResults& topics, DbsResult* out);

}  // namespace vemor
