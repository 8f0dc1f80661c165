/*
 * Tests the two score calculators at two levels. fenSbsScores and ossScores are first called
 * directly with net texts and a constants row, and compared with results worked out by hand. The
 * panels are then opened through openScoreCalculator, filled and clicked, with messages and output
 * boxes read back. Both levels take their constants from rows that the test adds to sabit1 or
 * sabit, found by exam number, so a row must exist before a calculation can succeed.
 */
#include <QApplication>

#include "constants/ScorePanels.h"
#include "constants/constants_windows.h"
#include "constants/score_calculators.h"
#include "constants_env.h"
#include "ui/twips.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Every subject: mean 10, deviation 5, factor 2, increment 50, MF 1, TM 0,5.
QVariantMap fenConstants(const QString& no) {
  QVariantMap m{{"S_No", no}, {"EKMFASP", 200}, {"EBMFASP", 300}, {"EKTMASP", 100}, {"EBTMASP", 140}};
  // The deviation columns follow no common spelling, so each is listed beside its subject's
  // prefix.
  const char* subjects[5][2] = {{"f", "Fort"}, {"m", "Mort"}, {"t", "Tort"}, {"s", "s_ort"}, {"i", "iort"}};
  for (const auto& [s, sd] : subjects) {
    const QString p = QString::fromLatin1(s);
    // The column ending in "sap" holds the mean, and the one paired with the prefix holds the
    // deviation. Net 20 shows it: (20 - 10) / 5 * 2 + 50 = 54.
    m[p + "sap"] = 10;
    m[QString::fromLatin1(sd)] = 5;
    m[p + "kat1"] = 2;
    m[p + "art"] = 50;
    m[p + "kat2"] = 1;
    m[p + "kat3"] = 0.5;
  }
  return m;
}

// Means 20, deviations 10.
QVariantMap ossConstants(const QString& no) {
  // In each pair the first column is the highest bound and the second the lowest: Sozsoz 200 and
  // Sozsay 100 turn x = 121 into 100 + 200 * 21 / 100 = 142.
  QVariantMap m{{"S_No", no},     {"Sozsoz", 200}, {"Sozsay", 100}, {"Saysoz", 117},
                {"Saysay", 17},   {"Easoz", 300},  {"Easay", 200},  {"Soz2soz", 400},
                {"Soz2say", 0},   {"Say2soz", 400}, {"Say2say", 0}, {"Ea2soz", 400},
                {"Ea2say", 0}};
  for (const char* t : {"TUR", "SOS", "MAT", "FEN", "TUR2", "SOS2", "MAT2", "FEN2"}) {
    m[QString::fromLatin1(t) + "_ORT"] = 20;
    m[QString::fromLatin1(t) + "_SAP"] = 10;
  }
  return m;
}

QString box(QWidget* panel, int i) {
  return child<QLineEdit>(panel, QStringLiteral("Text1_%1").arg(i))->text();
}
void type(QWidget* panel, int i, const QString& text) {
  child<QLineEdit>(panel, QStringLiteral("Text1_%1").arg(i))->setText(text);
}

}  // namespace

TEST(FenSbsCalculator, ScoresOfHandComputedNets) {
  ConstantsEnv env;
  env.addRow(*env.vemor, "sabit1", fenConstants("4"));
  const auto row = Table(*env.vemor, "sabit1").seek("S_NO", {"4"});
  ASSERT_TRUE(row);
  // Türkçe 20, Matematik 12,5, the rest empty (net 0).
  FenSbsScores s = fenSbsScores({"20", "12,5", "", "", ""}, *row);
  ASSERT_TRUE(s.message.isEmpty()) << s.message.toStdString();
  // TM is the same standard score times its weight of 0,5, hence 27 beside 54. An empty net counts
  // as 0 and still scores (0 - 10) / 5 * 2 + 50 = 46.
  EXPECT_DOUBLE_EQ(s.mf[FsTurkce], 54);
  EXPECT_DOUBLE_EQ(s.tm[FsTurkce], 27);
  EXPECT_DOUBLE_EQ(s.mf[FsMatematik], 51);
  EXPECT_DOUBLE_EQ(s.mf[FsFen], 46);
  EXPECT_DOUBLE_EQ(s.mfTotal, 100 + 600 * (54 + 51 + 3 * 46 - 200) / 100.0);  // 358
  EXPECT_DOUBLE_EQ(s.tmTotal, 100 + 600 * (27 + 25.5 + 3 * 23 - 100) / 40.0);  // 422,5
  // The Turkish way of typing nets.
  EXPECT_DOUBLE_EQ(fenSbsScores({"1.234,5", "", "", "", ""}, *row).mf[FsTurkce],
                   (1234.5 - 10) / 5 * 2 + 50);
  // Reading stops at the second comma, so this is 12,5 and scores 51. Text with no number in front
  // counts as 0 and scores 46.
  EXPECT_DOUBLE_EQ(fenSbsScores({"12,5,3", "", "", "", ""}, *row).mf[FsTurkce], 51);
  EXPECT_DOUBLE_EQ(fenSbsScores({"abc", "", "", "", ""}, *row).mf[FsTurkce], 46);
}

TEST(FenSbsCalculator, PanelMessagesAndBoxes) {
  ConstantsEnv env;
  env.state.examType = ExamType::Sbs;
  QWidget client;
  openScoreCalculator(env.state, &client);
  auto* panel = client.findChild<FenSbsScorePanel*>("Frame10");
  ASSERT_NE(panel, nullptr);
  // The client is never shown, so isVisible() would be false here; isVisibleTo() asks only about
  // the panel's own state.
  EXPECT_TRUE(panel->isVisibleTo(&client));
  EXPECT_EQ(panel->pos(), QPoint(twips(360), twips(2100)));
  // The fake main window starts with a non-empty status, so an empty one means that opening the
  // panel cleared it.
  EXPECT_EQ(env.main.status, QString());
  auto press = [&] { button(panel, "Command31")->click(); };
  const QString retry = kLineBreak + QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.");

  press();
  EXPECT_EQ(env.messages.last(), kNoExamNumberMessage);
  // The exam type is Sbs, yet the number is set under Fen, and that is enough to get past the
  // missing-number message.
  env.state.setExamNo(ExamType::Fen, "4");
  press();
  EXPECT_EQ(env.messages.last(), QStringLiteral("Bu sınava ait sabit değerler girilmemiş") + retry);
  // A row for another exam must not be used. The message then ends its first sentence with a full
  // stop, unlike the one for an empty table.
  env.addRow(*env.vemor, "sabit1", fenConstants("3"));
  press();
  EXPECT_EQ(env.messages.last(), QStringLiteral("Bu sınava ait sabit değerler girilmemiş.") + retry);

  env.addRow(*env.vemor, "sabit1", fenConstants("4"));
  type(panel, 2, "20");
  env.messages.clear();
  press();
  EXPECT_TRUE(env.messages.shown.isEmpty());
  EXPECT_EQ(box(panel, 7), QStringLiteral("54,000"));
  EXPECT_EQ(box(panel, 27), QStringLiteral("27,000"));
  // The other four nets are empty: 54 + 4 * 46 = 238 gives 100 + 600 * 38 / 100 = 328. For TM, 27
  // + 4 * 23 = 119 gives 100 + 600 * 19 / 40 = 385.
  EXPECT_EQ(box(panel, 4), QStringLiteral("328,000"));
  EXPECT_EQ(box(panel, 29), QStringLiteral("385,000"));

  // Equal bounds or a deviation of 0: a message, and no box is written.
  const struct {
    const char* field;
    double value;
    QString message;
  } cases[] = {{"EBMFASP", 200, "En Küçük ve En Büyük MF_ASP değerlerini kontrol edin"},
               {"EBTMASP", 100, "En Küçük ve En Büyük TM_ASP değerlerini kontrol edin"},
               {"Fort", 0, "Fen Bilgisi dersinin puanı hesaplanamıyor: \"Sapma\" 0 olamaz."}};
  for (const auto& c : cases) {
    Table t(*env.vemor, "sabit1");
    Row r = *t.seek("S_NO", {"4"});
    const QVariant old = r.value(c.field);
    r.set(c.field, c.value);
    t.update(r);
    // A net of 30 would score 58, so a box still showing 54,000 proves that nothing was written.
    type(panel, 2, "30");
    press();
    EXPECT_EQ(env.messages.last(), c.message);
    EXPECT_EQ(box(panel, 7), QStringLiteral("54,000"));
    // The old value goes back so that the next case has one fault only.
    r.set(c.field, old);
    t.update(r);
  }
  // A subject without weights scores 0 whatever its deviation; so does one whose row is empty.
  {
    Table t(*env.vemor, "sabit1");
    Row r = *t.seek("S_NO", {"4"});
    for (const char* f : {"isap", "iort", "ikat1", "iart", "ikat2", "ikat3"}) r.set(f, QVariant());
    r.set("Fort", 0);
    r.set("fkat2", 0);
    r.set("fkat3", QVariant());
    t.update(r);
    env.messages.clear();
    type(panel, 2, "20");
    press();
    EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
    EXPECT_EQ(box(panel, 5), QStringLiteral(",000"));
    EXPECT_EQ(box(panel, 31), QStringLiteral(",000"));
    // 146 lies under the lowest bound of 200: 100 + 600 * (146 - 200) / 100 = -224. This total is
    // not raised to 100, as an ÖSS score is.
    EXPECT_EQ(box(panel, 4), QStringLiteral("-224,000"));  // 54 + 46 + 46 against 200 to 300
  }
  // Opening again empties every box.
  openScoreCalculator(env.state, &client);
  EXPECT_EQ(box(panel, 7), QString());
  EXPECT_EQ(box(panel, 2), QString());
}

TEST(OssCalculator, ScoresOfHandComputedNets) {
  ConstantsEnv env;
  env.addRow(*env.vemor, "sabit", ossConstants("2"));
  const Row row = *Table(*env.vemor, "sabit").seek("S_NO", {"2"});
  // Standard scores 60, 50, 40, 70 in "1. Bölüm".
  OssScores s = ossScores({"30", "20", "10", "40", "", "", "", ""}, row);
  EXPECT_TRUE(s.problems.isEmpty()) << s.problems.join("|").toStdString();
  // value_or(0) makes a missing score fail the comparison instead of reading an empty optional.
  EXPECT_DOUBLE_EQ(s.scores[OsSoz1].value_or(0), 142);   // x = 121
  EXPECT_DOUBLE_EQ(s.scores[OsSay1].value_or(0), 300);   // x = 117, the highest bound
  EXPECT_DOUBLE_EQ(s.scores[OsEa1].value_or(0), 100);    // x = 113, below the lowest: 100
  EXPECT_FALSE(s.scores[OsSoz2]);                        // "2. Bölüm" left empty: not computed

  // "2. Bölüm" too (standard scores 50, 60, 30, 50): SÖZ2 x = 0,5*60+0,35*50+0,3*40+0,2*70
  // +0,5*50+0,35*60 = 119,5.
  s = ossScores({"30", "20", "10", "40", "20", "30", "0", "20,0"}, row);
  EXPECT_TRUE(s.problems.isEmpty());
  EXPECT_DOUBLE_EQ(s.scores[OsSoz2].value_or(0), 100 + 200 * 119.5 / 400);
  // A "2. Bölüm" score also draws on all four "1. Bölüm" standard scores; the last two terms are
  // the subjects of the second section. Bounds of 0 and 400 make the divisor 400.
  EXPECT_DOUBLE_EQ(s.scores[OsSay2].value_or(0),
                   100 + 200 * (0.3 * 60 + 0.2 * 50 + 0.5 * 40 + 0.35 * 70 + 0.5 * 30 + 0.35 * 50) / 400);
  EXPECT_DOUBLE_EQ(s.scores[OsEa2].value_or(0),
                   100 + 200 * (0.4 * 60 + 0.3 * 50 + 0.45 * 40 + 0.2 * 70 + 0.4 * 50 + 0.45 * 30) / 400);
}

// A wholly empty "2. Bölüm" is accepted in silence, but one filled box there makes the other three
// required. "1. Bölüm" scores are still given in that case. With every box empty, one general
// message replaces the lists.
TEST(OssCalculator, SectionsWithMissingOrBadBoxes) {
  ConstantsEnv env;
  QVariantMap m = ossConstants("2");
  env.addRow(*env.vemor, "sabit", m);
  const Row row = *Table(*env.vemor, "sabit").seek("S_NO", {"2"});
  const struct {
    std::array<QString, OssTestCount> nets;
    bool part1, part2;
    QStringList problems;
  } cases[] = {
      {{"30", "", "10", "", "", "", "", ""}, false, false,
       {"1. Bölüm puanları için şu kutular boş: SOSYAL BİLGİLER (1. Bölüm), FEN (1. Bölüm)"}},
      {{"30", "20", "10", "40", "5", "", "", ""}, true, false,
       {"2. Bölüm puanları için şu kutular boş: SOSYAL BİLGİLER (2. Bölüm), MATEMATİK (2. Bölüm), "
        "FEN (2. Bölüm)"}},
      {{"30", "2O", "10", "40", "", "", "", ""}, false, false,
       {"\"SOSYAL BİLGİLER (1. Bölüm)\" kutusundaki değer bir sayı değil."}},
      {{"", "", "", "", "", "", "", ""}, false, false, {"Netleri girin."}},
  };
  for (const auto& c : cases) {
    const OssScores s = ossScores(c.nets, row);
    EXPECT_EQ(s.problems, c.problems) << c.nets[1].toStdString();
    EXPECT_EQ(s.scores[OsSoz1].has_value(), c.part1);
    EXPECT_EQ(s.scores[OsSoz2].has_value(), c.part2);
  }
  // A deviation of 0 and equal bounds: messages instead of divisions.
  Table t(*env.vemor, "sabit");
  Row r = *t.seek("S_NO", {"2"});
  // Both faults are set at once, and only the deviation is reported, because the standard scores
  // are needed before the bounds matter. Once it is restored, the equal bounds of 0 and 0 show up.
  r.set("MAT_SAP", 0);
  r.set("Soz2soz", 0);
  t.update(r);
  OssScores s = ossScores({"30", "20", "10", "40", "20", "30", "0", "20"}, *t.seek("S_NO", {"2"}));
  EXPECT_EQ(s.problems, QStringList{"MATEMATİK (1. Bölüm) testinin standart sapması 0; standart puan hesaplanamadı."});
  EXPECT_FALSE(s.scores[OsSoz1]);
  r.set("MAT_SAP", 10);
  t.update(r);
  s = ossScores({"30", "20", "10", "40", "20", "30", "0", "20"}, *t.seek("S_NO", {"2"}));
  EXPECT_EQ(s.problems,
            QStringList{"SÖZEL PUAN (2. Bölüm) için En Yüksek ve En Düşük değerler eşit; puan hesaplanamadı."});
  EXPECT_FALSE(s.scores[OsSoz2]);
  // Equal bounds cancel only the score they belong to.
  EXPECT_TRUE(s.scores[OsSay2]);
}

TEST(OssCalculator, PanelShowsScoresAndSendsToTheConstantsWindow) {
  ConstantsEnv env;
  env.state.examType = ExamType::Oss;
  env.addRow(*env.vemor, "sabit", ossConstants("2"));
  QWidget client;
  // A child of a hidden window is never visible, so without this the final check of the closed
  // panel would prove nothing.
  client.show();
  openScoreCalculator(env.state, &client);
  auto* panel = client.findChild<OssScorePanel*>("Frame16");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(client.focusWidget(), panel->findChild<QWidget*>("Text1_19"));
  type(panel, 19, "30");
  type(panel, 18, "20");
  type(panel, 17, "10");
  type(panel, 16, "40");
  // Old text is planted in a result box to show that a calculation clears results it cannot give.
  type(panel, 11, "eski");

  // No row for the exam: the message, then the ÖSS constants window for it.
  env.state.setExamNo(ExamType::Oss, "9");
  button(panel, "Command46")->click();
  EXPECT_EQ(env.messages.shown,
            (QStringList{QStringLiteral("Bu sınava ait sabit değerler girilmemiş.") + kLineBreak +
                         QStringLiteral("Bilgileri girdikten sonra tekrar değerlendirin.")}));
  EXPECT_EQ(box(panel, 14), QString());
  QWidget* constants = client.findChild<QWidget*>("frmSABITLER");
  ASSERT_NE(constants, nullptr);
  EXPECT_EQ(boxText(constants, 14), QStringLiteral("9"));
  // The constants window is closed before the second attempt, which uses an exam that has a row.
  constants->close();

  env.state.setExamNo(ExamType::Oss, "2");
  env.messages.clear();
  button(panel, "Command46")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty());
  EXPECT_EQ(box(panel, 14), QStringLiteral("142,000"));
  EXPECT_EQ(box(panel, 13), QStringLiteral("300,000"));
  EXPECT_EQ(box(panel, 12), QStringLiteral("100,000"));
  EXPECT_EQ(box(panel, 11), QString());  // "2. Bölüm" not computed: its old text is gone

  button(panel, "Command55")->click();
  for (int i = 11; i <= 24; ++i) EXPECT_EQ(box(panel, i), QString()) << i;
  button(panel, "Command54")->click();
  EXPECT_FALSE(panel->isVisible());
}
