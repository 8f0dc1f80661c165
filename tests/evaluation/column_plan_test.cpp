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
      {"oss", ossResultsPlan().faults(), ossResultsPlan().boundFields().size()},
      {"ygs", ygsResultsPlan().faults(), ygsResultsPlan().boundFields().size()},
      {"lys1", lysResultsPlan(1).faults(), lysResultsPlan(1).boundFields().size()},
      {"lys2", lysResultsPlan(2).faults(), lysResultsPlan(2).boundFields().size()},
      {"lys3", lysResultsPlan(3).faults(), lysResultsPlan(3).boundFields().size()},
      {"lys4", lysResultsPlan(4).faults(), lysResultsPlan(4).boundFields().size()},
      {"dbs", dbsResultsPlan().faults(), dbsResultsPlan().boundFields().size()},
      {"fen", fenResultsPlan().faults(), fenResultsPlan().boundFields().size()},
      {"vem", taniResultsPlan().faults(), taniResultsPlan().boundFields().size()},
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
