#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <cmath>
#include <functional>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "constants/lys_constants.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/lys_scoring.h"
#include "evaluation/scoring.h"
#include "evaluation/ygs_results_table.h"
#include "lys_fixture.h"

using namespace vemor;

namespace {

using test::LysEvaluation;
using test::lys1Line;
using test::lysLine;
using test::rep;

TEST_F(LysEvaluation, ScoresLinkedNetsRanksAndStoresTheSheets) {
  addYgsExam();
  addLys2Exam();
  ygs = "5";
  lys2 = "7";
  lys3 = "3";  // never evaluated
  main.enabled = false;
  evaluate();
  EXPECT_EQ(messages.shown,
            QStringList({"LYS3 3 numaralı sınav değerlendirilmemiş; netleri 0 sayılacak.\r"
                         "Devam etmek için Tamam'ı vazgeçmek için İptal'i tıklatın.",
                         "Bağlı sınavlarda bulunamayan öğrenciler (netleri 0 sayıldı):\rYGS 5: 3\rLYS2 7: 3",
                         "Kitapçık türü A-E dışında olan 1 kağıt A kitapçığına göre değerlendirildi: 126"}));
  EXPECT_EQ(main.status, QStringList({"", "Okunan kağıtlar transfer ediliyor...", "Değerlendiriliyor....",
                                      "Sıralama yapılıyor...", kEvaluationDone}));
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);
  EXPECT_EQ(state.wrongPerRightDivisor, 4);

  // The sheets as read: the NUL record passed over, a blank booklet "A", a small one capital.
  const QStringList sheets = dump("L1Gecici");
  ASSERT_EQ(sheets.size(), 4);
  EXPECT_TRUE(sheets[0].startsWith("ALİ SOYAD|101 |00123|A|S|12345678901|AAAA"));
  EXPECT_TRUE(sheets[1].startsWith("VELİ SOYAD|101 |  124|A|"));
  EXPECT_TRUE(sheets[2].startsWith("AYŞE SOYAD|102 |125  |B|"));

  auto r = results();
  ASSERT_EQ(r.size(), 4);
  const Row& ali = r["00123"];
  EXPECT_EQ(ali.text("s_no"), "12");
  EXPECT_EQ(ali.number("MATD"), 30);
  EXPECT_EQ(ali.number("MATY"), 10);
  EXPECT_EQ(ali.number("MATN"), 27.5);
  EXPECT_EQ(ali.number("GEON"), 0);
  EXPECT_EQ(ali.text("C_Say1"), rep("A", 30) + rep("b", 10) + rep(" ", 10));
  EXPECT_EQ(ali.text("C_Soz1"), rep(" ", 30));
  EXPECT_EQ(ali.text("D_Say1"), rep("A", 50));
  // "00123" is "123" of the YGS exam: every YGS net 10; no LYS2 row, the LYS3 exam absent.
  LysNets nets{};
  nets[kMatN] = 27.5;
  nets[kYgsTurkishNet] = 10;
  nets[kYgsMathNet] = 20;
  nets[kYgsSocialNet] = 30;
  nets[kYgsScienceNet] = 30;
  EXPECT_DOUBLE_EQ(ali.number("LYSMF1"), lysScore(kMF1, nets));
  EXPECT_DOUBLE_EQ(ali.number("LYSTM3"), lysScore(kTM3, nets));
  // "  124" found with an empty Türkçe net, which counts 0.
  const Row& veli = r["124"];
  nets = {};
  nets[kMatN] = 20;
  nets[kGeoN] = 30;
  nets[kYgsMathNet] = 20;
  nets[kYgsSocialNet] = 30;
  nets[kYgsScienceNet] = 30;
  EXPECT_DOUBLE_EQ(veli.number("LYSMF2"), lysScore(kMF2, nets));
  // "125" is "0125" of the LYS2 exam; booklet B's keys.
  const Row& ayse = r["125"];
  EXPECT_EQ(ayse.number("MATD"), 40);
  EXPECT_EQ(ayse.text("D_Say1"), rep("B", 50));
  nets = {};
  nets[kMatN] = 40;
  nets[kFizN] = 20;
  nets[kKimN] = 10;
  nets[kBiyN] = 5;
  EXPECT_DOUBLE_EQ(ayse.number("LYSMF4"), lysScore(kMF4, nets));
  // "F" keeps its letter and is scored as A.
  EXPECT_EQ(r["126"].text("KT"), "F");
  EXPECT_EQ(r["126"].number("MATD"), 10);
  // Ranks: seven overall passes and seven group passes; other types' fields stay empty.
  for (const Row& row : r) {
    for (const char* f : {"derMF1", "derTM3", "gderMF4", "gderTM1"}) EXPECT_FALSE(row.isEmpty(f)) << f;
    for (const char* f : {"LYSTS1", "derTS1", "gderTS2", "derM", "tt", "der_say1"}) EXPECT_TRUE(row.isEmpty(f)) << f;
  }
  EXPECT_EQ(QList<double>({veli.number("derMF4"), ali.number("derMF4"), ayse.number("derMF4"),
                          r["126"].number("derMF4")}),
            QList<double>({1, 2, 3, 4}));
  EXPECT_EQ(QList<double>({veli.number("gderMF4"), ali.number("gderMF4"), ayse.number("gderMF4"),
                          r["126"].number("gderMF4")}),
            QList<double>({1, 2, 1, 2}));
}

TEST_F(LysEvaluation, StudentTableAsYgsSourceAndAChosenLinkNeverEvaluated) {
  ygs = "....";
  lys2 = "7";
  // Cancel at the question: nothing is created or changed.
  messages.answers = {MsgAnswer::Cancel};
  evaluate();
  EXPECT_EQ(messages.last(),
            "Öğrenci veri tabanında kayıt yok; YGS netleri 0 sayılacak.\rLYS2 7 numaralı sınav "
            "değerlendirilmemiş; netleri 0 sayılacak.\rDevam etmek için Tamam'ı vazgeçmek için "
            "İptal'i tıklatın.");
  EXPECT_FALSE(db->tableExists("lys112"));
  EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
  EXPECT_EQ(Table(*db, "L1Gecici").count(), 0);

  Table students(*db, "OgrenciDB");
  Row s = students.newRow();
  s.set("E_Derno", "123");
  s.set("TUR1N", 30);
  s.set("MAT1N", 12);
  s.set("GEO1N", 0);
  s.set("FIZ1N", 8);
  ASSERT_TRUE(students.add(s));
  lys2.clear();
  messages.clear();
  evaluate();
  EXPECT_EQ(messages.shown.value(0), "Bağlı sınavlarda bulunamayan öğrenciler (netleri 0 sayıldı):\rVeri tabanı: 4");
  LysNets nets{};
  nets[kMatN] = 27.5;
  nets[kYgsTurkishNet] = 30;
  nets[kYgsMathNet] = 12;
  nets[kYgsScienceNet] = 8;
  // The student row's empty nets count 0 and the sheet counts as lacking.
  EXPECT_DOUBLE_EQ(results()["00123"].number("LYSTM1"), lysScore(kTM1, nets));
}

// Every refusal comes before anything is written, and a failing write changes nothing.
TEST_F(LysEvaluation, RefusalsLeaveAnEarlierEvaluationUntouched) {
  evaluate();
  const QStringList before = dump("lys112"), sheetsBefore = dump("L1Gecici");
  ASSERT_EQ(before.size(), 4);
  const QList<QByteArray> goodLines = lines;
  const QString retry = "\rBilgileri girdikten sonra tekrar değerlendirin.";
  const QString again =
      "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
      "İptal'i tıklatın.";

  const struct {
    const char* what;
    std::function<void()> arrange;
    QString message;  // the last message; "" for none
    bool opensConstants;
  } cases[] = {
      {"no constants of the exam", [&] { state.setExamNo(ExamType::Lys1, "13"); },
       "Bu sınava ait sabit değerler girilmemiş." + retry, true},
      {"no divisor", [&] { setConstants({{"DY", QVariant()}}); },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?" + retry, true},
      {"no count above 0", [&] { setConstants({{"MatSS", 0}, {"GeoSS", QVariant()}}); },
       "Bu sınava ait sabit değerler eksik: Matematik Soru Sayısı, Geometri Soru Sayısı" + retry, true},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; }, again, false},
      {"İptal in the picker", [&] { cancelPicker = true; }, again, false},
      {"a line of another length",
       [&] {
         lines[1] = lines[1].left(100);
       },
       "Şu satırların uzunluğu 133 karakter değil; hiçbir kağıt aktarılmadı.\rSatır 2: 100 karakter",
       false},
      {"no keys", [&] { Table(*db, "cevap3").removeAll(); },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false},
      {"a bad key letter of a booklet no sheet marks",
       [&] { setKeys({{"GEOE", "AAz"}}); },
       keyFaultMessage("Kitapçık: E Ders: Geometri, Soru No: 3"), false},
      {"a failing write",
       [&] {
         db->exec("CREATE TRIGGER refuse BEFORE INSERT ON lys112 "
                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
       },
       "Değerlendirme sonuçları kaydedilemedi.\rDiskte yer kalmadı; veri tabanına yazılamadı.\r"
       "Önceki sonuçlar değiştirilmedi.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    setConstants({});
    setKeys();
    state.setExamNo(ExamType::Lys1, "12");
    lines = goodLines;
    cancelPicker = false;
    db->exec("DROP TRIGGER IF EXISTS refuse");
    constantsOpened = 0;
    messages.clear();
    main.status.clear();
    main.enabled = false;
    c.arrange();
    evaluate();
    EXPECT_EQ(messages.last(), c.message);
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0);
    EXPECT_TRUE(main.enabled);
    EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
    EXPECT_FALSE(main.status.contains(kEvaluationDone));
    EXPECT_EQ(dump("lys112"), before);
    EXPECT_EQ(dump("L1Gecici"), sheetsBefore);
  }
}

// Of a student's rows in a linked table the first in the order of the number column counts,
// then the first stored: the Turkish order where the column has it, the table's own elsewhere.
TEST_F(LysEvaluation, ALinkedStudentsFirstRowInTheOrderOfHisNumber) {
  lines << lys1Line("DENİZ", "103", "ab1", "A", "");
  ASSERT_TRUE(CreateLys2ResultsTable(*db, "lys27"));
  {
    Table t(*db, "lys27");
    const struct {
      const char* number;
      double fiz;
    } rows[] = {{"125 ", 1}, {"0125", 2}, {"125", 3}, {"aB1", 4}, {"AB1", 5}, {"ab1", 6}};
    for (const auto& r : rows) {
      Row row = t.newRow();
      row.set("DERNO", r.number);
      row.set("FizN", r.fiz);
      ASSERT_TRUE(t.add(row));
    }
  }
  // A table made elsewhere, its numbers in the byte order: "AB1" before "ab1".
  ASSERT_TRUE(db->exec("CREATE TABLE lys33 (DERNO TEXT, TDEN REAL, CogN REAL)"));
  ASSERT_TRUE(db->exec("INSERT INTO lys33 VALUES ('ab1', 1, 0), ('AB1', 2, 0), ('123', 3, 0), ('00123', 4, 0)"));
  lys2 = "7";
  lys3 = "3";
  evaluate();
  ASSERT_EQ(main.status.last(), kEvaluationDone) << messages.shown.join("\n").toStdString();
  auto r = results();
  LysNets nets{};
  nets[kMatN] = 40;
  nets[kFizN] = 2;  // "0125" comes first; "125" and "125 " after it
  EXPECT_DOUBLE_EQ(r["125"].number("LYSMF1"), lysScore(kMF1, nets));
  nets = {};
  nets[kFizN] = 4;  // "aB1", "AB1" and "ab1" are one number in the Turkish order: the first stored
  nets[kTdeN] = 2;
  EXPECT_DOUBLE_EQ(r["ab1"].number("LYSMF1"), lysScore(kMF1, nets));
  EXPECT_DOUBLE_EQ(r["ab1"].number("LYSTM1"), lysScore(kTM1, nets));
  nets = {};
  nets[kMatN] = 27.5;
  nets[kTdeN] = 4;
  EXPECT_DOUBLE_EQ(r["00123"].number("LYSTM1"), lysScore(kTM1, nets));
}

// A linked table is read on this thread when a reading connection of its own does not open,
// and the run stores what it stores when every connection opens.
TEST_F(LysEvaluation, ALinkedTableWhoseOwnConnectionDoesNotOpenIsReadHere) {
  addYgsExam();
  addLys2Exam();
  ygs = "5";
  lys2 = "7";
  evaluate();
  ASSERT_EQ(main.status.last(), kEvaluationDone) << messages.last().toStdString();
  const QStringList opened = dump("lys112") + dump("L1Gecici");

  // The database under another name: the program's connection keeps its file, a new one finds none.
  const QString path = db->filePath(), elsewhere = path + ".elsewhere";
  ASSERT_TRUE(QFile::rename(path, elsewhere));
  messages.clear();
  main.status.clear();
  evaluate();
  ASSERT_TRUE(QFile::rename(elsewhere, path));
  EXPECT_EQ(main.status.last(), kEvaluationDone) << messages.last().toStdString();
  EXPECT_EQ(dump("lys112") + dump("L1Gecici"), opened);
}

// Of two linked tables that cannot be read the first linked is told, and nothing changes.
TEST_F(LysEvaluation, OfTwoUnreadableLinkedTablesTheFirstLinkedIsTold) {
  evaluate();
  const QStringList before = dump("lys112");
  ASSERT_EQ(before.size(), 4);
  // Tables made elsewhere without row ids: their rows cannot be read in the order stored.
  ASSERT_TRUE(db->exec("CREATE TABLE ygs5 (DERNO TEXT PRIMARY KEY, TUR1N REAL) WITHOUT ROWID"));
  ASSERT_TRUE(db->exec("CREATE TABLE lys27 (DERNO TEXT PRIMARY KEY, FizN REAL) WITHOUT ROWID"));
  ygs = "5";
  lys2 = "7";
  for (int run = 0; run < 3; ++run) {
    messages.clear();
    main.status.clear();
    evaluate();
    EXPECT_TRUE(messages.last().startsWith("ygs5 tablosu okunamadı.\r")) << messages.last().toStdString();
    EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
    EXPECT_EQ(dump("lys112"), before);
  }
}

// A file long enough to be cut in a few runs side by side keeps its line order, its line
// numbers in the refusal, and the records passed over where the runs meet.
TEST_F(LysEvaluation, ALongFileKeepsItsLineOrder) {
  const QByteArray nul = lines[2];
  lines.clear();
  for (int i = 0; i < 20003; ++i) {
    if (i % 5001 == 0) lines << nul;
    else if (i % 4999 == 0) lines << QByteArray();
    else lines << lys1Line("ÖĞR", QString::number(i % 7), QString::number(i % 100000), "A", rep("A", 40));
  }
  evaluate();
  ASSERT_EQ(main.status.last(), kEvaluationDone) << messages.shown.join("\n").toStdString();
  QStringList numbers;
  for (const Row& r : Table(*db, "L1Gecici").rows()) numbers << r.text("E_DERNO").trimmed();
  QStringList expected;
  for (int i = 0; i < 20003; ++i)
    if (i % 5001 != 0 && i % 4999 != 0) expected << QString::number(i);
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(Table(*db, "lys112").count(), expected.size());

  // Lines of another length in every run, the last one the file's last.
  for (const int i : {1, 5000, 5001, 10001, 10002, 15002, 20002}) lines[i] = lines[i].left(99);
  messages.clear();
  evaluate();
  EXPECT_EQ(messages.last(),
            "Şu satırların uzunluğu 133 karakter değil; hiçbir kağıt aktarılmadı.\rSatır 2: 99 karakter\r"
            "Satır 5001: 99 karakter\rSatır 5002: 99 karakter\rSatır 10002: 99 karakter\r"
            "Satır 10003: 99 karakter\rSatır 15003: 99 karakter\rSatır 20003: 99 karakter");
  EXPECT_EQ(Table(*db, "lys112").count(), expected.size());
}

// A line holding a control byte is asked about before anything is written; the NUL record the
// reader passes over is not.
TEST_F(LysEvaluation, ALineWithControlBytesIsAskedAbout) {
  evaluate();
  const QStringList before = dump("lys112"), sheetsBefore = dump("L1Gecici");
  ASSERT_EQ(before.size(), 4);
  lines[1][70] = '\x01';
  const QString question =
      "Veri dosyasında 1 satır beklenen biçimde değil (satır 2). Yine de devam edilsin mi?";
  messages.clear();
  messages.answers = {MsgAnswer::Ok, MsgAnswer::Cancel};  // the re-evaluation, then the file
  main.status.clear();
  evaluate();
  EXPECT_EQ(messages.last(), question);
  EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
  EXPECT_EQ(dump("lys112"), before);
  EXPECT_EQ(dump("L1Gecici"), sheetsBefore);

  messages.clear();
  evaluate();
  EXPECT_EQ(messages.shown.value(1), question);
  EXPECT_EQ(main.status.last(), kEvaluationDone);
}

// One exam of another LYS type, evaluated without links.
struct TypeRun {
  test::ProgramFolder folder;
  std::unique_ptr<Database> db = folder.open("vemor.mdb");
  ScriptedMessages messages;
  ScriptedFileChooser files;
  test::RecordingMainWindow main;
  AppState state;

  void add(const QString& table, const QList<std::pair<QString, QVariant>>& values) {
    Table t(*db, table);
    Row r = t.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    ASSERT_TRUE(t.add(r));
  }
  QList<Row> run(ExamType type, const QByteArray& content) {
    state.messages = &messages;
    state.files = &files;
    state.mainWindow = &main;
    state.mainDb = db.get();
    state.examType = type;
    state.setExamNo(type, "3");
    folder.write("lys.dat", content);
    files.next = {folder.file("lys.dat")};
    ExamEvaluationHooks hooks;
    hooks.pickRelatedExams = [](AppState&) { return 0; };
    EvaluateLysExam(state, lysTypeOf(type), hooks);
    EXPECT_EQ(main.status.last(), kEvaluationDone) << messages.last().toStdString();
    return Table(*db, QStringLiteral("lys%1").arg(lysTypeOf(type)) + "3").rows();
  }
};

// LYS4: the examined questions, the marks' widths, and the rank example of its Part.
// A subject's answers are read from its block of the sheet table: the blocks stand in the
// subjects' order, each as wide as its subject's block.
TEST(LysEvaluationTypes, EachSubjectHasItsSheetBlock) {
  for (int type = 1; type <= 4; ++type) {
    SCOPED_TRACE(type);
    const QList<LysSubject>& subjects = lysExam(type).subjects;
    const auto blocks = lysSheetBlocks(type);
    ASSERT_EQ(size_t(subjects.size()), blocks.size());
    for (qsizetype k = 0; k < subjects.size(); ++k)
      EXPECT_EQ(subjects[k].block, blocks[size_t(k)].width) << subjects[k].name.toStdString();
  }
}

TEST(LysEvaluationTypes, Lys4ScoresItsExaminedQuestionsAndRanksByGroup) {
  TypeRun t;
  t.add("sabit6", {{"S_NO", "3"}, {"DY", 0}, {"TarSS", 44}, {"Cog2SS", 20}, {"FelSS", 30}});
  t.add("cevap6", {{"S_NO", "3"}, {"TarA", rep("A", 44)}, {"Cog2A", rep("A", 44)}, {"FelA", rep("A", 44)}});
  // LYSTS1 grows with the Tarih net: 20, 10, 40 in group 101 and 30 in 102.
  QByteArray content;
  const std::pair<const char*, int> sheets[] = {{"101", 20}, {"101", 10}, {"101", 40}, {"102", 30}};
  int no = 1;
  for (const auto& [group, right] : sheets)
    content += lysLine("ÖĞR", group, QString::number(no++), "A",
                       {{rep("A", right), 44}, {rep("A", 44), 44}, {rep("A", 44), 44}}) + "\n";
  const QList<Row> rows = t.run(ExamType::Lys4, content);
  ASSERT_EQ(rows.size(), 4);
  QList<int> der, gder;
  for (const Row& r : rows) {
    der << int(r.number("derTS1"));
    gder << int(r.number("gderTS1"));
    EXPECT_EQ(r.number("Cog2D"), 16);
    EXPECT_EQ(r.number("FelD"), 30);
    EXPECT_EQ(r.text("C_Soz1"), rep("A", 16));
    EXPECT_EQ(r.text("C_Soz2"), rep("A", 30));
    EXPECT_EQ(r.text("C_Say1").size(), 44);
    EXPECT_EQ(r.text("D_Soz1"), rep("A", 44));
    EXPECT_TRUE(r.isEmpty("LYSMF1"));
  }
  EXPECT_EQ(der, QList<int>({3, 4, 1, 2}));
  EXPECT_EQ(gder, QList<int>({2, 3, 1, 1}));
  EXPECT_EQ(rows[2].number("TarN"), 40);
}

// LYS4 stores the booklet keys as the key window saves them (Coğrafya 2 of 16, Felsefe of 30),
// and 44 blanks for an empty key.
TEST(LysEvaluationTypes, Lys4StoresItsKeysAsSaved) {
  TypeRun t;
  t.add("sabit6", {{"S_NO", "3"}, {"DY", 0}, {"TarSS", 44}, {"Cog2SS", 16}, {"FelSS", 30}});
  t.add("cevap6", {{"S_NO", "3"}, {"TarA", rep("A", 44)}, {"Cog2A", rep("B", 16)}, {"FelA", rep("C", 30)},
                   {"TarB", rep("A", 44)}, {"Cog2B", rep("B", 16)}});
  const QList<Row> rows = t.run(
      ExamType::Lys4, lysLine("ÖĞR", "101", "1", "A", {{rep("A", 44), 44}, {rep("B", 16), 44}, {rep("C", 30), 44}}) +
                          "\n" +
                          lysLine("ÖĞR", "101", "2", "B", {{rep("A", 44), 44}, {rep("B", 16), 44}, {rep("C", 30), 44}}));
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].text("D_Say1"), rep("A", 44));
  EXPECT_EQ(rows[0].text("D_Soz1"), rep("B", 16));
  EXPECT_EQ(rows[0].text("D_Soz2"), rep("C", 30));
  EXPECT_EQ(rows[0].number("Cog2D"), 16);
  EXPECT_EQ(rows[0].number("FelD"), 30);
  EXPECT_EQ(rows[1].text("D_Soz2"), rep(" ", 44));  // booklet B has no Felsefe key
  EXPECT_EQ(rows[1].number("FelD") + rows[1].number("FelY"), 0);
}

// LYS2: a Fizik key of 40 stores the 30 characters scored; an X counts a blank mark.
TEST(LysEvaluationTypes, Lys2StoresTheScoredPartOfALongKey) {
  TypeRun t;
  t.add("sabit4", {{"S_NO", "3"}, {"DY", 4}, {"FizSS", 30}, {"KimSS", 30}, {"BiySS", 25}});
  t.add("cevap4", {{"S_NO", "3"}, {"FIZA", rep("A", 40)}, {"KIMA", "X" + rep("B", 29)}});
  const QList<Row> rows = t.run(
      ExamType::Lys2, lysLine("ÖĞR", "1", "7", "A", {{rep("A", 30), 30}, {"", 30}, {rep("C", 30), 30}}));
  ASSERT_EQ(rows.size(), 1);
  const Row& r = rows[0];
  EXPECT_EQ(r.text("D_Say1"), rep("A", 30));
  EXPECT_EQ(r.text("D_Soz2"), rep(" ", 30));  // an empty key: every question cancelled
  EXPECT_EQ(r.number("FizD"), 30);
  EXPECT_EQ(r.number("KimD"), 1);
  EXPECT_EQ(r.text("C_Soz1"), rep(" ", 30));
  EXPECT_EQ(r.number("BiyD") + r.number("BiyY"), 0);
  EXPECT_EQ(r.text("C_Soz2"), rep("c", 30));
  LysNets nets{};
  nets[kFizN] = 30;
  nets[kKimN] = 1;
  EXPECT_DOUBLE_EQ(r.number("LYSMF3"), lysScore(kMF3, nets));
  EXPECT_EQ(r.number("derMF3"), 1);
  EXPECT_TRUE(r.isEmpty("LYSTM1"));
}

}  // namespace
