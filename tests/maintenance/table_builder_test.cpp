/*
 * Runs the table builder on databases that are empty, freshly delivered, of older layouts or
 * unreadable, and compares layouts and rows before and after. Layouts are turned into lists of
 * short texts such as "DER_ADI T50", so order, names, types and sizes are compared together and a
 * mismatch prints readably. Cases with older layouts plant a table in a temporary program folder,
 * close that connection, run the builder and open the file again to read the result. The last case
 * goes through the main window, which has to let go of its databases and take them up again around
 * the run.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSqlRecord>

#include "app/Ana.h"
#include "base/file_chooser.h"
#include "data/schema.h"
#include "evaluation/ygs_results_table.h"
#include "maintenance/delivered_databases.h"
#include "maintenance/maintenance_commands.h"
#include "maintenance/table_builder.h"
#include "support/program_folder.h"

using namespace vemor;

namespace {

// The size is shown for texts only. A type without a case of its own ends in "?", so it matches
// none of the expected texts.
QString describe(const Field& f) {
  switch (f.type) {
    case FieldType::Text: return QStringLiteral("%1 T%2").arg(f.name).arg(f.size);
    case FieldType::Single: return f.name + QStringLiteral(" S");
    case FieldType::Double: return f.name + QStringLiteral(" D");
    case FieldType::Integer: return f.name + QStringLiteral(" I");
    case FieldType::Date: return f.name + QStringLiteral(" Date");
    default: return f.name + QStringLiteral(" ?");
  }
}

QStringList fieldsOf(const TableLayout& t) {
  QStringList out;
  for (const Field& f : t.fields) out << describe(f);
  return out;
}

// Indexes by name with their key fields, in name order (SQLite lists them in its own order).
QStringList indexesOf(const TableLayout& t) {
  // An index becomes, for example, "GYGS1:Grno,der1"; the key fields keep their order, since it is
  // part of what the index does.
  QStringList out;
  for (const Index& i : t.indexes)
    out << i.name + u':' + i.fields.join(u',') + (i.unique ? QStringLiteral(" unique") : QString());
  out.sort(Qt::CaseInsensitive);
  return out;
}

QList<QVariantList> rowsOf(Database& db, const QString& table) {
  // For rows added one after another the rowid order is the order of insertion, so rows can be
  // compared by position. A query that fails gives an empty list, just like an empty table.
  QList<QVariantList> rows;
  auto q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoteIdent(table)));
  while (q && q->next()) {
    QVariantList r;
    for (int i = 0; i < q->record().count(); ++i) r << q->value(i);
    rows << r;
  }
  return rows;
}

// Every table's and index's definition and every row of a database, but one table's.
QString snapshot(Database& db, const QString& except = {}) {
  QString out;
  // In sqlite_master an index carries its table's name in tbl_name, so the filter takes out the
  // named table together with its indexes.
  auto q = db.exec(QStringLiteral(
      "SELECT type, name, sql FROM sqlite_master WHERE tbl_name <> ? COLLATE NOCASE ORDER BY name"),
      {except});
  while (q && q->next())
    out += q->value(0).toString() + u' ' + q->value(1).toString() + u' ' + q->value(2).toString() + u'\n';
  for (const QString& t : db.tableNames()) {
    if (t.compare(except, Qt::CaseInsensitive) == 0) continue;
    for (const QVariantList& r : rowsOf(db, t)) {
      QStringList cells;
      // The mark keeps null apart from an empty text, which would otherwise read the same.
      for (const QVariant& v : r) cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
      out += t + u'|' + cells.join(u'|') + u'\n';
    }
  }
  return out;
}

void insertRows(Database& db, const TableLayout& t, const QList<QVariantList>& rows) {
  for (const QVariantList& r : rows) {
    QStringList cols, marks;
    // A row may be shorter than the table: {"2", "ABCD"} fills the first two fields and the
    // columns not named stay null. It must not be longer, as each value takes its field's name by
    // position.
    for (int i = 0; i < r.size(); ++i) {
      cols << quoteIdent(t.fields[i].name);
      marks << QStringLiteral("?");
    }
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoteIdent(t.name), cols.join(u','), marks.join(u',')),
                        r));
  }
}

// Replaces a delivered table by an older form holding rows.
void plant(const test::ProgramFolder& folder, const QString& file, const TableLayout& old,
           const QList<QVariantList>& rows) {
  // The delivered table has to exist, since the drop is asserted. The connection closes on return,
  // so the builder run that follows does not meet it on the file.
  auto db = folder.open(file);
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->dropTable(old.name));
  ASSERT_TRUE(db->createTable(old));
  insertRows(*db, old, rows);
}

TableLayout textTable(const QString& name, const QStringList& fields, int size) {
  TableLayout t{name, {}, {}};
  addFields(t, FieldType::Text, fields, size);
  return t;
}

// Fills a field to its last character when n is the field's size, so that a value cut short or put
// in another booklet's field shows.
QString key(int n, QChar c) { return QString(n, c); }

// cevap6 as its create step first made it: Coğrafya 2 keys of 16, Felsefe keys of 30.
TableLayout createdCevap6() {
  // The field order here is S_NO, TarA, Cog2A, FelA, TarB and so on: 1 + 5 * 3 = 16 fields.
  TableLayout t{"cevap6", {textField("S_NO", 4)}, {indexOn("S_NO", {"S_NO"})}};
  for (QChar b : QStringLiteral("ABCDE"))
    t.fields << textField(QStringLiteral("Tar") + b, 44) << textField(QStringLiteral("Cog2") + b, 16)
             << textField(QStringLiteral("Fel") + b, 30);
  return t;
}

// The values follow the field order of createdCevap6. Cog2C of row 2 is null, to see that null
// survives, and FelA takes the given length: 45 exceeds even the widened size of 44.
QList<QVariantList> cevap6Rows(int felALength = 30) {
  QList<QVariantList> rows;
  for (const QString& no : {QStringLiteral("1"), QStringLiteral("2")}) {
    QVariantList r{no};
    for (int b = 0; b < 5; ++b) {
      const QChar c(u'A' + b);
      r << key(44, c) << (no == "2" && b == 2 ? QVariant() : QVariant(key(16, c)))
        << (b == 0 ? key(felALength, u'E') : key(30, c));
    }
    rows << r;
  }
  return rows;
}

// The widened fields move behind those that keep their size: Tar was 44 already and stays in
// front, while Cog2 and Fel go from 16 and 30 to 44 and follow in pairs by booklet.
QStringList widenedCevap6() {
  QStringList f{"S_NO T4"};
  for (QChar b : QStringLiteral("ABCDE")) f << QStringLiteral("Tar%1 T44").arg(b);
  for (QChar b : QStringLiteral("ABCDE"))
    f << QStringLiteral("Cog2%1 T44").arg(b) << QStringLiteral("Fel%1 T44").arg(b);
  return f;
}

// A value of one row by field name (names match without regard to case), as text.
QString valueOf(const TableLayout& t, const QVariantList& row, const QString& field) {
  // A lost field gives a text of its own, so it cannot pass for a field that holds null.
  const int i = t.fieldIndex(field);
  if (i < 0) return QStringLiteral("<no field>");
  const QVariant v = row.value(i);
  return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

}  // namespace

// On a vemor.mdb without any of its tables, every table the builder makes has its one layout,
// which holds the counts and the names of the tables as the LYS, TANI and YGS code reads them.
TEST(TableBuilder, MakesEveryTableInItsOneLayout) {
  test::ProgramFolder folder(false);
  ASSERT_TRUE(Database::create(folder.file("vemor.mdb")));
  {
    auto dbs = Database::create(folder.file("dbs.mdb"));
    // dbs.mdb has its tables from the start, so the tables to be made are those of vemor.mdb.
    ASSERT_TRUE(createShippedTables(*dbs, "dbs.mdb"));
  }
  const auto failures = buildTablesIn(folder.path());
  EXPECT_EQ(tableBuilderMessage(failures), "Tablo oluşturma işlemi tamamlandı.");

  struct Expected {
    const char* table;
    int fields;
    int indexes;
    const char* sample;  // fields, in the case they are stored, at their places
  };
  // Each sample is a place and a description: "5 DER_ADI T50" asks that the field at place 5,
  // counted from 0, read "DER_ADI T50".
  const Expected tables[] = {
      {"sabit3", 29, 2, "0 LYSSS D|1 MatSS D|5 DER_ADI T50|6 TARIH Date|7 S_NO T4|8 MAT_ORT D|12 formulmu I|27 Aciklama T25|28 tt T25"},
      {"sabit4", 33, 2, "3 BiySS D|14 BIY_SAP D|19 KAT3 D|32 tt T25"},
      {"sabit5", 29, 2, "1 TDESS D|2 CogSS D|10 COG_ORT D"},
      {"sabit6", 33, 2, "1 TarSS D|2 Cog2SS D|3 FelSS D|9 Tar_ORT D|10 Tar_SAP D|11 Cog2_ORT D|13 Fel_ORT D|14 Fel_SAP D"},
      {"cevap3", 11, 1, "0 S_NO T4|1 MATA T50|2 GEOA T30|10 GEOE T30"},
      {"cevap4", 16, 1, "1 FIZA T50|2 KIMA T30|3 BIYA T30|15 BIYE T30"},
      {"cevap5", 11, 1, "1 TDEA T56|2 COGA T24"},
      {"cevap6", 16, 1, "1 TarA T44|5 TarE T44|6 Cog2A T44|7 FelA T44|15 FelE T44"},
      {"L1Gecici", 9, 0, "0 E_Adi T22|1 E_GrNo T4|2 E_Derno T5|6 E_Mat T50|7 E_Geo T30|8 E_CepTel T10"},
      {"L2Gecici", 10, 0, "6 E_Fiz T30|7 E_Kim T30|8 E_Biy T30|9 E_CepTel T10"},
      {"L3Gecici", 9, 0, "6 E_TDE T56|7 E_Cog T24"},
      {"L4Gecici", 10, 0, "6 E_Tar T44|7 E_Cog2 T44|8 E_Fel T44"},
      {"sabit7", 25, 2, "0 S_NO T4|1 S_NO1 T4|2 TARIH Date|3 DER_ADI T50|4 DY D"},
      {"cevap7", 25, 1, "0 S_NO T4"},
      {"TGecici", 15, 0, "0 E_Adi T20|2 E_DERNO T16"},
      {"OgrenciDB", 36, 3, "0 E_Adi T10|1 E_Soyadi T11|3 E_Derno T5|8 E_Gr2 T3|9 MAT1D S|35 FEL1N S"},
      {"ygsgenel", 72, 26, "0 s_no T4|49 C_Say1 T100|51 tt S|54 YGS1P S|71 gder6 S"},
  };
  auto db = folder.open("vemor.mdb");
  for (const Expected& e : tables) {
    SCOPED_TRACE(e.table);
    const auto stored = db->layout(e.table);
    const auto wanted = deliveredLayout("vemor.mdb", e.table);
    ASSERT_TRUE(stored && wanted);
    EXPECT_EQ(fieldsOf(*stored), fieldsOf(*wanted));
    EXPECT_EQ(indexesOf(*stored), indexesOf(*wanted));
    EXPECT_TRUE(rowsOf(*db, e.table).isEmpty());
    const QStringList fields = fieldsOf(*stored);
    // Counts and samples are written out because the comparison with the delivered layout alone
    // would also pass if both sides changed together.
    EXPECT_EQ(fields.size(), e.fields);
    EXPECT_EQ(stored->indexes.size(), e.indexes);
    for (const QString& s : QString::fromUtf8(e.sample).split(u'|')) {
      const int at = s.section(u' ', 0, 0).toInt();
      // value() gives an empty text for a place beyond the end, so a missing field is a failed
      // comparison and not an access out of range.
      EXPECT_EQ(fields.value(at), s.section(u' ', 1)) << at;
    }
  }
  EXPECT_EQ(indexesOf(*db->layout("ygsgenel")).filter("GYGS1:"), QStringList{"GYGS1:Grno,der1"});
  EXPECT_EQ(indexesOf(*db->layout("OgrenciDB")),
            (QStringList{"DERNO:E_Derno", "Soyadi:E_Soyadi", "TC:E_TC"}));
}

// On freshly delivered databases only L4Gecici changes (its rows are gone), and later runs
// change nothing more.
TEST(TableBuilder, RunsOnDeliveredDatabasesChangeOnlyTheLys4Sheets) {
  test::ProgramFolder folder;
  QString vemorBefore, dbsBefore, l4Layout;
  {
    auto db = folder.open("vemor.mdb");
    const TableLayout l4 = *db->layout("L4Gecici");
    // Gives the table a row whose loss can be seen after the run. The snapshot below leaves
    // L4Gecici out, and the loop checks its fields and its emptiness separately.
    insertRows(*db, l4, {{"AD SOYAD", "12", "345"}});
    vemorBefore = snapshot(*db, "L4Gecici");
    l4Layout = fieldsOf(l4).join(u',');
    dbsBefore = snapshot(*folder.open("dbs.mdb"));
  }
  for (int run = 1; run <= 3; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(tableBuilderMessage(buildTablesIn(folder.path())),
              "Tablo oluşturma işlemi tamamlandı.");
    auto db = folder.open("vemor.mdb");
    EXPECT_EQ(snapshot(*db, "L4Gecici"), vemorBefore);
    EXPECT_EQ(fieldsOf(*db->layout("L4Gecici")).join(u','), l4Layout);
    EXPECT_TRUE(rowsOf(*db, "L4Gecici").isEmpty());
    auto dbs = folder.open("dbs.mdb");
    EXPECT_EQ(snapshot(*dbs), dbsBefore);
    EXPECT_FALSE(dbs->layout("sabit")->has("Ders9"));
  }
}

// Tables of older layouts holding rows are brought to their one layout: fields added after
// theirs, narrower texts widened in their place, every value kept; cevap6 alone is reordered.
TEST(TableBuilder, BringsOlderLayoutsUpKeepingTheirRows) {
  struct Case {
    QString file;
    TableLayout old;
    QList<QVariantList> rows;
    QStringList after;                // the stored fields afterwards
    QHash<QString, QString> copiedFrom;  // a field that holds another former field's values
  };
  QList<Case> cases;

  cases << Case{"vemor.mdb", createdCevap6(), cevap6Rows(), widenedCevap6(), {}};

  TableLayout cevap7 = textTable("cevap7", {"S_NO"}, 4);
  cevap7.indexes << indexOn("S_NO", {"S_NO"});
  addFields(cevap7, FieldType::Text, perBooklet({"FenCev", "MatCev", "TurCev", "SosCev"}, "AB"), 50);
  // The 9 old fields stay in front and the 16 missing ones follow, which makes 25, the count of a
  // newly made cevap7.
  QStringList cevap7After = fieldsOf(cevap7);
  for (const char* f : {"TurCevC", "TurCevD", "MatCevC", "MatCevD", "Cev5A", "Cev5B", "Cev5C",
                        "Cev5D", "FenCevC", "FenCevD", "SosCevC", "SosCevD", "Cev6A", "Cev6B",
                        "Cev6C", "Cev6D"})
    cevap7After << QString::fromLatin1(f) + " T50";
  cases << Case{"vemor.mdb", cevap7,
                {{"1", "FA", "MA", "TA", "SA", "FB", "MB", "TB", "SB"}, {"2", "ABCD"}},
                cevap7After, {}};

  // Here 19 old fields become 25. The row holds a null in B and an empty text in S_NO1, which must
  // both stay what they are.
  TableLayout sabit7{"sabit7", {textField("S_NO", 4)}, {indexOn("S_NO", {"S_NO"}), indexOn("TARIH", {"TARIH"})}};
  addFields(sabit7, FieldType::Double, {"FenSS", "MatSS", "TurSS", "SosSS", "DY", "B"});
  sabit7.fields << textField("DER_ADI", 50) << dateField("TARIH") << textField("S_NO1", 4);
  addFields(sabit7, FieldType::Text, {"Ders1", "Ders2", "Ders3", "Ders4"}, 50);
  addFields(sabit7, FieldType::Single, {"KAT1", "KAT2", "KAT3", "KAT4"});
  sabit7.fields << textField("Aciklama", 25);
  cases << Case{"vemor.mdb", sabit7,
                {{"7", 20, 20, 20, 20, 3, QVariant(), "KURUM", "2024-05-01", "", "Fen", "Mat",
                  "Türkçe", "Sosyal", 1.5, 2, 1, 1, "Deneme"}},
                fieldsOf(sabit7) + QStringList{"Ce5SS D", "Ce6SS D", "Ders5 T50", "Ders6 T50",
                                               "KAT5 S", "KAT6 S"},
                {}};

  // An index DERNO on another field stays as it is.
  TableLayout students{"OgrenciDB", {}, {indexOn("DERNO", {"E_Adi"})}};
  students.fields << textField("E_Adi", 10) << textField("E_Soyadi", 11) << textField("E_GrNo", 3)
                  << textField("E_Derno", 5) << textField("E_Bolum", 1) << textField("E_TC", 11)
                  << textField("E_TelNo", 10) << textField("E_CepNo", 10) << textField("E_Gr2", 3);
  // Nine fields are there already; each subject adds three, ending in D, Y and N, up to the 36 of
  // a new table.
  QStringList studentsAfter = fieldsOf(students);
  for (const QString& s : ygsSubjects())
    for (const char* c : {"D", "Y", "N"}) studentsAfter << s + c + " S";
  cases << Case{"vemor.mdb", students,
                {{"ALİ", "ÇELİK", "9A", "123", "S", "12345678901", "3121234567", "5321234567", "1"},
                 {"AYŞE"}},
                studentsAfter, {}};

  TableLayout tgecici = textTable("TGecici", {"E_Adi"}, 20);
  tgecici.fields << textField("E_Derno", 10) << textField("E_TC", 11) << textField("E_Kt", 1);
  addFields(tgecici, FieldType::Text, {"E_CevFen", "E_CevMat", "E_CevTur", "E_CevSos"}, 50);
  tgecici.fields << textField("E_Gr2", 3) << textField("E_GrNo", 3) << textField("E_TelNo", 10);
  QStringList tgeciciAfter = fieldsOf(tgecici);
  // Only the size grows, from 10 to 16; the field keeps its place and its old spelling, though a
  // newly made table writes E_DERNO.
  tgeciciAfter[1] = "E_Derno T16";
  tgeciciAfter << "E_Kurum T8" << "E_Cins T1" << "E_Cev5 T50" << "E_Cev6 T50";
  cases << Case{"vemor.mdb", tgecici,
                {{"ADI SOYADI", "0123456789", "12345678901", "A", "ABCDE", "BCDEA", "CDEAB", "DEABC",
                  "T1", "9A", "3121234567"}},
                tgeciciAfter, {}};

  TableLayout ygsgenel = ygsResultsLayout("ygsgenel");
  // The fields are already complete, so the 26 missing indexes are all that this table needs from
  // the builder.
  ygsgenel.indexes.clear();
  cases << Case{"vemor.mdb", ygsgenel, {{"1", "ADI SOYADI", "9A", "123"}}, fieldsOf(ygsgenel), {}};

  // Ders2 and Ders8 are too narrow here. Each is kept under a name ending in Eski, and a wider
  // field of the old name is added at the end with the same values: "VE GEOMETRİ" is then found in
  // both Ders2Eski and Ders2. Ders1 keeps its 10 characters.
  TableLayout sabit{"sabit", {}, {indexOn("S_NO", {"S_No"}), indexOn("TARIH", {"tarih"})}};
  sabit.fields << textField("S_No", 4) << dateField("tarih") << textField("Ders8", 25)
               << textField("der_adi", 50) << doubleField("dy") << textField("Ders1", 10)
               << textField("Ders2", 10) << doubleField("SosSS") << doubleField("SOZ_SAP")
               << doubleField("B");
  cases << Case{"dbs.mdb", sabit,
                {{"3", "2024-05-01", "1. Dönem Deneme Sınavı", "KURUM", 3, "MATEMATİK ", "VE GEOMETRİ"},
                 {"4"}},
                {"S_No T4", "tarih Date", "Ders8Eski T25", "der_adi T50", "dy D", "Ders1 T10",
                 "Ders2Eski T10", "SosSS D", "SOZ_SAP D", "B D", "Ders2 T20", "Ders8 T30"},
                {{"Ders2Eski", "Ders2"}, {"Ders8Eski", "Ders8"}}};

  TableLayout register_ = studentRegisterLayout();
  // Taking the field out of the current layout makes an older one; the builder must add it again
  // at the end, wherever it stood before.
  register_.fields.removeAt(register_.fieldIndex("E_OgrNo"));
  cases << Case{"dbs.mdb", register_, {{"3", "ALİ ÇELİK", "9A", "123"}},
                fieldsOf(register_) << "E_OgrNo T16", {}};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.old.name.toStdString());
    test::ProgramFolder folder;
    plant(folder, c.file, c.old, c.rows);
    QList<QVariantList> before;
    {
      auto db = folder.open(c.file);
      // Read back from the file and not taken from c.rows, because short rows are filled up with
      // nulls there and the values have their stored types.
      before = rowsOf(*db, c.old.name);
    }
    EXPECT_EQ(tableBuilderMessage(buildTablesIn(folder.path())),
              "Tablo oluşturma işlemi tamamlandı.");
    auto db = folder.open(c.file);
    const TableLayout stored = *db->layout(c.old.name);
    EXPECT_EQ(fieldsOf(stored), c.after);
    const auto wanted = deliveredLayout(c.file, c.old.name);
    // Checked by name alone, since an index already there may lie on another field, as DERNO does
    // in OgrenciDB.
    for (const Index& ix : wanted->indexes)
      EXPECT_TRUE(stored.index(ix.name)) << qPrintable(ix.name);
    const QList<QVariantList> after = rowsOf(*db, c.old.name);
    ASSERT_EQ(after.size(), before.size());
    for (int r = 0; r < after.size(); ++r)
      for (const Field& f : stored.fields) {
        // A field that the old layout had must keep its value, a renamed one takes it from its
        // former name, and one that the old layout lacked must be null. Ders2Eski looks up Ders2,
        // while Cev5A of cevap7 is expected to be null.
        const QString from = c.copiedFrom.value(f.name, f.name);
        const QString want =
            c.old.has(from) ? valueOf(c.old, before[r], from) : QStringLiteral("<null>");
        EXPECT_EQ(valueOf(stored, after[r], f.name), want) << r << ' ' << qPrintable(f.name);
      }
    const QString kept = snapshot(*db);
    db.reset();
    // A second run must find nothing left to do. L4Gecici is emptied in each run, so lines that
    // mention it are cut from both texts.
    buildTablesIn(folder.path());
    EXPECT_EQ(snapshot(*folder.open(c.file)).remove(QRegularExpression("[^\n]*L4Gecici[^\n]*\n")),
              QString(kept).remove(QRegularExpression("[^\n]*L4Gecici[^\n]*\n")));
  }

  // The index DERNO found on E_Adi stays there; Soyadi and TC are added.
  test::ProgramFolder folder;
  plant(folder, "vemor.mdb", students, {});
  buildTablesIn(folder.path());
  EXPECT_EQ(indexesOf(*folder.open("vemor.mdb")->layout("OgrenciDB")),
            (QStringList{"DERNO:E_Adi", "Soyadi:E_Soyadi", "TC:E_TC"}));
}

// A failure after the reshaping of cevap6 and before it lands, or a key too long for the
// widened field,
// leaves cevap6 as it was, with a message naming it; the other steps land.
TEST(TableBuilder, Cevap6StaysWholeWhenItsStepFails) {
  struct Case {
    const char* what;
    int felALength;
    bool interrupt;
    const char* reason;
  };
  const Case cases[] = {
      {"interrupted", 30, true, "Adım yarıda kesildi."},
      {"45 characters", 45, false, "FelA alanındaki bir değer 44 karakterden uzun; alan genişletilemedi."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ProgramFolder folder;
    plant(folder, "vemor.mdb", createdCevap6(), cevap6Rows(c.felALength));
    {
      auto db = folder.open("vemor.mdb");
      // A missing sabit3 gives another step real work, so that its return at the end shows that
      // the failure of cevap6 did not stop the others.
      ASSERT_TRUE(db->dropTable("sabit3"));
    }
    QString before;
    {
      auto db = folder.open("vemor.mdb");
      before = snapshot(*db, "sabit3");
    }
    // cevap6 has two steps: its creation (nothing to do here) and the reshaping.
    int cevap6Steps = 0;
    // A result of false interrupts the step. The counter grows only for cevap6 in the interrupted
    // case: the first call makes it 1 and returns true, the second makes it 2 and returns false.
    auto interrupt = [&](const QString& table) {
      return !(c.interrupt && table == "cevap6" && ++cevap6Steps == 2);
    };
    const auto failures = buildTablesIn(folder.path(), interrupt);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].table, "cevap6");
    EXPECT_EQ(tableBuilderMessage(failures),
              QStringLiteral("Şu tabloların oluşturulması tamamlanamadı:\r"
                             "cevap6 (vemor.mdb): ") + QString::fromUtf8(c.reason));
    auto db = folder.open("vemor.mdb");
    // The comparison leaves out sabit3, which is built anew, and L4Gecici, whose rows go; what
    // remains, the rows of cevap6 included, must be as before.
    EXPECT_EQ(snapshot(*db, "sabit3").remove(QRegularExpression("[^\n]*L4Gecici[^\n]*\n")),
              QString(before).remove(QRegularExpression("[^\n]*L4Gecici[^\n]*\n")));
    EXPECT_TRUE(db->tableExists("sabit3"));
  }
}

// A database that will not open fails its own steps, in one line of the message; the steps
// on the other database land.
TEST(TableBuilder, ADatabaseThatWillNotOpenLeavesTheOtherToTheSteps) {
  test::ProgramFolder folder;
  folder.write("dbs.mdb", "bu bir veri tabanı değil");
  {
    auto db = folder.open("vemor.mdb");
    ASSERT_TRUE(db->dropTable("cevap3"));
  }
  const auto failures = buildTablesIn(folder.path());
  // Two steps fail on dbs.mdb, for sabit and Ogrenci, and both for the same reason, so the message
  // joins them into one line.
  ASSERT_EQ(failures.size(), 2);
  EXPECT_EQ(tableBuilderMessage(failures),
            "Şu tabloların oluşturulması tamamlanamadı:\r"
            "sabit, Ogrenci (dbs.mdb): dbs.mdb açılamadı: Veri tabanı dosyası bozuk ya da "
            "tanınmıyor.");
  EXPECT_TRUE(folder.open("vemor.mdb")->tableExists("cevap3"));
  // The builder must not replace or alter a file that it cannot read.
  EXPECT_EQ(folder.read("dbs.mdb"), "bu bir veri tabanı değil");
}

// "Tablo Oluşturma" of the main window: the steps run between its release and reattach, so its
// recordsets read the new layouts at once; another connection on a database makes it refuse.
TEST(TableBuilder, TheMainWindowsCommandReleasesAndReattaches) {
  test::ProgramFolder folder;
  TableLayout cevap7 = textTable("cevap7", {"S_NO"}, 4);
  cevap7.indexes << indexOn("S_NO", {"S_NO"});
  addFields(cevap7, FieldType::Text, perBooklet({"FenCev", "MatCev", "TurCev", "SosCev"}, "AB"), 50);
  plant(folder, "vemor.mdb", cevap7, {{"9", "ABCDA"}});
  ScriptedMessages messages;
  ScriptedFileChooser files;
  Ana a(folder.path(), messages, files);
  ASSERT_TRUE(a.load());
  // Shows that the window starts with the old layout, so that Cev5A found later comes from the
  // builder.
  ASSERT_FALSE(a.recordsets().taniAnswerKeys.layout().has("Cev5A"));

  a.run("CreateYgsLysTables");
  EXPECT_EQ(messages.shown, QStringList{"Tablo oluşturma işlemi tamamlandı."});
  ASSERT_TRUE(a.state().mainDb && a.state().mainDb == a.mainDatabase());
  EXPECT_EQ(a.state().dbsDb, a.dbsDatabase());
  const Table& keys = a.recordsets().taniAnswerKeys;
  ASSERT_TRUE(keys.isOpen() && keys.layout().has("Cev5A") && keys.layout().has("SosCevD"));
  EXPECT_EQ(keys.seek("S_NO", {"9"})->text("FenCevA"), "ABCDA");

  messages.clear();
  // A run that went ahead would empty L4Gecici, so the survival of this row shows that the refusal
  // came before that step.
  a.state().mainDb->exec("INSERT INTO L4Gecici (E_Adi) VALUES ('KALIR')");
  {
    auto other = folder.open("dbs.mdb");
    a.run("CreateYgsLysTables");
  }
  EXPECT_EQ(messages.shown, QStringList{kDatabasesInUse});
  EXPECT_EQ(Table(*a.state().mainDb, "L4Gecici").count(), 1);
}
