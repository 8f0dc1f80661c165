/*
 * Runs the schema upgrade of the two databases, vemor.mdb and dbs.mdb, and compares what is stored
 * before and after. Each upgrade test alters the tables into some older shape, calls run(), which
 * works on closed files, and then reads field lists, values or whole dumps from the reopened
 * files. A second run must leave the dumps equal, so that a finished upgrade can be repeated at no
 * cost to the data. One test makes steps fail on purpose, and the last one calls the topic helpers
 * directly, without the upgrade around them.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "maintenance/schema_upgrades.h"
#include "maintenance_fixture.h"

using namespace vemor;
using vemor::test::DatabaseDump;
using vemor::test::dumpDatabase;

namespace {

// Holds both databases open between runs. The handles vemor and dbs are replaced by run(), so a
// Database reference taken before run() dangles afterwards and has to be fetched again.
struct Upgrade : test::ProgramState {
  MaintenanceHost host;

  Upgrade() {
    // Both files open for the test but not on the state: run() closes them.
    wireState({.mainDbOnState = false});
    dbs = folder.open("dbs.mdb");
  }
  // The command, on the closed files as between release and reattach.
  void run() {
    // Both handles are released before the upgrade, which gets the state and the host but no open
    // database. They are opened anew afterwards so that the checks see what reached the files.
    vemor.reset();
    dbs.reset();
    UpgradeTables(state, host);
    vemor = folder.open("vemor.mdb");
    dbs = folder.open("dbs.mdb");
  }
  // First is vemor.mdb, second is dbs.mdb. The dumps are taken by file path, not through the open
  // handles.
  QPair<DatabaseDump, DatabaseDump> dumps() const {
    return {dumpDatabase(folder.file("vemor.mdb")), dumpDatabase(folder.file("dbs.mdb"))};
  }
  // Lists fields in table order, text fields as name:size and others by bare name, so E_ADI with
  // 18 characters gives "E_ADI:18" and a date field just "tarih". A table without a layout gives
  // an empty list.
  QStringList fields(Database& db, const QString& table) const {
    QStringList out;
    const auto l = db.layout(table);
    if (l)
      for (const Field& f : l->fields)
        out << (f.type == FieldType::Text ? QStringLiteral("%1:%2").arg(f.name).arg(f.size) : f.name);
    return out;
  }
  // Returns the first result column of each row. NULL becomes "<null>", which keeps it apart from
  // an empty string; a query that fails gives an empty list, the same as one without rows.
  QStringList column(Database& db, const QString& sql) const {
    QStringList out;
    for (auto q = db.exec(sql); q && q->next();)
      out << (q->value(0).isNull() ? QStringLiteral("<null>") : q->value(0).toString());
    return out;
  }
};

// Keeps the lines of the first list that the second lacks, in their order. Called with after and
// before it gives what was added or altered; with the two swapped it gives what was lost. Repeated
// lines are not counted, since the second list is held as a set.
QStringList lines(const QStringList& all, const QStringList& without) {
  QStringList out;
  const QSet<QString> old(without.begin(), without.end());
  for (const QString& l : all)
    if (!old.contains(l)) out << l;
  return out;
}

// Builds the expected names in the order the upgrade appends them: five single names, then for
// each code and number the D, Y and N columns, as in MAT3D, MAT3Y, MAT3N, MAT4D. The ranges hold
// 3+2+2+2+3+2+2+3 = 19 numbers, so 5 + 19 * 3 = 62.
QStringList ossColumns62() {
  QStringList names{"DFEN", "DSOS", "fenbas", "sosbas", "eabas"};
  for (const auto& [code, first, last] :
       {std::tuple{"MAT", 3, 5}, {"FIZ", 3, 4}, {"KIM", 3, 4}, {"BIY", 3, 4}, {"TUR", 3, 5},
        {"TAR", 3, 4}, {"COG", 3, 4}, {"FEL", 2, 4}})
    for (int k = first; k <= last; ++k)
      for (const char* p : {"D", "Y", "N"}) names << QStringLiteral("%1%2%3").arg(code).arg(k).arg(p);
  return names;
}

}  // namespace

TEST(Upgrade, FreshDatabasesGetOnlyWhatTheyLackAndASecondRunChangesNothing) {
  Upgrade u;
  const auto before = u.dumps();
  u.run();
  EXPECT_EQ(u.messages.shown, QStringList{"Tablo güncelleme işlemi tamamlandı."});
  const auto after = u.dumps();

  // dbs.mdb: only Sozel_F on the DBS keys, empty in the key row.
  const QStringList dbsSchema = lines(after.second.schema, before.second.schema);
  // A table is one schema line, so one added field shows up as exactly one changed line.
  ASSERT_EQ(dbsSchema.size(), 1);
  EXPECT_TRUE(dbsSchema[0].startsWith("table Cevap ") && dbsSchema[0].contains("\"Sozel_F\" TEXT(120)"));
  EXPECT_EQ(u.fields(*u.dbs, "Cevap").last(), "Sozel_F:120");

  // vemor.mdb: ossgenel with its indexes, 62 further columns, and the five default topics.
  for (const QString& l : lines(after.first.schema, before.first.schema))
    EXPECT_TRUE(l.startsWith("table ossgenel ") || l.startsWith("index ossgenel__")) << l.toStdString();
  const auto genel = u.vemor->layout("ossgenel");
  ASSERT_TRUE(genel);
  const TableLayout oss = ossResultsLayout("ossgenel");
  // The new columns come after those of the base layout, which is why the loop below starts at the
  // base layout's field count.
  ASSERT_EQ(genel->fields.size(), oss.fields.size() + 62);
  QStringList added;
  for (int i = oss.fields.size(); i < genel->fields.size(); ++i) added << genel->fields[i].name;
  EXPECT_EQ(added, ossColumns62());
  EXPECT_EQ(genel->fields[oss.fields.size()].size, 90);
  EXPECT_EQ(genel->indexes.size(), oss.indexes.size());
  // A row is dumped as table name and values joined by bars. The topic names are padded with
  // trailing blanks, and the comparison includes them.
  EXPECT_EQ(lines(after.first.rows, before.first.rows),
            (QStringList{"Konular|F|Fen Diğer                |Fen",
                         "Konular|I|Yab. Dil Diğer           |Yab. Dil",
                         "Konular|M|Matematik Diğer          |Matematik",
                         "Konular|S|Sosyal Diğer             |Sosyal",
                         "Konular|T|Türkçe Diğer             |Türkçe"}));
  // The difference taken the other way round: no row that was there before may be missing or
  // altered.
  EXPECT_TRUE(lines(before.first.rows, after.first.rows).isEmpty());
  EXPECT_EQ(after.second.rows, before.second.rows);

  u.run();
  EXPECT_EQ(u.dumps().first, after.first);
  EXPECT_EQ(u.dumps().second, after.second);
}

TEST(Upgrade, OlderLayoutsAreBroughtUpWithTheirValuesAndThenLeftAlone) {
  Upgrade u;
  Database& v = *u.vemor;
  Database& d = *u.dbs;
  // dbs.mdb of an older version: no register, narrow sheet and key fields holding values.
  ASSERT_TRUE(d.dropTable("Ogrenci"));
  ASSERT_TRUE(d.rebuildTable({"OSGECICI",
                              {textField("E_ADI", 18), textField("E_GRNO", 3), textField("E_DERNO", 5),
                               textField("E_KT", 1), textField("E_CEVSOS", 60)},
                              {}}));
  d.exec("INSERT INTO OSGECICI VALUES ('ALİ VELİ', '101', '12345', 'A', 'ABCDE')");
  // The lower-case sozel_a1 is a field of its own beside Sozel_A and already has 120 characters,
  // so it must come through without an _Eski copy.
  ASSERT_TRUE(d.rebuildTable({"Cevap",
                              {textField("S_No", 4), textField("Sozel_A", 60), textField("Sozel_B", 60),
                               textField("Sozel_C", 60), textField("Sozel_D", 60),
                               textField("Sozel_E", 60), textField("sozel_a1", 120)},
                              {indexOn("S_No", {"S_No"})}}));
  d.exec("INSERT INTO Cevap VALUES ('3', 'AAAA', 'BBBB', 'CCCC', 'DDDD', 'EEEE', 'FFFF')");
  // vemor.mdb: fields the constants, keys and key copy lack; an older ossgenel; results tables.
  ASSERT_TRUE(v.rebuildTable({"sabit1", {textField("S_No", 4), dateField("tarih")}, {}}));
  v.exec("INSERT INTO sabit1 (S_No) VALUES ('1')");
  ASSERT_TRUE(v.rebuildTable({"Cevap", {textField("Tur1A", 30)}, {}}));
  v.exec("INSERT INTO Cevap VALUES ('ABC')");
  ASSERT_TRUE(v.rebuildTable({"GeciciCevap", {textField("S_No", 4), intField("MATSS")}, {}}));
  ASSERT_TRUE(v.rebuildTable({"sabit", {textField("S_No", 4), textField("geoss", 5)}, {}}));
  ASSERT_TRUE(v.createTable({"ossgenel", {textField("Adi", 18)}, {}}));
  v.exec("INSERT INTO ossgenel VALUES ('ESKİ')");
  ASSERT_TRUE(CreateOssResultsTable(v, "oss12"));
  ASSERT_TRUE(v.createTable({"ossx", {textField("Adi", 18)}, {}}));  // not an exam number
  ASSERT_TRUE(CreateFenResultsTable(v, "fen5"));
  TableLayout fen7 = fenResultsLayout("fen7");
  // Leaves fen7 with one field missing, while fen5 is complete and fen8 has a single field. The
  // three cover adding one field, adding none and adding nearly all.
  fen7.fields.removeAt(fen7.fieldIndex("GrupAdi"));
  ASSERT_TRUE(v.createTable(fen7));
  v.exec("INSERT INTO fen7 (E_Adi, E_Grno) VALUES ('AYŞE', '101')");
  ASSERT_TRUE(v.createTable({"fen8", {textField("E_Adi", 20)}, {}}));
  // Taken before the run, because fen5 must come out with the same fields.
  const QStringList fen5 = u.fields(v, "fen5");

  u.run();
  ASSERT_EQ(u.messages.shown, QStringList{"Tablo güncelleme işlemi tamamlandı."});
  // v and d refer to objects that run() has destroyed, so new references are needed from here on.
  Database& v2 = *u.vemor;
  Database& d2 = *u.dbs;
  EXPECT_EQ(u.fields(d2, "Ogrenci"), (QStringList{"s_no:4", "E_Adi:20", "E_Grno:3", "E_DERNO:5", "E_OgrNo:16"}));
  // A widened field keeps its place, and a copy with the old size is appended under a name ending
  // in ESKI. E_DERNO grows from 5 to 16 without such a copy.
  EXPECT_EQ(u.fields(d2, "OSGECICI"), (QStringList{"E_ADI:26", "E_GRNO:3", "E_DERNO:16", "E_KT:1",
                                                   "E_CEVSOS:120", "E_ADIESKI:18", "E_CEVSOSESKI:60"}));
  EXPECT_EQ(u.column(d2, "SELECT E_ADI || '/' || E_ADIESKI || '/' || E_DERNO || '/' || E_CEVSOS || "
                         "'/' || E_CEVSOSESKI FROM OSGECICI"),
            QStringList{"ALİ VELİ/ALİ VELİ/12345/ABCDE/ABCDE"});
  EXPECT_EQ(u.fields(d2, "Cevap"),
            (QStringList{"S_No:4", "Sozel_A:120", "Sozel_B:120", "Sozel_C:120", "Sozel_D:120",
                         "Sozel_E:120", "sozel_a1:120", "Sozel_A_Eski:60", "Sozel_B_Eski:60",
                         "Sozel_C_Eski:60", "Sozel_D_Eski:60", "Sozel_E_Eski:60", "Sozel_F:120"}));
  // In SQL a NULL operand makes the whole concatenation NULL, hence the coalesce for the new
  // Sozel_F. The dash at the end shows that the field was added without a value.
  EXPECT_EQ(u.column(d2, "SELECT Sozel_A || Sozel_E || sozel_a1 || Sozel_A_Eski || "
                         "coalesce(Sozel_F, '-') FROM Cevap"),
            QStringList{"AAAAEEEEFFFFAAAA-"});
  EXPECT_EQ(u.fields(v2, "sabit1"), (QStringList{"S_No:4", "tarih", "Aciklama:25"}));
  EXPECT_EQ(u.fields(v2, "Cevap"), (QStringList{"Tur1A:30", "S_No:4"}));
  EXPECT_TRUE(v2.indexExists("Cevap", "S_No"));
  EXPECT_EQ(u.column(v2, "SELECT Tur1A || coalesce(S_No, '-') FROM Cevap"), QStringList{"ABC-"});
  const QStringList copy = u.fields(v2, "GeciciCevap");
  ASSERT_EQ(copy.size(), 22);
  EXPECT_EQ(copy.mid(1, 3), (QStringList{"MATSS", "GEOSS", "FIZIKSS"}));
  EXPECT_EQ(u.fields(v2, "sabit"), (QStringList{"S_No:4", "geoss:5", "Aciklama:25"}));
  // The older ossgenel held one row. It is gone, so the table was built anew and not extended,
  // unlike oss12 and the fen tables.
  EXPECT_EQ(u.column(v2, "SELECT count(*) FROM ossgenel"), QStringList{"0"});
  EXPECT_EQ(u.fields(v2, "ossgenel"), u.fields(v2, "oss12"));
  QStringList wide = ossColumns62();
  // DFEN and DSOS are text fields of 90 characters, so fields() lists them with their size; the
  // other 60 names carry none.
  wide[0] += ":90";
  wide[1] += ":90";
  EXPECT_EQ(u.fields(v2, "oss12").mid(ossResultsLayout("x").fields.size()), wide);
  EXPECT_EQ(u.fields(v2, "ossx"), QStringList{"Adi:18"});
  EXPECT_EQ(u.fields(v2, "fen5"), fen5);
  EXPECT_EQ(u.fields(v2, "fen7").last(), "GrupAdi:50");
  EXPECT_EQ(u.column(v2, "SELECT E_Adi FROM fen7"), QStringList{"AYŞE"});
  const auto fen8 = v2.layout("fen8");
  EXPECT_EQ(fen8->fields.size(), 53);
  EXPECT_TRUE(fen8->index("E_TOPPUANT") && fen8->index("E_Top_Der"));
  EXPECT_FALSE(fen8->index("E_Top_Gr_Der"));  // it has no E_Grno

  const auto once = u.dumps();
  u.run();
  EXPECT_EQ(u.dumps().first, once.first);
  EXPECT_EQ(u.dumps().second, once.second);
}

TEST(Upgrade, AFailingStepLeavesItsTableAsItWasAndTheOthersRun) {
  Upgrade u;
  ASSERT_TRUE(u.dbs->rebuildTable({"OSGECICI",
                                   {textField("E_ADI", 18), textField("E_DERNO", 5),
                                    textField("E_CEVSOS", 60)},
                                   {}}));
  // An older program stored more than the widened field holds.
  u.dbs->exec("INSERT INTO OSGECICI VALUES ('ALİ', '1', ?)", {QString(121, 'A')});
  ASSERT_TRUE(u.dbs->rebuildTable({"Cevap", {textField("S_No", 4), textField("Sozel_A", 60)}, {}}));
  u.dbs->exec("INSERT INTO Cevap VALUES ('3', 'AAAA')");
  const DatabaseDump dbsBefore = dumpDatabase(u.folder.file("dbs.mdb"));
  // Each Cevap step fails just before it would land.
  u.host.beforeStepCommit = [](const QString& table) { return table != "Cevap"; };

  u.run();
  ASSERT_EQ(u.messages.shown.size(), 1);
  // The message is one string with carriage returns between its lines. The heading has to come
  // first, while the table entries are looked for at any place.
  const QStringList message = u.messages.shown[0].split('\r');
  EXPECT_EQ(message.value(0), "Şu tabloların güncellenmesi tamamlanamadı:");
  EXPECT_EQ(message.size(), 4) << u.messages.shown[0].toStdString();
  EXPECT_TRUE(message.contains("OSGECICI (dbs.mdb): E_CEVSOS alanındaki bir değer 120 karakterden "
                               "uzun; alan genişletilemedi."));
  EXPECT_TRUE(message.contains("Cevap (dbs.mdb): Adım yarıda kesildi."));
  // OSGECICI: the name was widened in its own step, the answers stayed as they were.
  EXPECT_EQ(u.fields(*u.dbs, "OSGECICI"),
            (QStringList{"E_ADI:26", "E_DERNO:16", "E_CEVSOS:60", "E_ADIESKI:18"}));
  // The overlong value is still whole: a refused widening must not cut it to fit.
  EXPECT_EQ(u.column(*u.dbs, "SELECT length(E_CEVSOS) FROM OSGECICI"), QStringList{"121"});
  // Neither wider fields nor _Eski copies nor Sozel_F remain from the interrupted steps.
  EXPECT_EQ(u.fields(*u.dbs, "Cevap"), (QStringList{"S_No:4", "Sozel_A:60"}));
  EXPECT_EQ(u.column(*u.dbs, "SELECT Sozel_A FROM Cevap"), QStringList{"AAAA"});
  EXPECT_TRUE(u.vemor->tableExists("ossgenel"));  // vemor.mdb's steps still ran
  // The file did change, since the E_ADI and E_DERNO steps landed although a later step on the
  // same table failed.
  EXPECT_FALSE(dumpDatabase(u.folder.file("dbs.mdb")) == dbsBefore);
}

TEST(Upgrade, TopicSubjectsByCodeAndTheDefaultTopics) {
  // The pairs sit on the range ends: 1 to 8, 9 to 26, 27 to 43 and 44 to 51. 8.5 lies past the
  // first range and counts to the second; 0, 52 and a letter give an empty subject.
  const std::pair<const char*, const char*> cases[] = {
      {"1", "Türkçe"}, {"8", "Türkçe"},  {"9", "Matematik"}, {"26", "Matematik"},
      {"27", "Fen"},   {"43", "Fen"},    {"44", "Sosyal"},   {"51", "Sosyal"},
      {"0", ""},       {"52", ""},       {"8.5", "Matematik"}, {"F", ""}};
  for (const auto& [code, subject] : cases)
    EXPECT_EQ(topicSubjectOfCode(code), QString::fromUtf8(subject)) << code;

  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  for (const char* code : {"8.5", "52", "27"})
    db->exec("INSERT INTO Konular (E_GrNo, E_GrAd) VALUES (?, 'Konu')", {QString(code)});
  // By its code 3 this topic would be Türkçe. The stored Fen has to survive, as only topics
  // without a subject are filled.
  db->exec("INSERT INTO Konular (E_GrNo, E_GrAd, E_Ders) VALUES ('3', 'Konu', 'Fen')");
  // M is taken by a topic with its own name, so the default for M must not be added or overwrite
  // it.
  db->exec("INSERT INTO Konular (E_GrNo, E_GrAd, E_Ders) VALUES ('M', 'Kendi adı', 'Mat')");
  QString error;
  ASSERT_TRUE(FillTopicSubjects(*db, &error)) << error.toStdString();
  QStringList rows;
  for (auto q = db->exec("SELECT E_GrNo || '=' || coalesce(E_Ders, '-') FROM Konular ORDER BY rowid");
       q && q->next();)
    rows << q->value(0).toString();
  // Code 52 lies outside the ranges and stays NULL, shown as a dash. The four defaults F, I, S and
  // T follow the rows laid in, M being present already.
  EXPECT_EQ(rows, (QStringList{"8.5=Matematik", "52=-", "27=Fen", "3=Fen", "M=Mat", "F=Fen",
                               "I=Yab. Dil", "S=Sosyal", "T=Türkçe"}));
}
