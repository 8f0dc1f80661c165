/*
 * Checks what one stored results row becomes in a mail: the plain text, the HTML page and the bar
 * chart placed in that page. The tests build rows with fullRow, store them, read them back through
 * stored() and compare the builders' output with exact strings, so blanks, quotes and decimals
 * count. The page's table structure is measured separately by a Python parser. The chart tests use
 * short picture addresses, and the last test decodes the real pictures.
 */
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryFile>

#include "base/codepages.h"
#include "mail/chart_pictures.h"
#include "mail/result_page.h"
#include "mail/result_text.h"
#include "mail_fixture.h"

using namespace vemor;

namespace {

class ResultFiles : public test::MailFixture {
 protected:
  // The result of the seek is dereferenced at once, so the row must have been added before.
  // Reading it back gives the builders the values as the database returns them.
  Row stored(const QString& no) { return *Table(*db, "fen12").seek("E_DERNO", {no}); }
  ResultPageExam exam(QList<QVariant> counts = {20, 20, 20, 20, 10}) {
    ResultPageExam e{QStringLiteral("DENEME SINAVI"), QStringLiteral("05.12.2026"), 57, {}};
    // A list shorter than five yields empty values for the rest, as value() returns a default
    // QVariant beyond the end.
    for (int i = 0; i < 5; ++i) e.questionCounts[i] = counts.value(i);
    return e;
  }
  // The page's main-table grid, counted by Python's html.parser; "open_cells=0" last.
  QStringList grid(const QString& page) {
    QTemporaryFile f;
    f.open();
    f.write(encodeWindows1254(page));
    // The bytes must reach the disk before Python opens the file by name. The temporary file is
    // deleted when f goes out of scope, so it has to live until the script has ended.
    f.flush();
    return QString::fromLatin1(test::runPython("page_grid.py", {f.fileName()})).split(u'\n', Qt::SkipEmptyParts);
  }
  // One-letter addresses keep the expected HTML short and show which picture a column took: in the
  // chart test G marks the student's own exam and S an empty column.
  ChartPictures pictures{"S", "R", "B", "Y", "G"};
};

TEST_F(ResultFiles, TextLinesOnSmallRows) {
  Row full = fullRow("fen12", "00007", "ALİ VELİ");
  addResult("fen12", full);
  Row noGroup = fullRow("fen12", "00008", "AYŞE");
  noGroup.set("GrupAdi", QVariant());
  noGroup.set("ingbas", QVariant());
  addResult("fen12", noGroup);

  const QString text = buildResultMailText(stored("00007"));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  // An assertion, because the fixed indexes below would run past the end of a shorter list.
  ASSERT_EQ(lines.size(), 62);
  EXPECT_EQ(lines.mid(0, 3), QStringList({"", "", ""}));
  EXPECT_EQ(lines[3], QStringLiteral("Sınav No               :12"));
  EXPECT_EQ(lines[4], QStringLiteral("Adı Soyadı             :ALİ VELİ"));
  // Numbers are written with a leading blank and a decimal point, here with seven significant
  // digits: the stored 13.333333 loses its last digit.
  EXPECT_EQ(lines[12], QStringLiteral("Türkçe Net             : 13.33333"));
  EXPECT_EQ(lines[10], QStringLiteral("Türkçe Doğru           : 23"));
  // The label "Türkçe Doğru" occurs twice, at index 10 with the number of correct answers and here
  // with the answer key, so the lines are checked by position and not by searching for the label.
  EXPECT_EQ(lines[38], QStringLiteral("Türkçe Doğru           :ABCDABCDAB"));
  EXPECT_EQ(lines[37], QStringLiteral("Öğr. Cevapları Tür     :AbC DAbCDA"));
  EXPECT_EQ(lines[33], QStringLiteral("Matematik Derece (Grup): 40"));
  EXPECT_EQ(lines.last(), QStringLiteral("---Mesaj Sonu---"));

  const QStringList short_ = buildResultMailText(stored("00008")).split(QStringLiteral("\r\n"));
  EXPECT_EQ(short_.size(), 60);  // no group name, no foreign-language percentage
  EXPECT_FALSE(short_.join(u'|').contains(QStringLiteral("Grup Adı")));
  EXPECT_FALSE(short_.join(u'|').contains(QStringLiteral("İng Başarı Yüzdesi")));
  EXPECT_TRUE(short_.join(u'|').contains(QStringLiteral("İng Doğru              :ABCDABCDAB")));
  // A row of which nothing can be formed.
  EXPECT_EQ(buildResultMailText(Row()), QStringLiteral("\r\n\r\n\r\n---Mesaj Sonu---"));
}

TEST_F(ResultFiles, PageCellsAndGrid) {
  Row full = fullRow("fen12", "00007", "A&B <C>");
  full.set("E_TOPPUANT", 100);
  addResult("fen12", full);
  Row top = fullRow("fen12", "00009", "ÜST");
  top.set("E_TOPPUANT", 700);
  top.set("E_FN", QVariant());  // a Null net: its cell and the net total are empty
  addResult("fen12", top);
  Row r = stored("00007");

  const QString page = buildResultMailPage(r, exam(), buildResultChart(r, {}, db.get(), "05.12.2026", pictures));
  const QStringList parts = page.split(QStringLiteral("\r\n"));
  // The chart is part of this page, so the count also shows that it brings no line break of its
  // own into the body.
  ASSERT_EQ(parts.size(), 10);  // nine head lines, then the body as one line
  EXPECT_EQ(parts[3], QStringLiteral("<html xmlns='http://www.w3.org/1999/xhtml' dir='ltr' lang='tr-TR'>"));
  EXPECT_TRUE(parts[9].endsWith(QStringLiteral("</Tr></TABLE></center></BODY></HTML>")));
  // The two patterns differ just in NOWRAP: cell fits the nets and the total score, count the
  // numbers of questions. An exact match therefore also tells which kind of cell a value landed
  // in.
  const QString cell = QStringLiteral("<TD ALIGN=RIGHT COLSPAN=6 NOWRAP><FONT SIZE=2 FACE='Arial'><B>%1</B></FONT></TD>");
  const QString count = QStringLiteral("<TD ALIGN=RIGHT COLSPAN=6><FONT SIZE=2 FACE='Arial'><B>%1</B></FONT></TD>");
  // The page uses decimal commas: nets have two places (7.5 becomes 7,50) and the total score
  // three (100 becomes 100,000). Question counts keep a leading blank, and " 90" is their sum, 20
  // + 20 + 20 + 20 + 10.
  for (const QString& piece :
       {cell.arg("12,25"), cell.arg("7,50"), cell.arg("100,000"), count.arg(" 20"), count.arg(" 90"),
        QStringLiteral("<TD COLSPAN=36><FONT SIZE=2 FACE='Arial'><B>A&amp;B &lt;C&gt;</B></FONT></TD>"),
        QStringLiteral("<TD ALIGN=RIGHT COLSPAN=5 NOWRAP><FONT SIZE=2 FACE='Arial'><B> 57</B></FONT></TD>"),
        QStringLiteral("SINAV TARİHİ</FONT></TD><TD COLSPAN=6><FONT SIZE=2 FACE='Arial'><B>05.12.2026</B>"),
        QStringLiteral("<FONT SIZE=2 FACE='Courier New'>AbC DAbCDA</FONT></TD>"),
        QStringLiteral("<FONT SIZE=2 FACE='Arial'>&nbsp</FONT></TD>")})
    EXPECT_TRUE(page.contains(piece)) << qPrintable(piece);
  const QStringList cells = grid(page);
  // value() gives an empty string where the script printed too little, so the comparison fails
  // instead of reading beyond the list.
  EXPECT_EQ(cells.value(0), QStringLiteral("88 87 87 57 57 57 57 57 63 87 87 87 87 87 43 43 81"));
  EXPECT_EQ(cells.value(1), QStringLiteral("open_cells=0"));

  // 700 as total; an empty foreign-language count; a Null net; a missing field.
  Row t = stored("00009");
  const QString second = buildResultMailPage(t, exam({20, 20, 20, 20, QVariant()}), QString());
  EXPECT_TRUE(second.contains(cell.arg("700,000")));
  // The empty count keeps its cell but adds nothing to the sum: 4 times 20 gives the 80 in the
  // next cell. An empty net is treated differently, as it empties the net total too.
  EXPECT_TRUE(second.contains(count.arg(QString()) + count.arg(" 80")));
  EXPECT_TRUE(second.contains(QStringLiteral("Net</FONT></TD>") + cell.arg(QString())));
  EXPECT_TRUE(second.contains(cell.arg(QString()) + QStringLiteral("<TD COLSPAN=2> </TD><TD COLSPAN=6><FONT SIZE=2 FACE='Arial'>Yab.Dil.")));
  // Comes last because the column is gone for the rest of the test. stored() opens the table anew
  // and so reads a row without the field; the expected grid is the same as before, so a missing
  // field may not cost a cell.
  ASSERT_TRUE(db->exec("ALTER TABLE fen12 DROP COLUMN GrupAdi"));
  EXPECT_EQ(grid(buildResultMailPage(stored("00009"), exam(), QString())).join(u'|'),
            QStringLiteral("88 87 87 57 57 57 57 57 63 87 87 87 87 87 43 43 81|open_cells=0"));
}

TEST_F(ResultFiles, CharactersOutsideTheCodePage) {
  // Ş and € exist in Windows-1254 and stay as they are, while ✓ does not and becomes a numeric
  // reference, 10003 being its code point in decimal.
  EXPECT_EQ(htmlEscaped(QStringLiteral("Ş & ' \" € ✓")), QStringLiteral("Ş &amp; &#39; &quot; € &#10003;"));
  Row r = fullRow("fen12", "00007", QStringLiteral("ZOË ✓"));
  addResult("fen12", r);
  // Plain text has no such references, so ✓ ends as a question mark. Ë is in the code page and
  // becomes the single byte CB.
  EXPECT_TRUE(encodeWindows1254(buildResultMailText(stored("00007"))).contains("ZO\xCB ?"));
}

TEST_F(ResultFiles, ChartBarsAndSpacers) {
  addResult("fen12", fullRow("fen12", "00007", "ALİ", 455.5));
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen3"));
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen4"));
  ASSERT_TRUE(CreateFenResultsTable(*db, "fen5"));
  addResult("fen3", fullRow("fen3", "00007", "ALİ", 700));
  addResult("fen4", fullRow("fen4", "00008", "BAŞKA", 300));  // the student is not in exam 4
  addResult("fen5", fullRow("fen5", "00007", "ALİ", 100));
  Row r = stored("00007");
  // A chart row has nine columns of 89, which makes the 801 of the table. Spacers stand between
  // and around the bars, and also fill the place of an exam that has no bar.
  const QString spacer = QStringLiteral("<td><img src='S' width = 89></td>");
  // The height is half the score with the fraction dropped: 700 gives 350, the full height of the
  // table, 100 gives 50, and 455.5 gives 227 instead of 227.75.
  auto bar = [](const QString& pic, const QString& height, const QString& score, const QString& caption) {
    return QStringLiteral("<td valign='bottom'><img src='%1' height=%2 width = 89><center>%3<p>%4</center></td>")
        .arg(pic, height, score, caption);
  };
  const QString head = QStringLiteral("<center><table height=350 width=801 border=1><tr>");
  const QString tail = QStringLiteral("</Tr></TABLE></center>");
  const QString own = bar("G", " 227", "455,500", "05.12.2026");

  EXPECT_EQ(buildResultChart(r, {}, db.get(), "05.12.2026", pictures),
            head + spacer.repeated(7) + own + spacer + tail);
  // Exams 3, 4 and 5 own the second, fourth and sixth columns. Exam 4 lacks the student, so its
  // column becomes a spacer while exam 5 keeps its place and its yellow. Captions appear as given,
  // blanks included.
  const QList<ComparisonExam> three = {{"3", " 01.10.2026"}, {"4", " 01.11.2026"}, {"5", "         "}};
  EXPECT_EQ(buildResultChart(r, three, db.get(), "05.12.2026", pictures),
            head + spacer + bar("R", " 350", "700,000", " 01.10.2026") + spacer + spacer + spacer +
                bar("Y", " 50", "100,000", "         ") + spacer + own + spacer + tail);
  // A missing table and an invalid number give spacers, never an earlier table.
  ASSERT_TRUE(db->dropTable("fen3"));
  // Table fen5 exists, so a bar in the second exam's place would mean that "T5" had been read as
  // 5. The valid third entry still gets its bar after two failures.
  EXPECT_EQ(buildResultChart(r, {{"3", "x"}, {"T5", "y"}, {"5", "z"}}, db.get(), "d", pictures),
            head + spacer.repeated(5) + bar("Y", " 50", "100,000", "z") + spacer +
                bar("G", " 227", "455,500", "d") + spacer + tail);
}

TEST_F(ResultFiles, ChartPicturesArePngOfTheirColour) {
  const ChartPictures p = drawChartPictures();
  const struct {
    const QString* address;
    QSize size;
    QColor middle;
  } cases[] = {{&p.spacer, {89, 1}, Qt::white}, {&p.red, {89, 350}, QColor(220, 0, 0)},
               {&p.blue, {89, 350}, QColor(0, 70, 220)}, {&p.yellow, {89, 350}, QColor(250, 210, 0)},
               {&p.green, {89, 350}, QColor(0, 170, 40)}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.address->startsWith(QStringLiteral("data:image/png;base64,")));
    // The prefix checked above is 22 characters long; what follows it is the Base64 text of the
    // picture.
    const QImage image = QImage::fromData(QByteArray::fromBase64(c.address->mid(22).toLatin1()), "PNG");
    ASSERT_EQ(image.size(), c.size);
    // Column 44 is the middle of 89, and half the height gives row 175 for the bars and row 0 for
    // the spacer, which is one pixel high. PNG is lossless, so the colours can be compared
    // exactly.
    EXPECT_EQ(QColor(image.pixel(44, c.size.height() / 2)), c.middle);
  }
}

}  // namespace
