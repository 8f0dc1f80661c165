// Prepared keys: "Sakla" keeps the stored keys of an exam under a number, "Al" takes them
// into another exam.
#include "keys/AnswerKeyPanels.h"
#include "keys/answer_keys.h"
#include "keys/prepared_keys.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QString key(const char* s) { return QString::fromUtf8(s); }

QWidget* openPanel(KeysFixture& f, ExamType type, const QString& no, const char* name) {
  f.state.examType = type;
  f.state.setExamNo(type, no);
  openAnswerKeyPanel(f.state, &f.client);
  return f.find<QWidget>(QString::fromLatin1(name));
}

}  // namespace

TEST(PreparedKeys, TheNumberBoxNamesTheSlot) {
  const std::pair<const char*, const char*> cases[] = {{"7", "#7"}, {"0", "#0"}, {"", "#0"},
                                                       {" ", "#0"}, {"a", "#0"}, {"-", "#0"}};
  for (const auto& [box, slot] : cases) EXPECT_EQ(preparedKeySlot(box), slot) << box;
}

TEST(PreparedKeys, FenSbsKeysSavedAndTakenBackIntoAnotherExam) {
  KeysFixture f;
  QWidget* p = openPanel(f, ExamType::Fen, "1", "Frame6");
  ASSERT_NE(p, nullptr);
  f.type("txtFields_6", "abcd", p);
  f.type("txtFields_14", "dcba", p);
  f.click("Command10", p);
  f.type("Text2_1", "7", p);
  f.click("Command50", p);
  EXPECT_TRUE(f.messages.shown.isEmpty());
  const auto slot = f.rowsOf(*f.main, "Cevap1", "S_No", "#7");
  ASSERT_EQ(slot.size(), 1);
  EXPECT_EQ(slot[0].text("FenCevA"), key("ABCD") + blanks(26));
  EXPECT_EQ(slot[0].text("IngCevA"), key("DCBA") + blanks(26));
  EXPECT_TRUE(slot[0].value("FenCevB").isNull());

  // Another exam with keys of both booklets takes the slot.
  f.addKeyRow(*f.main, "Cevap1", "S_No", "2", {{"FenCevB", "CCC"}, {"TurCevA", "DDD"}});
  p = openPanel(f, ExamType::Sbs, "2", "Frame6");
  EXPECT_EQ(f.text("Text2_1", p), "");  // each opening empties the number boxes
  f.type("txtFields_4", "BBB", p);      // typed, not saved
  f.type("Text2_0", "7", p);
  f.chooseBooklet("Combo3", u'B', p);
  f.messages.answers = {MsgAnswer::Ok};
  f.click("Command49", p);
  EXPECT_EQ(f.messages.shown, QStringList{kPreparedKeyReplace});
  const auto exam = f.rowsOf(*f.main, "Cevap1", "S_No", "2");
  ASSERT_EQ(exam.size(), 1);
  EXPECT_EQ(exam[0].text("FenCevA"), key("ABCD") + blanks(26));
  EXPECT_EQ(exam[0].text("TurCevA"), blanks(30));
  EXPECT_TRUE(exam[0].value("FenCevB").isNull());  // copied as stored: missing stays missing
  EXPECT_EQ(f.find<QComboBox>("Combo3", p)->currentText(), "A");
  EXPECT_EQ(f.text("txtFields_4", p), blanks(30));
  EXPECT_EQ(f.text("txtFields_6", p), key("ABCD") + blanks(26));
  EXPECT_EQ(f.rowsOf(*f.main, "Cevap1", "S_No", "#7").size(), 1);
}

TEST(PreparedKeys, RefusalsAndCancelWriteNothing) {
  KeysFixture f;
  QWidget* p = openPanel(f, ExamType::Fen, "1", "Frame6");
  // Booklet A never saved, then saved with every box empty.
  f.click("Command50", p);
  f.click("Command10", p);
  f.click("Command50", p);
  EXPECT_EQ(f.messages.shown, QStringList(2, kPreparedKeyIncomplete));
  EXPECT_TRUE(f.rowsOf(*f.main, "Cevap1", "S_No", "#0").isEmpty());

  // A slot never stored: the message, and the panel stays on its booklet.
  f.messages.clear();
  f.chooseBooklet("Combo3", u'B', p);
  f.type("Text2_0", "3", p);
  f.click("Command49", p);
  EXPECT_EQ(f.messages.shown, QStringList{kPreparedKeyMissing});
  EXPECT_EQ(f.find<QComboBox>("Combo3", p)->currentText(), "B");

  // A used slot asked about and kept on Cancel; "Al" with Cancel writes nothing but shows
  // booklet A again.
  f.addKeyRow(*f.main, "Cevap1", "S_No", "#3", {{"FenCevA", "AAA"}});
  f.chooseBooklet("Combo3", u'A', p);
  f.type("txtFields_7", "b", p);
  f.click("Command10", p);
  f.messages.clear();
  f.messages.answers = {MsgAnswer::Cancel, MsgAnswer::Cancel};
  f.type("Text2_1", "3", p);
  f.click("Command50", p);
  EXPECT_EQ(f.stored(*f.main, "Cevap1", "S_No", "#3", "FenCevA"), "AAA");
  f.type("txtFields_7", "CC", p);
  f.click("Command49", p);
  EXPECT_EQ(f.messages.shown, QStringList(2, kPreparedKeyReplace));
  EXPECT_EQ(f.stored(*f.main, "Cevap1", "S_No", "1", "FenCevA"), blanks(30));
  EXPECT_EQ(f.text("txtFields_7", p), key("B") + blanks(29));
}

TEST(PreparedKeys, OssSlotCarriesTheFortyKeysAndTheCopyFollows) {
  KeysFixture f;
  QWidget* p = openPanel(f, ExamType::Oss, "1", "Frame1_0");
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(f.find<QWidget>("Frame15", p)->isVisible());
  f.type("txtFields_9", "abc", p);  // Fen - 2
  f.click("Command1", p);
  f.chooseBooklet("Combo1", u'E', p);
  f.type("txtFields_0", "e", p);
  f.click("Command1", p);
  f.type("Text2_2", "4", p);
  f.click("Command52", p);
  EXPECT_TRUE(f.messages.shown.isEmpty());
  EXPECT_EQ(f.stored(*f.main, "Cevap", "S_No", "#4", "Fen2A"), key("ABC") + blanks(27));
  EXPECT_EQ(f.stored(*f.main, "Cevap", "S_No", "#4", "Tur1E"), key("E") + blanks(29));

  // Into a new exam: the row is there since the panel opened, so the question comes.
  p = openPanel(f, ExamType::Oss, "2", "Frame1_0");
  {  // the copy holds something else meanwhile
    Table copy(*f.main, "GeciciCevap");
    Row r = copy.rows().first();
    r.set("FEN2A", "XXX");
    ASSERT_TRUE(copy.update(r));
  }
  f.type("Text2_3", "4", p);
  f.messages.answers = {MsgAnswer::Ok};
  f.click("Command53", p);
  EXPECT_EQ(f.messages.shown, QStringList{kPreparedKeyReplace});
  EXPECT_EQ(f.stored(*f.main, "Cevap", "S_No", "2", "Tur1E"), key("E") + blanks(29));
  EXPECT_EQ(f.text("txtFields_9", p), key("ABC") + blanks(27));
  const Row copy = f.copyRow(*f.main);
  EXPECT_EQ(copy.text("FEN2A"), key("ABC") + blanks(27));
  EXPECT_EQ(copy.text("TUR1E"), key("E") + blanks(29));
}
