#include <gtest/gtest.h>

#include "data/table.h"
#include "evaluation/column_plan.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/ygs_results_table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// A misspelt name, a field named twice or a text value for a number field would leave a
// column empty without any run failing.
TEST(ColumnPlan, EveryResultsPlanIsSound) {
  const struct {
    const char* table;
    QStringList faults;
    qsizetype bound;
  } plans[] = {
      {"oss", ossResultsDeclaration().faults(), ossResultsDeclaration().boundFields().size()},
      {"ygs", ygsResultsDeclaration().faults(), ygsResultsDeclaration().boundFields().size()},
      {"lys1", lysResultsDeclaration(1).faults(), lysResultsDeclaration(1).boundFields().size()},
      {"lys2", lysResultsDeclaration(2).faults(), lysResultsDeclaration(2).boundFields().size()},
      {"lys3", lysResultsDeclaration(3).faults(), lysResultsDeclaration(3).boundFields().size()},
      {"lys4", lysResultsDeclaration(4).faults(), lysResultsDeclaration(4).boundFields().size()},
      {"dbs", dbsResultsDeclaration().faults(), dbsResultsDeclaration().boundFields().size()},
      {"fen", fenResultsDeclaration().faults(), fenResultsDeclaration().boundFields().size()},
      {"vem", taniResultsDeclaration().faults(), taniResultsDeclaration().boundFields().size()},
  };
  for (const auto& p : plans) {
    SCOPED_TRACE(p.table);
    EXPECT_EQ(p.faults, QStringList());
    EXPECT_GT(p.bound, 0);
  }
}

TEST(ColumnPlan, AFieldNamedTwiceIsNamed) {
  struct R {};
  ColumnPlan<R> p;
  p.text("No", 3, [](const R&) { return QString(); }).single("Puan").single("no");
  EXPECT_EQ(p.faults(), QStringList({"named twice: no"}));
}

// The ranks a run works out are the plan's: its score slots, rank slots and walks, and the
// scores as the plan reads them.
TEST(ColumnPlan, RankColumnsGiveTheRankingAndItsWalks) {
  struct R {
    double p1, p2;
    const Ranking& ranking;
    int index;
  };
  ColumnPlan<R> p;
  p.single("P1", [](const R& r) { return std::optional<double>(r.p1); })
      .single("P2", [](const R& r) { return std::optional<double>(r.p2); })
      .rank("der1", "P1").rank("der2", "p2").groupRank("gder1", "der1").rank("ilk", "P1");
  EXPECT_EQ(p.faults(), QStringList());
  EXPECT_EQ(p.rankScores(), 2);
  EXPECT_EQ(p.rankSlots(), 4);
  EXPECT_EQ(p.rankedScores(), QStringList({"P1", "p2"}));
  QStringList walks;
  for (const RankWalk& w : p.rankWalks()) walks << QStringLiteral("%1 %2 %3").arg(w.score).arg(w.rank).arg(w.follows);
  EXPECT_EQ(walks, QStringList({"0 0 -1", "1 1 -1", "0 2 0", "0 3 -1"}));

  // Each rank field still fills its own column.
  Ranking ranking(2, 2, 4);
  p.rankScoresOf(R{1, 5, ranking, 0}, ranking);
  p.rankScoresOf(R{2, 3, ranking, 1}, ranking);
  ranking.run(p.rankWalks());
  EXPECT_EQ(p.numberOf("der1")(R{0, 0, ranking, 0}), 2);
  EXPECT_EQ(p.numberOf("der2")(R{0, 0, ranking, 0}), 1);
  EXPECT_EQ(p.numberOf("ilk")(R{0, 0, ranking, 1}), 1);
}

// A score slot or row the ranking was not made with stops the program where it is asked for,
// rather than writing into another row or outside the ranking.
TEST(RankingDeathTest, ASlotOrRowItWasNotMadeWithStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    int row, slot;
  } asked[] = {{0, -1}, {0, 2}, {1, 2}, {2, 0}, {-1, 0}};
  for (const auto& a : asked) {
    SCOPED_TRACE(testing::Message() << a.row << " " << a.slot);
    EXPECT_DEATH(
        {
          Ranking ranking(2, 2, 2);
          ranking.setScore(a.row, a.slot, 1.0);
        },
        "score slot");
  }
}

// A plan with faults, made as the program makes its results plans, stops the program there
// with its faults named: a rank by a misspelt score would otherwise rank every sheet in sheet
// order in every run.
TEST(ColumnPlanDeathTest, AFaultyPlanStopsTheProgramWhereItIsMade) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct R {
    const Ranking& ranking;
    int index;
  };
  auto declared = [] {
    ColumnPlan<R> p;
    p.single("PUAN", [](const R&) { return std::optional<double>(1); }).rank("der", "PUAM").single("puan");
    return p;
  };
  EXPECT_DEATH(declared().sound("sonuc"),
               "ColumnPlan sonuc: der ranked by PUAM, no score before it; named twice: puan");
}

// A rank by what is no score of the plan (missing, or a text), or within what is no overall
// rank, would rank nothing.
TEST(ColumnPlan, RankColumnsThatDoNotMatchAreNamed) {
  struct R {
    const Ranking& ranking;
    int index;
  };
  ColumnPlan<R> p;
  p.text("Ad", 5).single("P1", [](const R&) { return std::optional<double>(1); }).rank("der1", "P1").groupRank("gder1", "der1");
  p.rank("der2", "P2").rank("der3", "Ad").groupRank("gder2", "P1").groupRank("gder3", "gder1");
  EXPECT_EQ(p.faults(), QStringList({"der2 ranked by P2, no score before it", "der3 ranked by Ad, no score before it",
                                     "gder2 ranked within P1, no overall rank before it",
                                     "gder3 ranked within gder1, no overall rank before it"}));
}

// The plan ranks each of the type's scores and no other: overall and within the group.
template <class R>
void expectRanksScores(const ColumnPlan<R>& plan, QStringList scores) {
  QStringList ranked = plan.rankedScores();
  ranked.sort();
  scores.sort();
  EXPECT_EQ(ranked, scores);
  EXPECT_EQ(plan.rankSlots(), 2 * scores.size());
}

TEST(ColumnPlan, EachRunRanksThePlansScores) {
  expectRanksScores(ossResultsPlan(), ossScoreFields());
  expectRanksScores(ygsResultsPlan(), ygsScoreFields());
  expectRanksScores(fenResultsPlan(), fenScoreFields());
  expectRanksScores(dbsResultsPlan(), {"E_SOSPUAN"});
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    QStringList scores;
    for (int s : lysFamily(type).scores) scores << lysScoreField(s);
    expectRanksScores(lysResultsPlan(type), scores);
  }
}

struct Scored {
  QString number;
  double score;
};

// A table made by an earlier version holds its fields in another order: each value still
// lands in the field of its name.
TEST(ColumnPlan, ValuesLandByNameWhateverTheStoredOrder) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ColumnPlan<Scored> plan;
  plan.text("No", 5, [](const Scored& s) { return s.number; })
      .single("tt")
      .real("Puan", [](const Scored& s) { return s.score; })
      .constant("Sabit", 0);
  ASSERT_TRUE(db->createTable(
      TableLayout{"sonuc", {doubleField("Puan"), singleField("Sabit"), singleField("tt"), textField("No", 5)}, {}}));
  {
    ResultsWrite w(*db);
    ASSERT_TRUE(w.replaceRows(plan.layout("sonuc")));
    ColumnPlan<Scored>::Rows rows(plan, w, "sonuc");
    ASSERT_TRUE(rows.add({"12", 81.25}));
    ASSERT_TRUE(rows.add({"7", 0.1}));
    ASSERT_TRUE(w.commit());
  }
  const QList<Row> all = Table(*db, "sonuc").rows();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].text("No"), "12");
  EXPECT_DOUBLE_EQ(all[0].number("Puan"), 81.25);
  EXPECT_DOUBLE_EQ(all[1].number("Puan"), 0.1);  // a Double field keeps what a Single would round
  EXPECT_EQ(all[1].number("Sabit"), 0);
  EXPECT_TRUE(all[1].isEmpty("tt"));
}

}  // namespace
