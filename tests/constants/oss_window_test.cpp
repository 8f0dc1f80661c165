/*
 * Drives the frmSABITLER window for ÖSS exam 0007 and compares its boxes, the sabit row, the
 * shared state and the messages. The window adds the lesson counts up into total boxes, and these
 * together with the date decide whether saving is enabled; the click then checks the single texts.
 * A successful save writes the row, then the shared values are expected to match and the window to
 * be hidden, while a refused or failed one leaves them as they were. The last two tests cover the
 * computed score bounds and the two files that fill boxes.
 */
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QTest>

#include "ui/twips.h"
#include "base/files.h"
#include "constants/constants_rules.h"
#include "constants/frmSABITLER.h"
#include "constants/oss_constants.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Chooses the exam before open() builds a window from the state; the number is a text with leading
// zeros.
struct OssEnv : ConstantsEnv {
  OssEnv() {
    state.examType = ExamType::Oss;
    state.setExamNo(ExamType::Oss, QStringLiteral("0007"));
  }
  std::unique_ptr<frmSABITLER> open() {
    auto w = std::make_unique<frmSABITLER>(state);
    w->show();
    return w;
  }
  // Reads the stored row, not the window, and is empty when the exam has none.
  std::optional<Row> row() { return findOssConstants(*vemor, QStringLiteral("0007")); }
};

// Check1 is the "Kısayol Hesaplama" option, Check2 the one for extra points.
QCheckBox* check(QWidget* w, int i) { return child<QCheckBox>(w, QStringLiteral("Check%1").arg(i)); }
bool saveEnabled(QWidget* w) { return button(w, "Command1")->isEnabled(); }

// Part-1 counts Matematik 30, Geometri 5, Fizik 4, Kimya 3, Biyoloji 3 (45) and Türkçe 30,
// Tarih 10, Coğrafya 5, Felsefe 0 (45).
void typeCounts(QWidget* w) {
  // Boxes 1, 80, 2, 3 and 4 add up to total box 0, and boxes 6 to 9 to total box 5.
  const struct {
    int box;
    const char* text;
  } counts[] = {{1, "30"}, {80, "5"}, {2, "4"}, {3, "3"}, {4, "3"},
                {6, "30"}, {7, "10"}, {8, "5"}, {9, "0"}};
  for (const auto& c : counts) setBox(w, c.box, QString::fromLatin1(c.text));
}

}  // namespace

TEST(frmSABITLER, NewExamShowsItsNumberAndEmptyBoxes) {
  OssEnv env;
  auto w = env.open();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Sabitlerin Girilmesi"));
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(boxText(w.get(), 14), QStringLiteral("0007"));
  // The four totals show 0 from the start, because a sum of empty boxes is 0; the other boxes stay
  // empty.
  for (int total : {0, 5, 48, 53}) EXPECT_EQ(boxText(w.get(), total), QStringLiteral("0"));
  for (int b : {1, 12, 13, 27, 62, 80, 81}) EXPECT_EQ(boxText(w.get(), b), QString()) << b;
  EXPECT_FALSE(check(w.get(), 1)->isChecked());
  EXPECT_FALSE(check(w.get(), 2)->isChecked());
  EXPECT_TRUE(child<QFrame>(w.get(), "Frame1")->isVisible());
  EXPECT_FALSE(child<QFrame>(w.get(), "Frame2")->isVisible());
  EXPECT_FALSE(saveEnabled(w.get()));
  EXPECT_TRUE(button(w.get(), "Command4")->isVisible());
  // Places of the layout.
  EXPECT_EQ(boxOf(w.get(), 12)->geometry(), twipsRect(2040, 480, 2415, 285));
  // A box keeps its number wherever it stands, so boxOf finds it inside a frame as well.
  EXPECT_EQ(boxOf(w.get(), 59)->parentWidget()->objectName(), QStringLiteral("Frame4"));
  EXPECT_EQ(button(w.get(), "Command5")->geometry(), twipsRect(3240, 5880, 1215, 375));
  w->close();
  EXPECT_FALSE(env.row());
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSABITLER, LoadsAStoredRow) {
  OssEnv env;
  // Say1ss contradicts the lesson counts on purpose, to show which of the two the window believes.
  env.addRow(*env.vemor, "sabit",
             {{"S_No", "0007"}, {"tarih", QDate(2009, 6, 14)}, {"der_adi", "Işık Dershanesi"},
              {"MAT_ORT", 12.5}, {"SOZ_SAP", 8.123456}, {"MatSS", 30}, {"TurSS", 40},
              {"Say1ss", 99}, {"OObp", 2.5}, {"OobpSec", 0}, {"formulmu", 1}, {"Sozsoz", 176}});
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 13), QStringLiteral("14.06.2009"));
  EXPECT_EQ(boxText(w.get(), 12), QStringLiteral("Işık Dershanesi"));
  EXPECT_EQ(boxText(w.get(), 81), QString());
  EXPECT_EQ(boxText(w.get(), 22), QStringLiteral("12,5"));
  EXPECT_EQ(boxText(w.get(), 15), QStringLiteral("8,1234"));  // cut to the box's six characters
  EXPECT_EQ(boxText(w.get(), 17), QStringLiteral("0"));       // an empty number shows 0
  // MatSS is the one numeric count in the row, so the total is 30.
  EXPECT_EQ(boxText(w.get(), 0), QStringLiteral("30"));       // the sum, not the stored 99
  EXPECT_EQ(boxText(w.get(), 5), QStringLiteral("40"));
  EXPECT_EQ(boxText(w.get(), 27), QStringLiteral("176"));
  // An unticked extra-points option that stays unticked leaves box 11 editable.
  EXPECT_EQ(boxText(w.get(), 11), QStringLiteral("2,5"));
  EXPECT_TRUE(boxOf(w.get(), 11)->isEnabled());
  // The stored formulmu of 1 ticks the first option, which also puts Frame2 in the place of
  // Frame1.
  EXPECT_TRUE(check(w.get(), 1)->isChecked());
  EXPECT_TRUE(child<QFrame>(w.get(), "Frame2")->isVisible());
  EXPECT_FALSE(child<QFrame>(w.get(), "Frame1")->isVisible());
  EXPECT_FALSE(boxOf(w.get(), 33)->isVisible());
  EXPECT_TRUE(saveEnabled(w.get()));
}

TEST(frmSABITLER, TotalsRuleAndTheSaveButton) {
  // Box 7 with 70 makes 30 + 70 + 5 + 0 = 105, which a two-character total shows as "10", so
  // saving is disabled. A ".5" in box 9 makes 45,5 and is shown as "45", with the same result. The
  // "5A" in box 54 does not disable the button, whereas totals of 0 in both parts do.
  const struct {
    std::vector<std::pair<int, const char*>> boxes;
    const char* total0;
    const char* total5;
    bool enabled;
  } cases[] = {
      {{{13, "15.03.2010"}}, "45", "45", true},
      {{{13, "15.03.2010"}, {9, "5"}}, "45", "50", true},
      {{{13, "31.02.2010"}}, "45", "45", false},
      {{{13, ""}}, "45", "45", false},
      {{{13, "15.03.2010"}, {7, "70"}}, "45", "10", false},  // 105 needs three characters
      {{{13, "15.03.2010"}, {9, ".5"}}, "45", "45", false},  // 45,5 is shown cut
      {{{13, "15.03.2010"}, {49, "50"}, {59, "50"}}, "45", "45", false},  // part 2: 100
      {{{13, "15.03.2010"}, {49, "40"}, {54, "5A"}}, "45", "45", true},
      {{{13, "15.03.2010"}, {1, ""}, {80, ""}, {2, ""}, {3, ""}, {4, ""}, {6, ""}, {7, ""},
        {8, ""}},
       "0", "0", false},
  };
  for (const auto& c : cases) {
    OssEnv env;
    auto w = env.open();
    typeCounts(w.get());
    // Applied after typeCounts, so a case names just the boxes that differ from the 45 and 45 it
    // starts with.
    for (const auto& [b, text] : c.boxes) setBox(w.get(), b, QString::fromLatin1(text));
    EXPECT_EQ(boxText(w.get(), 0), QString::fromLatin1(c.total0));
    EXPECT_EQ(boxText(w.get(), 5), QString::fromLatin1(c.total5));
    // The text of the last box set tells the cases apart in a failure.
    EXPECT_EQ(saveEnabled(w.get()), c.enabled) << c.boxes.back().second;
  }
}

TEST(frmSABITLER, SaveStoresTheRowAndTheSharedValues) {
  OssEnv env;
  // Must still be " 12" after the save, although box 49 puts 40 into the Mat2 field of the row.
  env.state.values["Math2QuestionCount"] = QStringLiteral(" 12");
  auto w = env.open();
  typeCounts(w.get());
  setBox(w.get(), 80, QString());  // an empty count is stored as 0
  // Makes up for the emptied box 80, so the first total stays 35 + 0 + 4 + 3 + 3 = 45.
  setBox(w.get(), 1, QStringLiteral("35"));
  setBox(w.get(), 13, QStringLiteral("15.03.2010"));
  setBox(w.get(), 10, QStringLiteral("4"));
  setBox(w.get(), 22, QStringLiteral("12,5"));
  setBox(w.get(), 74, QStringLiteral("176,25"));
  setBox(w.get(), 49, QStringLiteral("40"));
  setBox(w.get(), 62, QString());  // outside the defaulted boxes: stored empty
  check(w.get(), 2)->setChecked(true);
  setBox(w.get(), 11, QStringLiteral("3,5"));
  // A click on a disabled button would do nothing, so this is settled before the click.
  ASSERT_TRUE(saveEnabled(w.get()));
  button(w.get(), "Command1")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_FALSE(w->isVisible());

  auto row = env.row();
  ASSERT_TRUE(row);
  EXPECT_EQ(row->value("tarih").toDate(), QDate(2010, 3, 15));
  // An empty description is stored as one blank, while the empty name below reads back as an empty
  // text.
  EXPECT_EQ(row->text("Aciklama"), QStringLiteral(" "));
  EXPECT_EQ(row->text("der_adi"), QString());
  EXPECT_EQ(row->number("dy"), 4);
  EXPECT_EQ(row->number("MatSS"), 35);
  EXPECT_EQ(row->number("geoss"), 0);
  // number() alone would not prove a stored 0, so the field is also checked for not being empty.
  EXPECT_FALSE(row->isEmpty("geoss"));
  EXPECT_EQ(row->number("Say1ss"), 45);
  EXPECT_EQ(row->number("Soz1ss"), 45);
  EXPECT_EQ(row->number("Mat2"), 40);
  // Box 49 is the one part-2 count filled for this total, so the sum is its 40.
  EXPECT_EQ(row->number("Say2ss"), 40);
  EXPECT_DOUBLE_EQ(row->number("MAT_ORT"), 12.5);
  EXPECT_EQ(row->number("SOZ_SAP"), 0);  // box 15 is one of those defaulted to 0
  EXPECT_TRUE(row->isEmpty("SOZ2_SAP"));
  EXPECT_DOUBLE_EQ(row->number("Soz2soz"), 176.25);
  EXPECT_DOUBLE_EQ(row->number("OObp"), 3.5);
  EXPECT_EQ(row->number("OobpSec"), 1);
  // The first option was left unticked, which is stored as 0.
  EXPECT_EQ(row->number("formulmu"), 0);

  EXPECT_EQ(env.state.examTitle[ExamType::Oss], QString());
  EXPECT_EQ(env.state.examDate[ExamType::Oss], QStringLiteral("15.03.2010"));
  EXPECT_EQ(env.state.value("MathQuestionCount"), QStringLiteral("35"));
  // The shared value follows the stored 0, not the empty box.
  EXPECT_EQ(env.state.value("GeometryQuestionCount"), QStringLiteral("0"));
  EXPECT_EQ(env.state.value("NumericPart1QuestionCount"), QStringLiteral("45"));
  EXPECT_EQ(env.state.value("ExtraPoints"), QStringLiteral("3,5"));
  EXPECT_EQ(env.state.value("Math2QuestionCount"), QStringLiteral(" 12"));
  EXPECT_EQ(env.main.enabled, 1);

  // Opened again, the window shows what was stored.
  auto again = env.open();
  EXPECT_EQ(boxText(again.get(), 22), QStringLiteral("12,5"));
  EXPECT_EQ(boxText(again.get(), 74), QStringLiteral("176,25"));
  // Stored empty but shown as 0, so what the window shows does not tell whether the field holds a
  // number.
  EXPECT_EQ(boxText(again.get(), 62), QStringLiteral("0"));
  EXPECT_TRUE(check(again.get(), 2)->isChecked());
  // The save and the second opening leave a single row for the exam.
  EXPECT_EQ(Table(*env.vemor, "sabit").count(), 1);
}

TEST(frmSABITLER, RefusedSavesStoreNothing) {
  const struct {
    int box;
    const char* text;
    QString message;
  } cases[] = {
      {22, "12a", badNumberMessage("Matematik Ortalama (1. Bölüm)")},
      {76, "1.5.0", badNumberMessage("Sayısal En Yüksek (2. Bölüm)")},
      {11, "x", badNumberMessage("İlave Puan")},
      {10, "x", wholeNumberMessage("Kaç Yanlış 1 Doğruyu Götürsün?", 9)},
      {3, "3.", wholeNumberMessage("Kimya Soru Sayısı (1. Bölüm)", 99)},
      {2, "-1", wholeNumberMessage("Fizik Soru Sayısı (1. Bölüm)", 99)},
      {50, "1.", wholeNumberMessage("Fizik Soru Sayısı (2. Bölüm)", 99)},
  };
  for (const auto& c : cases) {
    OssEnv env;
    // The row exists with MAT_ORT 10 and no counts, so both an overwritten and a partly written
    // row would be noticed.
    env.addRow(*env.vemor, "sabit", {{"S_No", "0007"}, {"MAT_ORT", 10}});
    auto w = env.open();
    typeCounts(w.get());
    setBox(w.get(), 13, QStringLiteral("15.03.2010"));
    setBox(w.get(), c.box, QString::fromLatin1(c.text));
    // The button does not judge the single texts, so each of these cases gets as far as the click.
    ASSERT_TRUE(saveEnabled(w.get())) << c.text;
    button(w.get(), "Command1")->click();
    EXPECT_EQ(env.messages.shown, QStringList{c.message});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(env.row()->number("MAT_ORT"), 10);
    // typeCounts put 30 into the box for MatSS; an empty field shows that no part of the row was
    // written.
    EXPECT_TRUE(env.row()->isEmpty("MatSS"));
    EXPECT_EQ(env.state.value("MathQuestionCount"), QString());
  }
}

TEST(frmSABITLER, FailedStoreKeepsTheWindowAndTheSharedValues) {
  OssEnv env;
  // The trigger aborts an insert into sabit. The exam has no row yet, so saving has to insert one
  // and fails in the database although the boxes are fine.
  ASSERT_TRUE(env.vemor->exec("CREATE TRIGGER kilit BEFORE INSERT ON sabit BEGIN "
                              "SELECT RAISE(ABORT, 'kilitli'); END"));
  auto w = env.open();
  typeCounts(w.get());
  setBox(w.get(), 13, QStringLiteral("15.03.2010"));
  button(w.get(), "Command1")->click();
  // Stops the test here if there is no message, since the next line reads the last one.
  ASSERT_EQ(env.messages.shown.size(), 1);
  // Just the beginning is compared, because the reason given by the database may follow it.
  EXPECT_TRUE(env.messages.last().startsWith(saveFailedMessage({})));
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(env.state.examDate[ExamType::Oss], QString());
  // The window is still open, so the panels of the main window have not been given back.
  EXPECT_EQ(env.main.enabled, 0);
}

TEST(frmSABITLER, LeavingAndTheOptions) {
  OssEnv env;
  env.addRow(*env.vemor, "sabit", {{"S_No", "0007"}, {"MatSS", 20}, {"der_adi", "Eski"}});
  auto w = env.open();
  // Changes a stored value in the box, so that leaving with Command2 can be seen to drop it.
  setBox(w.get(), 1, QStringLiteral("25"));
  setBox(w.get(), 37, QStringLiteral("2,218"));

  // "Kısayol Hesaplama" exchanges the frames; neither loses a text.
  check(w.get(), 1)->setChecked(true);
  EXPECT_TRUE(child<QFrame>(w.get(), "Frame2")->isVisible());
  EXPECT_FALSE(child<QFrame>(w.get(), "Frame1")->isVisible());
  check(w.get(), 1)->setChecked(false);
  EXPECT_TRUE(child<QFrame>(w.get(), "Frame1")->isVisible());
  // Box 37 was filled before the frames were exchanged twice and still has its text.
  EXPECT_EQ(boxText(w.get(), 37), QStringLiteral("2,218"));
  // "İlave puan eklenecek": unticking puts 0 into box 11 and disables it.
  setBox(w.get(), 11, QStringLiteral("5"));
  check(w.get(), 2)->setChecked(true);
  check(w.get(), 2)->setChecked(false);
  EXPECT_EQ(boxText(w.get(), 11), QStringLiteral("0"));
  EXPECT_FALSE(boxOf(w.get(), 11)->isEnabled());
  // Ticking again enables the box but does not bring back the 5 typed before; the 0 stays.
  check(w.get(), 2)->setChecked(true);
  EXPECT_EQ(boxText(w.get(), 11), QStringLiteral("0"));
  EXPECT_TRUE(boxOf(w.get(), 11)->isEnabled());

  // Letters typed become capitals, the Turkish way.
  boxOf(w.get(), 12)->clear();
  // In Turkish the capital of "i" is "İ"; the usual conversion would give "IKI".
  QTest::keyClicks(boxOf(w.get(), 12), QStringLiteral("iki"));
  EXPECT_EQ(boxText(w.get(), 12), QStringLiteral("İKİ"));

  button(w.get(), "Command2")->click();
  EXPECT_FALSE(w->isVisible());
  // The 25 typed above was dropped, and the row still has its 20.
  EXPECT_EQ(env.row()->number("MatSS"), 20);
  EXPECT_EQ(env.row()->text("der_adi"), QStringLiteral("Eski"));
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSABITLER, ComputesTheScoreBounds) {
  OssEnv env;
  auto w = env.open();
  // Each mean has its deviation in the box one number lower, such as 20 and 19. The first four
  // pairs belong to part 1, the last four to part 2.
  for (int mean : {20, 24, 22, 26, 67, 71, 69, 73}) setBox(w.get(), mean, QStringLiteral("12"));
  for (int sd : {19, 23, 21, 25, 66, 70, 68, 72}) setBox(w.get(), sd, QStringLiteral("7"));
  setBox(w.get(), 15, QStringLiteral("99"));  // "Sözel" and "Sayısal" rows take no part
  button(w.get(), "Command5")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  // With the same mean and deviation in each lesson, the three lower bounds of a part come out
  // alike, and so do the upper ones. Each upper bound stands one number below its lower one: 27
  // belongs to 28.
  for (int low : {28, 30, 32, 75, 77, 79}) EXPECT_EQ(boxText(w.get(), low), QStringLiteral("72,2857"));
  for (int high : {27, 29, 31, 74, 76, 78}) EXPECT_EQ(boxText(w.get(), high), QStringLiteral("166,571"));

  // A deviation of 0 in part 2: the part-1 bounds are computed, the part-2 ones stay.
  setBox(w.get(), 19, QStringLiteral("5"));
  setBox(w.get(), 20, QStringLiteral("15"));
  // Box 70 is the Sosyal deviation of part 2. The new values in boxes 19 and 20 belong to part 1
  // and make its result differ from the first run.
  setBox(w.get(), 70, QStringLiteral("0"));
  button(w.get(), "Command5")->click();
  EXPECT_EQ(env.messages.last(), QStringLiteral("2. Bölüm puan sınırları hesaplanamadı:") + kLineBreak +
                                     QStringLiteral("Sosyal Sapma (2. Bölüm): 0 olamaz"));
  // A changed box 28 proves that part 1 was computed again although part 2 failed.
  EXPECT_NE(boxText(w.get(), 28), QStringLiteral("72,2857"));
  EXPECT_EQ(boxText(w.get(), 75), QStringLiteral("72,2857"));
}

TEST(frmSABITLER, DefaultsAndSavedConstantsFromTheirFiles) {
  OssEnv env;
  auto w = env.open();
  // A marker text, which has to survive the failed read of the missing file.
  setBox(w.get(), 16, QStringLiteral("eski"));
  button(w.get(), "Command3")->click();
  EXPECT_EQ(env.messages.last(), QStringLiteral("varsayilan.ini dosyası program klasöründe bulunamadı."));
  EXPECT_EQ(boxText(w.get(), 16), QStringLiteral("eski"));

  QStringList lines;
  for (int n = 1; n <= 24; ++n) lines << QStringLiteral("Satır %1=%1,25;%1,5;1;2;3;4").arg(n);
  lines[19] = QStringLiteral("Kurum Adı Çok Uzun Bir Ad Olabilir Ama Elli Karakteri Geçmemeli: 1234567890");
  ASSERT_TRUE(writeWindows1254Lines(QDir(env.folder.path()).filePath("varsayilan.ini"), lines));
  button(w.get(), "Command3")->click();
  EXPECT_EQ(boxText(w.get(), 16), QStringLiteral("2,25"));
  EXPECT_EQ(boxText(w.get(), 15), QStringLiteral("2,5;1;"));  // the rest, cut to six characters
  EXPECT_EQ(boxText(w.get(), 27), QStringLiteral("18,25"));
  EXPECT_EQ(boxText(w.get(), 32), QStringLiteral("4"));
  // The name box holds 50 characters and drops what goes beyond them.
  EXPECT_EQ(boxText(w.get(), 12), lines[19].left(50));
  EXPECT_EQ(boxText(w.get(), 47), QStringLiteral("3;4"));

  // konu.ini: ten lines fill boxes 48 to 57; the totals rule rewrites box 48 and 53.
  QStringList snapshot = {"99", "20", "10", "5", "5", "99", "30", "4", "3", "2"};
  ASSERT_TRUE(writeWindows1254Lines(QDir(env.folder.path()).filePath("konu.ini"), snapshot));
  // Box 58 lies beyond the ten lines of the file, so its text must stay, and it still counts in
  // the total of box 53.
  setBox(w.get(), 58, QStringLiteral("1"));
  button(w.get(), "Command4")->click();
  EXPECT_EQ(boxText(w.get(), 49), QStringLiteral("20"));
  EXPECT_EQ(boxText(w.get(), 57), QStringLiteral("2"));
  EXPECT_EQ(boxText(w.get(), 58), QStringLiteral("1"));
  // The 99 from the file is replaced by the sum 20 + 10 + 5 + 5 = 40.
  EXPECT_EQ(boxText(w.get(), 48), QStringLiteral("40"));
  // The sum 30 + 4 + 3 + 2 from the file, plus the 1 already in box 58.
  EXPECT_EQ(boxText(w.get(), 53), QStringLiteral("40"));

  // With the file gone the button reports the error and leaves the values loaded before, such as
  // the 20 in box 49.
  QFile::remove(QDir(env.folder.path()).filePath("konu.ini"));
  env.messages.clear();
  button(w.get(), "Command4")->click();
  EXPECT_EQ(env.messages.last(), QStringLiteral("konu.ini dosyası program klasöründe bulunamadı."));
  EXPECT_EQ(boxText(w.get(), 49), QStringLiteral("20"));
}
