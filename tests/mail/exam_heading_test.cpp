#include <gtest/gtest.h>

#include "mail/mail_run.h"
#include "mail_fixture.h"

using namespace vemor;

namespace {

using ExamHeading = test::MailFixture;

// The page's heading comes from the exam's register row; where the row is silent the title and
// date the program already shows stand, and the shared state is left as it was.
TEST_F(ExamHeading, RegisterRowOverKnownTitleAndDate) {
  addRegisterRow("13", QString(), QDate(), {});
  const struct {
    const char* examNo;
    const char* title;
    const char* date;
    QVariant firstCount;
  } cases[] = {{"12", "DENEME SINAVI", "05.12.2026", 20},
               {"13", "Merkez", "01.03.2026", QVariant()},
               {"99", "Merkez", "01.03.2026", QVariant()}};
  state.examTitle[ExamType::Fen] = QStringLiteral("Merkez");
  state.examDate[ExamType::Fen] = QStringLiteral("01.03.2026");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.examNo);
    const ResultPageExam e = mailExamHeading(db.get(), QString::fromLatin1(c.examNo), state.examTitle[ExamType::Fen],
                                             state.examDate[ExamType::Fen]);
    EXPECT_EQ(e.title, QString::fromUtf8(c.title));
    EXPECT_EQ(e.date, QString::fromLatin1(c.date));
    EXPECT_EQ(e.questionCounts[0].toInt(), c.firstCount.toInt());
    EXPECT_EQ(e.questionCounts[0].isNull(), c.firstCount.isNull());
  }
  EXPECT_EQ(state.examTitle[ExamType::Fen], QStringLiteral("Merkez"));
  EXPECT_EQ(state.examDate[ExamType::Fen], QStringLiteral("01.03.2026"));
}

}  // namespace
