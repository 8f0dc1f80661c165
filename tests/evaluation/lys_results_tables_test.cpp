/*
 * Checks the tables made by the four LYS results creators against literal lists of fields and
 * indexes, where the order counts as well as the content. The expected lists are joined from
 * pieces shared by the four types and pieces of each type's own. Fields are read back from the
 * created table; index names and their fields come from lysResultsLayout, and of the stored
 * indexes only the number is compared. A second test creates over an existing name and expects
 * success with the rows and fields left alone.
 */
#include <gtest/gtest.h>

#include "data/table.h"
#include "evaluation/lys_results_tables.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// The four layouts as their readers know them: "name:T<size>", "name:S" (Single) or
// "name:D" (Double), by position; indexes as "name=field,field" in order of creation.
struct Expected {
  int type;
  const char* table;
  // Three pieces parted by '|': the subjects' results, the answer and key texts, and the subjects'
  // ranks. The shared pieces go between them, so both bars must be there.
  const char* fields;
  const char* indexes;
};

// Each type has all the score columns, also those it does not fill: an LYS1 evaluation leaves
// LYSTS1 empty.
const char* const kCommonTail =
    "LYSMF1:D LYSMF2:D LYSMF3:D LYSMF4:D LYSTS1:D LYSTS2:D LYSTM1:D LYSTM2:D LYSTM3:D Dil1:D "
    "Dil2:D";
const char* const kScoreRanks =
    "derMF1:S derMF2:S derMF3:S derMF4:S derTS1:S derTS2:S derTM1:S derTM2:S derTM3:S "
    "gderMF1:S gderMF2:S gderMF3:S gderMF4:S gderTS1:S gderTS2:S gderTM1:S gderTM2:S gderTM3:S";
const char* const kHead =
    "s_no:T4 Adi:T22 Grno:T4 DERNO:T5 KT:T1 Bolum:T1 Kimlik:T11";
const char* const kReserved =
    "der_say1:S der_soz1:S der_ea1:S gder_say1:S gder_soz1:S gder_ea1:S";
const char* const kIndexHead = "Adi=Adi LYSMF1=LYSMF1 LYSMF2=LYSMF2 LYSMF3=LYSMF3 LYSMF4=LYSMF4 DERNO=DERNO";

// An index name does not always tell its field: gderM=gderM covers the field of that name, while
// gderMF1=Grno,derMF1 covers the group and then the overall rank, not the field gderMF1.
const Expected kTables[] = {
    {1, "lys17",
     "MATD:S MATY:S MATN:S GEOD:S GEOY:S GEON:S | C_Say1:T50 C_Soz1:T30 tt:S D_Say1:T50 "
     "D_Soz1:T30 | derM:S derG:S gderM:S gderG:S",
     "derM=derM derG=derG gderM=gderM gderG=gderG GM=Grno,derM GG=Grno,derG "
     "gderMF1=Grno,derMF1 gderMF2=Grno,derMF2 gderMF3=Grno,derMF3 gderMF4=Grno,derMF4 "
     "gderTM1=Grno,derTM1 gderTM2=Grno,derTM2 gderTM3=Grno,derTM3 derMF1=derMF1 derMF2=derMF2 "
     "derMF3=derMF3 derMF4=derMF4 derTM1=derTM1 derTM2=derTM2 derTM3=derTM3 LYSTM1=LYSTM1 "
     "LYSTM2=LYSTM2 LYSTM3=LYSTM3"},
    {2, "lys212",
     "FizD:S FizY:S FizN:S KimD:S KimY:S KimN:S BiyD:S BiyY:S BiyN:S | C_Say1:T30 C_Soz1:T30 "
     "C_Soz2:T30 tt:S D_Say1:T30 D_Soz1:T30 D_Soz2:T30 | derF:S derK:S derB:S gderF:S gderK:S "
     "gderB:S",
     "derF=derF derK=derK derB=derB gderF=gderF gderK=gderK gderB=gderB GF=Grno,derF "
     "GK=Grno,derK GB=Grno,derB gderMF1=Grno,derMF1 gderMF2=Grno,derMF2 gderMF3=Grno,derMF3 "
     "gderMF4=Grno,derMF4"},
    {3, "lys312",
     "TDED:S TDEY:S TDEN:S CogD:S CogY:S CogN:S | C_Say1:T56 C_Soz1:T24 tt:S D_Say1:T56 "
     "D_Soz1:T24 | derT:S derC:S gderT:S gderC:S",
     "derT=derT derC=derC gderT=gderT gderC=gderC GT=Grno,derT GC=Grno,derC LYSTS1=LYSTS1 "
     "LYSTS2=LYSTS2 LYSTM1=LYSTM1 LYSTM2=LYSTM2 LYSTM3=LYSTM3 gderTS1=Grno,derTS1 "
     "gderTS2=Grno,derTS2 gderTM1=Grno,derTM1 gderTM2=Grno,derTM2 gderTM3=Grno,derTM3"},
    {4, "lys40012",
     "TarD:S TarY:S TarN:S Cog2D:S Cog2Y:S Cog2N:S FelD:S FelY:S FelN:S | C_Say1:T44 "
     "C_Soz1:T44 C_Soz2:T44 tt:S D_Say1:T44 D_Soz1:T44 D_Soz2:T44 | derT:S derC:S derF:S "
     "gderT:S gderC:S gderF:S",
     "derT=derT derC=derC derF=derF gderT=gderT gderC=gderC gderF=gderF GT=Grno,derT "
     "GC=Grno,derC GF=Grno,derF LYSTS1=LYSTS1 LYSTS2=LYSTS2 gderTS1=Grno,derTS1 "
     "gderTS2=Grno,derTS2"},
};

// Empty parts are skipped because the pieces cut at '|' keep a blank at their ends, which would
// otherwise give an empty word and shift the comparison.
QStringList words(const QString& s) { return s.split(u' ', Qt::SkipEmptyParts); }

// Only text fields show a size. A type outside the three expected ones becomes ":?", which matches
// no expected word, so it fails the comparison under its field name.
QString describe(const Field& f) {
  switch (f.type) {
    case FieldType::Text: return QStringLiteral("%1:T%2").arg(f.name).arg(f.size);
    case FieldType::Single: return f.name + QStringLiteral(":S");
    case FieldType::Double: return f.name + QStringLiteral(":D");
    default: return f.name + QStringLiteral(":?");
  }
}

bool create(Database& db, int type, const QString& name) {
  switch (type) {
    case 1: return CreateLys1ResultsTable(db, name);
    case 2: return CreateLys2ResultsTable(db, name);
    case 3: return CreateLys3ResultsTable(db, name);
    default: return CreateLys4ResultsTable(db, name);
  }
}

TEST(LysResultsTables, EachFamilyHasItsFieldsAndIndexesInOrder) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  // Totals by type, as a second check on the lists above. For LYS1 the shared pieces give 7 + 6 +
  // 11 + 18 = 42 fields and its own 6 + 5 + 4 = 15, together 57; its indexes are 6 shared and 23
  // own, together 29.
  const int fieldCounts[4] = {57, 64, 57, 64}, indexCounts[4] = {29, 19, 22, 19};
  for (const Expected& e : kTables) {
    SCOPED_TRACE(e.table);
    const QStringList parts = QString::fromLatin1(e.fields).split(u'|');
    const QStringList want = words(kHead) + words(parts[0]) + words(kReserved) + words(parts[1]) +
                             words(kCommonTail) + words(parts[2]) + words(kScoreRanks);
    ASSERT_TRUE(create(*db, e.type, e.table));
    const auto stored = db->layout(e.table);
    ASSERT_TRUE(stored);
    QStringList got;
    for (const Field& f : stored->fields) got << describe(f);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got.size(), fieldCounts[e.type - 1]);

    QStringList gotIndexes;
    for (const Index& i : lysResultsLayout(e.type, e.table).indexes) {
      gotIndexes << i.name + u'=' + i.fields.join(u',');
      // Uniqueness on DERNO would refuse the second row of a student, which the next test stores.
      EXPECT_FALSE(i.unique);
    }
    EXPECT_EQ(gotIndexes, words(kIndexHead) + words(e.indexes));
    EXPECT_EQ(gotIndexes.size(), indexCounts[e.type - 1]);
    EXPECT_EQ(stored->indexes.size(), indexCounts[e.type - 1]);
  }
}

TEST(LysResultsTables, AnExistingTableStaysAsItIs) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(CreateLys1ResultsTable(*db, "lys17"));
  Table t(*db, "lys17");
  for (int i = 0; i < 2; ++i) {  // two rows of one student are both kept
    Row r = t.newRow();
    r.set("DERNO", "00123");
    ASSERT_TRUE(t.add(r));
  }
  // Another family's creator under the same name changes nothing either.
  EXPECT_TRUE(CreateLys1ResultsTable(*db, "lys17"));
  EXPECT_TRUE(CreateLys2ResultsTable(*db, "lys17"));
  EXPECT_EQ(Table(*db, "lys17").count(), 2);
  // 57 is the LYS1 field count; the LYS2 layout would have 64.
  EXPECT_EQ(db->layout("lys17")->fields.size(), 57);
}

}  // namespace
