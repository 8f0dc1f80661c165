/*
 * Drives the frmSabitSBS window through its boxes and buttons, then compares the boxes, the sabit1
 * row, the shared state and the messages. SbsEnv sets the exam before a window is made from the
 * state, and row() reads the table, so stored values are checked apart from shown ones. Header
 * boxes and grid boxes are two series with overlapping numbers, reached by setBox and setCell.
 * Saving has two gates: the button asks whether boxes are filled, and the click then checks what
 * they hold.
 */
#include <QDir>
#include <QLabel>
#include <QTest>

#include "base/files.h"
#include "constants/constants_rules.h"
#include "constants/fen_sbs_constants.h"
#include "constants/frmSabitSBS.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// Sets the exam type and number in the constructor, so they are in place before open() builds a
// window from the state.
struct SbsEnv : ConstantsEnv {
  SbsEnv() {
    state.examType = ExamType::Sbs;
    state.setExamNo(ExamType::Sbs, QStringLiteral("21"));
  }
  // The caller owns the window. Closing it just hides it here, which is why tests may still ask
  // isVisible() after a save.
  std::unique_ptr<frmSabitSBS> open() {
    auto w = std::make_unique<frmSabitSBS>(state);
    w->show();
    return w;
  }
  // Empty when exam 21 has no row, which is how the tests see that nothing was stored.
  std::optional<Row> row() { return findFenSbsConstants(*vemor, QStringLiteral("21")); }
  // A defaults file of 47 lines: every row "Ders=1;2;3;4;5;6" with values named by the line.
  void writeDefaults(int count = 47) {
    QStringList lines;
    for (int n = 1; n <= count; ++n) {
      if (n == 20) lines << QStringLiteral("Merkez Dershanesi");
      else if ((n >= 23 && n <= 26) || n >= 40) lines << QStringLiteral("%1,5").arg(n);
      else lines << QStringLiteral("Ders=%1;%1,1;%1,2;%1,3;%1,4;%1,5").arg(n);
    }
    ASSERT_TRUE(writeWindows1254Lines(QDir(folder.path()).filePath("varsayilan.ini"), lines));
  }
};

// Grid boxes have their own names and numbers: cell 0 is the Fen Bilgisi "Ortalama", while header
// box 0 is a question count.
QLineEdit* cell(QWidget* w, int i) { return child<QLineEdit>(w, QStringLiteral("Text1_%1").arg(i)); }
QString cellText(QWidget* w, int i) { return cell(w, i)->text(); }
void setCell(QWidget* w, int i, const QString& t) { cell(w, i)->setText(t); }
// The label that spells out the formula of one lesson with the constants now in the grid.
QString preview(QWidget* w, int lesson) {
  return child<QLabel>(w, QStringLiteral("Label1_%1").arg(lesson))->text();
}
bool saveEnabled(QWidget* w) { return button(w, "Command1")->isEnabled(); }

// The boxes the enabling rule looks at, filled.
void fillHeader(QWidget* w) {
  // Box 4 is left out because the window puts the exam number there itself. Boxes 49 and 50 stay
  // as they are, since saving does not wait for them.
  const struct {
    int box;
    const char* text;
  } boxes[] = {{0, "20"}, {1, "20"}, {2, "20"}, {3, "20"}, {5, "15.03.2008"}, {6, "Merkez"}, {7, "3"}};
  for (const auto& b : boxes) setBox(w, b.box, QString::fromUtf8(b.text));
}

}  // namespace

TEST(frmSabitSBS, FirstExamOfAnEmptyTable) {
  SbsEnv env;
  // The file is there on purpose: the empty boxes below then show that the defaults were not
  // applied, not that they could not be found.
  env.writeDefaults();
  auto w = env.open();
  EXPECT_TRUE(w->isMaximized());
  EXPECT_EQ(boxText(w.get(), 4), QStringLiteral("21"));
  EXPECT_FALSE(boxOf(w.get(), 4)->isEnabled());
  for (int b : {0, 5, 6, 44, 50}) EXPECT_EQ(boxText(w.get(), b), QString()) << b;
  EXPECT_EQ(cellText(w.get(), 0), QString());  // no defaults for the very first exam
  EXPECT_EQ(preview(w.get(), FbFen), QString());
  EXPECT_FALSE(saveEnabled(w.get()));
  EXPECT_FALSE(button(w.get(), "Command5")->isVisible());
  EXPECT_FALSE(boxOf(w.get(), 48)->isVisible());
  w->close();
  EXPECT_FALSE(env.row());
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSabitSBS, NewExamAmongOthersGetsTheGradeSixDefaults) {
  SbsEnv env;
  // Another exam makes the table non-empty while 21 is still new. Its 99s would turn up in box 44
  // or cell 0 if values were taken from the wrong row.
  env.addRow(*env.vemor, "sabit1", {{"S_No", "20"}, {"EKTMASP", 99}, {"fsap", 99}});
  {
    auto w = env.open();  // without varsayilan.ini: nothing, and no message
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(cellText(w.get(), 0), QString());
    EXPECT_EQ(boxText(w.get(), 44), QString());
  }
  env.writeDefaults();
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 4), QStringLiteral("21"));
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("Merkez Dershanesi"));
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("14"));    // Fen Bilgisi from line 14
  EXPECT_EQ(cellText(w.get(), 23), QStringLiteral("14,5"));
  EXPECT_EQ(cellText(w.get(), 29), QStringLiteral("28"));   // Yabancı Dil from line 28
  EXPECT_EQ(boxText(w.get(), 44), QStringLiteral("23,5"));  // never another exam's bounds
  EXPECT_EQ(boxText(w.get(), 0), QString());
  EXPECT_EQ(boxText(w.get(), 5), QString());
  // The preview takes cells 0 to 4 in order: mean, deviation, first factor, increment and MF
  // weight. The TM weight 14,5 in cell 23 is not part of it.
  EXPECT_EQ(preview(w.get(), FbFen), QStringLiteral("((((f-14)/14,1)x14,2)+14,3)x14,4"));
  // Showing defaults stores nothing; the one row is still that of exam 20.
  EXPECT_EQ(Table(*env.vemor, "sabit1").count(), 1);
}

TEST(frmSabitSBS, LoadsAStoredRow) {
  SbsEnv env;
  // Most constants are left out of the row on purpose, to show which empty fields appear as 0 and
  // which leave their box empty.
  env.addRow(*env.vemor, "sabit1",
             {{"S_No", "21"}, {"der_adi", "Merkez"}, {"FenSS", 20}, {"fsap", 12.5}, {"Fort", 4},
              {"fkat2", 3}, {"mkat3", 1.5}, {"EBTMASP", 1248.75}, {"EKMFASP", 100}});
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 5), QString());
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("Merkez"));
  EXPECT_EQ(boxText(w.get(), 0), QStringLiteral("20"));
  EXPECT_EQ(boxText(w.get(), 1), QStringLiteral("0"));   // an empty count shows 0
  EXPECT_EQ(boxText(w.get(), 7), QStringLiteral("0"));
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("12,5"));  // "Ortalama" from fsap
  EXPECT_EQ(cellText(w.get(), 1), QStringLiteral("4"));     // "Sapma" from Fort
  EXPECT_EQ(cellText(w.get(), 2), QString());               // an empty constant leaves its box
  EXPECT_EQ(cellText(w.get(), 22), QStringLiteral("1,5"));
  EXPECT_EQ(cellText(w.get(), 23), QStringLiteral("0"));    // an empty TM weight shows 0
  // The text is cut to six characters, not rounded: 1248,75 loses its last digit, where rounding
  // would give 1248,8.
  EXPECT_EQ(boxText(w.get(), 45), QStringLiteral("1248,7"));
  EXPECT_EQ(boxText(w.get(), 46), QStringLiteral("100"));
  EXPECT_EQ(boxText(w.get(), 44), QString());
  // Constants without a value leave gaps in the formula, here the factor after "x" and the
  // increment after "+".
  EXPECT_EQ(preview(w.get(), FbFen), QStringLiteral("((((f-12,5)/4)x)+)x3"));
  EXPECT_EQ(preview(w.get(), FbSosyal), QStringLiteral("((((s-)/)x)+)x"));
  EXPECT_FALSE(saveEnabled(w.get()));  // no date
}

TEST(frmSabitSBS, SaveRoundTrip) {
  SbsEnv env;
  // An old shared value, which the save must replace with the 20 of box 2.
  env.state.values["MathQuestionCount"] = QStringLiteral("eski");
  auto w = env.open();
  fillHeader(w.get());
  // Checked first because a click on a disabled button does nothing, and the later checks would
  // then fail for a misleading reason.
  ASSERT_TRUE(saveEnabled(w.get()));
  setBox(w.get(), 50, QStringLiteral("   "));
  setCell(w.get(), 0, QStringLiteral("45"));  // Fen Bilgisi "Ortalama"
  setCell(w.get(), 1, QStringLiteral("12"));  // Fen Bilgisi "Sapma"
  setCell(w.get(), 2, QStringLiteral("10"));
  setCell(w.get(), 3, QStringLiteral("50"));
  setCell(w.get(), 4, QStringLiteral("3"));
  setCell(w.get(), 29, QStringLiteral("7,5"));  // Yabancı Dil "Ortalama"
  setBox(w.get(), 45, QStringLiteral("416,67"));
  EXPECT_EQ(preview(w.get(), FbFen), QStringLiteral("((((f-45)/12)x10)+50)x3"));
  button(w.get(), "Command1")->click();
  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_FALSE(w->isVisible());

  auto row = env.row();
  ASSERT_TRUE(row);
  // The three blanks typed are stored as a single one.
  EXPECT_EQ(row->text("Aciklama"), QStringLiteral(" "));
  EXPECT_EQ(row->value("tarih").toDate(), QDate(2008, 3, 15));
  EXPECT_EQ(row->number("dy"), 3);
  EXPECT_EQ(row->number("fsap"), 45);
  EXPECT_EQ(row->number("Fort"), 12);
  EXPECT_EQ(row->number("fkat2"), 3);
  EXPECT_EQ(row->number("isap"), 7.5);
  // An empty constant or score bound is stored empty, in contrast to the weights and counts below.
  EXPECT_TRUE(row->isEmpty("iort"));
  EXPECT_FALSE(row->isEmpty("fkat3"));  // an empty weight is stored as 0
  EXPECT_FALSE(row->isEmpty("ikat2"));
  EXPECT_FALSE(row->isEmpty("ingss"));  // so is an empty count
  EXPECT_DOUBLE_EQ(row->number("EBTMASP"), 416.67);
  EXPECT_TRUE(row->isEmpty("EKTMASP"));
  // Title and date are kept under ExamType::Fen although the exam was opened as Sbs.
  EXPECT_EQ(env.state.examTitle[ExamType::Fen], QStringLiteral("Merkez"));
  EXPECT_EQ(env.state.examDate[ExamType::Fen], QStringLiteral("15.03.2008"));
  EXPECT_EQ(env.state.value("MathQuestionCount"), QStringLiteral("20"));
  // The row holds 0 for the foreign-language count left empty, but the shared value is an empty
  // text.
  EXPECT_EQ(env.state.value("ForeignLanguageQuestionCount"), QString());
  EXPECT_EQ(env.main.enabled, 1);

  auto again = env.open();
  EXPECT_EQ(cellText(again.get(), 0), QStringLiteral("45"));
  EXPECT_EQ(cellText(again.get(), 1), QStringLiteral("12"));
  EXPECT_EQ(boxText(again.get(), 45), QStringLiteral("416,67"));
  EXPECT_EQ(boxText(again.get(), 50), QStringLiteral(" "));
  // The window opened again found the stored row and did not add a second one.
  EXPECT_EQ(Table(*env.vemor, "sabit1").count(), 1);
}

TEST(frmSabitSBS, RefusedSavesStoreNothing) {
  const struct {
    // True when box is a grid number, false when it is a header number; the two series overlap, so
    // the number alone is not enough.
    bool grid;
    int box;
    const char* text;
    QString message;
  } cases[] = {
      {false, 5, "31.02.2008", QStringLiteral("Tarihi kontrol edin")},
      {false, 50, "ÇOK UZUN BİR SINAV AÇIKLAMASI", tooLongMessage("Açıklama", 25)},
      {false, 7, " ", wholeNumberMessage("Kaç Yanlış 1 Doğruyu Götürsün?", 9)},
      {false, 3, "1.", wholeNumberMessage("Sosyal Soru Sayısı", 99)},
      {false, 47, "12a", badNumberMessage("En Büyük MF_ASP")},
      {true, 11, "on", badNumberMessage("Türkçe Sapma")},
      {true, 24, "1,2,3", badNumberMessage("Yabancı Dil TM Katsayı")},
  };
  for (const auto& c : cases) {
    SbsEnv env;
    // The stored count is 10 while fillHeader types 20, so a 10 read back after the click proves
    // that the row was not written.
    env.addRow(*env.vemor, "sabit1", {{"S_No", "21"}, {"FenSS", 10}});
    auto w = env.open();
    fillHeader(w.get());
    if (c.grid) setCell(w.get(), c.box, QString::fromUtf8(c.text));
    else setBox(w.get(), c.box, QString::fromUtf8(c.text));
    // These texts are wrong but not empty, and the button asks just for filled boxes. The error is
    // therefore found by the click.
    ASSERT_TRUE(saveEnabled(w.get())) << c.text;
    button(w.get(), "Command1")->click();
    // The whole list is compared, so a second message would fail the test too.
    EXPECT_EQ(env.messages.shown, QStringList{c.message});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(env.row()->number("FenSS"), 10);
    EXPECT_EQ(env.state.examDate[ExamType::Fen], QString());
  }
}

TEST(frmSabitSBS, EnablingCasesAndLeaving) {
  SbsEnv env;
  env.addRow(*env.vemor, "sabit1", {{"S_No", "21"}, {"tarih", QDate(2008, 5, 1)}, {"der_adi", "A"}});
  auto w = env.open();
  EXPECT_TRUE(saveEnabled(w.get()));  // counts and divisor show 0 and count as filled
  // A blank counts as filled; the button goes off when a box is really empty, as with box 2 next.
  setBox(w.get(), 6, QStringLiteral(" "));
  EXPECT_TRUE(saveEnabled(w.get()));
  boxOf(w.get(), 2)->clear();
  EXPECT_FALSE(saveEnabled(w.get()));
  // A letter is enough for the button. It would be refused as a whole number on saving.
  setBox(w.get(), 2, QStringLiteral("x"));
  EXPECT_TRUE(saveEnabled(w.get()));
  boxOf(w.get(), 49)->clear();  // the foreign-language count takes no part
  EXPECT_TRUE(saveEnabled(w.get()));

  // Typed letters become capitals in the header boxes only.
  boxOf(w.get(), 50)->clear();
  // Uses key presses because the rule concerns typing: "Merkez", put in by setBox in
  // SaveRoundTrip, keeps its small letters.
  QTest::keyClicks(boxOf(w.get(), 50), QStringLiteral("deneme"));
  EXPECT_EQ(boxText(w.get(), 50), QStringLiteral("DENEME"));
  QTest::keyClicks(cell(w.get(), 0), QStringLiteral("abc"));
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("abc"));

  // Leaves without saving, so the row keeps "A" although box 6 now holds a blank.
  button(w.get(), "Command2")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(env.row()->text("der_adi"), QStringLiteral("A"));
  EXPECT_EQ(env.main.enabled, 1);
}

TEST(frmSabitSBS, ScoreBoundsOfBothFormulas) {
  SbsEnv env;
  auto w = env.open();
  // Only Fen Bilgisi: Ortalama 10, Sapma 5, Katsayı 1 10, Artım 50, MF 1, TM 3, 20 questions.
  setBox(w.get(), 0, QStringLiteral("20"));
  const char* fen[6] = {"10", "5", "10", "50", "1", "3"};
  // The first five texts go to cells 0 to 4, and the sixth, the TM weight, to cell 23.
  const int boxes[6] = {0, 1, 2, 3, 4, 23};
  for (int i = 0; i < 6; ++i) setCell(w.get(), boxes[i], QString::fromLatin1(fen[i]));
  // Smallest and largest TM score, then smallest and largest MF score.
  auto bounds = [&] {
    return QStringList{boxText(w.get(), 44), boxText(w.get(), 45), boxText(w.get(), 46),
                       boxText(w.get(), 47)};
  };
  button(w.get(), "Command8")->click();
  // This button's formula agrees with the other one on the smallest scores but gives lower largest
  // ones.
  EXPECT_EQ(bounds(), (QStringList{"90", "203,52", "30", "63,529"}));
  button(w.get(), "Command4")->click();
  // No right answer gives ((0-10)/5)x10+50 = 30, and 20 right ones give ((20-10)/5)x10+50 = 70.
  // Times the MF weight 1 that is 30 and 70, times the TM weight 3 it is 90 and 210.
  EXPECT_EQ(bounds(), (QStringList{"90", "210", "30", "70"}));
  // The lessons left empty neither change the sums nor cause a message.
  EXPECT_TRUE(env.messages.shown.isEmpty());

  // A deviation of 0 under a weight: a message naming the lesson, the boxes stay.
  setCell(w.get(), 1, QStringLiteral("0"));
  button(w.get(), "Command4")->click();
  // Fen Bilgisi carries both a TM and an MF weight, so its failure takes all four bounds with it.
  EXPECT_EQ(env.messages.last(),
            QStringLiteral("Fen Bilgisi dersinin puanı hesaplanamıyor: \"Sapma\" 0 olamaz.") +
                kLineBreak +
                QStringLiteral("Hesaplanamayan kutular: En Küçük TM_ASP, En Büyük TM_ASP, "
                               "En Küçük MF_ASP, En Büyük MF_ASP"));
  EXPECT_EQ(bounds(), (QStringList{"90", "210", "30", "70"}));
}

TEST(frmSabitSBS, GradeDefaultButtons) {
  SbsEnv env;
  env.addRow(*env.vemor, "sabit1", {{"S_No", "21"}, {"dy", 4}});
  auto w = env.open();
  // A marker text: it must survive the failed read, which shows that the grid is not cleared
  // beforehand.
  setCell(w.get(), 0, QStringLiteral("eski"));
  button(w.get(), "Command6")->click();
  EXPECT_EQ(env.messages.last(), QStringLiteral("varsayilan.ini dosyası program klasöründe bulunamadı."));
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("eski"));

  env.writeDefaults(43);
  button(w.get(), "Command6")->click();
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("30"));
  EXPECT_EQ(cellText(w.get(), 28), QStringLiteral("34,1"));  // Yabancı Dil "Sapma"
  EXPECT_EQ(boxText(w.get(), 47), QStringLiteral("43,5"));
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("Merkez Dershanesi"));
  EXPECT_EQ(boxText(w.get(), 7), QStringLiteral("4"));  // the divisor is not a default
  env.messages.clear();
  button(w.get(), "Command7")->click();  // grade 8 needs 47 lines
  EXPECT_EQ(env.messages.last(),
            QStringLiteral("varsayilan.ini dosyasında en az 47 satır olmalı; dosyada 43 satır var."));
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("30"));
  // The file is read at the click, so the open window sees the longer version at once.
  env.writeDefaults(47);
  button(w.get(), "Command7")->click();
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("35"));
  EXPECT_EQ(boxText(w.get(), 44), QStringLiteral("44,5"));
  button(w.get(), "Command3")->click();
  EXPECT_EQ(cellText(w.get(), 0), QStringLiteral("14"));
}
