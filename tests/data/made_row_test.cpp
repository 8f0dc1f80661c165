#include <gtest/gtest.h>

#include <thread>

#include "data/bulk_write.h"
#include "data/database.h"
#include "data/made_row.h"
#include "data/schema.h"
#include "data/statement.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// Every stored value of a table with its storage type, row by row.
QStringList stored(Database& db, const QString& table) {
  QStringList out;
  Statement read(db.handle(), QStringLiteral("SELECT typeof(Ad), Ad, typeof(Puan), Puan, "
                                             "typeof(Oran), Oran FROM %1 ORDER BY rowid")
                                  .arg(table));
  while (read.next()) {
    QStringList row;
    for (int c = 0; c < 6; ++c) row << read.textAt(c);
    out << row.join(u'|');
  }
  EXPECT_TRUE(read.done());
  return out;
}

}  // namespace

// Rows bound ahead on another thread and handed to BulkRows store exactly what binding the
// same values there directly stores: empty texts as no value, texts over the width dropped
// (counted in characters), Turkish letters, a lone surrogate, Singles rounded, Doubles not.
TEST(MadeRow, StoresWhatBindingDirectlyStores) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  for (const char* name : {"Direkt", "Hazir"})
    ASSERT_TRUE(db->createTable(
        {name, {textField("Ad", 4), singleField("Puan"), doubleField("Oran")}, {}}));

  struct Case {
    QString text;
    std::optional<double> single, real;
  };
  const Case cases[] = {
      {"Ali", 0.1, 0.1},
      {"Işık", 2.5, std::nullopt},
      {"Ayşegül", std::nullopt, 1.0 / 3},  // longer than its field
      {QString(), 7, 7},
      {QString(QChar(0xD800)) + "x", 1e9 + 1, -0.0},
      {"a\xF0\x9D\x84\x9E", 0, 0},  // a character outside the BMP takes two of the four
  };
  for (const auto policy : {BulkRows::LongTexts::Dropped, BulkRows::LongTexts::Kept}) {
    SCOPED_TRACE(int(policy));
    {
      ResultsWrite w(*db);
      ASSERT_TRUE(w.clear("Direkt"));
      ASSERT_TRUE(w.clear("Hazir"));
      BulkRows direct(w, "Direkt", {"Ad", "Puan", "Oran"}, policy);
      BulkRows ahead(w, "Hazir", {"Ad", "Puan", "Oran"}, policy);
      MadeRow made;
      for (const Case& c : cases) {
        direct.text(0, c.text);
        direct.single(1, c.single);
        direct.real(2, c.real);
        ASSERT_TRUE(direct.add());
        // The same row made on another thread, into a row reused from the case before.
        std::thread([&] {
          made.clear();
          made.text(0, c.text);
          made.single(1, c.single);
          made.real(2, c.real);
        }).join();
        made.bindInto(ahead);
        ASSERT_TRUE(ahead.add());
      }
      ASSERT_TRUE(w.commit());
    }
    const QStringList want = stored(*db, "Direkt");
    ASSERT_EQ(want.size(), int(std::size(cases)));
    EXPECT_EQ(stored(*db, "Hazir"), want);
    EXPECT_TRUE(want[2].startsWith(policy == BulkRows::LongTexts::Dropped ? "null|" : "text|"));
  }
  // A write that refuses long texts refuses the same rows with the same reason either way.
  auto refusals = [&](bool ahead) {
    ResultsWrite w(*db);
    BulkRows rows(w, "Direkt", {"Ad", "Puan", "Oran"}, BulkRows::LongTexts::Refused);
    MadeRow made;
    QStringList out;
    for (const Case& c : cases) {
      if (ahead) {
        made.clear();
        made.text(0, c.text);
        made.single(1, c.single);
        made.real(2, c.real);
        made.bindInto(rows);
      } else {
        rows.text(0, c.text);
        rows.single(1, c.single);
        rows.real(2, c.real);
      }
      out << (rows.add() ? QStringLiteral("added") : w.error());
    }
    return out;
  };
  const QStringList refused = refusals(false);
  EXPECT_EQ(refusals(true), refused);
  EXPECT_EQ(refused[2], "Ad alanı: değer 4 karakterden uzun.");
}
