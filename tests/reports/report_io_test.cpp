// Real tables in, real PDF files out.
#include <gtest/gtest.h>

#include <QStyle>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "base/turkish.h"
#include "data/table.h"
#include "report_engine/report_painter.h"
#include "reports/PrinterDialog.h"
#include "reports/ReportPreviewForm.h"
#include "reports/ReportViewer.h"
#include "reports/demo_report.h"
#include "support/program_folder.h"
#include "support/program_state.h"
#include "support/worst_case_reports.h"

namespace vemor {
namespace {

// Runs a command-line tool and hands back its standard output read as UTF-8. A tool that can't be
// started, runs past 30 seconds or exits with a non-zero code gives an empty string, which the
// helpers below see as text without a match.
QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the count from the "Pages:" line of pdfinfo. It gives -1 when that line is absent, so a
// PDF that is missing or unreadable can't pass for one with zero pages.
int pdfPages(const QString& path) {
  const QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
  const auto m = re.match(run(QStringLiteral("pdfinfo"), {path}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The document title a PDF viewer shows in its title bar.
QString pdfTitle(const QString& path) {
  const QRegularExpression re(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
  const auto m = re.match(run(QStringLiteral("pdfinfo"), {path}));
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// Compares the two numbers of pdfinfo's "Page size:" line, width first. A page of 842 x 595 points
// is landscape, one of 595 x 842 is not; a square page or a file that can't be read also gives
// false.
bool isLandscape(const QString& path) {
  const QRegularExpression re(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+)"), QRegularExpression::MultilineOption);
  const auto m = re.match(run(QStringLiteral("pdfinfo"), {path}));
  return m.hasMatch() && m.captured(1).toDouble() > m.captured(2).toDouble();
}

// The "-layout" option keeps the text arranged as on the page, and the final "-" sends it to
// standard output, where run() picks it up.
QString pdfText(const QString& path) { return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}); }

// Holds Turkish letters and a long dash, so a match in the page text or in the document title also
// proves that these characters survive the trip into the PDF.
const QString kTitle = QStringLiteral("Öğrenci Listesi — Çağla Şahin");

TEST(ReportPdf, WritesEveryPageWithItsTurkishText) {
  test::ProgramFolder folder(false);
  Report r(demoStudentList(nullptr));
  r.setRows(demoStudentRows(130));
  // The definition was made without a program state, so the heading is put in by hand here. The
  // preview tests below get it from the state instead.
  r.setText(QStringLiteral("Baslik"), kTitle);
  const ReportPages pages = r.layout();
  // With a single page, the check that the heading occurs once per page would not show that it
  // repeats.
  ASSERT_GE(pages.count(), 2);
  const QString path = folder.file("liste.pdf");
  QString error;
  ASSERT_TRUE(writeReportPdf(pages, path, &error)) << error.toStdString();
  EXPECT_EQ(pdfPages(path), pages.count());
  const QString text = pdfText(path);
  EXPECT_TRUE(text.contains(kTitle)) << text.left(400).toStdString();
  // The expected score is read back from the layout, not written out here, so the check compares
  // what was laid out with what reached the file.
  const QString score = pages.texts(0, "E_TURPUAN").first();
  EXPECT_TRUE(score.contains(u',')) << score.toStdString();
  EXPECT_TRUE(text.contains(score)) << "a score with its decimal comma";
  EXPECT_EQ(text.count(kTitle), pages.count()) << "the page header on every page";

  // The folder "yok" was not created, so writing must fail and leave a message with the full path
  // in error.
  EXPECT_FALSE(writeReportPdf(pages, folder.file("yok/liste.pdf"), &error));
  EXPECT_EQ(error, QStringLiteral("PDF dosyası yazılamadı: %1 (Klasör bulunamadı.)")
                       .arg(folder.file("yok/liste.pdf")));
}

TEST(ReportPdf, ASavedReportIsTitledByItsWindowAndItsHeading) {
  test::WorstCaseReports reports;
  ASSERT_NO_FATAL_FAILURE(reports.setUp());
  ScriptedFileChooser files;
  // The state keeps only the address, so the chooser has to outlive every form opened in the loop.
  reports.base.files = &files;
  const QString heading = reports.base.examTitle.value(ExamType::Dbs);
  const struct {
    const char* window;
    QString title;
  } cases[] = {
      {"PreKarneD", QStringLiteral("Karne - ") + heading},
      {"PreListeT11", QStringLiteral("Liste - ") + heading},
      {"PreCevapKagit", QStringLiteral("Cevap Kağıdı")},  // a report without a heading
  };
  for (const auto& c : cases) {
    const PreviewDescriptor& d = *findPreviewWindow(QString::fromLatin1(c.window));
    AppState state = reports.stateFor(d, {});
    ReportPreviewForm form(state, d);
    ASSERT_TRUE(form.load()) << c.window;
    const QString path = reports.folder.file(QString::fromLatin1(c.window) + QStringLiteral(".pdf"));
    // Scripts the answer to the next save dialog. Each window gets a file of its own, so a title
    // can't be read from the PDF of an earlier round.
    files.next = QStringList{path};
    ASSERT_TRUE(form.saveAsPdf()) << c.window;
    EXPECT_EQ(pdfTitle(path), c.title) << c.window;
  }
}

TEST(ReportPdf, PrintsTheChosenPagesAndCopiesCollated) {
  // The expected sequences are for a report of 5 pages. A last page beyond the end is cut back, so
  // 4 to 9 gives 4, 5, and a range wholly beyond the end gives nothing. Copies repeat the whole
  // range: 2, 3, 2, 3 and not 2, 2, 3, 3.
  struct Case {
    int first, last, copies;
    QVector<int> sequence;
  } cases[] = {
      {1, 32767, 1, {1, 2, 3, 4, 5}},
      {3, 5, 1, {3, 4, 5}},
      {2, 3, 2, {2, 3, 2, 3}},
      {4, 9, 1, {4, 5}},
      {7, 9, 1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(printSequence(5, c.first, c.last, c.copies), c.sequence);

  test::ProgramFolder folder(false);
  Report r(demoStudentList(nullptr));
  r.setRows(demoStudentRows(200));
  const ReportPages pages = r.layout();
  // Pages 2 and 3 must both exist, or the range would be cut back and the count of 4 below would
  // not hold.
  ASSERT_GE(pages.count(), 3);
  PrinterChoice choice;
  // A fresh choice counts as cancelled, so a test that wants output has to clear this flag.
  choice.cancelled = false;
  choice.firstPage = 2;
  choice.lastPage = 3;
  choice.copies = 2;
  choice.pdfFile = folder.file("yazici.pdf");
  QString error;
  ASSERT_TRUE(printReport(pages, choice, PaperOrientation::Landscape, &error)) << error.toStdString();
  // Two pages, 2 and 3, printed twice make 4 sheets.
  EXPECT_EQ(pdfPages(choice.pdfFile), 4);
  EXPECT_TRUE(isLandscape(choice.pdfFile));
}

TEST(ReportRows, TableRowsComeInIndexOrderThroughTheFilter) {
  test::ProgramFolder folder;
  auto db = folder.open("vemor.mdb");
  ASSERT_TRUE(db);
  TableLayout layout{QStringLiteral("vem7"),
                     {textField("E_Adi", 20), textField("E_DERNO", 16), singleField("E_TURPUAN")},
                     {indexOn("E_Adi", {"E_Adi"}), indexOn("E_DERNO", {"E_DERNO"})}};
  ASSERT_TRUE(db->createTable(layout));
  Table t(*db, QStringLiteral("vem7"));
  // Only the first entry names its type; the bare lists after it take the same one. The rows go in
  // as numbers 3, 1, 2, which is neither the order of the names nor that of the numbers, so a
  // sorted result must come from the index.
  for (const auto& [name, no, score] : {std::tuple{"Şule", "3", 40.0}, {"Can", "1", 70.0}, {"ılgaz", "2", 55.0}}) {
    Row row = t.newRow();
    row.set("E_Adi", QString::fromUtf8(name));
    row.set("E_DERNO", QString::fromLatin1(no));
    row.set("E_TURPUAN", score);
    ASSERT_TRUE(t.add(row));
  }
  RowSet rows;
  // The index is asked for in lower case although it was created as E_DERNO; the field lookups
  // below vary their case in the same way.
  ASSERT_EQ(openReportTable(*db, QStringLiteral("vem7"), QStringLiteral("e_derno"), &rows), TableOpen::Ok);
  ASSERT_EQ(rows.count(), 3);
  EXPECT_EQ(rows.row(0).value("e_adi").toString(), QStringLiteral("Can"));
  EXPECT_EQ(rows.row(2).value("E_ADI").toString(), QStringLiteral("Şule"));
  // The same row set is filled again and must hold only the new result. Of the scores 40, 70 and
  // 55, the filter drops Şule with 40 and leaves Can and ılgaz in name order.
  ASSERT_EQ(openReportTable(*db, QStringLiteral("vem7"), QStringLiteral("E_Adi"), &rows,
                            RowFilter::where("E_TURPUAN", RowFilter::Op::Greater, 50)),
            TableOpen::Ok);
  QStringList names;
  for (const ReportRow& row : rows.rows()) names << row.value("E_Adi").toString();
  EXPECT_EQ(names, QStringList({"Can", "ılgaz"}));
  // A table that isn't there and an index that isn't there are told apart by their result codes.
  EXPECT_EQ(openReportTable(*db, QStringLiteral("vem8"), QStringLiteral("E_Adi"), &rows), TableOpen::Missing);
  EXPECT_EQ(openReportTable(*db, QStringLiteral("vem7"), QStringLiteral("der_tur"), &rows), TableOpen::NoIndex);
}

// A program folder with a TANI results table of `students` rows for exam 7.
class PreviewTest : public test::ProgramStateTest {
 protected:
  // Sets up the state but no results table, so a test can open the preview before makeResults has
  // run. The exam number 7 leads to the table vem7, and the sort index must be one that
  // makeResults creates, or loading fails.
  void SetUp() override {
    wireState({.vemor = false});
    state.printerDialog = &printer;
    state.setExamNo(ExamType::Tani, QStringLiteral("7"));
    state.examTitle[ExamType::Tani] = kTitle;
    state.examDate[ExamType::Tani] = QStringLiteral("12.05.2010");
    state.reportSortIndex = QStringLiteral("E_Adi");
    state.reportSortCaption = QStringLiteral("Adı Soyadı");
    state.values[QStringLiteral("TurkishQuestionCount")] = QStringLiteral("20");
  }

  void makeResults(int students) {
    auto db = folder.open("vemor.mdb");
    ASSERT_TRUE(db);
    TableLayout layout{QStringLiteral("vem7"),
                       {textField("E_Adi", 20), textField("E_DERNO", 16), singleField("E_TD"), singleField("E_TY"),
                        singleField("E_TN"), singleField("E_TURPUAN")},
                       {indexOn("E_Adi", {"E_Adi"})}};
    ASSERT_TRUE(db->createTable(layout));
    Table t(*db, QStringLiteral("vem7"));
    const RowSet rows = demoStudentRows(students);
    // All rows go in under one transaction and count only once the commit below succeeds.
    Transaction tx(*db);
    for (const ReportRow& r : rows.rows()) {
      Row row = t.newRow();
      // Copies by the field names of the layout, so a field added there must also exist under that
      // name in the demo rows.
      for (const Field& f : layout.fields) row.set(f.name, r.value(f.name));
      ASSERT_TRUE(t.add(row));
    }
    ASSERT_TRUE(tx.commit());
  }

  ScriptedPrinterDialog printer;
};

TEST_F(PreviewTest, GivesUpWithTheMessageWhenTheExamWasNotEvaluated) {
  struct Case {
    const char* what;
    bool results;
    QString examNo;
    QString sortIndex;
  } cases[] = {
      {"no results table", false, "7", "E_Adi"},
      {"no exam number", true, "", "E_Adi"},
      {"an index another exam type left behind", true, "7", "GrupSos"},
  };
  // The results table is made once, at the first case that needs it. The case without a table
  // therefore has to stay first in the list.
  bool made = false;
  for (const Case& c : cases) {
    if (c.results && !made) {
      makeResults(3);
      made = true;
    }
    state.setExamNo(ExamType::Tani, c.examNo);
    state.reportSortIndex = c.sortIndex;
    messages.clear();
    // Sets the wait cursor as a caller might before opening a preview. The cursor belongs to the
    // whole application, so a failed load has to take it away again; a null override cursor shows
    // that none is left.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ReportPreviewForm form(state, demoPreviewWindow());
    EXPECT_FALSE(form.load()) << c.what;
    EXPECT_EQ(messages.shown, QStringList{kNotEvaluatedMessage}) << c.what;
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    EXPECT_EQ(form.pages(), nullptr) << c.what;
  }
}

TEST_F(PreviewTest, ShowsTheListPagesThroughItAndPrintsWithItsOwnOrientation) {
  makeResults(130);
  int headerFormats = 0;
  PreviewDescriptor d = demoPreviewWindow();
  d.orientation = PaperOrientation::Landscape;
  d.makeDefinition = [&headerFormats](const AppState& s) {
    auto def = std::make_shared<ReportDefinition>(*demoStudentList(&s));
    // The original handler is copied before it is replaced; the new one counts and then calls that
    // copy, so the header is still filled in as usual.
    auto inner = def->pageHeader.onFormat;
    def->pageHeader.onFormat = [inner, &headerFormats](SectionFormat& f) {
      ++headerFormats;
      inner(f);
    };
    return def;
  };
  ReportPreviewForm form(state, d);
  ASSERT_TRUE(form.load());
  EXPECT_TRUE(messages.shown.isEmpty());
  ASSERT_NE(form.pages(), nullptr);
  const ReportPages& pages = *form.pages();
  // Two clicks on the next button must be able to reach the third page.
  ASSERT_GE(pages.count(), 3);
  EXPECT_EQ(pages.texts(0, "Baslik"), QStringList{kTitle});
  EXPECT_EQ(pages.texts(0, "SinavMetni"), QStringList{"12.05.2010 tarihinde yapılan 7 numaralı sınav"});
  EXPECT_EQ(pages.texts(0, "Siralama"), QStringList{"Adı Soyadı"});
  EXPECT_EQ(pages.texts(0, "SoruSayisi"), QStringList{"20"});
  // Rows come in the order of the sort index.
  QStringList names = pages.allTexts("E_Adi");
  QStringList sorted = names;
  // Sorts with the Turkish comparison, since a plain QString comparison goes by character code and
  // would put Ç and Ş after Z.
  std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) { return compareTr(a, b) < 0; });
  EXPECT_EQ(names, sorted);

  // Paging shows other pages without laying the report out again.
  const int formatsAfterLoad = headerFormats;
  // The header is formatted once per page, which makes this counter a measure of layout runs: any
  // second layout would raise it.
  EXPECT_EQ(formatsAfterLoad, pages.count());
  ReportViewer* viewer = form.findChild<ReportViewer*>(QStringLiteral("CRViewer1"));
  ASSERT_NE(viewer, nullptr);
  QTest::mouseClick(viewer->findChild<QToolButton*>(QStringLiteral("cmdNextPage")), Qt::LeftButton);
  QTest::mouseClick(viewer->findChild<QToolButton*>(QStringLiteral("cmdNextPage")), Qt::LeftButton);
  // Page numbers in the viewer start at 0, so two steps from the first page end at 2.
  EXPECT_EQ(viewer->currentPage(), 2);
  QTest::mouseClick(viewer->findChild<QToolButton*>(QStringLiteral("cmdLastPage")), Qt::LeftButton);
  EXPECT_EQ(viewer->currentPage(), pages.count() - 1);
  viewer->grab();  // paints the page
  EXPECT_EQ(headerFormats, formatsAfterLoad);

  // "Yazdır" shows a printer, not the picture of saving.
  auto* print = form.findChild<QToolButton*>(QStringLiteral("Picture2_4"));
  ASSERT_TRUE(print);
  const QSize iconSize(32, 32);
  // QIcon has no comparison of its own, so both icons are drawn at the same size and compared as
  // images.
  EXPECT_NE(print->icon().pixmap(iconSize).toImage(),
            form.style()->standardIcon(QStyle::SP_DialogSaveButton).pixmap(iconSize).toImage());
  // An empty icon would also differ from the save icon, so it is ruled out separately.
  EXPECT_FALSE(print->icon().isNull());

  // "Yazdır": cancelled prints nothing; chosen pages and copies print with the window's
  // orientation whatever the dialog hands back.
  printer.next = PrinterChoice();
  // The file is named even for the cancelled choice, so that a print that went ahead would leave
  // something to find.
  printer.next.pdfFile = folder.file("iptal.pdf");
  QTest::mouseClick(form.findChild<QToolButton*>(QStringLiteral("Picture2_4")), Qt::LeftButton);
  EXPECT_EQ(printer.shownWithOrientation, 2);
  EXPECT_FALSE(folder.exists("iptal.pdf"));
  printer.next.cancelled = false;
  // The dialog was shown with 2 for this landscape window and now hands back 1, yet the printed
  // file must still be landscape.
  printer.next.orientation = 1;
  printer.next.firstPage = 1;
  printer.next.lastPage = 2;
  printer.next.copies = 2;
  printer.next.pdfFile = folder.file("baski.pdf");
  form.PrintFromPreview(4);
  EXPECT_EQ(pdfPages(folder.file("baski.pdf")), 4);
  EXPECT_TRUE(isLandscape(folder.file("baski.pdf")));
  EXPECT_EQ(pdfTitle(folder.file("baski.pdf")), QStringLiteral("Liste - ") + kTitle);
  EXPECT_EQ(headerFormats, formatsAfterLoad);

  // Saving as PDF asks for the file through the save dialog.
  files.next = QStringList{folder.file("kayit")};
  ASSERT_TRUE(form.saveAsPdf());
  EXPECT_EQ(pdfPages(folder.file("kayit.pdf")), pages.count());
  EXPECT_EQ(pdfTitle(folder.file("kayit.pdf")), QStringLiteral("Liste - ") + kTitle);
  // With no file chosen, saving reports false.
  files.next.clear();
  EXPECT_FALSE(form.saveAsPdf());
}

TEST_F(PreviewTest, WindowsOfTheTableAndTheirToolbar) {
  // Adding a window to the table or taking one out means changing this number.
  EXPECT_EQ(previewWindows().size(), 62);  // with the analyses, the answer listings, the result lists and the lists other windows open
  struct Case {
    const char* window;
    const char* definition;
    PaperOrientation orientation;
    bool toolbar;
  } cases[] = {
      {"PreListeT1", "ListeT1", PaperOrientation::Portrait, true},
      {"PreListeTGrup", "ListeTGrup", PaperOrientation::Landscape, true},
      {"PreKarneTDuz", "KarneTMaddeDuz", PaperOrientation::Portrait, true},
      {"PreKarneDMatbu", "KarneDMatbu", PaperOrientation::Portrait, false},
      {"PreKarne", "Karne2", PaperOrientation::Portrait, false},
  };
  for (const Case& c : cases) {
    const PreviewDescriptor* d = findPreviewWindow(QString::fromLatin1(c.window));
    ASSERT_NE(d, nullptr) << c.window;
    EXPECT_EQ(d->definition, QString::fromLatin1(c.definition));
    EXPECT_EQ(d->orientation, c.orientation) << c.window;
    EXPECT_EQ(d->toolbar, c.toolbar) << c.window;
    // The expected caption follows the toolbar and not the window name: PreKarneTDuz has a toolbar
    // and is captioned "Liste".
    EXPECT_EQ(d->caption, c.toolbar ? QStringLiteral("Liste") : QStringLiteral("Karne"));
  }
  // A window whose report is not built yet says so.
  for (const PreviewDescriptor& d : previewWindows()) {
    // A window without makeDefinition counts as not built. Only the first such window is tried,
    // and if every window has a definition there is nothing to check here.
    if (d.makeDefinition) continue;
    ReportPreviewForm::showPreview(state, d.window, nullptr);
    EXPECT_EQ(messages.shown, QStringList{kNotReadyMessage}) << d.window.toStdString();
    messages.clear();
    break;
  }

  makeResults(2);
  ReportPreviewForm form(state, demoPreviewWindow());
  ASSERT_TRUE(form.load());
  // The form is shown before it is resized, because Qt holds back resize events for a hidden
  // widget and the geometry below depends on them.
  form.show();
  form.resize(800, 600);
  auto* exit = form.findChild<QToolButton*>(QStringLiteral("Picture2_7"));
  ASSERT_NE(exit, nullptr);
  EXPECT_EQ(exit->toolTip(), QStringLiteral("Çıkış"));
  EXPECT_EQ(exit->x(), 96);
  // The viewer starts below a strip of 41 pixels and takes the rest: 600 - 41 = 559.
  EXPECT_EQ(form.viewer()->geometry(), QRect(0, 41, 800, 559));
  form.resize(800, 20);
  // At a height of 20 the same sum would give -21, so the height has to stop at 0.
  EXPECT_EQ(form.viewer()->height(), 0);
}

TEST(ReportPreviewText, ExamSentenceTrimsTheNumber) {
  // The blanks on both sides of the number go, so the sentence has single spaces around the 7.
  EXPECT_EQ(examSentence(QStringLiteral("12.05.2010"), QStringLiteral(" 7  ")),
            QStringLiteral("12.05.2010 tarihinde yapılan 7 numaralı sınav"));
}

}  // namespace
}  // namespace vemor
