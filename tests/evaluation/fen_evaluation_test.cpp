/*
 * Runs whole evaluations of exam 12 through EvaluateFenSbsExam and checks what they leave behind:
 * the rows of fen12 and Madde12, the messages, the status texts and the main window. The
 * FenEvaluation fixture supplies constants, keys and sheets; a test changes some of them, calls
 * evaluate() and reads back through results(), topics() or dump(). A second run within a test
 * finds fen12 filled and meets the re-evaluation question, so its reply matters. The last test
 * needs no database and works on the choice panel's widgets directly.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/fen_evaluation.h"
#include "evaluation/scoring.h"
#include "fen_fixture.h"

using namespace vemor;

namespace {

using test::FenEvaluation;
using test::FenSheet;

// Ending shared by the messages about absent constants. The message about a deviation of 0 asks
// for a correction instead and has its own ending.
const QString kRetry = "\rBilgileri girdikten sonra tekrar değerlendirin.";

TEST_F(FenEvaluation, ScoresStoresAndRanksTheSheets) {
  main.enabled = false;
  evaluate("5");
  EXPECT_EQ(messages.prompts, QStringList({"Toplam puanlara ilave edilecek puan = "}));
  EXPECT_EQ(messages.shown,
            QStringList({"Kitapçık türü A-B dışında olan 1 kağıt A kitapçığına göre değerlendirildi: 104"}));
  // mid(1) drops the first status text. From there the order is fixed: transfer, scoring, ranking,
  // completion.
  EXPECT_EQ(main.status.mid(1), QStringList({"Okunan kağıtlar transfer ediliyor...", "Değerlendiriliyor....",
                                             "Sıralama yapılıyor...", kEvaluationCompleted}));
  // The flag was set to false before the run, so true here means the run itself gave the window
  // back.
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);

  const auto r = results();
  ASSERT_EQ(r.keys(), QStringList({"101", "102", "103", "104"}));
  const Row& ali = r["101"];
  EXPECT_EQ(ali.text("s_no"), "12");
  EXPECT_EQ(ali.text("E_Adi"), "ALİ");
  EXPECT_EQ(ali.text("E_KT"), "A");
  EXPECT_EQ(ali.text("E_TelNo"), "5551234567");
  EXPECT_EQ(ali.text("E_TC"), "12345678901");
  EXPECT_EQ(ali.text("E_Gr2"), "OK1");
  EXPECT_EQ(ali.text("GrupAdi"), " ");
  EXPECT_EQ(ali.number("E_FD"), 30);
  EXPECT_EQ(ali.number("E_MD"), 5);
  EXPECT_EQ(ali.number("E_MN"), 5);
  EXPECT_EQ(ali.text("E_CEVMAT"), QString(5, u'A') + QString(25, u' '));
  EXPECT_EQ(ali.text("DING"), QString(30, u'A'));
  EXPECT_EQ(ali.number("E_FENPUAN"), 30);
  // Matematik has weight 0 in the MF total and 1 in the TM total, so its net of 5 gives 0 here and
  // 5 in E_MATPUANT.
  EXPECT_EQ(ali.number("E_MATPUAN"), 0);
  EXPECT_EQ(ali.number("E_MATPUANT"), 5);
  EXPECT_EQ(ali.number("E_TOPPUAN"), 700);   // 1900 + 5, kept at 700
  EXPECT_EQ(ali.number("E_TOPPUANT"), 205);  // 100 + 20 × 5 + 5
  EXPECT_FLOAT_EQ(ali.number("fenbas"), 100);
  EXPECT_FLOAT_EQ(ali.number("matbas"), 100.0 * 5 / 30);
  // The total success is taken over five lessons of 30 questions: 30 + 5 correct out of 150.
  EXPECT_FLOAT_EQ(ali.number("topbas"), 100.0 * 35 / 150);
  EXPECT_TRUE(ali.isEmpty("tt"));
  // These fields hold a stored 0 and not Null, in contrast to tt, which stays empty.
  for (const char* f : {"fen1d", "mat2y", "tur3n", "sos3n"}) EXPECT_EQ(ali.value(f), QVariant(0.0)) << f;
  // Booklet B its keys; a blank booklet is A without a word; C is scored as A and noticed.
  EXPECT_EQ(r["102"].text("E_KT"), "B");
  EXPECT_EQ(r["102"].text("DFEN"), QString(30, u'B'));
  EXPECT_EQ(r["102"].number("E_FD"), 12);
  EXPECT_EQ(r["103"].text("E_KT"), "A");
  EXPECT_EQ(r["104"].text("E_KT"), "C");
  EXPECT_EQ(r["104"].text("DFEN"), QString(30, u'A'));
  EXPECT_EQ(r["104"].text("E_CEVFEN"), QString(30, u' '));
  // No mark at all gives the lowest score, 100, and the 5 added points come on top.
  EXPECT_EQ(r["104"].number("E_TOPPUAN"), 105);

  // 101 and 102 both at 700: sheet order. "9A" and "9a " are one group.
  const struct {
    // The der_ and gder_ ranks follow the MF side, E_Top_Der and E_Top_Gr_Der follow E_TOPPUANT.
    // There the Matematik nets 5, 20, 30 and 0 put 103 first, then 102, 101 and 104. Group ranks
    // start again at 1 in each group: 103 is alone in group 10 and so is first, while 9A runs 102,
    // 101, 104.
    const char* no;
    double derTop, gderTop, topDer, topGrDer, derFen, gderMat;
  } ranks[] = {{"101", 1, 1, 3, 2, 1, 1}, {"102", 2, 2, 2, 1, 2, 2},
               {"103", 3, 1, 1, 1, 3, 1}, {"104", 4, 3, 4, 3, 4, 3}};
  for (const auto& x : ranks) {
    SCOPED_TRACE(x.no);
    EXPECT_EQ(r[x.no].number("der_top"), x.derTop);
    EXPECT_EQ(r[x.no].number("gder_top"), x.gderTop);
    EXPECT_EQ(r[x.no].number("E_Top_Der"), x.topDer);
    EXPECT_EQ(r[x.no].number("E_Top_Gr_Der"), x.topGrDer);
    EXPECT_EQ(r[x.no].number("der_fen"), x.derFen);
    EXPECT_EQ(r[x.no].number("gder_mat"), x.gderMat);  // equal scores of 0: sheet order
    // The exact order is not compared for these; ranks begin at 1, so a 0 left in one of them
    // fails.
    for (const char* f : {"der_mat", "der_tur", "der_sos", "der_ing", "gder_fen", "gder_tur",
                          "gder_sos", "gder_ing"})
      EXPECT_GE(r[x.no].number(f), 1) << f;
  }
  EXPECT_EQ(db->layout("fen12")->indexes.size(), 24);
  EXPECT_TRUE(db->indexExists("Madde12", "Bir"));
}

TEST_F(FenEvaluation, AddedPointsEmptyOrCancelledAreNone) {
  for (const QString& answer : {QString(), QString(" ")}) {
    messages.clear();
    // The second pass finds the results of the first and is asked whether to evaluate again; Ok
    // lets it go on.
    messages.answers = {MsgAnswer::Ok};
    // With no input queued the prompt ends without an answer, the cancelled case. The second pass
    // answers with a single blank. evaluate() gets no argument, so it leaves this queue as it is.
    if (!answer.isEmpty()) messages.inputs = {answer};
    evaluate();
    // Without added points the sheet with no marks stays at exactly 100, and 101 keeps 100 + 20 ×
    // 5 = 200 on the TM side.
    EXPECT_EQ(results()["104"].number("E_TOPPUAN"), 100);
    EXPECT_EQ(results()["101"].number("E_TOPPUANT"), 200);
  }
}

TEST_F(FenEvaluation, NamesFromTheRegisterAndGroupNames) {
  // The register is matched by value and by group: "00101" has to reach sheet 101, and of the two
  // rows numbered 103 the sheet of group 10 must get the one of group 10, not the one of 9A.
  Table students(*dbs, "Ogrenci");
  for (const auto& [group, number, name] :
       {std::tuple{"9A", "00101", "ALİ YILMAZ"}, {"10", "103", "AYŞE KAYA"}, {"9A", "103", "BAŞKA"}}) {
    Row s = students.newRow();
    s.set("E_Grno", group);
    s.set("E_DERNO", number);
    s.set("E_Adi", name);
    ASSERT_TRUE(students.add(s));
  }
  Table groups(*db, "Gruplar");
  // One row for "9a" has to name the group of both "9A" and "9a ", as letter case and trailing
  // blanks do not separate groups. Group 10 gets no row, so its sheet keeps a single blank as
  // GrupAdi.
  Row g = groups.newRow();
  g.set("E_Grno", "9a");
  g.set("E_GrAd", "9-A Sınıfı");
  ASSERT_TRUE(groups.add(g));

  evaluate();
  EXPECT_EQ(results()["101"].text("E_Adi"), "ALİ");  // the setting is off
  state.settings.namesFromStudentTable = true;
  // The exam now has results, so this run asks before replacing them.
  messages.answers = {MsgAnswer::Ok};
  evaluate();
  const auto r = results();
  EXPECT_EQ(r["101"].text("E_Adi"), "ALİ YILMAZ");
  EXPECT_EQ(r["103"].text("E_Adi"), "AYŞE KAYA");
  EXPECT_EQ(r["102"].text("E_Adi"), "VELİ");  // not in the register: the sheet's name
  EXPECT_EQ(r["101"].text("GrupAdi"), "9-A Sınıfı");
  EXPECT_EQ(r["102"].text("GrupAdi"), "9-A Sınıfı");
  EXPECT_EQ(r["103"].text("GrupAdi"), " ");
}

TEST_F(FenEvaluation, TopicRowsWithoutAMap) {
  // A second sheet for 101 with 10 wrong marks and 20 blanks in Fen. Together with the first sheet
  // that makes 30 + 30 questions, 30 correct and 10 wrong, hence "60 30 10".
  sheets << FenSheet{"ALİ", "9A", "101", "A", QString(10, u'C'), ""};
  evaluate();
  const auto t = topics();
  // Five lesson letters for each of four student numbers; the repeated 101 brings no rows of its
  // own.
  EXPECT_EQ(t.size(), 20);
  // Two sheets of 101 add into the same rows; a blank mark counts Sor only.
  EXPECT_EQ(t["101 F"], "60 30 10");
  EXPECT_EQ(t["101 M"], "60 5 0");
  EXPECT_EQ(t["101 I"], "60 0 0");
  EXPECT_EQ(t["102 F"], "30 12 0");
  EXPECT_EQ(t["102 M"], "30 20 0");
}

TEST_F(FenEvaluation, TopicRowsFromTheMap) {
  // As the map may be made by hand: question numbers as text, compared by value.
  TableLayout konu{"Konu12", {textField("s_No", 4), textField("SoruNo", 2)}, {indexOn("s_no", {"s_No", "SoruNo"})}};
  // Adds one code field for each lesson and booklet, FenA to IngB.
  for (QChar b : QStringLiteral("AB"))
    for (const char* l : {"Fen", "Mat", "Tur", "Sos", "Ing"}) konu.fields << textField(QString(l) + b, 3);
  ASSERT_TRUE(db->createTable(konu));
  Table map(*db, "Konu12");
  // The codes of question 1 differ in kind. An empty MatA falls back to the lesson's letter, so M
  // keeps 30 questions. A TurA of blanks alone puts the question in no row, so T drops to 29. "02"
  // must be found as question 2, and the row of exam 13 must not touch question 3.
  const QList<QList<std::pair<QString, QVariant>>> rows = {
      {{"s_No", "12"}, {"SoruNo", "1"}, {"FenA", "F01"}, {"FenB", "F02"}, {"MatA", ""},
       {"TurA", "   "}, {"SosA", "X1"}, {"IngA", "X1"}, {"IngB", "X1"}},
      {{"s_No", "12"}, {"SoruNo", "02"}, {"FenA", "F01"}},
      {{"s_No", "13"}, {"SoruNo", "3"}, {"FenA", "F99"}, {"FenB", "F99"}},
  };
  for (const auto& values : rows) {
    Row r = map.newRow();
    for (const auto& [f, v] : values) r.set(f, v);
    ASSERT_TRUE(map.add(r));
  }
  sheets = {{"ALİ", "9A", "201", "A", QString(30, u'A'), ""},
            {"VELİ", "9A", "202", "B", QString(30, u'B'), "", "", "", QString(30, u'B')},
            {"CAN", "9A", "203", "C", QString(30, u'A'), ""}};
  evaluate();
  const auto t = topics();
  // For 201, questions 1 and 2 share F01 and leave 28 to F. X1 takes question 1 of both Sos and
  // Ing, so a code used in two lessons collects both in one row: 2 asked, 0 correct.
  const QMap<QString, QString> want = {
      {"201 F01", "2 2 0"}, {"201 F", "28 28 0"}, {"201 M", "30 0 0"}, {"201 T", "29 0 0"},
      {"201 S", "29 0 0"},  {"201 I", "29 0 0"},  {"201 X1", "2 0 0"},
      // Booklet B: its own fields, an empty one the lesson's letter.
      {"202 F02", "1 1 0"}, {"202 F", "29 29 0"}, {"202 M", "30 0 0"}, {"202 T", "30 0 0"},
      {"202 S", "30 0 0"},  {"202 I", "29 29 0"}, {"202 X1", "1 1 0"},
      // Booklet C: the A fields.
      {"203 F01", "2 2 0"}, {"203 F", "28 28 0"}, {"203 M", "30 0 0"}, {"203 T", "29 0 0"},
      {"203 S", "29 0 0"},  {"203 I", "29 0 0"},  {"203 X1", "2 0 0"}};
  // Comparing whole maps also fails on a row that should not exist, such as one for F99.
  EXPECT_EQ(t, want);
}

// Every refusal comes before anything is written, and a failing write changes nothing.
TEST_F(FenEvaluation, RefusalsLeaveEarlierResultsAndTopicRows) {
  // This run fills both tables, and the two size checks make sure that the later comparisons are
  // not between empty lists.
  evaluate();
  const QStringList before = dump("fen12"), topicsBefore = dump("Madde12");
  ASSERT_EQ(before.size(), 4);
  ASSERT_EQ(topicsBefore.size(), 20);

  // The flags record how far a run gets. Constants are checked first, and their window opens only
  // when the exam has a row whose values cannot be used. The data file comes next, then the
  // re-evaluation question, the prompt for points and the import; missing sheets and faulty keys
  // show up only after that.
  const struct {
    const char* what;
    std::function<void()> arrange;
    // In "missing values" Tort is Null too, yet it is not named: Türkçe has weight 0 in both
    // totals, so its deviation is not needed. Matematik has a TM weight, so Mort is.
    QString message;  // the last message; "" for none
    bool opensConstants, asksPoints, imports;
  } cases[] = {
      {"no constants at all", [&] { Table(*db, "sabit1").removeAll(); },
       "Bu sınava ait sabit değerler girilmemiş" + kRetry, false, false, false},
      {"no constants of the exam", [&] { state.setExamNo(ExamType::Sbs, "13"); },
       "Bu sınava ait sabit değerler girilmemiş." + kRetry, false, false, false},
      {"missing values", [&] { setConstants({{"dy", QVariant()}, {"Mort", QVariant()}, {"Tort", QVariant()}}); },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?, Matematik Sapma" + kRetry,
       true, false, false},
      {"a deviation of 0", [&] { setConstants({{"Fort", 0}}); },
       "Bu sınava ait sabit değerlerle puan hesaplanamıyor: Fen Bilgisi Sapma 0 olamaz\rBilgileri "
       "düzelttikten sonra tekrar değerlendirin.",
       true, false, false},
      {"equal MF bounds", [&] { setConstants({{"EBMFASP", 0}}); },
       "En Küçük ve En Büyük MF_ASP değerlerini kontrol edin", true, false, false},
      {"equal TM bounds", [&] { setConstants({{"EKTMASP", 30}}); },
       "En Küçük ve En Büyük TM_ASP değerlerini kontrol edin", true, false, false},
      {"dialog cancelled", [&] { files.next.clear(); }, "", false, false, false},
      {"no such file", [&] { files.next = {folder.file("yok.dat")}; },
       folder.file("yok.dat") + " isimli dosya bulunamadı", false, false, false},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; },
       "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı vazgeçmek için "
       "İptal'i tıklatın.",
       false, false, false},
      {"the layout dialog left", [&] { leaveDialog = true; }, "Bu sınav daha önceden değerlendirilmiş.\r"
       "Tekrar değerlendirmek için Tamam'ı vazgeçmek için İptal'i tıklatın.", false, true, true},
      {"no sheet", [&] { sheets.clear(); }, "Veri dosyasında değerlendirilecek kağıt bulunamadı.",
       false, true, true},
      {"no keys", [&] { Table(*db, "Cevap1").removeAll(); },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false, true, true},
      {"a bad key letter", [&] { setKeys({{"SosCevB", QString(12, u'B') + "b"}}); },
       keyFaultMessage("Kitapçık: B Ders: Sosyal, Soru No: 13"), false, true, true},
      {"a failing write of the topic rows",
       [&] {
         // Makes the first insert into Madde12 fail with SQLite's text for a full disk, which the
         // expected message then turns into words about the disk.
         db->exec("CREATE TRIGGER refuse BEFORE INSERT ON Madde12 "
                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
       },
       "Değerlendirme sonuçları kaydedilemedi.\rDiskte yer kalmadı; veri tabanına yazılamadı.\r"
       "Önceki sonuçlar değiştirilmedi.",
       false, true, true},
  };
  const QList<FenSheet> goodSheets = sheets;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from good data again, because the cases share one database and one state.
    // The constants row, keys, exam number, sheets and trigger may all have been changed by the
    // case before.
    setConstants({});
    setKeys();
    state.setExamNo(ExamType::Fen, "12");
    sheets = goodSheets;
    leaveDialog = false;
    db->exec("DROP TRIGGER IF EXISTS refuse");
    constantsOpened = imports = 0;
    messages.clear();
    // With no answer queued the re-evaluation question lets the run continue; just the refused
    // case queues Cancel.
    messages.answers.clear();
    main.status.clear();
    main.enabled = false;
    offerDataFile("sbs.dat", QByteArray("x\r\n"));
    // Has to come after the resets and offerDataFile, which would otherwise undo what the case
    // arranges, such as the emptied files.next.
    c.arrange();
    EvaluateFenSbsExam(state, hooks);
    EXPECT_EQ(messages.last().toStdString(), c.message.toStdString());
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0);
    EXPECT_EQ(messages.prompts.size(), c.asksPoints ? 1 : 0);
    EXPECT_EQ(imports, c.imports ? 1 : 0);
    EXPECT_TRUE(main.enabled);
    EXPECT_FALSE(main.status.contains(kEvaluationCompleted));
    // Leaving the layout dialog brings no message of its own, so the last one is still the
    // re-evaluation question. The status text is what tells this ending apart.
    if (QString(c.what) == "the layout dialog left") {
      EXPECT_EQ(main.status.last(), "Değerlendirilmeden çıkıldı.");
    }
    EXPECT_EQ(dump("fen12"), before);
    EXPECT_EQ(dump("Madde12"), topicsBefore);
  }
}

TEST_F(FenEvaluation, FirstEvaluationCreatesBothTables) {
  ASSERT_FALSE(db->tableExists("fen12"));
  evaluate();
  // With no fen12 beforehand there is nothing to replace, so the question must not appear.
  EXPECT_TRUE(messages.shown.filter("daha önceden").isEmpty());
  EXPECT_EQ(db->layout("fen12")->fields.size(), 103);
  EXPECT_EQ(db->layout("Madde12")->fields.size(), 5);
}

TEST(FenChoicePanel, BuiltHiddenAndItsCancelEndsTheRun) {
  AppState state;
  test::RecordingMainWindow main;
  test::ProgressPanel panel;
  state.mainWindow = &main;
  state.progress.view = &panel;
  QWidget client;
  const auto hide = fenSbsChoicePanel(state, &client, {});
  EXPECT_TRUE(hide);
  fenSbsChoicePanel(state, &client, {});  // built once
  const auto frames = client.findChildren<QGroupBox*>("Frame17");
  // Two calls on the same client must leave one frame, or the buttons looked up below would exist
  // twice.
  ASSERT_EQ(frames.size(), 1);
  QGroupBox* f = frames.first();
  // The client is never shown, so isVisible() would be false in any case; isHidden() reads the
  // frame's own flag.
  EXPECT_TRUE(f->isHidden());
  EXPECT_EQ(f->title(), "OKS Değerlendirme şeklini seçin");
  QStringList captions;
  for (const char* n : {"Command58", "Command59", "Command60"}) {
    auto* b = f->findChild<QPushButton*>(n);
    ASSERT_TRUE(b) << n;
    captions << b->text();
  }
  EXPECT_EQ(captions, QStringList({"DAT dosyasında TC Kimlik No &VAR", "DAT dosyasında TC Kimlik No &YOK", "İptal"}));
  // Puts window and frame in the state of an open panel, so that the click has both to undo.
  main.enabled = false;
  f->show();
  f->findChild<QPushButton*>("Command60")->click();
  EXPECT_TRUE(main.enabled);
  EXPECT_TRUE(f->isHidden());
}

}  // namespace
