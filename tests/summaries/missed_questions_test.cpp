// The question texts of the missed-question panels and the DBS workbook of a question range read back by openpyxl.
#include <QDir>
#include <QImage>

#include "evaluation/dbs_results_table.h"
#include "reports/preview_windows.h"
#include "reports/summaries/missed_questions.h"
#include "summaries_fixture.h"

namespace vemor::test {
namespace {

TEST(MissedQuestionTexts, LeadingWholeNumberInTheTypesRange) {
  struct Case {
    const char* kind;  // T TANI, D DBS, O ÖSS
    const char* text;
    int question;      // 0: nothing
  } cases[] = {{"T", "0", 0},   {"T", "30", 30},  {"T", "31", 0},  {"T", "5x", 5},   {"T", "5.5", 0},
               {"T", "", 0},    {"T", "  7", 7},  {"T", "5.", 5},  {"T", "x5", 0},   {"D", "120", 120},
               {"D", "121", 0}, {"D", "1", 1},    {"O", "90", 90}, {"O", "91", 0},   {"O", "-3", 0},
               {"D", "99999999999999999999", 0}};
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    std::optional<MissedQuestionRequest> ask;
    if (c.kind[0] == 'T') ask = taniMissedQuestion(QStringLiteral("Türkçe"), QStringLiteral("B"), text);
    if (c.kind[0] == 'D') ask = dbsMissedQuestion(QStringLiteral("1. DÖNEM"), QStringLiteral("C"), text);
    if (c.kind[0] == 'O') ask = ossMissedQuestion(QStringLiteral("Sayısal - 2"), QStringLiteral("E"), text);
    SCOPED_TRACE(std::string(c.kind) + " '" + c.text + "'");
    ASSERT_EQ(ask.has_value(), c.question != 0);
    if (ask) {
      EXPECT_EQ(ask->question, c.question);
    }
  }

  // The subtitle carries the number read, the fields those of the lesson or section.
  const auto tani = taniMissedQuestion(QStringLiteral("Türkçe"), QStringLiteral("B"), QStringLiteral("7x"));
  ASSERT_TRUE(tani);
  EXPECT_EQ(tani->kind, MissedQuestionKind::Tani);
  EXPECT_EQ(tani->subtitle, QStringLiteral("Türkçe   7"));
  EXPECT_EQ(QStringList({tani->booklet, tani->bookletField, tani->answerField, tani->keyField}),
            QStringList({"B", "E_KT", "E_CEVTUR", "DTUR"}));
  const auto dbs = dbsMissedQuestion(QStringLiteral("1. DÖNEM"), QStringLiteral("C"), QStringLiteral("17"));
  EXPECT_EQ(dbs->kind, MissedQuestionKind::Dbs);
  EXPECT_EQ(dbs->subtitle, QStringLiteral("1. DÖNEM   17"));
  EXPECT_EQ(QStringList({dbs->bookletField, dbs->answerField, dbs->keyField}), QStringList({"E_KT", "E_CEVSOS", "E_CEVFEN"}));
  const auto oss = ossMissedQuestion(QStringLiteral("Sözel - 1"), QStringLiteral("A"), QStringLiteral("60"));
  EXPECT_EQ(oss->kind, MissedQuestionKind::Oss);
  EXPECT_EQ(oss->subtitle, QStringLiteral("Sözel - 1   60"));
  EXPECT_EQ(QStringList({oss->bookletField, oss->answerField, oss->keyField}), QStringList({"KT", "C_SOZ1", "D_SOZ1"}));

  // Each TANI lesson on its own pair of fields.
  const char* lessons[][3] = {{"Türkçe", "E_CEVTUR", "DTUR"},   {"Matematik", "E_CEVMAT", "DMAT"},
                              {"Din Kül.", "E_CEV5", "DCE5"},   {"Fen Bilgisi", "E_CEVFEN", "DFEN"},
                              {"TC İnkılap", "E_CEVSOS", "DSOS"}, {"Yab. Dil", "E_CEV6", "DCE6"}};
  for (const auto& l : lessons) {
    const auto a = taniMissedQuestion(QString::fromUtf8(l[0]), QStringLiteral("A"), QStringLiteral("5"));
    ASSERT_TRUE(a) << l[0];
    EXPECT_EQ(a->answerField, QString::fromLatin1(l[1]));
    EXPECT_EQ(a->keyField, QString::fromLatin1(l[2]));
  }
}

class MissedSheet : public SummariesTest {
 protected:
  void SetUp() override {
    SummariesTest::SetUp();
    state.setExamNo(ExamType::Dbs, QStringLiteral("5"));
    state.examDate[ExamType::Dbs] = QStringLiteral("12.03.2006");
  }
  void student(const QString& group, const QString& no, const QString& name, const QString& booklet,
               const QString& marks, const QString& key) {
    addTableRow(*dbs, "oss5", {{"s_no", "5"}, {"E_Grno", group}, {"E_DERNO", no}, {"E_Adi", name},
                               {"E_KT", booklet}, {"E_CEVSOS", marks}, {"E_CEVFEN", key}});
  }
  QJsonArray row(const QJsonObject& book, int excelRow) { return book["cells"].toArray()[excelRow - 1].toArray(); }
  QJsonArray boldRow(const QJsonObject& book, int excelRow) { return book["bold"].toArray()[excelRow - 1].toArray(); }
};

TEST_F(MissedSheet, BlocksOfARangeInGroupOrderOverEveryBooklet) {
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  // Question 1 is missed by three students of three booklets, stored out of GrupNo order;
  // question 2 has an "F" key that "b" answers; question 3 is "X", question 4 cancelled.
  const QString key = QStringLiteral("AFX BBBBBB");
  student("002", "20", "CAN", "B", "cbxa", key);
  student("001", "11", "ALİ", "A", " Aca", key);
  student("001", "10", "AYŞE", "C", "dcca", key);
  student("003", "30", "EMRE", "A", "ABCaBBBBBB", key);
  QImage logo(8, 8, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(folder.file("logo.bmp"), "BMP"));

  const auto out = ExportMissedQuestionSheet(state, *dbs, QStringLiteral("1 - 10"), QDateTime(QDate(2026, 1, 2), QTime(9, 30)));
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  EXPECT_TRUE(out.path.startsWith(QDir(folder.path()).filePath("Excel")));
  const QJsonObject book = readSheet(out.path);
  EXPECT_EQ(book["title"].toString(), "Tarvok");
  const QJsonArray m = book["margins"].toArray();
  EXPECT_NEAR(m[0].toDouble() * 72, 35, 0.01);
  EXPECT_NEAR(m[1].toDouble() * 72, 25, 0.01);
  EXPECT_NEAR(m[2].toDouble() * 72, 40, 0.01);
  EXPECT_NEAR(m[3].toDouble() * 72, 35, 0.01);
  EXPECT_EQ(book["images"].toInt(), 1);
  EXPECT_EQ(row(book, 2)[0].toString(), QStringLiteral("12.03.2006 tarihinde yapılan 5 numaralı DBS Deneme Sınavı"));
  EXPECT_TRUE(boldRow(book, 2)[0].toBool());

  // Question 1: title in A4, header in row 6, students from row 7 in GrupNo order.
  EXPECT_EQ(row(book, 4)[0].toString(), QStringLiteral("1. soruyu yapamayan öğrenci listesi"));
  EXPECT_TRUE(boldRow(book, 4)[0].toBool());
  EXPECT_TRUE(row(book, 5)[0].isNull());
  EXPECT_EQ(row(book, 6), QJsonArray({"Sıra", "Grup", "No", "Ad Soyad"}));
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(boldRow(book, 6)[c].toBool());
  EXPECT_EQ(row(book, 7), QJsonArray({1, "001", "10", "AYŞE"}));
  EXPECT_EQ(row(book, 8), QJsonArray({2, "001", "11", "ALİ"}));
  EXPECT_EQ(row(book, 9), QJsonArray({3, "002", "20", "CAN"}));
  EXPECT_EQ(book["types"].toArray()[6].toArray()[2].toString(), "s");  // the number is a text cell
  // Question 2 starts in row 11 (4 + 3 + 4): "b" and "A" answer its F key, "c" misses it.
  EXPECT_EQ(row(book, 11)[0].toString(), QStringLiteral("2. soruyu yapamayan öğrenci listesi"));
  EXPECT_EQ(row(book, 14), QJsonArray({1, "001", "10", "AYŞE"}));
  // Questions 3 ("X") and 4 (cancelled) list nobody: their blocks are title and header alone.
  EXPECT_EQ(row(book, 16)[0].toString(), QStringLiteral("3. soruyu yapamayan öğrenci listesi"));
  EXPECT_EQ(row(book, 20)[0].toString(), QStringLiteral("4. soruyu yapamayan öğrenci listesi"));
  EXPECT_EQ(row(book, 22)[0].toString(), "Sıra");
  EXPECT_EQ(row(book, 24)[0].toString(), QStringLiteral("5. soruyu yapamayan öğrenci listesi"));
  // Past the end of their marks the three others left question 5 blank.
  EXPECT_EQ(row(book, 29)[3].toString(), "CAN");
  int titles = 0;
  for (const QJsonValue& r : book["cells"].toArray())
    if (r.toArray()[0].toString().endsWith(QStringLiteral(". soruyu yapamayan öğrenci listesi"))) ++titles;
  EXPECT_EQ(titles, 10);
  // The file keeps a width with the spreadsheet's padding of its characters.
  const QJsonArray widths = book["widths"].toArray();
  const double pad = 0.7103125;
  EXPECT_NEAR(widths[0].toDouble() - pad, 5.86, 0.01);
  EXPECT_NEAR(widths[1].toDouble() - pad, 5.86, 0.01);
  EXPECT_NEAR(widths[2].toDouble() - pad, 17.86, 0.01);
  EXPECT_NEAR(widths[3].toDouble() - pad, 27.86, 0.01);
}

// A name padded to its field and a group of three blanks, as the evaluation stores them:
// the name alone, and no group cell.
TEST_F(MissedSheet, StudentCellsLeaveThePaddingOut) {
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  student("   ", "00012", QStringLiteral("EMEL").leftJustified(20), "A", "B", "A");
  const auto out = ExportMissedQuestionSheet(state, *dbs, QStringLiteral("1 - 1"), QDateTime::currentDateTime());
  ASSERT_TRUE(out.ok) << out.message.toStdString();
  const QJsonObject book = readSheet(out.path);
  EXPECT_EQ(row(book, 7), QJsonArray({1, QJsonValue(), "00012", "EMEL"}));
}

TEST_F(MissedSheet, RangesAreCutAndAReversedRangeGivesTheTitleAlone) {
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  struct Case {
    const char* text;
    int first, last;
  } cases[] = {{"11 - 20", 11, 20}, {"0 - 3", 1, 3}, {"115 - 130", 115, 120}, {"5 - 3", 5, 3}, {"-4", 1, 4},
               {"99999999999 - 99999999999", 121, 120}};
  for (const Case& c : cases) {
    const QuestionRange r = questionRangeOfText(QString::fromLatin1(c.text));
    EXPECT_EQ(r.first, c.first) << c.text;
    EXPECT_EQ(r.last, c.last) << c.text;
  }
  const auto out = ExportMissedQuestionSheet(state, *dbs, QStringLiteral("5 - 3"), QDateTime::currentDateTime());
  ASSERT_TRUE(out.ok);
  const QJsonObject book = readSheet(out.path);
  EXPECT_EQ(book["cells"].toArray().size(), 2);  // the title line and nothing after it
  EXPECT_EQ(book["images"].toInt(), 0);          // no logo.bmp
}

TEST_F(MissedSheet, NoResultsTableOrAnUnwritableFolderWritesNothing) {
  auto out = ExportMissedQuestionSheet(state, *dbs, QStringLiteral("1 - 10"), QDateTime::currentDateTime());
  EXPECT_FALSE(out.ok);
  EXPECT_EQ(out.message, kNotEvaluatedMessage);
  EXPECT_FALSE(QFileInfo::exists(folder.file("Excel")) && !QDir(folder.file("Excel")).isEmpty());

  // The folder Excel is a file: the workbook cannot be written, and the message names why.
  ASSERT_TRUE(CreateDbsResultsTable(*dbs, "oss5"));
  folder.write("Excel", "not a folder");
  out = ExportMissedQuestionSheet(state, *dbs, QStringLiteral("1 - 10"), QDateTime::currentDateTime());
  EXPECT_FALSE(out.ok);
  EXPECT_FALSE(out.message.isEmpty());
  EXPECT_EQ(folder.read("Excel"), QByteArray("not a folder"));
}

}  // namespace
}  // namespace vemor::test
