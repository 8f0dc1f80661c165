#include <gtest/gtest.h>

#include "data/database.h"
#include "data/table.h"
#include "sheets/dbs_key_sheet.h"
#include "sheets_fixture.h"

using namespace vemor;

namespace {

QString key(Database& db, const QString& table, const QString& field) {
  const QList<Row> rows = Table(db, table).rows();
  return rows.isEmpty() ? QStringLiteral("<no row>") : rows[0].text(field);
}

}  // namespace

// Keys of several booklets land in one row; F is not copied for the report cards; a bad
// booklet or an over-long key stores nothing.
TEST(DbsKeySheet, AssignsTheBookletKeyAndKeepsTheOthers) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  const QString a = QString("ABCDE").repeated(24), b = QString("EDCBA").repeated(24);
  EXPECT_EQ(assignSheetAsAnswerKey(*db, "12", "A", a), KeyAssignment::Stored);
  EXPECT_EQ(assignSheetAsAnswerKey(*db, "12", "B", "AB D"), KeyAssignment::Stored);
  EXPECT_EQ(assignSheetAsAnswerKey(*db, "12", "F", b), KeyAssignment::Stored);
  EXPECT_EQ(Table(*db, "Cevap").count(), 1);
  EXPECT_EQ(key(*db, "Cevap", "sozel_a"), a);
  EXPECT_EQ(key(*db, "Cevap", "sozel_b"), "AB D");
  EXPECT_EQ(key(*db, "Cevap", "sozel_a1"), b);
  EXPECT_EQ(key(*db, "GeciciCevap", "sozel_b"), "AB D");
  EXPECT_EQ(key(*db, "GeciciCevap", "sozel_a1"), "");

  QString error;
  for (const char* booklet : {"", " ", "G", "AB", "a"})
    EXPECT_EQ(assignSheetAsAnswerKey(*db, "12", booklet, b, &error), KeyAssignment::NotABooklet);
  EXPECT_EQ(assignSheetAsAnswerKey(*db, "12", "A", a + "X", &error), KeyAssignment::Failed);
  EXPECT_TRUE(error.contains("kaydedilmedi"));
  EXPECT_EQ(assignSheetAsAnswerKey(*db, "1'2", "A", b, &error), KeyAssignment::Failed);
  EXPECT_EQ(key(*db, "Cevap", "sozel_a"), a);
  EXPECT_EQ(key(*db, "GeciciCevap", "sozel_a"), a);
}

// The key line goes; yedek.dat is a copy of the file as it was, the data file keeps every
// other line, and a failure touches neither file.
TEST(DbsKeySheet, RemovalKeepsACopyAndTheOtherLines) {
  test::ProgramFolder folder;
  auto db = folder.open("dbs.mdb");
  const QByteArray key = test::dbsLine("CEVAP ANAHTARI", "", "", "A", "ABCDE");
  const QByteArray ali = test::dbsLine("ALI \x80" "ET", "1", "1", "A", "ABCDA");
  const QByteArray veli = test::dbsLine("VELI", "1", "2", "B", "EDCBA");
  const QByteArray original = key + "\n" + ali + "\n\n" + veli;  // LF ends, no final end
  folder.write("veri.dat", original);
  folder.write("yedek.dat", "an older backup");

  QString error;
  ASSERT_TRUE(removeKeySheetLine(*db, folder.file("veri.dat"), folder.path(), &error))
      << error.toStdString();
  EXPECT_EQ(folder.read("yedek.dat"), original);
  EXPECT_EQ(folder.read("veri.dat"), ali + "\r\n\r\n" + veli + "\r\n");
  EXPECT_EQ(test::tableRows(*db, "dbsmemo"),
            (QStringList{QStringLiteral("ALI €ET") + QString(13, u' ') + "1  1    AABCDA", "",
                         QString::fromLatin1(veli)}));

  // The next removal makes the copy from the file as it stands then.
  ASSERT_TRUE(removeKeySheetLine(*db, folder.file("veri.dat"), folder.path(), &error));
  EXPECT_EQ(folder.read("yedek.dat"), ali + "\r\n\r\n" + veli + "\r\n");
  EXPECT_EQ(folder.read("veri.dat"), "\r\n" + veli + "\r\n");

  // Without the work table nothing is touched.
  const QByteArray before = folder.read("veri.dat"), backup = folder.read("yedek.dat");
  db->dropTable("dbsmemo");
  EXPECT_FALSE(removeKeySheetLine(*db, folder.file("veri.dat"), folder.path(), &error));
  EXPECT_TRUE(error.contains("Veri dosyası değiştirilmedi."));
  EXPECT_EQ(folder.read("veri.dat"), before);
  EXPECT_EQ(folder.read("yedek.dat"), backup);
  EXPECT_FALSE(removeKeySheetLine(*db, folder.file("yok.dat"), folder.path(), &error));
  EXPECT_EQ(folder.read("yedek.dat"), backup);
}
