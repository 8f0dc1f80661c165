// A read ÖSS sheet assigned as the answer key of its booklet.
#include "keys/answer_keys.h"
#include "keys/sheet_as_key.h"
#include "keys_fixture.h"

using namespace vemor;
using namespace vemor::test;

namespace {

QString key(const char* s) { return QString::fromUtf8(s); }

// Every lesson gets its own letter, from A for index 0 to H for index 7, so a key written to the
// wrong field shows up. The 27 answers are shorter than the 30-wide key, which exercises the
// padding, and index 5 is an unanswered lesson.
OssSheetBoxes sheet(const char* booklet) {
  OssSheetBoxes b;
  b.booklet = QString::fromUtf8(booklet);
  for (int i = 0; i < 8; ++i) b.answers[i] = QString(27, QChar(u'A' + i));
  b.answers[5] = {};
  return b;
}

// What the browser's delete command does with the notice: asks, then empties it.
struct DeleteCommand {
  KeysFixture& f;
  int runs = 0;
  void operator()() {
    ++runs;
    f.messages.show(f.state.pendingNotice + "Bu kayıt silinecek", MsgButtons::OkCancel,
                    MsgIcon::Warning, {});
    f.state.pendingNotice.clear();
  }
};

}  // namespace

TEST(SheetAsKey, TheShownSheetBecomesTheKeyOfItsBookletAndTheCopyFollows) {
  KeysFixture f;
  f.state.setExamNo(ExamType::Oss, "12");
  f.state.values["MathQuestionCount"] = "30";
  // The count is kept as text with a leading space and must still arrive in the copy as the number
  // 12.
  f.state.values["LogicQuestionCount"] = " 12";
  f.addKeyRow(*f.main, "Cevap", "S_No", "12", {{"Tur1A", "AAA"}});
  DeleteCommand del{f};
  EXPECT_EQ(assignOssSheetAsAnswerKey(f.state, sheet("B"), std::ref(del)),
            SheetKeyOutcome::Assigned);

  const auto rows = f.rowsOf(*f.main, "Cevap", "S_No", "12");
  ASSERT_EQ(rows.size(), 1);
  EXPECT_EQ(rows[0].text("Tur1A"), "AAA");
  const QStringList fields = ossKeyTable().fields(u'B');
  const Row copy = f.copyRow(*f.main);
  for (int i = 0; i < 8; ++i) {
    // Answered lessons become 27 letters plus 3 spaces. The empty lesson at index 5 becomes 30
    // spaces, not a missing value.
    const QString expected = i == 5 ? blanks(30) : QString(27, QChar(u'A' + i)) + blanks(3);
    EXPECT_EQ(rows[0].text(fields[i]), expected) << fields[i].toStdString();
    EXPECT_EQ(copy.text(fields[i].toUpper()), expected);
  }
  EXPECT_EQ(copy.number("MATSS"), 30);
  EXPECT_EQ(copy.number("MAN2"), 12);
  EXPECT_TRUE(copy.value("GEOSS").isNull());  // no count, no number
  EXPECT_EQ(del.runs, 1);
  // The success notice is not shown by itself: it waits in pendingNotice and the delete command
  // puts it before its own question, so the user sees a single message.
  EXPECT_EQ(f.messages.shown,
            QStringList{key("Cevap Anahtarı olarak atama tamam.\rBu kayıt silinecek")});
  EXPECT_TRUE(f.state.pendingNotice.isEmpty());

  // A second click finds the row and does not add another.
  assignOssSheetAsAnswerKey(f.state, sheet("B"), std::ref(del));
  EXPECT_EQ(f.rowsOf(*f.main, "Cevap", "S_No", "12").size(), 1);
}

TEST(SheetAsKey, AnExamWithoutRowGetsOneWithTheBookletOnly) {
  KeysFixture f;
  f.state.setExamNo(ExamType::Oss, "3");
  DeleteCommand del{f};
  assignOssSheetAsAnswerKey(f.state, sheet("E"), std::ref(del));
  const auto rows = f.rowsOf(*f.main, "Cevap", "S_No", "3");
  ASSERT_EQ(rows.size(), 1);
  // Fen2E is the eighth field of booklet E, hence the letter H. Fields of the other booklets stay
  // NULL instead of being filled with blanks.
  EXPECT_EQ(rows[0].text("Fen2E"), QString(27, u'H') + blanks(3));
  EXPECT_TRUE(rows[0].value("Fen2A").isNull());
}

TEST(SheetAsKey, RefusedOrFailedAssignmentsOfferNoDeletion) {
  struct Case {
    const char* what;
    const char* booklet;
    const char* examNo;
    bool breakTable;
    SheetKeyOutcome outcome;
    QString message;
  };
  // Booklet letters are not folded to upper case, so "a" is refused just like "F" or a blank.
  const Case cases[] = {
      {"blank booklet", " ", "12", false, SheetKeyOutcome::BadBooklet, kCheckBookletMessage},
      {"empty booklet", "", "12", false, SheetKeyOutcome::BadBooklet, kCheckBookletMessage},
      {"booklet F", "F", "12", false, SheetKeyOutcome::BadBooklet, kCheckBookletMessage},
      {"lower-case booklet", "a", "12", false, SheetKeyOutcome::BadBooklet, kCheckBookletMessage},
      {"no current ÖSS exam", "A", "", false, SheetKeyOutcome::NoExam, kSheetKeyNoExam},
      {"the key row cannot be written", "A", "12", true, SheetKeyOutcome::Failed, kKeySaveFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeysFixture f;
    f.state.setExamNo(ExamType::Oss, QString::fromLatin1(c.examNo));
    // An earlier notice is placed here to prove that a refused or failed assignment neither
    // replaces nor clears it.
    f.state.pendingNotice = "önceki ";
    if (c.breakTable) {
      ASSERT_TRUE(
          f.main->exec("CREATE TRIGGER refuse BEFORE INSERT ON Cevap BEGIN "
                       "SELECT RAISE(ABORT, 'database is locked'); END"));
    }
    const Row before = f.copyRow(*f.main);
    DeleteCommand del{f};
    EXPECT_EQ(assignOssSheetAsAnswerKey(f.state, sheet(c.booklet), std::ref(del)), c.outcome);
    EXPECT_EQ(del.runs, 0);
    ASSERT_EQ(f.messages.shown.size(), 1);
    EXPECT_TRUE(f.messages.last().startsWith(c.message)) << f.messages.last().toStdString();
    EXPECT_EQ(f.state.pendingNotice, "önceki ");
    EXPECT_EQ(Table(*f.main, "Cevap").count(), 0);
    // The copy must not run ahead of the key table: when the row could not be written, the copy
    // keeps the values it had before the call.
    EXPECT_EQ(f.copyRow(*f.main).values(), before.values());
  }
}
