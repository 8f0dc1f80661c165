/*
 * Checks the data layer on real SQLite files: opening, layouts, rows and seeks, transactions, the
 * tables a program folder starts with, and the text handling beneath. A test that needs a file
 * makes a ProgramFolder, opens a Database from it and works through a Table or Statement on that
 * connection, which has to stay open while they are used. Rows start at newRow(), are filled by
 * field name and reach the file through add(), update() or remove(). The checks of exam numbers
 * and UTF-8 call plain functions and touch no file.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "data/database.h"
#include "data/exam_tables.h"
#include "data/schema.h"
#include "data/statement.h"
#include "data/table.h"
#include "data/topic_lookup.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// One field of each type under test, with widths small enough to overflow. The Puan index has
// E_Adi as its second field, so a test can tell whether the order of fields in an index survives.
TableLayout students() {
  return {"Ogr",
          {textField("E_Adi", 10), intField("Yas"), singleField("Puan"), dateField("Tarih"),
           textField("Kod", 3)},
          {indexOn("E_Adi", {"E_Adi"}), indexOn("Puan", {"Puan", "E_Adi"})}};
}

}  // namespace

TEST(Database, OpeningNeverCreatesAFile) {
  // Passing false leaves the folder without vemor.mdb, which the first open needs in order to
  // fail.
  test::ProgramFolder folder(false);
  QString error;
  EXPECT_EQ(Database::open(folder.file("vemor.mdb"), &error), nullptr);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(folder.exists("vemor.mdb"));
  // A file that exists but holds plain text must be refused too, and its bytes must stay as they
  // were: a wrong file is never overwritten with a new database.
  folder.write("dbs.mdb", "this is no database at all, only text");
  EXPECT_EQ(Database::open(folder.file("dbs.mdb"), &error), nullptr);
  EXPECT_EQ(folder.read("dbs.mdb"), QByteArray("this is no database at all, only text"));
}

TEST(Database, CreatingTwiceLeavesTablesIndexesAndRowsAlone) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->createTable(students()));
  Table t(*db, "ogr");  // names match without regard to case
  ASSERT_TRUE(t.isOpen());
  Row r = t.newRow();
  r.set("E_Adi", "Ali");
  ASSERT_TRUE(t.add(r));
  // The second call finds the table already there. It has to succeed and keep the row added above,
  // so callers may ask for a table without checking for it first.
  ASSERT_TRUE(db->createTable(students()));
  EXPECT_EQ(Table(*db, "Ogr").count(), 1);
  EXPECT_TRUE(db->indexExists("Ogr", "Puan"));
  // The same index name on two tables: SQLite's names are global, ours are per table.
  TableLayout other = students();
  other.name = "Ogr2";
  EXPECT_TRUE(db->createTable(other));
  EXPECT_TRUE(db->indexExists("Ogr2", "Puan"));

  // The layout is read back from the stored table, again by a name in another case, so widths,
  // types and index fields must all have been kept in the file.
  const auto layout = db->layout("OGR");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->fields.size(), 5);
  EXPECT_EQ(layout->fields[0].type, FieldType::Text);
  EXPECT_EQ(layout->fields[0].size, 10);
  EXPECT_EQ(layout->fields[1].type, FieldType::Integer);
  EXPECT_EQ(layout->fields[2].type, FieldType::Single);
  ASSERT_TRUE(layout->index("puan"));
  EXPECT_EQ(layout->index("Puan")->fields, (QStringList{"Puan", "E_Adi"}));

  EXPECT_TRUE(db->dropTable("Ogr2"));
  EXPECT_FALSE(db->tableExists("Ogr2"));
}

TEST(Table, FieldSizesAndTypesAreKept) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db->createTable(students()));
  Table t(*db, "Ogr");
  Row r = t.newRow();
  QString error;
  // 15 characters for a field of 10: add() refuses the whole row and the reason names the field,
  // rather than cutting the text.
  r.set("E_Adi", "ÇOK UZUN BİR AD");
  EXPECT_FALSE(t.add(r, &error));
  EXPECT_TRUE(error.contains("E_Adi"));
  r.set("E_Adi", "Ayşe");
  // The same Row object is used again after each refusal; only the value at fault is replaced.
  // 40000 is more than an Integer field takes.
  r.set("Yas", 40000);
  EXPECT_FALSE(t.add(r, &error));
  r.set("Yas", 12.5);  // half to even
  r.set("Puan", 0.1);
  r.set("Tarih", QDate(2026, 3, 14));
  r.set("Kod", "");  // refused zero-length text is Null
  ASSERT_TRUE(t.add(r, &error)) << error.toStdString();
  const Row back = t.rows().first();
  EXPECT_EQ(back.value("Yas").toInt(), 12);
  // A Single keeps only float precision, so 0.1 comes back as the double nearest to 0.1f, which is
  // not equal to 0.1. The cast makes the expected value the same way.
  EXPECT_EQ(back.value("Puan").toDouble(), static_cast<double>(0.1f));
  EXPECT_EQ(back.value("Tarih").toDate(), QDate(2026, 3, 14));
  EXPECT_TRUE(back.value("Kod").isNull());
  EXPECT_TRUE(back.isEmpty("Kod"));
  // The two refused attempts left nothing behind; only the third add() counts.
  EXPECT_EQ(Table(*db, "Ogr").count(), 1);
}

TEST(Table, IndexOrderSeekAndTurkishCaseFolding) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db->createTable(students()));
  Table t(*db, "Ogr");
  const char* names[] = {"Ömer", "cem", "Çağla", "İlker", "ırmak", "Deniz", "O'Brien"};
  double score = 50;
  for (const char* n : names) {
    Row r = t.newRow();
    r.set("E_Adi", QString::fromUtf8(n));
    // The score drops by 5 before each use: Ömer gets 45, cem 40, and so on down to O'Brien with
    // 15. Order by Puan is therefore the reverse of insertion order.
    r.set("Puan", score -= 5);
    ASSERT_TRUE(t.add(r));
  }
  QStringList order;
  for (const Row& r : t.rows("E_Adi")) order << r.text("E_Adi");
  // Turkish alphabetical order regardless of case: ç follows c, dotless ı comes before i, and ö
  // follows o. A comparison by code point would put Çağla, İlker, Ömer and ırmak after the plain
  // letters.
  EXPECT_EQ(order, (QStringList{"cem", "Çağla", "Deniz", "ırmak", "İlker", "O'Brien", "Ömer"}));
  EXPECT_EQ(t.rows("Puan").first().text("E_Adi"), QStringLiteral("O'Brien"));
  EXPECT_EQ(t.rows().first().text("E_Adi"), QStringLiteral("Ömer"));  // insertion order

  ASSERT_TRUE(t.seek("E_Adi", {QStringLiteral("İLKER")}));
  ASSERT_TRUE(t.seek("E_Adi", {QStringLiteral("IRMAK")}));
  EXPECT_FALSE(t.seek("E_Adi", {QStringLiteral("IlKER")}));  // I is not İ
  ASSERT_TRUE(t.seek("E_Adi", {QStringLiteral("o'brien")}));
  // A seek compares whole values, so a percent sign is an ordinary character and not a wildcard.
  // An index that does not exist gives no row as well, instead of an error to handle.
  EXPECT_FALSE(t.seek("E_Adi", {QStringLiteral("%")}));
  EXPECT_FALSE(t.seek("Yok", {QStringLiteral("cem")}));

  // The row returned by seek() still knows which stored row it came from, which is how update()
  // and remove() find it. With 99 points cem moves to the end of the Puan order.
  auto row = t.seek("E_Adi", {QStringLiteral("CEM")});
  row->set("Puan", 99);
  ASSERT_TRUE(t.update(*row));
  EXPECT_EQ(t.rows("Puan").last().text("E_Adi"), QStringLiteral("cem"));
  ASSERT_TRUE(t.remove(*row));
  EXPECT_EQ(t.count(), 6);
}

TEST(Database, TransactionsLandWholeOrNotAtAll) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db->createTable(students()));
  Table t(*db, "Ogr");
  {
    // Leaving the block without commit() rolls back in the destructor, so the add() that succeeded
    // inside it is undone.
    Transaction tx(*db);
    Row r = t.newRow();
    r.set("E_Adi", "Biri");
    ASSERT_TRUE(t.add(r));
  }  // not committed
  EXPECT_EQ(t.count(), 0);
  {
    Transaction tx(*db);
    Row r = t.newRow();
    r.set("E_Adi", "Biri");
    ASSERT_TRUE(t.add(r));
    ASSERT_TRUE(tx.commit());
  }
  EXPECT_EQ(t.count(), 1);
  // A second connection sees what the first committed.
  auto other = folder.open("vemor.mdb");
  EXPECT_EQ(Table(*other, "Ogr").count(), 1);
}

TEST(ShippedDatabases, StartUpTablesAndTheOneRowKeyCopies) {
  test::ProgramFolder folder;
  auto vemor = folder.open("vemor.mdb");
  auto dbs = folder.open("dbs.mdb");
  for (const char* n : {"sabit7", "cevap7", "Frekans", "frekans1", "TGecici", "OSGECICI", "Cevap",
                        "Cevap1", "GeciciCevap"})
    EXPECT_TRUE(vemor->tableExists(n)) << n;
  for (const char* n : {"Frekans", "frekans1", "OSGECICI", "Ogrenci", "Cevap", "sabit",
                        "GeciciCevap"})
    EXPECT_TRUE(dbs->tableExists(n)) << n;
  // This table must hold exactly one row in both files. The count is taken again after the second
  // layout below, where a repeated insert would make it 2.
  EXPECT_EQ(Table(*vemor, "GeciciCevap").count(), 1);
  EXPECT_EQ(Table(*dbs, "GeciciCevap").count(), 1);
  EXPECT_EQ(Table(*vemor, "cevap7").layout().fields.size(), 25);
  EXPECT_EQ(Table(*vemor, "Frekans").layout().fields.size(), 19);
  // The FEN/SBS bounds are read by position; LYS constants have their stated field counts.
  const TableLayout sabit1 = Table(*vemor, "sabit1").layout();
  EXPECT_EQ(sabit1.fieldIndex("EKTMASP"), 69);
  EXPECT_EQ(sabit1.fieldIndex("EBMFASP"), 72);
  EXPECT_EQ(Table(*vemor, "sabit3").layout().fields.size(), 29);
  EXPECT_EQ(Table(*vemor, "sabit4").layout().fields.size(), 33);
  EXPECT_EQ(Table(*vemor, "KonularY").count(), 4);
  // The trailing blanks belong to the stored name; reading must not trim them.
  EXPECT_EQ(Table(*vemor, "KonularY").seek("E_GrNo", {"M"})->text("E_GrAd"),
            QStringLiteral("Matematik Diğer          "));
  // Laying the folder out again completes it and never empties it.
  EXPECT_TRUE(createShippedDatabases(folder.path()));
  EXPECT_EQ(Table(*vemor, "GeciciCevap").count(), 1);
}

// Blanks around the number are trimmed and leading zeros kept, so 0007 and 7 name different
// tables. Four digits are the most accepted, and only ASCII digits count: the Arabic digit three
// is refused although Unicode calls it a digit.
TEST(ExamTables, OnlyValidNumbersFormTableNames) {
  struct Case {
    const char* typed;
    const char* valid;  // nullptr: refused
  } cases[] = {{"7", "7"},   {" 12 ", "12"}, {"0007", "0007"}, {"12345", nullptr},
               {"T5", nullptr}, {"#1", nullptr}, {"", nullptr},  {"1 2", nullptr},
               {"-1", nullptr}, {"٣", nullptr}};
  for (const Case& c : cases) {
    const auto v = validExamNo(QString::fromUtf8(c.typed));
    if (c.valid) {
      ASSERT_TRUE(v) << c.typed;
      EXPECT_EQ(*v, QString::fromUtf8(c.valid));
    } else {
      EXPECT_FALSE(v) << c.typed;
    }
  }
  EXPECT_EQ(perExamTable("vem", "12"), QStringLiteral("vem12"));
  // perExamTable() does not trim: a typed number has to go through validExamNo() first. Since its
  // result ends up as a table name, anything but a valid number yields no name at all.
  EXPECT_FALSE(perExamTable("vem", " 12"));
  EXPECT_FALSE(perExamTable("KonuD", "1;DROP"));
}

TEST(TopicLookup, NamesCodesAndSubjects) {
  test::ProgramFolder folder;
  {
    // The block closes this connection before the lookups, which take the folder and file name and
    // open the database themselves.
    auto db = folder.open("vemor.mdb");
    ASSERT_TRUE(db->createTable({"Konular",
                                 {textField("E_GrNo", 3), textField("E_GrAd", 25),
                                  textField("E_Ders", 10)},
                                 {indexOn("E_GrNo", {"E_GrNo"})}}));
    Table t(*db, "Konular");
    for (auto [code, name, subject] :
         {std::tuple{"T1", "Sözcükte Anlam", "Türkçe"}, {"m2", "Kesirler", "Matematik"},
          {"S3", "Atatürk'ün Hayatı", "Sosyal"}}) {
      Row r = t.newRow();
      r.set("E_GrNo", QString::fromUtf8(code));
      r.set("E_GrAd", QString::fromUtf8(name));
      r.set("E_Ders", QString::fromUtf8(subject));
      ASSERT_TRUE(t.add(r));
    }
  }
  const QString p = folder.path();
  // Codes match without regard to case in both directions: t1 finds the stored T1, and M2 finds
  // the stored m2.
  EXPECT_EQ(lookupTopicName(p, "vemor.mdb", "Konular", "t1"), QStringLiteral("Sözcükte Anlam"));
  // The last argument picks the field to return, counted from 0: 2 is E_Ders. Passing 0 gives the
  // name, not the code in field 0.
  EXPECT_EQ(lookupTopicName(p, "vemor.mdb", "Konular", "M2", false, 2), QStringLiteral("Matematik"));
  EXPECT_EQ(lookupTopicName(p, "vemor.mdb", "Konular", "M2", false, 0), QStringLiteral("Kesirler"));
  EXPECT_EQ(lookupTopicName(p, "vemor.mdb", "Konular", "Z9"), QString());
  EXPECT_EQ(lookupTopicName(p, "vemor.mdb", "Konular", "T1", true), QString());
  EXPECT_EQ(lookupTopicCode(p, "vemor.mdb", "Konular", "atatürk'ün hayatı"), QStringLiteral("S3"));
  EXPECT_EQ(lookupTopicCode(p, "vemor.mdb", "Konular", "Yok"), QString());
  // A missing file gives an empty answer like an unknown code, and the lookup must not create it.
  EXPECT_EQ(lookupTopicName(p, "yok.mdb", "Konular", "T1"), QString());
  EXPECT_FALSE(folder.exists("yok.mdb"));
  EXPECT_EQ(lookupTopicCode(p, "yok.mdb", "Konular", "Kesirler"), QString());
}

TEST(Database, FailuresAreSaidInTurkish) {
  // Either the message or SQLite's result code is enough to choose the reason: 13 (full) and 5
  // (busy) work with an empty or unknown text, and a known text works with -1 for no code. A
  // message that matches nothing is passed on behind a general prefix, so its detail is not lost.
  const struct {
    const char* raw;
    int code;
    const char* reason;
  } cases[] = {
      {"database or disk is full", -1, "Diskte yer kalmadı; veri tabanına yazılamadı."},
      {"", 13, "Diskte yer kalmadı; veri tabanına yazılamadı."},
      {"database is locked", -1, "Veri tabanı başka bir program tarafından kullanılıyor (kilitli)."},
      {"something", 5, "Veri tabanı başka bir program tarafından kullanılıyor (kilitli)."},
      {"attempt to write a readonly database", -1, "Veri tabanına yazılamıyor (salt okunur)."},
      {"unable to open database file", -1,
       "Veri tabanı dosyası açılamadı: klasörü yok ya da erişim izniniz yok."},
      {"file is not a database", -1, "Veri tabanı dosyası bozuk ya da tanınmıyor."},
      {"no such column: Puan2", -1, "Veri tabanı hatası: no such column: Puan2"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(databaseFailureReason(QString::fromUtf8(c.raw), c.code), QString::fromUtf8(c.reason))
        << c.raw;

  // A real one: a connection that may only read.
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->createTable(students()));
  // Set after createTable(), because from here on SQLite refuses every write on this connection.
  ASSERT_TRUE(db->exec("PRAGMA query_only = 1"));
  QString error;
  EXPECT_FALSE(db->exec("INSERT INTO Ogr (E_Adi) VALUES ('A')", {}, &error));
  EXPECT_EQ(error, "Veri tabanına yazılamıyor (salt okunur).");
}

// Texts are bound as UTF-8 made by the program; what is stored must be what the text was,
// whatever its letters, and the run settings of a bulk write must come back after it.
TEST(Statement, TextsStoredAsTheyWereAndBulkSettingsComeBack) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->createTable(students()));
  // Covers two-byte and three-byte letters, a surrogate pair, plain ASCII, half a pair, and a null
  // string.
  const QStringList texts = {QStringLiteral("ŞÜKRÜ ĞÖÇİı şğüöç"), QStringLiteral("€ 12,50 ‰"),
                             QStringLiteral("a\U0001F600b"), QStringLiteral("plain"),
                             QString(QChar(0xD800)) + u'x', QString()};
  auto pragma = [&](const char* name) {
    QSqlQuery q = *db->exec(QStringLiteral("PRAGMA %1").arg(QLatin1String(name)));
    q.next();
    return q.value(0).toInt();
  };
  // Zeroing of deleted content on, whatever the default of the SQLite build.
  ASSERT_TRUE(db->exec("PRAGMA secure_delete=1"));
  const int cache = pragma("cache_size");
  {
    const BulkWriteSettings settings(*db);
    // SQLite reads a negative cache_size as KiB and a positive one as pages, hence the sign.
    EXPECT_EQ(pragma("cache_size"), -BulkWriteSettings::kCacheKiB);
    EXPECT_EQ(pragma("secure_delete"), 2);  // FAST
    // Declared after the settings, so the statement is finalized before their destructor puts the
    // old values back.
    Statement ins(db->handle(), "INSERT INTO Ogr (E_Adi) VALUES (?)");
    for (const QString& t : texts) {
      ins.text(1, t);
      ASSERT_TRUE(ins.run()) << ins.error().toStdString();
    }
  }
  EXPECT_EQ(pragma("cache_size"), cache);
  EXPECT_EQ(pragma("secure_delete"), 1);

  Statement read(db->handle(), "SELECT E_Adi, typeof(E_Adi) FROM Ogr ORDER BY rowid");
  for (const QString& t : texts) {
    ASSERT_TRUE(read.next());
    if (t.isEmpty()) {
      EXPECT_TRUE(read.isNull(0));  // no value, not a zero-length text
      continue;
    }
    // A lone surrogate is left to SQLite's own conversion, as before.
    if (t.at(0) != QChar(0xD800)) {
      EXPECT_EQ(read.textAt(0), t);
    }
    EXPECT_EQ(read.textAt(1), "text");
  }
}

// Texts go to UTF-8 four ASCII characters at a time: a letter, a three-byte sign or a surrogate
// is found wherever it stands.
TEST(Statement, Utf8OfALetterAtEveryPlace) {
  // One buffer serves all the calls, so each must replace what the one before left in it; the
  // empty text at the end shows that it does.
  std::string out;
  for (const QChar c : {QChar(0x015E), QChar(0x20AC), QChar(u'z')})
    for (int at = 0; at < 11; ++at) {
      // Eleven characters make two groups of four and a rest of three, so the changed character
      // visits each place in a group and in the rest.
      QString text = QStringLiteral("ABCDEFGHIJK");
      text[at] = c;
      ASSERT_TRUE(utf8Of(text, out)) << at;
      EXPECT_EQ(QByteArray::fromStdString(out), text.toUtf8()) << at;
    }
  for (int at = 0; at < 9; ++at) {
    QString text = QStringLiteral("ABCDEFGHI");
    // A high surrogate with no partner after it has no UTF-8 form. utf8Of() reports false, also
    // when it is the last character and nothing follows.
    text[at] = QChar(0xD83D);
    EXPECT_FALSE(utf8Of(text, out)) << at;
  }
  ASSERT_TRUE(utf8Of(QString(), out));
  EXPECT_TRUE(out.empty());
}
