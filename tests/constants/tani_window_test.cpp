/*
 * Drives the window that edits one exam's row in sabit7, from opening it to saving or leaving.
 * TaniEnv selects exam 12; a test may store rows first, then opens the window, changes boxes by
 * number and clicks a button or presses Enter. The outcome is checked in three places: the row in
 * the table, the shared values in env.state and the messages collected in env.messages. The window
 * works on env.state, so the environment is declared before the window and outlives it.
 */
#include <QTest>

#include "constants/TaniSabit.h"
#include "constants/constants_rules.h"
#include "constants_env.h"

using namespace vemor;
using namespace vemor::test;

namespace {

// The three arrays hold box numbers and run in parallel: index i means the same lesson in each of
// them.
constexpr auto& kNames = TaniSabit::kNameBoxes;
constexpr auto& kCounts = TaniSabit::kCountBoxes;
constexpr auto& kWeights = TaniSabit::kWeightBoxes;

struct TaniEnv : ConstantsEnv {
  TaniEnv() {
    state.examType = ExamType::Tani;
    state.setExamNo(ExamType::Tani, QStringLiteral("12"));
  }
  std::unique_ptr<TaniSabit> open() {
    auto w = std::make_unique<TaniSabit>(state);
    w->show();
    return w;
  }
  // Counts the rows of all exams, so it also reveals a row stored under a wrong number.
  int rows() { return Table(*vemor, QStringLiteral("sabit7")).count(); }
  // Boxes that make a good save.
  static void fillGood(QWidget* w) {
    setBox(w, 5, QStringLiteral("15.03.2010"));
    setBox(w, 6, QStringLiteral("TARVOK"));
    setBox(w, 7, QStringLiteral("4"));
    setBox(w, kCounts[0], QStringLiteral("20"));
  }
};

}  // namespace

// What a new exam starts with depends on the table. With another exam stored, here 3, the boxes
// show default names and counts of 20; with no row at all, only the exam number is filled in.
TEST(TaniSabit, NewExamShowsDefaultsAndStoresNothingUntilSaved) {
  TaniEnv env;
  env.addRow(*env.vemor, "sabit7", {{"S_NO", "3"}});
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 4), QStringLiteral("12"));
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("Tarvok"));
  EXPECT_EQ(boxText(w.get(), kNames[0]), QStringLiteral("Türkçe"));
  EXPECT_EQ(boxText(w.get(), kNames[3]), QStringLiteral("Fen ve Teknoloji"));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(boxText(w.get(), kCounts[i]), QStringLiteral("20"));
    EXPECT_EQ(boxText(w.get(), kWeights[i]), QString());
  }
  EXPECT_EQ(boxText(w.get(), 5), QString());
  EXPECT_FALSE(button(w.get(), "Command1")->isEnabled());
  // Leaving keeps the table as it was.
  button(w.get(), "Command2")->click();
  EXPECT_EQ(env.rows(), 1);
  EXPECT_EQ(env.main.enabled, 1);

  // The first exam of an empty table starts from empty boxes.
  TaniEnv empty;
  auto w2 = empty.open();
  EXPECT_EQ(boxText(w2.get(), 4), QStringLiteral("12"));
  EXPECT_EQ(boxText(w2.get(), 6), QString());
  EXPECT_EQ(boxText(w2.get(), kCounts[0]), QString());
}

// Fields left out of the row are null, which is how the "0" texts below come about. Numbers and
// dates are shown in Turkish form: 2.5 as "2,5" and 5 March as "05.03.2010".
TEST(TaniSabit, LoadsTheStoredRow) {
  TaniEnv env;
  env.addRow(*env.vemor, "sabit7",
             {{"S_NO", "12"}, {"TARIH", QDate(2010, 3, 5)}, {"DER_ADI", "KURUM"},
              {"DY", 4}, {"Aciklama", "DENEME"}, {"TurSS", 40}, {"Ders1", "TÜRKÇE"},
              {"KAT1", 2.5}, {"Ders6", " "}});
  auto w = env.open();
  EXPECT_EQ(boxText(w.get(), 5), QStringLiteral("05.03.2010"));
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("KURUM"));
  EXPECT_EQ(boxText(w.get(), 7), QStringLiteral("4"));
  EXPECT_EQ(boxText(w.get(), 22), QStringLiteral("DENEME"));
  EXPECT_EQ(boxText(w.get(), kCounts[0]), QStringLiteral("40"));
  EXPECT_EQ(boxText(w.get(), kWeights[0]), QStringLiteral("2,5"));
  // Empty fields show "0", a name of one blank stays one blank.
  EXPECT_EQ(boxText(w.get(), kCounts[1]), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), kNames[1]), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), kWeights[1]), QStringLiteral("0"));
  EXPECT_EQ(boxText(w.get(), kNames[5]), QStringLiteral(" "));
  EXPECT_TRUE(button(w.get(), "Command1")->isEnabled());
}

// The table is empty, so boxes the test does not fill stay empty and show how gaps are stored: a
// count becomes 0, a name or description becomes one blank, and a weight stays null.
TEST(TaniSabit, SaveAddsTheRowAndSetsTheSharedValues) {
  TaniEnv env;
  auto w = env.open();
  TaniEnv::fillGood(w.get());
  // Sent as key presses to exercise the conversion to capitals while typing; the Turkish rule
  // turns i into dotted İ, not I.
  QTest::keyClicks(boxOf(w.get(), kNames[0]), QStringLiteral("kimya"));
  // The row and the shared value differ for this text: MatSS stores the leading 2, while
  // MathQuestionCount keeps "2A" as typed.
  setBox(w.get(), kCounts[1], QStringLiteral("2A"));
  setBox(w.get(), kCounts[2], QString());
  setBox(w.get(), kWeights[0], QStringLiteral("3,333"));
  setBox(w.get(), kNames[5], QString());
  EXPECT_EQ(boxText(w.get(), kNames[0]), QStringLiteral("KİMYA"));
  ASSERT_TRUE(button(w.get(), "Command1")->isEnabled());
  QTest::keyClick(boxOf(w.get(), 6), Qt::Key_Return);  // Enter saves

  EXPECT_TRUE(env.messages.shown.isEmpty()) << env.messages.last().toStdString();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(env.main.enabled, 1);
  const auto row = Table(*env.vemor, "sabit7").seek("S_NO", {"12"});
  ASSERT_TRUE(row);
  EXPECT_EQ(row->text("S_NO1"), QStringLiteral("12"));
  EXPECT_EQ(row->value("TARIH").toDate(), QDate(2010, 3, 15));
  EXPECT_EQ(row->number("DY"), 4);
  EXPECT_EQ(row->text("Aciklama"), QStringLiteral(" "));
  EXPECT_EQ(row->text("Ders1"), QStringLiteral("KİMYA"));
  EXPECT_EQ(row->text("Ders6"), QStringLiteral(" "));
  EXPECT_EQ(row->number("TurSS"), 20);
  EXPECT_EQ(row->number("MatSS"), 2);
  EXPECT_EQ(row->number("Ce5SS"), 0);
  // Compared at float precision, because 3.333 has no exact binary form and the column may hold
  // fewer digits than a double.
  EXPECT_FLOAT_EQ(static_cast<float>(row->number("KAT1")), 3.333f);
  EXPECT_TRUE(row->isEmpty("KAT2"));  // an empty weight stores no number
  EXPECT_EQ(env.state.examTitle[ExamType::Tani], QStringLiteral("TARVOK"));
  EXPECT_EQ(env.state.examDate[ExamType::Tani], QStringLiteral("15.03.2010"));
  EXPECT_EQ(env.state.value("TaniLessonName6"), QStringLiteral(" "));
  EXPECT_EQ(env.state.value("TurkishQuestionCount"), QStringLiteral("20"));
  EXPECT_EQ(env.state.value("MathQuestionCount"), QStringLiteral("2A"));
}

// Each case starts from good boxes and spoils a single one, so exactly one message is expected.
// Lessons are counted from 1 in the messages, which makes kWeights[2] "3. ders". The description
// has 27 characters against a limit of 25.
TEST(TaniSabit, BadBoxesRefuseTheSave) {
  const struct {
    int box;
    const char* text;
    QString message;
  } cases[] = {
      {5, "31.02.2024", kTaniDateMessage},
      {7, "A", badNumberMessage("Kaç Yanlış 1 Doğruyu Götürsün?")},
      {kWeights[2], "X,5", badNumberMessage("Katsayı (3. ders)")},
      {22, "ÇOK UZUN BİR AÇIKLAMA METNİ", tooLongMessage("Açıklama", 25)},
  };
  for (const auto& c : cases) {
    TaniEnv env;
    // The stored title differs from the one fillGood enters, so even a partly written save would
    // show in DER_ADI.
    env.addRow(*env.vemor, "sabit7", {{"S_NO", "12"}, {"DER_ADI", "ESKİ"}});
    auto w = env.open();
    TaniEnv::fillGood(w.get());
    setBox(w.get(), c.box, QString::fromUtf8(c.text));
    button(w.get(), "Command1")->click();
    EXPECT_EQ(env.messages.shown, QStringList{c.message}) << c.text;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Table(*env.vemor, "sabit7").seek("S_NO", {"12"})->text("DER_ADI"), QStringLiteral("ESKİ"));
  }
}

TEST(TaniSabit, FailedStoreIsReportedAndTheWindowStays) {
  TaniEnv env;
  // The trigger makes SQLite abort the insert. The table is empty, so saving exam 12 has to insert
  // and runs into it.
  env.vemor->exec("CREATE TRIGGER refuse BEFORE INSERT ON sabit7 BEGIN SELECT RAISE(ABORT, 'disk'); END");
  auto w = env.open();
  TaniEnv::fillGood(w.get());
  button(w.get(), "Command1")->click();
  ASSERT_EQ(env.messages.shown.size(), 1);
  // Only the start is compared, which leaves room for further text after it.
  EXPECT_TRUE(env.messages.last().startsWith(QStringLiteral("Sabit değerler kaydedilemedi.")));
  EXPECT_TRUE(w->isVisible());
  // The shared values may change only after the row is stored; otherwise the program would go on
  // with a title that is not in the table.
  EXPECT_TRUE(env.state.examTitle.value(ExamType::Tani).isEmpty());
}

// Command6 and Command3 fill in the default names in different orders: Matematik stands fourth
// after the first and second after the other. Command4 works out the weights from the counts.
TEST(TaniSabit, DefaultButtonsAndWeights) {
  TaniEnv env;
  auto w = env.open();
  setBox(w.get(), 5, QStringLiteral("01.01.2020"));
  button(w.get(), "Command6")->click();
  EXPECT_EQ(boxText(w.get(), kNames[1]), QStringLiteral("Fen ve Teknoloji"));
  EXPECT_EQ(boxText(w.get(), kNames[3]), QStringLiteral("Matematik"));
  EXPECT_EQ(boxText(w.get(), 6), QStringLiteral("Tarvok"));
  EXPECT_EQ(boxText(w.get(), 5), QStringLiteral("01.01.2020"));  // not touched
  button(w.get(), "Command3")->click();
  EXPECT_EQ(boxText(w.get(), kNames[1]), QStringLiteral("Matematik"));

  const char* counts[6] = {"20", "40", "30", "7", "0", ""};
  // Each weight is 100 / count cut to five characters, so 7 gives "14,28". A count of 0 or an
  // empty box gives "0" instead of a division by zero.
  const char* weights[6] = {"5", "2,5", "3,333", "14,28", "0", "0"};
  for (int i = 0; i < 6; ++i) setBox(w.get(), kCounts[i], QString::fromLatin1(counts[i]));
  button(w.get(), "Command4")->click();
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(boxText(w.get(), kWeights[i]), QString::fromUtf8(weights[i])) << i;
  // None of the three buttons stores anything; they change the boxes only.
  EXPECT_EQ(env.rows(), 0);
}

// A name longer than its box shows from its start, as it reads; typing stays where it types.
TEST(TaniSabit, LongStoredNamesShowFromTheirStart) {
  TaniEnv env;
  const QString longName = QStringLiteral("TÜRK DİLİ VE EDEBİYATI İLE CÜMLEDE ANLAM BİLGİSİ");
  env.addRow(*env.vemor, "sabit7", {{"S_NO", "12"}, {"Ders1", longName}, {"Ders4", "FEN VE TEKNOLOJİ"}});
  auto w = env.open();
  auto* name = w->findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(kNames[0]));
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text(), longName);
  // Guards the premise: if the name fitted its box, the cursor check below would prove nothing
  // about long names.
  EXPECT_GT(name->fontMetrics().horizontalAdvance(longName), name->width()) << "longer than its box";
  EXPECT_EQ(name->cursorPosition(), 0);
  EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtFields_%1").arg(kNames[3]))->cursorPosition(), 0);
  name->setFocus();
  // Moves the cursor to the end without selecting, so the X is appended and the cursor has to stay
  // behind it.
  name->end(false);
  QTest::keyClicks(name, "X");
  EXPECT_EQ(name->cursorPosition(), name->text().size());
}
