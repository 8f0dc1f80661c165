/*
 * Checks the table that holds the YGS results of one exam: its fields, its indexes and what
 * happens when it is created twice. The expected layout is written out by hand in kFields and
 * kIndexes, independent of ygsResultsLayout, so a change to the layout shows up as a difference
 * here. Each test opens its own program folder and database.
 */
#include <gtest/gtest.h>

#include "data/table.h"
#include "evaluation/ygs_results_table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// The layout as the table's writers and readers know it: every field by position, "T<size>"
// for a text field and "S" for a Single.
const char* const kFields[] = {
    "s_no T4", "Adi T18", "Grno T3", "DERNO T5", "KT T1", "Bolum T1", "Kimlik T11",
    "SAY1D S", "SAY1Y S", "SAY1N S", "SOZ1D S", "SOZ1Y S", "SOZ1N S", "SAY1PUAN S",
    "SOZ1PUAN S", "EA1PUAN S", "MAT1D S", "MAT1Y S", "MAT1N S", "GEO1D S", "GEO1Y S",
    "GEO1N S", "FIZ1D S", "FIZ1Y S", "FIZ1N S", "KIM1D S", "KIM1Y S", "KIM1N S", "BIY1D S",
    "BIY1Y S", "BIY1N S", "TUR1D S", "TUR1Y S", "TUR1N S", "TAR1D S", "TAR1Y S", "TAR1N S",
    "COG1D S", "COG1Y S", "COG1N S", "FEL1D S", "FEL1Y S", "FEL1N S", "der_say1 S",
    "der_soz1 S", "der_ea1 S", "gder_say1 S", "gder_soz1 S", "gder_ea1 S", "C_Say1 T100",
    "C_Soz1 T100", "tt S", "D_Say1 T100", "D_Soz1 T100", "YGS1P S", "YGS2P S", "YGS3P S",
    "YGS4P S", "YGS5P S", "YGS6P S", "der1 S", "der2 S", "der3 S", "der4 S", "der5 S",
    "der6 S", "gder1 S", "gder2 S", "gder3 S", "gder4 S", "gder5 S", "gder6 S"};

// Indexes in order of creation: name, then its key fields.
const char* const kIndexes[] = {
    "Adi Adi", "YGS1P YGS1P", "YGS2P YGS2P", "YGS3P YGS3P", "YGS4P YGS4P", "YGS5P YGS5P",
    "YGS6P YGS6P", "DERNO DERNO", "der1 der1", "der2 der2", "der3 der3", "der4 der4",
    "der5 der5", "der6 der6", "gder1 gder1", "gder2 gder2", "gder3 gder3", "gder4 gder4",
    "gder5 gder5", "gder6 gder6", "GYGS1 Grno der1", "GYGS2 Grno der2", "GYGS3 Grno der3",
    "GYGS4 Grno der4", "GYGS5 Grno der5", "GYGS6 Grno der6"};

QString describe(const Field& f) {
  if (f.type == FieldType::Text) return QStringLiteral("%1 T%2").arg(f.name).arg(f.size);
  // Any type other than Text or Single shows as "?", which matches no expected entry, so a field
  // of the wrong type fails the comparison.
  return f.name + (f.type == FieldType::Single ? QStringLiteral(" S") : QStringLiteral(" ?"));
}

TEST(YgsResultsTable, StoredLayoutIsTheReadersLayout) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateYgsResultsTable(*db, "ygs12"));
  const auto stored = db->layout("ygs12");
  ASSERT_TRUE(stored);
  QStringList want, got;
  for (const char* f : kFields) want << QString::fromLatin1(f);
  for (const Field& f : stored->fields) got << describe(f);
  // Compared as lists, so a field that moved to another position fails even if its name and type
  // are right.
  EXPECT_EQ(got, want);

  QStringList wantIndexes, gotIndexes;
  for (const char* i : kIndexes) wantIndexes << QString::fromLatin1(i);
  for (const Index& i : ygsResultsLayout("ygs12").indexes) {
    gotIndexes << (QStringList{i.name} + i.fields).join(u' ');
    // Students can share a name, a score or a group, so a unique index would refuse valid rows.
    EXPECT_FALSE(i.unique) << qPrintable(i.name);
    // Index names repeat from one exam's table to the next: SQLite keeps them per table.
    auto q = db->exec("SELECT tbl_name FROM sqlite_master WHERE type = 'index' AND name = ?",
                      {physicalIndexName("ygs12", i.name)});
    ASSERT_TRUE(q && q->next()) << qPrintable(i.name);
    EXPECT_EQ(q->value(0).toString(), "ygs12");
  }
  // Must come before wantIndexes is sorted below: this comparison is about the order of creation,
  // the later one only about which indexes the database reports.
  EXPECT_EQ(gotIndexes, wantIndexes);
  QStringList storedIndexes;
  for (const Index& i : stored->indexes) storedIndexes << (QStringList{i.name} + i.fields).join(u' ');
  storedIndexes.sort();
  wantIndexes.sort();
  EXPECT_EQ(storedIndexes, wantIndexes);
  EXPECT_EQ(Table(*db, "ygs12").count(), 0);

  // A second exam's table gets its own indexes of the same names.
  ASSERT_TRUE(CreateYgsResultsTable(*db, "ygs13"));
  // SQLite allows an index name only once in a database, so this passes only if the physical names
  // of the two tables' GYGS6 differ.
  EXPECT_TRUE(db->indexExists("ygs13", "GYGS6"));
}

TEST(YgsResultsTable, CaseFreeNamesAndGroupOrder) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateYgsResultsTable(*db, "ygs1"));
  Table t(*db, "ygs1");
  const struct {
    const char* group;
    QVariant rank;
  } rows[] = {{"002", 2}, {"001", 3}, {"002", 1}, {nullptr, {}}};
  // The last entry has neither group nor rank; its Grno is never set and stays empty.
  for (const auto& r : rows) {
    Row row = t.newRow();
    if (r.group) row.set("GrNo", QString::fromLatin1(r.group));
    row.set("der1", r.rank);
    row.set("ygs1p", 312.25);  // the writers' spelling reaches the table's field
    row.set("Derno", QStringLiteral("00042"));
    ASSERT_TRUE(t.add(row));
  }
  const QList<Row> all = t.rows();
  ASSERT_EQ(all.size(), 4);
  EXPECT_DOUBLE_EQ(all.first().number("YGS1P"), 312.25);
  // A field that was not set reads back as null, not as 0.
  EXPECT_TRUE(all.first().value("SAY1PUAN").isNull());
  QStringList order;
  // GYGS1 sorts by group and then by rank, so 001 comes first despite its rank 3, and the two 002
  // rows follow as 1 and 2 although they were added as 2 and 1. The row without a group is left
  // out of the comparison, so its place is not tested.
  for (const Row& r : t.rows("GYGS1"))
    if (!r.isEmpty("Grno")) order << r.text("Grno") + u'/' + r.text("der1");
  EXPECT_EQ(order, QStringList({"001/3", "002/1", "002/2"}));
  // All four rows carry the same number, and the lookup must return each of them.
  EXPECT_EQ(t.seekAll("DERNO", {"00042"}).size(), 4);
}

TEST(YgsResultsTable, AnExistingTableIsLeftAsItWas) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateYgsResultsTable(*db, "ygs3"));
  ASSERT_TRUE(db->exec("INSERT INTO ygs3 (DERNO) VALUES ('00042')"));
  // Makes the table differ from the layout, so that a second creation which rebuilt it or added
  // missing indexes would be noticed.
  ASSERT_TRUE(db->dropIndex("ygs3", "GYGS6"));
  // An existing table counts as success: the call returns true, keeps the row and does not bring
  // back the dropped index.
  EXPECT_TRUE(CreateYgsResultsTable(*db, "ygs3"));
  EXPECT_EQ(Table(*db, "ygs3").count(), 1);
  EXPECT_FALSE(db->indexExists("ygs3", "GYGS6"));
}

}  // namespace
