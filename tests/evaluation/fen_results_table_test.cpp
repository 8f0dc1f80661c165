/*
 * Pins down the table that CreateFenResultsTable makes: its fields by position, type and size, its
 * indexes with their key fields, and what happens when the table already exists. The expected
 * layout is written out as text in two arrays, and the stored layout is turned into the same form
 * by describe() before the two are compared. Further tests store rows to see how names, Null
 * values and repeated keys behave. Each test opens its own program folder, so no table carries
 * over.
 */
#include <gtest/gtest.h>

#include "data/table.h"
#include "evaluation/fen_results_table.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// The layout as the results table's readers know it: every field by position, "T<size>" for
// a text field and "S" for a Single.
const char* const kFields[] = {
    "s_no T4", "E_Adi T20", "E_Grno T3", "E_DERNO T5", "E_TelNo T10", "E_TC T11", "E_KT T1",
    "E_FD S", "E_FY S", "E_FN S", "E_MD S", "E_MY S", "E_MN S", "E_TD S", "E_TY S", "E_TN S",
    "E_SD S", "E_SY S", "E_SN S", "E_FENPUAN S", "E_MATPUAN S", "E_TURPUAN S", "E_SOSPUAN S",
    "E_TOPPUAN S", "der_fen S", "der_mat S", "der_tur S", "der_sos S", "der_top S",
    "gder_fen S", "gder_mat S", "gder_tur S", "gder_sos S", "gder_top S", "E_CEVFEN T30",
    "E_CEVMAT T30", "E_CEVTUR T30", "E_CEVSOS T30", "DFEN T30", "DMAT T30", "DTUR T30",
    "DSOS T30", "tt S", "fenbas S", "matbas S", "turbas S", "sosbas S", "topbas S",
    "E_FENPUANT S", "E_MATPUANT S", "E_TURPUANT S", "E_SOSPUANT S", "E_TOPPUANT S",
    "fen1d S", "fen1y S", "fen1n S", "fen2d S", "fen2y S", "fen2n S", "fen3d S", "fen3y S",
    "fen3n S", "mat1d S", "mat1y S", "mat1n S", "mat2d S", "mat2y S", "mat2n S", "mat3d S",
    "mat3y S", "mat3n S", "tur1d S", "tur1y S", "tur1n S", "tur2d S", "tur2y S", "tur2n S",
    "tur3d S", "tur3y S", "tur3n S", "sos1d S", "sos1y S", "sos1n S", "sos2d S", "sos2y S",
    "sos2n S", "sos3d S", "sos3y S", "sos3n S", "E_Top_Der S", "E_Top_Gr_Der S",
    "GrupAdi T50", "E_ID S", "E_IY S", "E_IN S", "E_INGPUAN S", "E_INGPUANT S",
    "E_CEVING T30", "ingbas S", "DING T30", "E_Gr2 T3", "der_ing S", "gder_ing S"};

// Indexes in order of creation: name, then its key fields.
const char* const kIndexes[] = {
    "E_Adi E_Adi", "E_FENPUAN E_FENPUAN", "E_MATPUAN E_MATPUAN", "E_TURPUAN E_TURPUAN",
    "E_SOSPUAN E_SOSPUAN", "E_INGPUAN E_INGPUAN", "E_TOPPUAN E_TOPPUAN", "E_DERNO E_DERNO",
    "der_fen der_fen", "der_mat der_mat", "der_tur der_tur", "der_sos der_sos",
    "der_top der_top", "GrupFen E_Grno der_fen", "GrupMat E_Grno der_mat",
    "GrupTur E_Grno der_tur", "GrupSos E_Grno der_sos", "GrupTop E_Grno der_top",
    "E_TOPPUANT E_TOPPUANT", "E_Top_Der E_Top_Der", "E_Top_Gr_Der E_Grno E_Top_Der",
    "E_Gr2 E_Gr2", "der_ing der_ing", "GrupIng E_Grno der_ing"};

// Gives a field in the notation of kFields, for example "E_Adi T20" or "E_FD S". A type other than
// Text or Single ends in " ?", which matches no entry there, so a field of an unexpected type
// fails the comparison.
QString describe(const Field& f) {
  if (f.type == FieldType::Text) return QStringLiteral("%1 T%2").arg(f.name).arg(f.size);
  return f.name + (f.type == FieldType::Single ? QStringLiteral(" S") : QStringLiteral(" ?"));
}

TEST(FenResultsTable, StoredLayoutIsTheReadersLayout) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen12"));
  // Read back from the database and not from fenResultsLayout, so the check covers what was really
  // created.
  const auto stored = db->layout("fen12");
  ASSERT_TRUE(stored);
  QStringList want, got;
  for (const char* f : kFields) want << QString::fromLatin1(f);
  for (const Field& f : stored->fields) got << describe(f);
  EXPECT_EQ(got, want);
  // Must stop the test on failure: the accesses below go up to position 102, which exists only
  // with 103 fields.
  ASSERT_EQ(got.size(), 103);
  // The positions that writers and readers address.
  EXPECT_EQ(stored->fields[1].name, "E_Adi");
  EXPECT_EQ(stored->fields[31].name, "gder_tur");
  EXPECT_EQ(stored->fields[53].name, "fen1d");
  EXPECT_EQ(stored->fields[88].name, "sos3n");
  EXPECT_EQ(stored->fields[102].name, "gder_ing");

  QStringList wantIndexes, gotIndexes;
  for (const char* i : kIndexes) wantIndexes << QString::fromLatin1(i);
  // The order and key fields come from the layout description; the database is asked only whether
  // each index exists.
  for (const Index& i : fenResultsLayout("fen12").indexes) {
    gotIndexes << (QStringList{i.name} + i.fields).join(u' ');
    EXPECT_TRUE(db->indexExists("fen12", i.name)) << qPrintable(i.name);
    // No index may be unique. One student can have two sheets, and equal scores or names are
    // ordinary, so a unique index would refuse valid rows.
    EXPECT_FALSE(i.unique) << qPrintable(i.name);
  }
  EXPECT_EQ(gotIndexes, wantIndexes);
  EXPECT_EQ(Table(*db, "fen12").count(), 0);
}

TEST(FenResultsTable, RowsNamesAndIndexOrder) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  // Another table name than above: the layout does not depend on it.
  ASSERT_TRUE(CreateFenResultsTable(*db, "fengenel"));
  Table t(*db, "fengenel");
  // group, E_Top_Der, student number; two rows share a number and a rank, one has Null keys.
  const struct {
    // A null pointer leaves the field unset, so the fifth row has Null in all three key fields and
    // must still be accepted by the indexes.
    const char *group, *number;
    QVariant rank;
  } rows[] = {{"002", "7", 2}, {"001", "5", 3}, {"002", "7", 1}, {"001", "5", 3}, {nullptr, nullptr, {}}};
  for (const auto& r : rows) {
    Row row = t.newRow();
    if (r.group) row.set("E_Grno", QString::fromLatin1(r.group));
    if (r.number) row.set("E_DERNO", QString::fromLatin1(r.number));
    row.set("E_Top_Der", r.rank);
    row.set("E_Matpuan", 412.5);  // another letter case reaches the same field
    ASSERT_TRUE(t.add(row));
  }
  const QList<Row> all = t.rows();
  ASSERT_EQ(all.size(), 5);
  // 412.5 has an exact value in single precision, so it comes back unchanged and can be compared
  // as a double.
  EXPECT_DOUBLE_EQ(all.first().number("E_MATPUAN"), 412.5);
  // A field that was never set is read back as Null and not as 0.
  EXPECT_TRUE(all.first().value("tt").isNull());
  QStringList order;
  // Rows are wanted by group first and by rank within the group. Stored as 002/2, 001/3, 002/1,
  // 001/3, they come back as 001/3 twice, then 002/1 and 002/2. The row without a group is
  // skipped, so the result does not depend on where Null sorts.
  for (const Row& r : t.rows("E_Top_Gr_Der"))
    if (!r.isEmpty("E_Grno")) order << r.text("E_Grno") + u'/' + r.text("E_Top_Der");
  EXPECT_EQ(order, QStringList({"001/3", "001/3", "002/1", "002/2"}));
  // Both rows of number 7 must be found, not just the first.
  EXPECT_EQ(t.seekAll("E_DERNO", {"7"}).size(), 2);
}

TEST(FenResultsTable, AnExistingTableIsLeftAsItWas) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen3"));
  // One row and one dropped index mark the table, so that a rebuild or a repair would be noticed.
  ASSERT_TRUE(db->exec("INSERT INTO fen3 (E_DERNO) VALUES ('00042')"));
  ASSERT_TRUE(db->dropIndex("fen3", "GrupIng"));
  // An existing table counts as success. The call neither empties the table nor adds the index
  // that is gone, so it cannot be used to bring an older layout up to date.
  EXPECT_TRUE(CreateFenResultsTable(*db, "fen3"));
  EXPECT_EQ(Table(*db, "fen3").count(), 1);
  EXPECT_FALSE(db->indexExists("fen3", "GrupIng"));
}

}  // namespace
