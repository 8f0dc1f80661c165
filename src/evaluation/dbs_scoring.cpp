/*
 * Reads the DBS constants, keys, points and topics and scores a sheet against them.
 * readDbsConstants and setKeys fill a DbsExam and dbsKeyFault checks it; DbsMarks then works out
 * the result of each ASCII mark against the key letters in use, so that scoreDbsSheet can look it
 * up. Per-question arrays are indexed from 0 and rely on the question count being clamped in
 * readDbsConstants. Keys must be set before DbsMarks is built, as it does not follow later
 * changes.
 */
#include "evaluation/dbs_scoring.h"

#include <algorithm>

#include "base/numbers.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/evaluation_messages.h"
#include "evaluation/scoring.h"
#include "evaluation/topic_results.h"

namespace vemor {
namespace {

// The index is the booklet, here and in kTopicFields: entry 2 reads its key from sozel_c and its
// topics from TurC.
const char* const kKeyFields[kDbsBooklets] = {"sozel_a", "sozel_b", "sozel_c",
                                              "sozel_d", "sozel_e", "sozel_a1"};
const char* const kTopicFields[kDbsBooklets] = {"TurA", "TurB", "TurC", "TurD", "TurE", "MatA"};

// Gives the character to store, the outcome (1 right, 2 wrong, 0 neither) and whether it counts as
// blank. A wrong C is stored as c; an answer string that ends early reads as spaces.
DbsMarks::Mark markOf(QStringView key, QStringView answers, int q) {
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

}  // namespace

void DbsExam::setKeys(const Row& keyRow) {
  for (int b = 0; b < kDbsBooklets; ++b) {
    keys[b] = keyRow.text(QString::fromLatin1(kKeyFields[b]));
    if (keys[b].isEmpty()) keys[b] = QString(kDbsMaxQuestions, u' ');
  }
}

void readDbsConstants(const Row& row, ConstantsCheck& check, DbsExam* exam) {
  const bool usePoints = !row.isEmpty("B") && row.number("B") == 1;
  const auto dy = check.need(QStringLiteral("dy"), QStringLiteral("Kaç Yanlış 1 Doğruyu Götürsün?"));
  const auto count = check.need(QStringLiteral("SosSS"), QStringLiteral("Soru Sayısı"));
  // With points per question the coefficient is not used for the score, so it may be missing.
  const auto coefficient = usePoints ? check.value(QStringLiteral("SOZ_SAP"))
                                     : check.need(QStringLiteral("SOZ_SAP"), QStringLiteral("Katsayı"));
  exam->divisor = wrongPerRightDivisor(dy.value_or(0));
  exam->coefficient = coefficient.value_or(0);
  exam->questionCount = std::clamp(static_cast<int>(roundHalfEven(count.value_or(0))), 0, kDbsMaxQuestions);
  exam->usePoints = usePoints;
}

std::optional<QString> dbsKeyFault(const DbsExam& exam) {
  // Stops at the first fault, booklet by booklet; b = 1 and q = 4 give "Kitapçık: B Soru No: 5".
  for (int b = 0; b < kDbsBooklets; ++b)
    for (int q = 0; q < exam.questionCount && q < exam.keys[b].size(); ++q)
      if (!isKeyLetter(exam.keys[b].at(q)))
        return QStringLiteral("Kitapçık: ") + QChar(u'A' + b) + QStringLiteral(" Soru No: ") +
               QString::number(q + 1);
  return std::nullopt;
}

void loadDbsPoints(Database& db, const QString& examNo, DbsExam* exam) {
  // Cleared first, so a missing table or row leaves 0 points, not those of an earlier load.
  for (auto& b : exam->points) b.fill(0);
  Table t(db, QStringLiteral("PuanTablo"));
  if (!t.isOpen()) return;
  const QList<Row> rows = t.seekAll(QStringLiteral("s_no"), {examNo});
  for (int b = 0; b < kDbsBooklets; ++b) {
    std::array<bool, kDbsMaxQuestions> seen{};
    const QString letter(QChar(u'A' + b));
    for (const Row& r : rows) {
      bool ok = false;
      // The column named after the booklet holds the question's number there: A = 3, B = 7 and
      // Puan = 2,5 give 2.5 to points[0][2] and points[1][6]. Numbers out of range are skipped,
      // and of rows repeating a number the first counts.
      const int q = r.text(letter).trimmed().toInt(&ok);
      if (!ok || q < 1 || q > kDbsMaxQuestions || seen[q - 1]) continue;
      seen[q - 1] = true;
      // Points are typed by hand: a decimal comma counts like a point.
      QString p = r.text(QStringLiteral("Puan"));
      p.replace(u',', u'.');
      exam->points[b][q - 1] = static_cast<float>(numericValue(p));
    }
  }
}

DbsTopicMap loadDbsTopicMap(Database& db, const QString& examNo) {
  DbsTopicMap map;
  const auto name = perExamTable(QStringLiteral("KonuD"), examNo);
  if (!name) return map;
  Table t(db, *name);
  if (!t.isOpen()) return map;
  TopicCodes ids;
  ids.id(map.codes.first());
  const TopicMapRows rows = readTopicMap(t, kDbsMaxQuestions, topicMapRule(examNo));
  for (const auto& f : rows.firsts)
    for (int b = 0; b < kDbsBooklets; ++b) {
      const QString code = rows.rows[f.row].text(QString::fromLatin1(kTopicFields[b])).trimmed();
      if (!code.isEmpty()) map.of[b][f.question] = ids.id(code);
    }
  map.codes = ids.codes();
  return map;
}

DbsMarks::DbsMarks(const DbsExam& exam) {
  QString mark(1, u' ');
  for (int b = 0; b < kDbsBooklets; ++b) {
    const QString& key = exam.keys[b];
    for (int q = 0; q < exam.questionCount; ++q) {
      const QChar k = q < key.size() ? key.at(q) : QChar(u' ');
      // Questions with the same key letter share one block of 128 marks. For the third distinct
      // letter row is 2, and mark C (67) lies at 2 * 128 + 67 = 323.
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

void scoreDbsSheet(const DbsExam& exam, const DbsMarks& marks, QStringView booklet,
                   QStringView answers, const DbsTopicMap& map, TopicResults& topics, DbsResult* out) {
  DbsResult& r = *out;
  // A booklet mark that bookletIndex answers with a negative number is scored as the first
  // booklet.
  r.booklet = std::max(0, bookletIndex(booklet, kDbsBooklets));
  const QString& key = exam.keys[r.booklet];
  const auto& pts = exam.points[r.booklet];
  const auto& topicOf = map.of[r.booklet];
  const int count = exam.questionCount;
  int right = 0, wrong = 0, blank = 0;
  float sum = 0;
  QString text(count, u' ');
  char16_t* shown = reinterpret_cast<char16_t*>(text.data());
  const char16_t* marked = reinterpret_cast<const char16_t*>(answers.data());
  const int answered = int(qMin<qsizetype>(answers.size(), count));
  // The marks first, then their topics: apart, each loop keeps its counts in registers.
  std::array<quint8, kDbsMaxQuestions> outcome;
  for (int q = 0; q < count; ++q) {
    const char16_t a = q < answered ? marked[q] : u' ';
    // The table covers ASCII only; other characters are judged directly by markOf, the function
    // that filled the table.
    const DbsMarks::Mark m = a < 128 ? marks.at(r.booklet, q, a) : markOf(key, answers, q);
    shown[q] = m.shown;
    blank += m.blank;
    right += m.outcome == 1;
    wrong += m.outcome == 2;
    outcome[size_t(q)] = m.outcome;
  }
  for (int q = 0; q < count; ++q) {
    const quint8 o = outcome[size_t(q)];
    if (exam.usePoints && o == 1) sum += pts[q];
    topics.count(topicOf[q], o == 1, o == 2);
  }
  r.correct = static_cast<float>(right);
  r.wrong = static_cast<float>(wrong);
  r.blank = static_cast<float>(blank);
  // The score uses the net value before it is rounded to float. With points, two right answers
  // worth 2.5 and 3 give 5.5, and wrong ones take nothing off.
  const double netScore = net(right, wrong, exam.divisor);
  r.netScore = static_cast<float>(netScore);
  r.score = static_cast<float>(exam.usePoints ? sum : netScore * exam.coefficient);
  r.answers = std::move(text);
}

}  // namespace vemor
