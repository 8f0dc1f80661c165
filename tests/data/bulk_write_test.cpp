#include <gtest/gtest.h>

#include "data/bulk_write.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

TableLayout marks() {
  return {"Not",
          {textField("No", 4), textField("Ad", 3), intField("Sira"), doubleField("Puan")},
          {indexOn("No", {"No"})}};
}

class BulkWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    db = folder.open("vemor.mdb");
    ASSERT_TRUE(db);
    ASSERT_TRUE(db->createTable(marks()));
  }
  QList<Row> rows() { return Table(*db, "Not").rows(); }

  test::ProgramFolder folder;
  std::unique_ptr<Database> db;
};

}  // namespace

TEST_F(BulkWrite, LongTextsDroppedKeptOrRefused) {
  struct Case {
    BulkRows::LongTexts policy;
    bool added;
    const char* stored;  // nullptr: no value
    const char* error;
  };
  const Case cases[] = {
      {BulkRows::LongTexts::Dropped, true, nullptr, ""},
      {BulkRows::LongTexts::Kept, true, "Ayşegül", ""},
      {BulkRows::LongTexts::Refused, false, nullptr, "Ad alanı: değer 3 karakterden uzun."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.policy));
    const QList<Row> before = rows();
    {
      ResultsWrite w(*db);
      ASSERT_TRUE(w.clear("Not"));
      BulkRows add(w, "Not", {"No", "Ad"}, c.policy);
      add.text(0, QStringLiteral("1"));
      add.text(1, QStringLiteral("Ali"));
      ASSERT_TRUE(add.add());
      add.text(0, QStringLiteral("2"));
      add.text(1, QStringLiteral("Ayşegül"));
      EXPECT_EQ(add.add(), c.added);
      EXPECT_EQ(w.error(), c.error);
      EXPECT_EQ(w.commit(), c.added);
    }
    const QList<Row> all = rows();
    if (!c.added) {
      // A refused row leaves the table as it was.
      ASSERT_EQ(all.size(), before.size());
      EXPECT_EQ(all[1].text("Ad"), before[1].text("Ad"));
      continue;
    }
    ASSERT_EQ(all.size(), 2);
    if (c.stored) EXPECT_EQ(all[1].text("Ad"), c.stored);
    else EXPECT_TRUE(all[1].isEmpty("Ad"));
  }
}

TEST_F(BulkWrite, RefusingRowsNameAMissingTableOrField) {
  {
    ResultsWrite w(*db);
    BulkRows add(w, "Yok", {"No"}, BulkRows::LongTexts::Refused);
    EXPECT_FALSE(add.ok());
    EXPECT_EQ(w.error(), "Yok tablosu açılamadı.");
  }
  {
    ResultsWrite w(*db);
    BulkRows add(w, "Not", {"No", "Soyad"}, BulkRows::LongTexts::Refused);
    EXPECT_FALSE(add.ok());
    EXPECT_EQ(w.error(), "Not tablosunda Soyad alanı yok.");
  }
}

TEST_F(BulkWrite, NullsNumbersAndRowIds) {
  QList<long long> ids;
  {
    ResultsWrite w(*db);
    BulkRows add(w, "Not", {"No", "Sira", "Puan"});
    add.text(0, QStringLiteral("1"));
    add.integer(1, 7);
    add.real(2, 0.1);
    ASSERT_TRUE(add.add());
    ids << add.lastRowId();
    add.null(0);
    add.null(1);
    add.real(2, std::nullopt);
    ASSERT_TRUE(add.add());
    ids << add.lastRowId();
    ASSERT_TRUE(w.commit());
  }
  const QList<Row> all = rows();
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].rowId(), ids[0]);
  EXPECT_EQ(all[1].rowId(), ids[1]);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_EQ(all[0].number("Sira"), 7);
  EXPECT_EQ(all[0].number("Puan"), 0.1);  // not rounded to Single
  for (const char* f : {"No", "Sira", "Puan"}) EXPECT_TRUE(all[1].isEmpty(f)) << f;
}

TEST_F(BulkWrite, IndexesHeldBackComeBackWithTheCommitOnly) {
  {
    ResultsWrite w(*db);
    ASSERT_TRUE(w.holdIndexes("Not"));
    EXPECT_FALSE(db->indexExists("Not", "No"));
    BulkRows add(w, "Not", {"No"});
    add.text(0, QStringLiteral("1"));
    ASSERT_TRUE(add.add());
    ASSERT_TRUE(w.commit());
  }
  EXPECT_TRUE(db->indexExists("Not", "No"));
  {
    ResultsWrite w(*db);  // dropped without a commit
    ASSERT_TRUE(w.holdIndexes("Not"));
    ASSERT_TRUE(w.clear("Not"));
  }
  EXPECT_TRUE(db->indexExists("Not", "No"));
  EXPECT_EQ(rows().size(), 1);
}

// A stop asked while the indexes held back are built (SQLite asks then) or just before the
// commit leaves every row and index as it was; one never asked for commits.
TEST_F(BulkWrite, AStopRollsTheWriteBack) {
  const auto write = [&](int stopAt, int& asked, int from = 0) {
    ResultsWrite w(*db);
    asked = 0;
    w.setStopped([&] { return ++asked == stopAt; });
    EXPECT_TRUE(w.holdIndexes("Not") && w.clear("Not"));
    BulkRows add(w, "Not", {"No"});
    for (int i = 0; i < 3000; ++i) {
      add.text(0, QString::number(from + i));
      EXPECT_TRUE(add.add());
    }
    const bool committed = w.commit();
    EXPECT_EQ(w.error(), committed ? "" : "Yazma yarıda bırakıldı; hiçbir şey değiştirilmedi.");
    return committed;
  };
  {
    ResultsWrite w(*db);
    BulkRows add(w, "Not", {"No"});
    add.text(0, QStringLiteral("eski"));
    ASSERT_TRUE(add.add() && w.commit());
  }
  int asked = 0;
  EXPECT_FALSE(write(1, asked));  // the first ask comes while an index is built
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(rows().size(), 1);
  EXPECT_TRUE(db->indexExists("Not", "No"));
  int all = 0;
  ASSERT_TRUE(write(0, all));
  EXPECT_GT(all, 2);
  EXPECT_EQ(rows().size(), 3000);
  EXPECT_FALSE(write(all, asked, 5000));  // the last ask, before the commit
  EXPECT_EQ(asked, all);
  const QList<Row> kept = rows();
  ASSERT_EQ(kept.size(), 3000);
  EXPECT_EQ(kept.first().text("No"), "0");
  EXPECT_TRUE(db->indexExists("Not", "No"));
}

// A text copied from a row of another table is stored as text() stores it, and its width is
// counted in characters, not in bytes.
TEST_F(BulkWrite, TextsCopiedFromAReadRowAsTheyStand) {
  const QStringList texts = {"1", "Işı", "Ayşe", "a\xF0\x9D\x84\x9E", QString(), QString(QChar(0)) + "x"};
  {
    ResultsWrite w(*db);
    BulkRows add(w, "Not", {"Ad"}, BulkRows::LongTexts::Kept);
    for (const QString& t : texts) {
      add.text(0, t);
      ASSERT_TRUE(add.add());
    }
    ASSERT_TRUE(w.commit());
  }
  for (const auto policy : {BulkRows::LongTexts::Kept, BulkRows::LongTexts::Dropped}) {
    SCOPED_TRACE(int(policy));
    ASSERT_TRUE(db->createTable({"Kopya", {textField("Ad", 3)}, {}}));
    {
      ResultsWrite w(*db);
      Statement read(db->handle(), "SELECT Ad FROM \"Not\" ORDER BY rowid");
      BulkRows add(w, "Kopya", {"Ad"}, policy);
      while (read.next()) {
        add.textOf(0, read, 0);
        ASSERT_TRUE(add.add());
      }
      ASSERT_TRUE(w.commit());
    }
    const QList<Row> copied = Table(*db, "Kopya").rows();
    const QList<Row> source = rows();
    ASSERT_EQ(copied.size(), source.size());
    for (int i = 0; i < source.size(); ++i) {
      const bool dropped = policy == BulkRows::LongTexts::Dropped && texts[i].size() > 3;
      SCOPED_TRACE(i);
      EXPECT_EQ(copied[i].isEmpty("Ad"), dropped || source[i].isEmpty("Ad"));
      if (!dropped) {
        EXPECT_EQ(copied[i].text("Ad"), source[i].text("Ad"));
      }
    }
    ASSERT_TRUE(db->dropTable("Kopya"));
  }
}

namespace {

// A stored layout as text: fields in order, indexes by name.
QStringList described(const std::optional<TableLayout>& t) {
  if (!t) return {QStringLiteral("no table")};
  QStringList out;
  for (const Field& f : t->fields) out << QStringLiteral("%1 %2 %3").arg(f.name).arg(int(f.type)).arg(f.size);
  QStringList indexes;
  for (const Index& ix : t->indexes)
    indexes << QStringLiteral("index %1%2 (%3)").arg(ix.name, ix.unique ? " unique" : "", ix.fields.join(u','));
  indexes.sort();
  return out + indexes;
}

}  // namespace

// Emptied for new rows, a table keeps the layout it stood in: one just as the layout makes it
// as well as one of another layout (an older one, a field and an index of a user's own), and
// a write that is not committed leaves it with its rows.
TEST_F(BulkWrite, EmptiedTablesKeepTheirLayoutAndIndexes) {
  ASSERT_TRUE(db->createTable({"Eski", {textField("No", 2), intField("Sira"), textField("Not", 10)},
                               {indexOn("Sira", {"Sira"}), indexOn("Kendi", {"Not"})}}));
  const TableLayout older{"Eski", {textField("No", 4), textField("Ad", 3), intField("Sira")},
                          {indexOn("No", {"No"}), indexOn("Sira", {"Sira"})}};
  struct Case {
    const char* table;
    TableLayout layout;
  };
  for (const Case& c : {Case{"Not", marks()}, Case{"Eski", older}}) {
    SCOPED_TRACE(c.table);
    {
      ResultsWrite w(*db);
      BulkRows add(w, c.table, {"No", "Sira"});
      add.text(0, QStringLiteral("1"));
      add.integer(1, 1);
      ASSERT_TRUE(add.add());
      ASSERT_TRUE(w.commit());
    }
    const QStringList before = described(db->layout(c.table));
    {
      ResultsWrite w(*db);  // not committed
      ASSERT_TRUE(w.replaceRows(c.layout));
    }
    EXPECT_EQ(described(db->layout(c.table)), before);
    EXPECT_EQ(Table(*db, c.table).count(), 1);
    {
      ResultsWrite w(*db);
      ASSERT_TRUE(w.replaceRows(c.layout));
      BulkRows add(w, c.table, {"No", "Sira"});
      add.text(0, QStringLiteral("123"));  // wider than Eski's No: dropped there as before
      add.integer(1, 2);
      ASSERT_TRUE(add.add());
      ASSERT_TRUE(w.commit());
    }
    EXPECT_EQ(described(db->layout(c.table)), before);
    const QList<Row> after = Table(*db, c.table).rows();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].number("Sira"), 2);
    EXPECT_EQ(after[0].isEmpty("No"), QString(c.table) == "Eski");
  }
}

// Only a table as its layout makes it, to the letter, is taken for one that can be made again.
TEST_F(BulkWrite, ATableStandsAsMadeOnlyToTheLetter) {
  EXPECT_TRUE(db->standsAsMade(marks()));
  TableLayout wider = marks();
  wider.fields[1].size = 4;
  EXPECT_FALSE(db->standsAsMade(wider));
  TableLayout moreIndexes = marks();
  moreIndexes.indexes << indexOn("Ad", {"Ad"});
  EXPECT_FALSE(db->standsAsMade(moreIndexes));
  ASSERT_TRUE(db->createIndex("Not", indexOn("Kendi", {"Sira"})));
  EXPECT_FALSE(db->standsAsMade(marks()));
  ASSERT_TRUE(db->exec("DROP INDEX " + quoteIdent(physicalIndexName("Not", "Kendi"))));
  EXPECT_TRUE(db->standsAsMade(marks()));
  ASSERT_TRUE(db->exec("CREATE TRIGGER kendi AFTER INSERT ON \"Not\" BEGIN SELECT 1; END"));
  EXPECT_FALSE(db->standsAsMade(marks()));
  EXPECT_FALSE(db->standsAsMade({"Yok", {textField("No", 4)}, {indexOn("No", {"No"})}}));
}
