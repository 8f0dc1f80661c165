/*
 * Runs the whole YGS evaluation against a program folder and compares what it stores and reports.
 * The fixture supplies constants, keys and an empty topic map, and its layOutSheets hook hands
 * over the sheets list in place of the layout dialog, so a test changes these members first and
 * then evaluates. Results are read back from ygs12, topic rows from MaddeY12, and messages and
 * status texts from the scripted windows. The later tests cover the runs that stop early or fail,
 * which must leave the stored tables as they were.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/table.h"
#include "evaluation/dbs_evaluation.h"
#include "evaluation/scoring.h"
#include "evaluation/ygs_evaluation.h"
#include "ygs_fixture.h"

using namespace vemor;

namespace {

using test::YgsEvaluation;

TEST_F(YgsEvaluation, ScoresRanksAndStoresTheResultsAndTopics) {
  // Starts disabled, so that the check below proves the run enables the window itself.
  main.enabled = false;
  evaluate();
  EXPECT_EQ(messages.prompts, QStringList{"Toplam puanlara ilave edilecek puan = "});
  // Only the F of sheet 103 is reported; the blank booklet of 102 becomes A without a message.
  EXPECT_EQ(messages.shown,
            QStringList({"Kitapçık türü A-E dışında olan 1 kağıt A kitapçığına göre değerlendirildi: 103"}));
  EXPECT_EQ(main.status.mid(1), QStringList({"Okunan kağıtlar transfer ediliyor...", "Değerlendiriliyor....",
                                             "Sıralama yapılıyor...", kEvaluationDone}));
  EXPECT_TRUE(main.enabled);
  EXPECT_FALSE(panel.visible);
  // The divisor comes from the exam's dy constant and stays in the state after the run.
  EXPECT_EQ(state.wrongPerRightDivisor, 4);

  const auto r = results();
  ASSERT_EQ(r.keys(), QStringList({"101", "102", "103", "104", "105"}));
  // Full marks of booklet B: every range right, the gaps and the rest blank.
  const Row& full = r["101"];
  EXPECT_EQ(full.text("s_no"), "12");
  EXPECT_EQ(full.text("KT"), "B");
  // The sheet has B in all 100 positions, but 41-50 and 91-100 belong to no question and are
  // stored blank. The key below keeps its full 100 letters.
  EXPECT_EQ(full.text("C_Say1"), QString(40, u'B') + QString(10, u' ') + QString(40, u'B') + QString(10, u' '));
  EXPECT_EQ(full.text("D_Soz1"), QString(100, u'B'));
  // 30 Matematik, 10 Geometri, 14 Fizik, 13 Kimya and 13 Biyoloji questions, all right.
  EXPECT_EQ(full.number("SAY1D"), 80);
  EXPECT_FLOAT_EQ(full.number("YGS1P"), 499.876f);
  EXPECT_FLOAT_EQ(full.number("YGS2P"), 500);

  // The worked example; a blank booklet is A.
  const Row& ex = r["102"];
  EXPECT_EQ(ex.text("KT"), "A");
  const struct {
    const char* field;
    double value;
  } fields[] = {{"TUR1N", 28}, {"MAT1N", 19}, {"GEO1N", 5},   {"TAR1N", 9},   {"COG1N", 8},
                {"FEL1N", 2.5}, {"FIZ1N", 4},  {"KIM1N", 6},   {"BIY1N", 0},   {"BIY1Y", 8},
                {"SAY1D", 37},  {"SAY1Y", 16}, {"SAY1N", 33},  {"SOZ1D", 51},  {"SOZ1Y", 14},
                {"SOZ1N", 47.5}};
  // A net is right minus wrong / 4 and does not fall below 0: Biyoloji has 1 right and 8 wrong,
  // which would be -1 and is stored as 0. The side's net comes from its own totals, 37 - 16 / 4 =
  // 33; adding up the lesson nets would give 34.
  for (const auto& f : fields) EXPECT_FLOAT_EQ(ex.number(f.field), f.value) << f.field;
  // Right answers are stored as capitals and wrong ones in lower case, so the four wrong B marks
  // at 21-24 read "bbbb".
  EXPECT_EQ(ex.text("C_Say1").left(26), QString(20, u'A') + "bbbb  ");
  EXPECT_EQ(ex.text("C_Say1").size(), 100);
  EXPECT_FLOAT_EQ(ex.number("YGS1P"), 307.269f);
  EXPECT_FLOAT_EQ(ex.number("YGS5P"), 336.0505f);
  // These columns exist in the table, but this evaluation leaves them without a value.
  for (const char* empty : {"SAY1PUAN", "der_say1", "gder_ea1", "tt"}) EXPECT_TRUE(ex.isEmpty(empty)) << empty;
  // Booklet F is scored with A's keys and keeps its letter.
  EXPECT_EQ(r["103"].text("KT"), "F");
  EXPECT_EQ(r["103"].text("D_Say1"), QString(100, u'A'));
  EXPECT_FLOAT_EQ(r["103"].number("YGS1P"), 307.269f);
  // A blank sheet still gets the 100 base points and, below, a rank.
  EXPECT_FLOAT_EQ(r["104"].number("YGS3P"), 100);
  EXPECT_EQ(r["104"].text("C_Soz1"), QString(100, u' '));

  // Ties in sheet order; "9A " and "9a" are one group, the blank groups another.
  const struct {
    const char* no;
    double der1, gder1, der6, gder6;
  } ranks[] = {{"101", 1, 1, 1, 1}, {"102", 2, 2, 2, 2}, {"103", 3, 1, 3, 1}, {"104", 4, 1, 4, 1}, {"105", 5, 2, 5, 2}};
  // 102 and 103 have the same marks and take ranks 2 and 3 rather than sharing one. In their
  // groups 102 is second behind 101, while 103 leads the blank group ahead of 105.
  for (const auto& x : ranks) {
    EXPECT_EQ(r[x.no].number("der1"), x.der1) << x.no;
    EXPECT_EQ(r[x.no].number("gder1"), x.gder1) << x.no;
    EXPECT_EQ(r[x.no].number("der6"), x.der6) << x.no;
    EXPECT_EQ(r[x.no].number("gder6"), x.gder6) << x.no;
  }
  EXPECT_EQ(db->layout("ygs12")->indexes.size(), 26);

  // An empty map: the four blocks' codes, 50 positions each.
  EXPECT_EQ(topics("102"), QStringList({"M 50 25 4", "T 50 30 8", "F 50 12 12", "S 50 21 6"}));
  EXPECT_EQ(topics("105"), QStringList({"M 50 0 0", "T 50 0 0", "F 50 0 0", "S 50 0 0"}));
}

// With rows in the map only questions 1 to 40 count; a blank code gives no row, an empty one
// and a missing row the block's code; equal codes of both sides share one row.
TEST_F(YgsEvaluation, TopicRowsFollowTheMap) {
  Table map(*db, "KonuY12");
  Row q1 = map.newRow();
  q1.set("s_No", "12");
  q1.set("SoruNo", "1");
  q1.set("MatA", "M1");
  // The space takes Türkçe question 1 out of the topics, so T below counts 38 questions: 40 less
  // this one and question 2, which goes to K.
  q1.set("TurA", " ");
  q1.set("SosA", "");
  ASSERT_TRUE(map.add(q1));
  Row q2 = map.newRow();
  q2.set("s_No", "12");
  q2.set("SoruNo", "2");
  q2.set("MatA", "K");
  // Differs from the Matematik code only in case, so both questions land in one row, under the
  // spelling met first.
  q2.set("TurA", "k");
  q2.set("MatB", "Z");
  ASSERT_TRUE(map.add(q2));
  sheets = {sheets[1], sheets[0]};
  evaluate();
  // Questions 3 to 40 of Matematik leave 18 + 5 = 23 right under M. SosA is empty for question 1,
  // so S still has all 40.
  EXPECT_EQ(topics("102"),
            QStringList({"M1 1 1 0", "K 2 2 0", "M 38 23 4", "T 38 28 8", "F 40 12 12", "S 40 21 6"}));
  // Booklet B reads its own columns.
  EXPECT_EQ(topics("101"), QStringList({"M 39 39 0", "T 40 40 0", "Z 1 1 0", "F 40 40 0", "S 40 40 0"}));
}

TEST_F(YgsEvaluation, PointsAndTheBasicFormula) {
  setConstants({{"formulmu", 0}, {"TurSS", 20}, {"fizikss", 0}, {"kimyass", 0}, {"biyoss", 0}});
  sheets = {{"A", "1", "1", "A", QString(10, u'A').leftJustified(100), QString(100, u' ')}};
  // The first input is refused with a message and the question is asked again; the second is
  // taken.
  messages.inputs = {"x", "5"};
  evaluate();
  EXPECT_EQ(messages.shown, QStringList{"İlave edilecek puan bir sayı olmalıdır."});
  // Türkçe on 20 questions: a net of 10 counts twice; no Fen questions add nothing.
  EXPECT_FLOAT_EQ(results()["1"].number("YGS1P"), 100 + 10 * 2 * 2 + 5);
  // 100 base, 80 for the same net at twice the YGS1 weight, and the 5 added points: 185 against
  // 145 above.
  EXPECT_FLOAT_EQ(results()["1"].number("YGS3P"), 100 + 10 * 4 * 2 + 5);
}

// Every refusal comes before anything is written, and a failing write changes nothing.
TEST_F(YgsEvaluation, RefusalsLeaveTheEarlierEvaluation) {
  evaluate();
  // Taken after one good run, so the cases compare against five stored students.
  const QStringList before = dump("ygs12"), topicsBefore = dump("MaddeY12");
  ASSERT_EQ(before.size(), 5);
  const QString retry = "\rBilgileri girdikten sonra tekrar değerlendirin.";
  const QString left = kLeftWithoutEvaluation;
  const QString again = "Bu sınav daha önceden değerlendirilmiş.\rTekrar değerlendirmek için Tamam'ı "
                        "vazgeçmek için İptal'i tıklatın.";

  const struct {
    const char* what;
    std::function<void()> arrange;
    QString message;  // the last message; "" for none
    bool opensConstants;
    QString status;   // the last status text
  } cases[] = {
      {"no constants at all", [&] { Table(*db, "sabit2").removeAll(); },
       "Bu sınava ait sabit değerler girilmemiş" + retry, true, ""},
      {"no constants of the exam", [&] { state.setExamNo(ExamType::Ygs, "13"); },
       "Bu sınava ait sabit değerler girilmemiş." + retry, true, ""},
      {"formula 3", [&] { setConstants({{"formulmu", 3}}); },
       "Bu sınava ait sabit değerler eksik: Formüller" + retry, true, ""},
      {"no divisor, no formula", [&] { setConstants({{"dy", QVariant()}, {"formulmu", QVariant()}}); },
       "Bu sınava ait sabit değerler eksik: Kaç Yanlış 1 Doğruyu Götürsün?, Formüller" + retry, true, ""},
      {"no question",
       [&] {
         // Eight counts are 0 and the ninth has no value; both are listed as missing.
         QList<std::pair<QString, QVariant>> none;
         for (const char* f : {"MatSS", "geoss", "fizikss", "kimyass", "biyoss", "TurSS", "tarss", "Cogss"})
           none.append({f, 0});
         none.append({"felss", QVariant()});
         setConstants(none);
       },
       "Bu sınava ait sabit değerler eksik: Matematik Soru Sayısı, Geometri Soru Sayısı, Fizik Soru "
       "Sayısı, Kimya Soru Sayısı, Biyoloji Soru Sayısı, Türkçe Soru Sayısı, Tarih Soru Sayısı, "
       "Coğrafya Soru Sayısı, Felsefe Soru Sayısı" + retry,
       true, ""},
      {"dialog cancelled", [&] { files.next.clear(); }, "", false, ""},
      {"re-evaluation refused", [&] { messages.answers = {MsgAnswer::Cancel}; }, again, false, ""},
      {"layout dialog left", [&] { leaveLayoutDialog = true; }, again, false, left},
      {"no keys", [&] { Table(*db, "cevap2").removeAll(); },
       "Cevap anahtarlarını kontrol edin. Tekrar değerlendirin.", false, left},
      {"a lower-case x in an unused booklet",
       [&] {
         // None of the sheets uses booklet E, yet its key is checked: the keys of all booklets
         // must be sound before anything is scored.
         Table t(*db, "cevap2");
         Row k = *t.seek("S_No", {"12"});
         k.set("Sos1E", "PPPPPPPPPPPPx");
         t.update(k);
       },
       keyFaultMessage("Kitapçık: E Ders: Sosyal, Soru No: 13"), false, left},
      {"a failing write",
       [&] {
         // The error comes while the topic rows are inserted, and ygs12 must be unchanged as well:
         // the two tables are replaced together or not at all.
         db->exec("CREATE TRIGGER refuse BEFORE INSERT ON MaddeY12 "
                  "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
       },
       "Değerlendirme sonuçları kaydedilemedi.\rDiskte yer kalmadı; veri tabanına yazılamadı.\r"
       "Önceki sonuçlar değiştirilmedi.",
       false, left},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so each starts by restoring constants, keys, exam number,
    // trigger and scripted answers. arrange must come after this, or its change would be undone.
    setConstants({});
    setKeys();
    state.setExamNo(ExamType::Ygs, "12");
    db->exec("DROP TRIGGER IF EXISTS refuse");
    leaveLayoutDialog = false;
    constantsOpened = 0;
    messages.clear();
    messages.answers.clear();
    main.status.clear();
    main.enabled = false;
    files.next = {folder.file("ygs.dat")};
    c.arrange();
    EvaluateYgsExam(state, hooks);
    EXPECT_EQ(messages.last(), c.message);
    EXPECT_EQ(constantsOpened, c.opensConstants ? 1 : 0);
    EXPECT_TRUE(main.enabled);
    // Even a run refused at the first check has to set a status text, since last() needs an
    // element.
    EXPECT_EQ(main.status.last(), c.status);
    EXPECT_EQ(dump("ygs12"), before);
    EXPECT_EQ(dump("MaddeY12"), topicsBefore);
  }
}

// A run that stops before the write leaves no empty table behind.
TEST_F(YgsEvaluation, AFirstRunLeftEarlyCreatesNoTable) {
  leaveLayoutDialog = true;
  evaluate();
  EXPECT_FALSE(db->tableExists("ygs12"));
  EXPECT_FALSE(db->tableExists("MaddeY12"));
  EXPECT_EQ(main.status.last(), kLeftWithoutEvaluation);
}

}  // namespace
