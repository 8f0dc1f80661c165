#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

#include "base/turkish.h"

#include "evaluation/evaluation_run.h"
#include "evaluation/topic_results.h"
#include "evaluation/tani_ranks.h"
#include "evaluation/tani_scoring.h"

using namespace vemor;

namespace {

TaniExam sixLessons(double count = 10) {
  TaniExam e;
  e.examNo = "12";
  e.divisor = 4;
  for (int l = 0; l < 6; ++l) {
    e.questionCount[l] = count;
    e.weight[l] = 10;
    for (auto& k : e.keys[l]) k = QString(50, u' ');
  }
  e.setTopicMap({});
  return e;
}

TaniSheet blankSheet() {
  TaniSheet s;
  s.booklet = "A";
  s.answers.fill(QString(30, u' '));
  return s;
}

}  // namespace

TEST(TaniScoring, QuestionsOfOneLesson) {
  const struct {
    const char* key;
    const char* answers;
    std::optional<double> count;
    int correct, wrong, sor, dog, yan;
  } cases[] = {
      {"X", " ", 1, 1, 0, 1, 1, 0},           // X is right for a blank mark
      {"XX", "", 2, 2, 0, 2, 2, 0},           // and beyond the end of the answers
      {"XA", "---", 2, 0, 0, 2, 0, 0},        // a lesson not on the sheet counts nothing
      {" A", "AA", 2, 1, 0, 2, 1, 0},         // a blank key letter cancels the question
      {"GG", "CB", 2, 1, 1, 2, 1, 1},         // G is A or C
      {"AP", "aA", 2, 0, 2, 2, 0, 2},         // a small mark is wrong; P accepts nothing
      {"AB", " B", 2, 1, 0, 2, 1, 0},         // a blank mark is unscored
      {"A", "AA", 2, 1, 0, 2, 1, 0},          // a key shorter than the count
      {"AAAA", "AAAA", 0, 0, 0, 0, 0, 0},     // no questions
      {"AAAA", "AAAA", std::nullopt, 0, 0, 0, 0, 0},
      {"AAAA", "AAAA", 2.5, 2, 0, 2, 2, 0},
  };
  for (const auto& c : cases) {
    TaniExam e = sixLessons();
    e.questionCount[0] = c.count;
    e.keys[0][0] = c.key;
    TaniSheet s = blankSheet();
    s.answers[0] = c.answers;
    TopicResults tally(e.topicCodes.size());
    const TaniSheetScore r = scoreTaniSheet(e, s, &tally);
    EXPECT_EQ(r.correct[0], c.correct) << c.key << "/" << c.answers;
    EXPECT_EQ(r.wrong[0], c.wrong) << c.key << "/" << c.answers;
    const int t = e.topicOf[0][0][0];  // Türkçe's letter "T"
    EXPECT_EQ(e.topicCodes[t], "T");
    EXPECT_EQ(tally.sheetTally(t).asked, c.sor) << c.key << "/" << c.answers;
    EXPECT_EQ(tally.sheetTally(t).right, c.dog) << c.key << "/" << c.answers;
    EXPECT_EQ(tally.sheetTally(t).wrong, c.yan) << c.key << "/" << c.answers;
  }
}

TEST(TaniScoring, FiftyQuestionsAtMostAndTheBookletsKeys) {
  TaniExam e = sixLessons(60);
  e.keys[1][0] = QString(50, u'X');
  e.keys[1][2] = QString(50, u'A');
  TaniSheet s = blankSheet();
  EXPECT_EQ(scoreTaniSheet(e, s, nullptr).correct[1], 50);
  s.booklet = "C";
  s.answers[1] = QString(30, u'A');
  const TaniSheetScore r = scoreTaniSheet(e, s, nullptr);
  EXPECT_EQ(r.correct[1], 30);  // questions 31 to 50 have no marks
  EXPECT_EQ(r.key[1], QString(50, u'A'));
}

TEST(TaniScoring, TopicCodesFromTheMapOrTheLessonLetter) {
  TaniExam e = sixLessons();
  std::vector<std::array<std::array<QString, 4>, 6>> codes(50);
  codes[0][1][2] = "M7";   // Matematik, booklet C, question 1
  codes[1][1][2] = "  ";   // blank: the letter
  codes[2][1][2] = "m7";   // the same code under the database's case folding
  codes[0][2][2] = "M7";   // Din Kültürü shares the code
  e.setTopicMap(codes);
  EXPECT_EQ(e.topicCodes[e.topicOf[0][1][2]], "M7");
  EXPECT_EQ(e.topicCodes[e.topicOf[1][1][2]], "M");
  EXPECT_EQ(e.topicOf[2][1][2], e.topicOf[0][1][2]);
  EXPECT_EQ(e.topicCodes[e.topicOf[0][1][0]], "M");  // booklet A has no code

  e.keys[1][2] = "ABC";
  e.keys[2][2] = "A";
  TaniSheet s = blankSheet();
  s.booklet = "C";
  s.answers[1] = "ABD";
  s.answers[2] = "A";
  TopicResults tally(e.topicCodes.size());
  scoreTaniSheet(e, s, &tally);
  const auto& m7 = tally.sheetTally(e.topicOf[0][1][2]);
  EXPECT_EQ(m7.asked, 3);  // Matematik 1 and 3, Din Kültürü 1: one row
  EXPECT_EQ(m7.right, 2);
  EXPECT_EQ(m7.wrong, 1);
}

TEST(TaniScoring, KeyFaultsNameBookletLessonAndQuestion) {
  const struct {
    int lesson;
    int booklet;
    const char* key;
    int lessonCount;
    const char* box;
    const char* place;  // "" when the keys are sound
  } cases[] = {
      {0, 0, "ABCDxB", 6, "", "Kitapçık: A Ders: Türkçe, Soru No: 5"},
      {3, 2, "A1", 6, "", "Kitapçık: C Ders: Fen ve Teknoloji, Soru No: 2"},
      {0, 0, "ABCDEFGHIJ Y", 6, "", ""},       // beyond the count of 10
      {0, 0, "PQRSTU X", 6, "", ""},            // P to U, X and blanks are key letters
      {0, 0, "x", 1, "Matematik", ""},          // a lesson this run does not score
      {0, 0, "x", 1, "Türkçe", "Kitapçık: A Ders: Türkçe, Soru No: 1"},
  };
  for (const auto& c : cases) {
    TaniExam e = sixLessons();
    e.lessonCount = c.lessonCount;
    e.lessonBoxes = {c.box, "", ""};
    e.keys[c.lesson][c.booklet] = c.key;
    const auto fault = taniKeyFault(e);
    EXPECT_EQ(fault.value_or(QString()), QString(c.place)) << c.key;
  }
  EXPECT_EQ(taniKeyFaultMessage("Kitapçık: A Ders: Türkçe, Soru No: 5"),
            "Cevap anahtarında hatalı giriş.\rLütfen cevap anahtarlarını kontrol edin. Tekrar "
            "değerlendirin.\rKitapçık: A Ders: Türkçe, Soru No: 5");
}

TEST(TaniResultRow, WeightedTotalOfTheSixLessonScores) {
  TaniExam e = sixLessons();
  e.divisor = 0;
  TaniSheetScore sc;
  sc.correct = {8, 5, 10, 6, 9, 7};  // Tür 80, Mat 50, Din 100, Fen 60, Sos 90, Yab 70
  TaniSheet s = blankSheet();
  s.gender = " K";
  const TaniResultRow r = taniResultRow(e, s, sc, "AD", " ", nullptr);
  EXPECT_DOUBLE_EQ(r.scoreSum, 450);
  EXPECT_NEAR(r.weightedTotal, 497.7777777, 1e-6);
  EXPECT_EQ(float(r.weightedTotal), float(1280.0 / 18 / 100 * 700));
  EXPECT_DOUBLE_EQ(r.questionTotal, 60);
  EXPECT_DOUBLE_EQ(r.netSum, 45);
  EXPECT_DOUBLE_EQ(r.percentTotal, 75);
  EXPECT_DOUBLE_EQ(*r.lessons[1].percent, 50);
  EXPECT_EQ(r.gender, 1);
}

TEST(TaniResultRow, LessonsNotOnTheSheetKeepTheStoredRow) {
  TaniExam e = sixLessons();
  e.lessonCount = 3;
  e.divisor = 0;
  TaniSheet s = blankSheet();
  for (int l : {3, 4, 5}) s.answers[l] = "---";
  TaniSheetScore sc;
  sc.correct = {10, 0, 5, 0, 0, 0};
  std::array<TaniLessonResult, 6> stored;
  stored[1] = {"AB", "AB", 40, 4, 1, 12.5, 1.25};      // on the sheet now: 0 replaces 12.5
  stored[3] = {"CD", "CD", 30, 3, 0, 12.5, 1.25};      // not on the sheet: kept
  stored[4] = {"", "", 10, 1, 0, 99, 9};               // no stored answers: zeros
  const TaniResultRow r = taniResultRow(e, s, sc, "AD", " ", &stored);
  EXPECT_EQ(*r.lessons[1].score, 0);
  EXPECT_EQ(r.lessons[3].answers, "CD");
  EXPECT_EQ(*r.lessons[3].score, 12.5);
  EXPECT_EQ(r.lessons[4].answers, " ");
  EXPECT_EQ(*r.lessons[4].score, 0);
  EXPECT_EQ(r.lessons[5].key, " ");
  EXPECT_DOUBLE_EQ(r.scoreSum, 100 + 50 + 12.5);
  EXPECT_DOUBLE_EQ(r.netSum, 10 + 5 + 1.25);
  EXPECT_DOUBLE_EQ(r.weightedTotal, ((4 * 100 + 2 * 50 + 4 * 12.5) / 18.0 / 100) * 700);
}

TEST(TaniResultRow, GenderCodes) {
  const struct {
    const char* mark;
    int code;
  } cases[] = {{"1", 1}, {"K", 1}, {"A", 1}, {" K", 1}, {"2", 2}, {"E", 2}, {"B", 2},
               {"k", 0}, {"e", 0}, {"", 0}, {" ", 0}, {"3", 0}};
  for (const auto& c : cases) EXPECT_EQ(taniGenderCode(c.mark), c.code) << c.mark;
}

TEST(TaniRanks, DescendingTiesToTheGreaterNumberGroupsRestart) {
  auto row = [](long long id, float fen, const char* no, const char* group) {
    TaniRankRow r;
    r.rowId = id;
    r.score.fill(0.f);
    r.score[0] = fen;
    r.studentNo = QString(no);
    r.group = QString(group);
    return r;
  };
  std::vector<TaniRankRow> rows = {row(1, 90, "101", "101"), row(2, 80, "102", "101"),
                                   row(3, 80, "103", "102")};
  rankTaniResults(rows);
  EXPECT_EQ(rows[0].rank[0], 1);
  EXPECT_EQ(rows[1].rank[0], 3);
  EXPECT_EQ(rows[2].rank[0], 2);
  EXPECT_EQ(rows[0].rank[7], 1);  // gder_fen
  EXPECT_EQ(rows[1].rank[7], 2);
  EXPECT_EQ(rows[2].rank[7], 1);
  // Equal scores everywhere else: descending student number.
  EXPECT_EQ(rows[2].rank[6], 1);
  EXPECT_EQ(rows[0].rank[6], 3);

  std::vector<TaniRankRow> one = {row(7, 5, "1", "A")};
  rankTaniResults(one);
  for (int r : one[0].rank) EXPECT_EQ(r, 1);

  // A row without a score comes last; "8a" and "8A" are one group, as in the group index.
  std::vector<TaniRankRow> mixed = {row(1, 10, "1", "8A"), row(2, 20, "2", "8a"),
                                    row(3, 0, "3", "8A")};
  mixed[2].score[0].reset();
  rankTaniResults(mixed);
  EXPECT_EQ(mixed[2].rank[0], 3);
  EXPECT_EQ(mixed[1].rank[7], 1);
  EXPECT_EQ(mixed[0].rank[7], 2);
  EXPECT_EQ(mixed[2].rank[7], 3);

  // Equal scores and numbers equal but for case: the later row first; no number comes last.
  std::vector<TaniRankRow> same = {row(1, 50, "a7", "8A"), row(2, 50, "A7", "8A"),
                                   row(3, 50, "", "8A")};
  same[2].studentNo.reset();
  rankTaniResults(same);
  EXPECT_EQ(same[1].rank[0], 1);
  EXPECT_EQ(same[0].rank[0], 2);
  EXPECT_EQ(same[2].rank[0], 3);
  EXPECT_EQ(same[2].rank[7], 3);
}

// Enough rows for the sorts to run side by side: every overall rank is a place of its own in
// descending score, then descending student number (as the TRNOCASE index compares them), then
// descending row id; every group rank counts from 1 in its group along the lesson's rank.
TEST(TaniRanks, ManyRowsWithTiesKeepTheOrderOfTheIndexes) {
  const QStringList numbers = {"101", "a7", "A7", "ı3", "I3", "İ3", "i3", "ç1", "C1"};
  const QStringList groups = {"8A", "8a", "9B", "ı", "I", " "};
  const int n = 20000;
  std::vector<TaniRankRow> rows(n);
  for (int i = 0; i < n; ++i) {
    TaniRankRow& r = rows[size_t(i)];
    r.rowId = i + 1;
    for (int k = 0; k < kTaniRankScores; ++k)
      if ((i + k) % 11 != 0) r.score[k] = float((i * (k + 3)) % 17) / 2;
    if (i % 13 != 0) r.studentNo = numbers[(i / 3) % numbers.size()] + QString::number(i % 5);
    if (i % 29 != 0) r.group = groups[(i / 7) % groups.size()];
    // Ranks the run must set: none may be left as it came.
    r.rank.fill(-1);
  }
  rankTaniResults(rows);

  auto key = [](const std::optional<QString>& a, const std::optional<QString>& b) {
    if (!a || !b) return a ? 1 : (b ? -1 : 0);
    return compareTr(*a, *b);
  };
  // Whether a comes before b in the index, read from the last entry back.
  auto before = [&](const TaniRankRow& a, const TaniRankRow& b, int k) {
    const auto &x = a.score[k], &y = b.score[k];
    if (x.has_value() != y.has_value()) return x.has_value();
    if (x && *x != *y) return *x > *y;
    if (const int c = key(a.studentNo, b.studentNo)) return c > 0;
    return a.rowId > b.rowId;
  };
  for (int k = 0; k < kTaniRankScores; ++k) {
    SCOPED_TRACE(k);
    std::vector<int> byRank(n);
    std::iota(byRank.begin(), byRank.end(), 0);
    std::sort(byRank.begin(), byRank.end(), [&](int a, int b) { return rows[a].rank[k] < rows[b].rank[k]; });
    for (int i = 0; i < n; ++i) ASSERT_EQ(rows[byRank[i]].rank[k], i + 1);
    for (int i = 1; i < n; ++i) ASSERT_TRUE(before(rows[byRank[i - 1]], rows[byRank[i]], k)) << i;
  }

  // gder_fen, gder_mat, gder_tur, gder_sos, gder_5, gder_6 follow der_fen, der_mat, der_tur,
  // der_sos, der_5, der_6; groups are one where the index finds them equal.
  const int follows[kTaniGroupRanks] = {0, 2, 3, 1, 4, 5};
  for (int g = 0; g < kTaniGroupRanks; ++g) {
    SCOPED_TRACE(g);
    auto groupLess = [&](int a, int b) { return key(rows[a].group, rows[b].group) < 0; };
    std::map<int, std::vector<int>, decltype(groupLess)> members(groupLess);
    for (int i = 0; i < n; ++i) members[i].push_back(i);
    for (auto& [first, in] : members) {
      std::sort(in.begin(), in.end(), [&](int a, int b) {
        return rows[a].rank[follows[g]] < rows[b].rank[follows[g]];
      });
      for (int i = 0; i < int(in.size()); ++i)
        ASSERT_EQ(rows[in[i]].rank[kTaniRankScores + g], i + 1);
    }
  }
}
