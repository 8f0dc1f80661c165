/*
 * Checks changes to the layout of a table that already holds rows: renaming, dropping and widening
 * fields, rebuilding, and bringing a table up to a wanted layout. Each test but the last starts
 * from a fresh Fixture with the Keys table and three rows, takes its rows as text, runs one
 * operation and compares names, widths, indexes and rows afterwards. Operations that are refused
 * or fail must leave the table as it was and give a reason. The last test counts open connections
 * per file instead.
 */
#include <gtest/gtest.h>

#include <QSqlRecord>

#include "data/database.h"
#include "data/table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// Sozel_A and sozel_a1 are close in name but separate fields, so a loose match would hit the wrong
// one. Ikili spans two fields, which shows whether an operation looks at every field of an index.
TableLayout keys() {
  return {"Keys",
          {textField("S_No", 4), textField("Sozel_A", 30), singleField("Puan"),
           textField("sozel_a1", 30)},
          {indexOn("S_No", {"S_No"}), indexOn("Ikili", {"Sozel_A", "S_No"})}};
}

// The folder is declared before db because db's initializer asks it for the path; in reverse
// order, the connection also closes before the folder goes.
struct Fixture {
  test::ProgramFolder folder{false};
  std::unique_ptr<Database> db = Database::create(folder.file("x.mdb"));

  Fixture() {
    EXPECT_TRUE(db->createTable(keys()));
    // The rows read 1|ABCDE|1.5|F1, 2|<null>|2|F2 and 3|EDCBA|3|F3: the empty key of row 2 is
    // bound as Null, not as a zero-length text.
    for (const auto& [no, key, puan] : {std::tuple{"1", "ABCDE", 1.5}, std::tuple{"2", "", 2.0},
                                        std::tuple{"3", "EDCBA", 3.0}})
      EXPECT_TRUE(db->exec("INSERT INTO Keys (S_No, Sozel_A, Puan, sozel_a1) VALUES (?, ?, ?, ?)",
                           {no, QString(key).isEmpty() ? QVariant() : QVariant(key), puan,
                            QStringLiteral("F") + no}));
  }
  // Every row in insertion order, as one text per row.
  QStringList rows(const QString& fields = "S_No, Sozel_A, Puan, sozel_a1") {
    QStringList out;
    auto q = db->exec("SELECT " + fields + " FROM Keys ORDER BY rowid");
    while (q && q->next()) {
      QStringList cells;
      for (int i = 0; i < q->record().count(); ++i)
        cells << (q->value(i).isNull() ? "<null>" : q->value(i).toString());
      out << cells.join('|');
    }
    return out;
  }
  // Expects Keys to exist, as the layout is used without a check.
  QStringList fieldNames() {
    QStringList names;
    const auto l = db->layout("Keys");
    for (const Field& f : l->fields) names << f.name;
    return names;
  }
};

}  // namespace

TEST(SchemaOperations, RenameKeepsPlaceValuesAndIndexesAndRefusesATakenName) {
  Fixture fx;
  const QStringList before = fx.rows();
  QString error;
  // Table and field are given in another case than stored and must still be found; the new name is
  // stored as typed.
  ASSERT_TRUE(fx.db->renameField("keys", "sozel_a", "Sozel_A_Eski", &error)) << error.toStdString();
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "Sozel_A_Eski", "Puan", "sozel_a1"}));
  EXPECT_EQ(fx.rows("S_No, Sozel_A_Eski, Puan, sozel_a1"), before);
  // The index over two fields has to follow the rename and keep its field order.
  EXPECT_EQ(fx.db->layout("Keys")->index("Ikili")->fields, (QStringList{"Sozel_A_Eski", "S_No"}));

  // A name that differs only in case is the same name: the booklet F key stays untouched.
  EXPECT_FALSE(fx.db->renameField("Keys", "Sozel_A_Eski", "Sozel_A1", &error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "Sozel_A_Eski", "Puan", "sozel_a1"}));
  // A field that does not exist cannot be renamed.
  EXPECT_FALSE(fx.db->renameField("Keys", "Yok", "Var", &error));
}

TEST(SchemaOperations, DropRefusesAnIndexedFieldAndRemovesAnother) {
  Fixture fx;
  QString error;
  // Sozel_A is part of Ikili. The drop is refused rather than taking the index along, and the
  // reason names the index so the user knows what holds the field.
  EXPECT_FALSE(fx.db->dropField("Keys", "Sozel_A", &error));
  EXPECT_TRUE(error.contains("Ikili")) << error.toStdString();
  ASSERT_TRUE(fx.db->dropField("Keys", "PUAN", &error)) << error.toStdString();
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "Sozel_A", "sozel_a1"}));
  EXPECT_EQ(fx.rows("S_No, Sozel_A"), (QStringList{"1|ABCDE", "2|<null>", "3|EDCBA"}));
}

TEST(SchemaOperations, WidenKeepsPlaceRowsAndIndexesAndNeverNarrows) {
  Fixture fx;
  const QStringList before = fx.rows();
  QString error;
  ASSERT_TRUE(fx.db->widenField("Keys", "SOZEL_A", 120, &error)) << error.toStdString();
  const auto l = fx.db->layout("Keys");
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "Sozel_A", "Puan", "sozel_a1"}));
  EXPECT_EQ(l->fields[1].size, 120);
  // Only the named field gets wider; its neighbour keeps 30.
  EXPECT_EQ(l->fields[3].size, 30);
  EXPECT_EQ(fx.rows(), before);
  ASSERT_EQ(l->indexes.size(), 2);
  EXPECT_EQ(l->index("Ikili")->fields, (QStringList{"Sozel_A", "S_No"}));
  EXPECT_TRUE(fx.db->indexExists("Keys", "S_No"));
  // The rebuilt table still compares texts the Turkish way.
  auto q = fx.db->exec("SELECT count(*) FROM Keys WHERE Sozel_A = 'abcde'");
  ASSERT_TRUE(q && q->next());
  EXPECT_EQ(q->value(0).toInt(), 1);

  // Already as wide or wider: nothing happens.
  ASSERT_TRUE(fx.db->widenField("Keys", "Sozel_A", 50));
  EXPECT_EQ(fx.db->layout("Keys")->fields[1].size, 120);
}

TEST(SchemaOperations, AValueTooLongOrAFailureLeavesTheTableAsItWas) {
  Fixture fx;
  // SQLite keeps what an older program wrote, even beyond the declared width.
  ASSERT_TRUE(fx.db->exec("UPDATE Keys SET sozel_a1 = ? WHERE S_No = '3'", {QString(45, 'A')}));
  const QStringList before = fx.rows();
  QString error;
  // 44 is wider than the declared 30 but still short of the 45 characters stored in row 3, so
  // widening would leave a value that does not fit. The reason names the field and the width asked
  // for.
  EXPECT_FALSE(fx.db->widenField("Keys", "sozel_a1", 44, &error));
  EXPECT_TRUE(error.contains("sozel_a1") && error.contains("44")) << error.toStdString();
  EXPECT_EQ(fx.db->layout("Keys")->fields[3].size, 30);
  EXPECT_EQ(fx.rows(), before);

  // A rebuild that fails on its last statement (an index on a field it lacks), inside the
  // caller's transaction: the table, its rows and indexes stay, and the caller goes on.
  TableLayout broken = keys();
  broken.indexes << indexOn("Yok", {"Olmayan"});
  ASSERT_TRUE(fx.db->begin());
  EXPECT_FALSE(fx.db->rebuildTable(broken, {}, &error));
  EXPECT_TRUE(fx.db->tableExists("Keys"));
  // The half-built copy must be gone as well; left behind, it would stand in the way of the next
  // rebuild.
  EXPECT_FALSE(fx.db->tableExists("Keys__yeni"));
  EXPECT_EQ(fx.rows(), before);
  // The failed rebuild undid only its own steps: the transaction begun by the caller is still open
  // and can be committed.
  EXPECT_TRUE(fx.db->commit());
  EXPECT_EQ(fx.db->layout("Keys")->indexes.size(), 2);
  EXPECT_EQ(fx.rows(), before);
}

TEST(SchemaOperations, RebuildReordersAndCarriesValuesByName) {
  Fixture fx;
  // Puan and the index Ikili are left out of the target, so both disappear. sozel_a1 moves from
  // fourth to second place, and its values must move with it.
  TableLayout target{"Keys",
                     {textField("S_No", 4), textField("sozel_a1", 44), textField("Yeni", 16),
                      textField("Sozel_A", 120)},
                     {indexOn("S_No", {"S_No"})}};
  QString error;
  // The map gives a new field its source: Yeni is filled from Sozel_A, which stays and keeps its
  // own values. Fields not in the map take the values of the old field of the same name.
  ASSERT_TRUE(fx.db->rebuildTable(target, {{"Yeni", "Sozel_A"}}, &error)) << error.toStdString();
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "sozel_a1", "Yeni", "Sozel_A"}));
  EXPECT_EQ(fx.rows("S_No, sozel_a1, Yeni, Sozel_A"),
            (QStringList{"1|F1|ABCDE|ABCDE", "2|F2|<null>|<null>", "3|F3|EDCBA|EDCBA"}));
  EXPECT_EQ(fx.db->layout("Keys")->indexes.size(), 1);
  // There is nothing to rebuild when the table is missing, so this fails instead of creating it.
  EXPECT_FALSE(fx.db->rebuildTable({"Olmayan", {textField("A", 1)}, {}}, {}, &error));
}

TEST(SchemaOperations, BringToLayoutAddsWidensAndThenChangesNothing) {
  Fixture fx;
  const QStringList before = fx.rows();
  // Differs from the stored table in each direction: Sozel_A is wider, Sozel_F is new, sozel_a1 is
  // narrower, and Puan and Ikili are not mentioned.
  TableLayout wanted{"KEYS",
                     {textField("S_No", 4), textField("Sozel_A", 120), textField("Sozel_F", 120),
                      textField("sozel_a1", 10)},
                     {indexOn("S_No", {"S_No"}), indexOn("Sozel_F", {"Sozel_F"})}};
  bool changed = false;
  QString error;
  ASSERT_TRUE(fx.db->bringToLayout(wanted, &error, &changed)) << error.toStdString();
  EXPECT_TRUE(changed);
  const auto l = fx.db->layout("Keys");
  // Puan stays although the wanted layout lacks it, and Sozel_F goes to the end although it is
  // listed third: stored fields keep their places.
  EXPECT_EQ(fx.fieldNames(), (QStringList{"S_No", "Sozel_A", "Puan", "sozel_a1", "Sozel_F"}));
  EXPECT_EQ(l->fields[1].size, 120);
  EXPECT_EQ(l->fields[3].size, 30);  // never narrowed
  EXPECT_EQ(l->indexes.size(), 3);   // the stored ones stay
  EXPECT_EQ(fx.rows(), before);
  EXPECT_EQ(fx.rows("Sozel_F"), (QStringList{"<null>", "<null>", "<null>"}));

  // changed is still true from the first call, so the second must set it to false itself.
  ASSERT_TRUE(fx.db->bringToLayout(wanted, &error, &changed));
  EXPECT_FALSE(changed);
  // A missing table is made from the layout.
  wanted.name = "Bos";
  ASSERT_TRUE(fx.db->bringToLayout(wanted, &error, &changed));
  EXPECT_TRUE(changed);
  EXPECT_TRUE(fx.db->indexExists("Bos", "Sozel_F"));
}

TEST(SchemaOperations, ConnectionsAreCountedPerFile) {
  test::ProgramFolder folder;
  const QString path = folder.file("dbs.mdb");
  EXPECT_EQ(Database::openConnectionCount(path), 0);
  {
    auto a = Database::open(path);
    // The same file by another spelling of its path: both connections must count under one entry,
    // and each leaves the count when it is destroyed.
    auto b = Database::open(folder.path() + "/./dbs.mdb");
    EXPECT_EQ(Database::openConnectionCount(path), 2);
    EXPECT_EQ(Database::openConnectionCount(folder.file("vemor.mdb")), 0);
  }
  EXPECT_EQ(Database::openConnectionCount(path), 0);
}
