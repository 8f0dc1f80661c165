// The DBS report cards over a small evaluated exam.
#include <QProcess>

#include "card_fixture.h"
#include "report_engine/report_painter.h"

namespace vemor::test {
namespace {

using Op = RowFilter::Op;

QString rowText(const ReportPages& pages, const QString& name, int row) {
  for (int p = 0; p < pages.count(); ++p) {
    const QStringList t = textsOfRow(pages, p, name, row);
    if (!t.isEmpty()) return t.first();
  }
  return QStringLiteral("<none>");
}

class DbsCards : public CardFixture {};

TEST_F(DbsCards, EveryCardShowsTheStudentUnderHisBookletsKeyWithTheExamsFigures) {
  makeDbsResults();
  struct Case {
    const char* window;
    // Decides which key is expected for a booklet B student, whose two sources differ; see the
    // first sozelcev check.
    bool keysFromKeyRow;  // booklets A to E take the key row, F the key the evaluation used
    bool chart;
    bool topics;
  } cases[] = {{"PreKarneD", true, false, false},
               {"PreKarneD2", true, true, false},
               {"PreKarneDMatbu", false, true, true},
               {"PreKarneDDuz", false, true, true}};
  const QList<DbsStudent> s = dbsStudents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    auto form = load(QString::fromLatin1(c.window));
    ASSERT_TRUE(form);
    EXPECT_TRUE(messages.shown.isEmpty());
    const ReportPages& pages = *form->pages();
    // Name order: ALİ VELİ, ÇAĞLA ŞAHİN, ZEYNEP ORAL.
    EXPECT_EQ(rowText(pages, "e_adi", 0), "ALİ VELİ");
    EXPECT_EQ(rowText(pages, "e_adi", 1), "ÇAĞLA ŞAHİN");
    EXPECT_EQ(rowText(pages, "e_adi", 2), "ZEYNEP ORAL");
    // A 120-character key prints as two rows of 60. ALİ has booklet B, so the key row gives BCDEA
    // repeated, and his own results row DCBA repeated.
    EXPECT_EQ(rowText(pages, "sozelcev", 0), c.keysFromKeyRow ? repeated("BCDEA", 60) : repeated("DCBA", 60));
    // For booklet A both sources hold ABCDE, so one expectation serves all four windows.
    EXPECT_EQ(rowText(pages, "sozelcev", 1), repeated("ABCDE", 60));
    EXPECT_EQ(rowText(pages, "sozelcev", 2), repeated("E", 60)) << "booklet F";
    // The booklet F key is 60 times E and then 60 times D, so this second row shows that the split
    // falls exactly at 60.
    EXPECT_EQ(rowText(pages, "saycev", 2), repeated("D", 60)) << "booklet F";
    EXPECT_EQ(rowText(pages, "OgrCevap1", 0), "ABcd");
    EXPECT_EQ(rowText(pages, "OgrCevap2", 0), "") << "four questions leave the lower row empty";
    // ZEYNEP has 62 marks, and the last two run over into the lower row.
    EXPECT_EQ(rowText(pages, "OgrCevap2", 2), "Da");
    EXPECT_EQ(rowText(pages, "toplam", 0), "3");
    EXPECT_EQ(rowText(pages, "gruptoplam", 0), "2") << "the whole group, though the order keeps it apart";
    // ÇAĞLA is the only student of group 002.
    EXPECT_EQ(rowText(pages, "gruptoplam", 1), "1");
    // The net average covers everyone: (1.67 + 0.67 + 3) / 3 = 1.78.
    EXPECT_EQ(rowText(pages, "turnetort", 1), "1,78");
    EXPECT_EQ(rowText(pages, "e_sospuan", 0), "300,000");
    EXPECT_EQ(rowText(pages, "e_sn", 0), "1,67");
    EXPECT_EQ(rowText(pages, "e_kt", 2), "F");
    for (const auto& [text, value] : {std::pair{"Text32", "1. DÖNEM DERS BAŞARI SINAVI"}, {"Text9", "7"},
                                      {"Text31", "12.05.2010"}, {"Text6", "Türkçe"}, {"Text64", "40"}})
      EXPECT_EQ(pages.texts(0, text).value(0), QString::fromUtf8(value)) << text;
    EXPECT_TRUE(pages.allTexts("Text2").contains(
        QStringLiteral("Doğru cevaplar büyük harfle, yanlış cevaplar küçük harfle gösterilmiştir.")));

    // Collected over all pages because the number of cards to a page differs between windows; a
    // window with a chart must give one per student.
    const QList<const PlacedItem*> charts = [&] {
      QList<const PlacedItem*> all;
      for (int p = 0; p < pages.count(); ++p) all += pages.find(p, "Graph1");
      return all;
    }();
    EXPECT_EQ(charts.size(), c.chart ? 3 : 0);
    if (c.chart && !charts.isEmpty()) {
      // ALİ has 300, his group (300 + 250) / 2 = 275, and everyone (300 + 200 + 250) / 3 = 250.
      EXPECT_EQ(charts[0]->chart->values, QVector<double>({300, 275, 250})) << "student, his group, everyone";
    }
    if (c.topics) {
      // Asserted because the checks below index page 2.
      ASSERT_EQ(pages.count(), 3) << "a card with its topics to a page";
      // In topic-code order, named from the catalogue; each card only its own student's topics.
      EXPECT_EQ(pages.texts(0, "Konular.E_GrAd"), QStringList({"Kümeler", "Sözcükte Anlam", "Paragraf"}));
      // Right answers over questions, rounded: 3 of 4 is 75 and 2 of 3 is 67. T02 has no questions
      // and must print 0 instead of dividing by them.
      EXPECT_EQ(pages.texts(0, "Yuzdesi"), QStringList({"75", "67", "0"}));
      EXPECT_EQ(pages.texts(0, "Sor"), QStringList({"4", "3", "0"}));
      // ÇAĞLA has no topic rows, yet her card keeps its page.
      EXPECT_TRUE(pages.texts(1, "Konular.E_GrAd").isEmpty());
      EXPECT_EQ(pages.texts(2, "Konular.E_GrAd"), QStringList({"Sözcükte Anlam"}));
      EXPECT_EQ(pages.texts(2, "Yuzdesi"), QStringList({"33"}));
    }
  }
}

// Totals and averages are worked out over the selected students only. For group 001 the net
// average is (1.67 + 3) / 2 = 2.335, printed as 2,33; for student 101 it is her own 0,67.
TEST_F(DbsCards, SelectionLimitsTheCardsAndTheFiguresTheyPrint) {
  makeDbsResults();
  struct Case {
    const char* what;
    RowFilter selection;
    QStringList names;
    QString total, firstGroupTotal, netAverage;
  } cases[] = {
      {"every student", RowFilter(), {"ALİ VELİ", "ÇAĞLA ŞAHİN", "ZEYNEP ORAL"}, "3", "2", "1,78"},
      {"one group", RowFilter::where("E_Grno", Op::Equal, "001"), {"ALİ VELİ", "ZEYNEP ORAL"}, "2", "2", "2,33"},
      {"one student", RowFilter::where("E_DERNO", Op::Equal, "101"), {"ÇAĞLA ŞAHİN"}, "1", "1", "0,67"},
  };
  for (const Case& c : cases) {
    auto form = load(QStringLiteral("PreKarneD"), c.selection);
    ASSERT_TRUE(form) << c.what;
    const ReportPages& pages = *form->pages();
    EXPECT_EQ(pages.allTexts("e_adi"), c.names) << c.what;
    EXPECT_EQ(pages.allTexts("toplam").value(0), c.total) << c.what;
    // Read from the first card: ALİ's group counts two, but with 101 alone selected the group
    // counts one.
    EXPECT_EQ(pages.allTexts("gruptoplam").value(0), c.firstGroupTotal) << c.what;
    EXPECT_EQ(pages.allTexts("turnetort").value(0), c.netAverage) << c.what;
  }
}

TEST_F(DbsCards, CardsComeInTheChosenOrder) {
  makeDbsResults();
  // By number ÇAĞLA (101) comes first, and by rank she comes last. GrupSos puts group 001 first
  // and the higher score first within it.
  struct Case {
    const char* index;
    QStringList names;
  } cases[] = {{"E_Adi", {"ALİ VELİ", "ÇAĞLA ŞAHİN", "ZEYNEP ORAL"}},
               {"GrupSos", {"ALİ VELİ", "ZEYNEP ORAL", "ÇAĞLA ŞAHİN"}},
               {"der_sos", {"ALİ VELİ", "ZEYNEP ORAL", "ÇAĞLA ŞAHİN"}},
               {"E_DERNO", {"ÇAĞLA ŞAHİN", "ALİ VELİ", "ZEYNEP ORAL"}}};
  for (const Case& c : cases) {
    // The index is read from the state while loading, so it has to be set before each load.
    state.reportSortIndex = QString::fromLatin1(c.index);
    auto form = load(QStringLiteral("PreKarneDDuz"));
    ASSERT_TRUE(form) << c.index;
    EXPECT_EQ(form->pages()->allTexts("e_adi"), c.names) << c.index;
  }
}

TEST_F(DbsCards, AnExamNotEvaluatedShowsTheMessageAndNoCard) {
  // No results are made in this test, so no results table exists for exam 8.
  state.setExamNo(ExamType::Dbs, QStringLiteral("8"));
  for (const char* w : {"PreKarneD", "PreKarneD2", "PreKarneDMatbu", "PreKarneDDuz"}) {
    // Cleared for each window, so that every one of them has to show the message itself.
    messages.clear();
    EXPECT_FALSE(load(QString::fromLatin1(w))) << w;
    EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage}) << w;
  }
}

TEST_F(DbsCards, PdfOfTheLinedCardCarriesItsTurkishText) {
  makeDbsResults();
  auto form = load(QStringLiteral("PreKarneDDuz"));
  ASSERT_TRUE(form);
  const QString path = folder.file("karne.pdf");
  QString error;
  ASSERT_TRUE(writeReportPdf(*form->pages(), path, &error)) << error.toStdString();
  QProcess p;
  // Needs the pdftotext program on the path; "-" sends the text to standard output. If it can't
  // start or takes over 30 seconds, waitForFinished returns false and the test stops there.
  p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  // Reading the text back, rather than only checking that a file exists, shows that Turkish
  // letters stay extractable as characters in the PDF.
  EXPECT_TRUE(text.contains(QStringLiteral("ÇAĞLA ŞAHİN"))) << text.left(300).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Sözcükte Anlam")));
  EXPECT_TRUE(text.contains(QStringLiteral("yanlış cevaplar küçük harfle")));
}

}  // namespace
}  // namespace vemor::test
