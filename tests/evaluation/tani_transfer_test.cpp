/*
 * Checks how one line of a TANI data file is cut into its fields. Most tests build the line with
 * taniLine, which pads the fields to their widths, cut it with cutTaniSheet for a given student
 * number width, lesson count and list of boxes, and compare the pieces. The column plan is also
 * tested directly, and one test holds the cut against the sheet check's own parser, so a change of
 * columns on one side alone fails here.
 */
#include <gtest/gtest.h>

#include "evaluation/tani_transfer.h"
#include "sheets/check/sheet_file.h"
#include "tani_test_fixture.h"

using namespace vemor;
using vemor::test::SheetLine;
using vemor::test::taniLine;

namespace {

QString block(char c) { return QString(30, QChar(c)); }

// The plan counts columns from 0, the expected values from 1; n is the width of the student number
// and l the number of lesson blocks.
int first1(int n, int l, TaniColumn c) { return taniColumnPlan(n, l)[int(c)].first + 1; }

}  // namespace

TEST(TaniTransfer, ColumnPlanOfEachLessonCount) {
  struct Case {
    int n, l;
    std::vector<int> blocks;
    int phone, identity, length;
  } cases[] = {
      {6, 6, {43, 73, 103, 133, 163, 193}, 223, 233, 243},
      {6, 3, {43, 73, 103}, 133, 143, 153},
      {6, 1, {43}, 73, 83, 93},
      {16, 1, {53}, 83, 93, 103},
  };
  // The fields before the first block take 36 columns plus the student number, so block 1 starts
  // at 43 for n = 6 and at 53 for n = 16. Each block takes 30 more: with three lessons the phone
  // starts at 43 + 90 = 133.
  for (const Case& c : cases) {
    for (int k = 0; k < int(c.blocks.size()); ++k)
      EXPECT_EQ(first1(c.n, c.l, TaniColumn(int(TaniColumn::Block1) + k)), c.blocks[k]);
    EXPECT_EQ(first1(c.n, c.l, TaniColumn::Phone), c.phone);
    EXPECT_EQ(first1(c.n, c.l, TaniColumn::IdentityNo), c.identity);
    // The identity number ends the line and is 11 wide, so its first column plus 10 is the line
    // length.
    EXPECT_EQ(first1(c.n, c.l, TaniColumn::IdentityNo) + 10, c.length);
  }
}

TEST(TaniTransfer, BlocksGoToTheLessonsOfTheBoxes) {
  const QString absent = kTaniAbsentLesson;
  struct Case {
    int l;
    QStringList boxes;
    std::array<QString, 6> answers;  // Tür, Mat, Din, Fen, Sos, Yab
  } cases[] = {
      {6, {}, {block('1'), block('2'), block('3'), block('4'), block('5'), block('6')}},
      {3,
       {"Matematik", "Türkçe", "Fen ve Teknoloji"},
       {block('2'), block('1'), absent, block('3'), absent, absent}},
      {3, {"Matematik", "", "Fen ve Teknoloji"}, {absent, block('1'), absent, block('3'), absent, absent}},
      {1, {"Yabancı Dil", "", ""}, {absent, absent, absent, absent, absent, block('1')}},
  };
  for (const Case& c : cases) {
    SheetLine s{"ALİ", "K1", "123", "G2", "8A", "K", "B", {}, "5551234567", "12345678901"};
    // Block k holds the digit k + 1 throughout, so an answer shows which block it came from. With
    // the second box empty, block 2 goes to no lesson and block 3 still reaches Fen.
    for (int k = 0; k < c.l; ++k) s.blocks << block(char('1' + k));
    const TaniSheet t = cutTaniSheet(taniLine(s), 6, c.l, c.boxes);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(t.answers[i], c.answers[i]) << c.l << " lesson " << i;
    EXPECT_EQ(t.phone, "5551234567");
    EXPECT_EQ(t.identityNo, "12345678901");
    // The column padding stays on the cut fields, so a key compared with them has to be padded
    // too.
    EXPECT_EQ(t.studentNo, "123   ");
    EXPECT_EQ(t.group, "8A ");
    EXPECT_EQ(t.group2, "G2 ");
    EXPECT_EQ(t.institution, "K1      ");
  }
}

// A line is cut where the sheet check reads and writes it: every field by its name, the blocks
// in the check's fields of their order, each in the lesson of its box.
TEST(TaniTransfer, CutsEveryFieldWhereTheSheetCheckReadsIt) {
  const QStringList checkBlocks = {"E_CEVTUR", "E_CEVMAT", "E_Cev5", "E_CevFen", "E_CEVSOS", "E_Cev6"};
  const struct {
    int n, l;
    QStringList boxes;
  } cases[] = {{6, 6, {}}, {16, 3, {"Matematik", "Türkçe", "Fen ve Teknoloji"}}, {9, 1, {"Yabancı Dil"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.l);
    SheetLine s{"ALI VELI", "K1", "123", "G2", "8A", "K", "B", {}, "5551234567", "12345678901"};
    for (int k = 0; k < c.l; ++k) s.blocks << block(char('1' + k));
    const QByteArray line = taniLine(s, c.n);
    const TaniSheet t = cutTaniSheet(line, c.n, c.l, c.boxes);
    const ParsedSheetFile checked = parseSheetFile(taniSheetFile(c.n, c.l), line);
    // A field name the check does not know gives "(none)", which no cut field equals, so it cannot
    // pass as a blank.
    const auto read = [&](const QString& field) {
      const qsizetype at = checked.rows.fields.indexOf(field);
      return at < 0 ? QStringLiteral("(none)") : checked.rows.values.value(at);
    };
    const std::pair<QString, QString> fields[] = {
        {"E_Adi", t.name},          {"E_Kurum", t.institution}, {"E_DERNO", t.studentNo},
        {"E_Gr2", t.group2},        {"E_Grno", t.group},        {"E_Cins", t.gender},
        {"E_Kt", t.booklet},        {"E_TelNo", t.phone},       {"E_TC", t.identityNo}};
    for (const auto& [field, cut] : fields) EXPECT_EQ(cut, read(field)) << field.toStdString();
    for (int k = 0; k < c.l; ++k) {
      // Six-lesson sheets have no boxes and the block order is the lesson order. Otherwise the box
      // names the lesson, while the check still calls the first block E_CEVTUR even when it holds
      // Matematik.
      const int lesson = c.l == kTaniLessons ? k : taniLessonByName(c.boxes[k]);
      EXPECT_EQ(t.answers[size_t(lesson)], read(checkBlocks[k])) << k;
    }
  }
}

TEST(TaniTransfer, BookletLetters) {
  const struct {
    const char* read;
    const char* stored;
  } cases[] = {{"A", "A"}, {"C", "C"}, {"b", "B"}, {"d", "D"}, {" ", "A"}, {"E", "A"}, {"e", "A"},
               {"*", "A"}};
  // Lower case counts as its capital; what is then outside A to D, a blank included, becomes A.
  for (const auto& c : cases) {
    SheetLine s{"X", "", "1", "", "", "", c.read, {block('A')}, "", ""};
    EXPECT_EQ(cutTaniSheet(taniLine(s), 6, 1, {"Türkçe"}).booklet, c.stored) << c.read;
  }
}

TEST(TaniTransfer, ShortLinesAndBlanks) {
  // Ends inside the group code: one blank each for group and gender, booklet A, blank answers.
  const QByteArray shortLine = QByteArray("AYSE") + QByteArray(16, ' ') + "KURUM   " + "42    " + "G2" ;
  TaniSheet t = cutTaniSheet(shortLine, 6, 6, {});
  EXPECT_EQ(t.group, " ");
  EXPECT_EQ(t.gender, " ");
  EXPECT_EQ(t.booklet, "A");
  // The line has 36 characters and this field starts at the 35th, so its two marks come back
  // without padding.
  EXPECT_EQ(t.group2, "G2");
  for (const QString& a : t.answers) EXPECT_EQ(a, QString(30, u' '));
  t = cutTaniSheet(shortLine, 6, 1, {"Matematik"});
  EXPECT_EQ(t.answers[1], QString(30, u' '));
  // A lesson without a box is marked absent, while a chosen lesson whose block is missing gets 30
  // blanks.
  EXPECT_EQ(t.answers[0], kTaniAbsentLesson);

  // Ends inside the second block: that lesson holds the marks up to the line end.
  SheetLine s{"X", "", "1", "", "", "", "A", {block('A')}, "", ""};
  const QByteArray cut = taniLine(s).left(42 + 30 + 7);
  t = cutTaniSheet(cut, 6, 6, {});
  EXPECT_EQ(t.answers[0], block('A'));
  // The seven columns left of block 2 are blank here and are not filled up to 30, unlike block 3,
  // which the line never reaches.
  EXPECT_EQ(t.answers[1], QString(7, u' '));
  EXPECT_EQ(t.answers[2], QString(30, u' '));

  EXPECT_FALSE(isTaniSheetLine(""));
  EXPECT_FALSE(isTaniSheetLine("   \t  "));
  EXPECT_TRUE(isTaniSheetLine("  x"));
}

TEST(TaniTransfer, NamesInCodePage857AreConverted) {
  // These letters take one byte each in code page 857, so the name fills exactly its 20 columns
  // and the fields after it stay in place.
  SheetLine s{"ŞÜKRÜ ĞÖÇİı", "", "1", "", "", "", "A", {block('A')}, "", ""};
  EXPECT_EQ(cutTaniSheet(taniLine(s), 6, 1, {"Türkçe"}).name, QString("ŞÜKRÜ ĞÖÇİı").leftJustified(20));
}
