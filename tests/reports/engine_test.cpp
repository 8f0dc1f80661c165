/*
 * Lays out small reports from rows built in memory and checks what lands on the pages: texts, page
 * breaks, positions, pictures and chart values. Except for the number format test, a test gives a
 * ReportDefinition to a Report, adds what it needs of rows, texts, filter, lookup tables or
 * answers, and then calls layout(). The resulting ReportPages is searched by object name.
 * Everything has to be set before layout(), and handlers in the definition run during it. Some
 * tests lay out the same definition several times, so changes a handler makes must last for one
 * printed section only.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/demo_report.h"
#include "reports/header_logo.h"
#include "support/program_folder.h"

namespace vemor {
namespace {

const ReportFont kSmall{QStringLiteral("Arial"), 9};

// Every item of that name over all pages, with the page it stands on.
struct Found {
  int page;
  // Points into the pages that were searched, so those must outlive the list.
  const PlacedItem* item;
};
// Goes page by page, so for an object of the detail section entry i belongs to printed row i. The
// tests that compare entries with row numbers rely on this order.
QList<Found> findAll(const ReportPages& pages, const QString& name) {
  QList<Found> out;
  for (int p = 0; p < pages.count(); ++p)
    for (const PlacedItem* it : pages.find(p, name)) out.append({p, it});
  return out;
}

// Returns a new definition on each call, so a test may add groups, handlers or footers without
// touching another test's report. The default height of 300 is the distance from row to row that
// the position checks reckon with.
std::shared_ptr<ReportDefinition> plainList(int detailHeight = 300) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("Plain");
  d->detail.name = QStringLiteral("Detail");
  d->detail.height = detailHeight;
  d->detail.add(fieldObject(QStringLiteral("E_Adi"), {0, 0, 3000, 240}, {}, kSmall));
  d->detail.add(specialObject(SpecialField::RecordNumber, {3100, 0, 600, 240}, kSmall));
  return d;
}

// The score list may be shorter than the rows: value(i) past its end gives an invalid QVariant, so
// such a row simply has no score.
RowSet namesAndGroups(const QList<std::pair<QString, QString>>& rows, const QVariantList& scores = {}) {
  RowSet set({"E_Adi", "E_Grno", "E_TURPUAN"});
  for (int i = 0; i < rows.size(); ++i)
    set.add({rows[i].first, rows[i].second, scores.value(i)});
  return set;
}

TEST(ReportEngine, GroupsPrintInAscendingOrderWithTheirOwnAverages) {
  auto d = plainList();
  ReportGroup g;
  g.field = QStringLiteral("E_Grno");
  g.ascending = true;
  g.header.name = QStringLiteral("GH");
  g.header.height = 300;
  g.header.add(fieldObject(QStringLiteral("E_Grno"), {0, 0, 1000, 240}));
  g.footer.name = QStringLiteral("GF");
  g.footer.height = 300;
  g.footer.add(formulaObject(QStringLiteral("GrupOrt"), {0, 0, 1000, 240}, {2, true}));
  g.footer.add(formulaObject(QStringLiteral("GrupSayi"), {1100, 0, 1000, 240}));
  d->groups << g;
  // The last argument ties a summary to group level 0, so it starts afresh with each group.
  // Without it, as in GenelOrt, the summary covers the whole report.
  d->formulas << summaryFormula(QStringLiteral("GrupOrt"), ReportFormula::Kind::Average, QStringLiteral("E_TURPUAN"), 0)
              << summaryFormula(QStringLiteral("GrupSayi"), ReportFormula::Kind::Count, QStringLiteral("E_Adi"), 0)
              << summaryFormula(QStringLiteral("GenelOrt"), ReportFormula::Kind::Average, QStringLiteral("E_TURPUAN"))
              << summaryFormula(QStringLiteral("EnYuksek"), ReportFormula::Kind::Maximum, QStringLiteral("E_TURPUAN"))
              << summaryFormula(QStringLiteral("EnDusuk"), ReportFormula::Kind::Minimum, QStringLiteral("E_TURPUAN"))
              << summaryFormula(QStringLiteral("GrupSirasi"), ReportFormula::Kind::RunningCount, {}, 0);
  d->detail.add(formulaObject(QStringLiteral("GrupSirasi"), {4000, 0, 500, 240}));
  d->reportFooter.height = 300;
  d->reportFooter.add(formulaObject(QStringLiteral("GenelOrt"), {0, 0, 1000, 240}, {2, true}));
  d->reportFooter.add(formulaObject(QStringLiteral("EnYuksek"), {1100, 0, 1000, 240}, {2, true}));
  d->reportFooter.add(formulaObject(QStringLiteral("EnDusuk"), {2200, 0, 1000, 240}, {2, true}));

  Report r(d);
  // Group 002 comes first in the rows, but groups print in ascending order; a student
  // without a score counts for no average.
  r.setRows(namesAndGroups({{"Ali", "002"}, {"Ayşe", "001"}, {"Can", "002"}, {"Deniz", "001"}, {"Ece", "002"}},
                           {1000.0, 20.0, 2500.4, 30.0, QVariant()}));
  const ReportPages pages = r.layout();
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.texts(0, "E_Grno"), QStringList({"001", "002"}));
  // Sorting moves whole groups but keeps the rows inside a group in the order they were given:
  // Ali, Can, Ece.
  EXPECT_EQ(pages.texts(0, "E_Adi"), QStringList({"Ayşe", "Deniz", "Ali", "Can", "Ece"}));
  // Group 001 gives (20 + 30) / 2 = 25. Group 002 gives (1000 + 2500.4) / 2 = 1750.2: Ece has no
  // score and is left out of the divisor, though the count below still includes her.
  EXPECT_EQ(pages.texts(0, "GrupOrt"), QStringList({"25,00", "1.750,20"}));
  EXPECT_EQ(pages.texts(0, "GrupSayi"), QStringList({"2", "3"}));
  EXPECT_EQ(pages.texts(0, "GrupSirasi"), QStringList({"1", "2", "1", "2", "3"}));
  // Four scores count here, not five rows: 3550.4 / 4 = 887.6.
  EXPECT_EQ(pages.texts(0, "GenelOrt"), QStringList({"887,60"}));
  EXPECT_EQ(pages.texts(0, "EnYuksek"), QStringList({"2.500,40"}));
  EXPECT_EQ(pages.texts(0, "EnDusuk"), QStringList({"20,00"}));
  // Headers stand above their rows, footers below.
  const auto headers = pages.find(0, "E_Grno");
  const auto names = pages.find(0, "E_Adi");
  const auto footers = pages.find(0, "GrupOrt");
  EXPECT_LT(headers[0]->rect.top(), names[0]->rect.top());
  // names[1] is Deniz, the last row of the first group, so the first footer has to come after it
  // and before the second group's header.
  EXPECT_LT(names[1]->rect.top(), footers[0]->rect.top());
  EXPECT_LT(footers[0]->rect.top(), headers[1]->rect.top());
}

TEST(ReportEngine, RecordNumbersRunOnAcrossPagesAndTheHeaderShowsEachPagesFirstRow) {
  Report r(demoStudentList(nullptr));
  r.setRows(demoStudentRows(150));
  const ReportPages pages = r.layout();
  // Three pages or more give the loop a middle page as well as a first and a last one.
  ASSERT_GE(pages.count(), 3);
  const QList<Found> numbers = findAll(pages, "RecordNumber");
  ASSERT_EQ(numbers.size(), 150);
  int lastPage = 0;
  for (int i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(numbers[i].item->text, QString::number(i + 1));
    // The page may stay the same or rise from one number to the next; a row printed on an earlier
    // page than the row before it fails here.
    EXPECT_GE(numbers[i].page, lastPage);
    lastPage = numbers[i].page;
  }
  const RowSet rows = demoStudentRows(150);
  for (int p = 0; p < pages.count(); ++p) {
    const auto details = pages.find(p, "E_Adi");
    ASSERT_FALSE(details.isEmpty());
    // The header stands above the rows but takes its value from the first of them on the same
    // page, so it must not still show the last row of the page before.
    EXPECT_EQ(pages.texts(p, "IlkOgrenci"), QStringList{details.first()->text}) << "page " << p;
    // The total is known only after the last page is laid out, yet page 1 has to show it too.
    EXPECT_EQ(pages.texts(p, "PageNofM"), QStringList{QStringLiteral("%1 / %2").arg(p + 1).arg(pages.count())});
    // Nothing of the body runs into the page footer.
    const int footerTop = pages.find(p, "PageNofM").first()->rect.top();
    for (const PlacedItem* it : details) EXPECT_LT(it->rect.bottom(), footerTop);
  }
  EXPECT_EQ(rows.row(0).value("E_Adi").toString(), pages.texts(0, "E_Adi").first());
  // The average stands once, on the last page.
  EXPECT_EQ(pages.allTexts("PuanOrt").size(), 1);
  EXPECT_EQ(pages.texts(pages.count() - 1, "PuanOrt").size(), 1);
}

// Describes one change to a plain list of five rows and where the rows then land, with pages
// counted from 0.
struct BreakCase {
  const char* what;
  std::function<void(ReportDefinition&)> setUp;
  QList<int> pageOfRow;  // page of each of the five rows
};

TEST(ReportEngine, PageBreaks) {
  // The rows A and B are in group 1, C and D in group 2, E in group 3. A break after each group
  // therefore gives the pages 0, 0, 1, 1, 2. The last case reaches the same pages without groups:
  // at a height of 6000 two rows fit on a page and a third does not.
  const QList<BreakCase> cases = {
      {"none", [](ReportDefinition&) {}, {0, 0, 0, 0, 0}},
      {"new page before every detail", [](ReportDefinition& d) { d.detail.newPageBefore = true; }, {0, 1, 2, 3, 4}},
      {"new page after every detail, none left empty at the end",
       [](ReportDefinition& d) { d.detail.newPageAfter = true; }, {0, 1, 2, 3, 4}},
      {"new page after each group",
       [](ReportDefinition& d) {
         ReportGroup g;
         g.field = QStringLiteral("E_Grno");
         // The group has neither header nor footer here, so the break must come from the group
         // itself and not from a printed section.
         g.newPageAfter = true;
         d.groups << g;
       },
       {0, 0, 1, 1, 2}},
      {"report header alone on the first page",
       [](ReportDefinition& d) {
         d.reportHeader.height = 500;
         d.reportHeader.add(textObject(QStringLiteral("Kapak"), QStringLiteral("Kapak"), {0, 0, 2000, 300}));
         // The header fills page 0 alone, which is why all five rows are expected on page 1.
         d.reportHeader.newPageAfter = true;
       },
       {1, 1, 1, 1, 1}},
      {"a detail that does not fit starts the next page",
       [](ReportDefinition& d) { d.detail.height = 6000; }, {0, 0, 1, 1, 2}},
  };
  for (const BreakCase& c : cases) {
    auto d = plainList();
    c.setUp(*d);
    Report r(d);
    r.setRows(namesAndGroups({{"A", "1"}, {"B", "1"}, {"C", "2"}, {"D", "2"}, {"E", "3"}}));
    const ReportPages pages = r.layout();
    const QList<Found> rows = findAll(pages, "E_Adi");
    ASSERT_EQ(rows.size(), 5) << c.what;
    QList<int> got;
    for (const Found& f : rows) got << f.page;
    EXPECT_EQ(got, c.pageOfRow) << c.what;
    // The last row's page plus one is the full count, so an empty page added by a break after the
    // final row or group fails here.
    EXPECT_EQ(pages.count(), c.pageOfRow.last() + 1) << c.what;
  }
}

TEST(ReportEngine, HeaderLogoIsShownReplacedOrSuppressed) {
  test::ProgramFolder folder(false);
  // The two pictures differ in width, 40 against 10, so the width of the printed picture tells
  // which of them was used.
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(folder.file("logo.bmp")));
  QImage designed(10, 10, QImage::Format_RGB32);
  designed.fill(Qt::blue);

  struct Case {
    const char* what;
    bool showLogo;
    bool fileThere;
    int expectedWidth;  // 0: no picture on any page
  } cases[] = {
      {"logo on, file there: the file's picture", true, true, 40},
      {"logo on, no file: the designed picture", true, false, 10},
      {"logo off: no picture", false, true, 0},
  };
  for (const Case& c : cases) {
    AppState state;
    state.programFolder = folder.path();
    state.settings.showLogo = c.showLogo;
    // Takes the file away for this case only; it is saved again at the end of the pass because the
    // next case needs it.
    if (!c.fileThere) folder.remove("logo.bmp");
    // Works on a copy of the demo definition, whose header picture is then replaced by the small
    // blue one.
    auto d = std::make_shared<ReportDefinition>(*demoStudentList(&state));
    d->pageHeader.objects[1].picture = designed;  // Picture1
    Report r(d);
    r.setRows(demoStudentRows(120));
    const ReportPages pages = r.layout();
    // At least two pages are needed to show that the header's picture is repeated, or left out,
    // beyond the first page.
    ASSERT_GE(pages.count(), 2);
    for (int p = 0; p < pages.count(); ++p) {
      const auto pictures = pages.find(p, "Picture1");
      if (c.expectedWidth == 0) {
        EXPECT_TRUE(pictures.isEmpty()) << c.what;
      } else {
        ASSERT_EQ(pictures.size(), 1) << c.what;
        EXPECT_EQ(pictures.first()->picture.width(), c.expectedWidth) << c.what;
      }
    }
    if (!c.fileThere) {
      ASSERT_TRUE(logo.save(folder.file("logo.bmp")));
    }
  }
}

// A logo keeps its proportions inside the designed box: a square one prints square, centred.
TEST(ReportEngine, HeaderLogoKeepsItsAspectRatio) {
  test::ProgramFolder folder(false);
  AppState state;
  state.programFolder = folder.path();
  state.settings.showLogo = true;
  auto d = std::make_shared<ReportDefinition>(*demoStudentList(&state));
  const QRect box = d->pageHeader.objects[1].rect;
  // One picture is square and the other ten times as wide as it is high. Both passes use the same
  // definition with a new file, so the second succeeds only if the file is read again for that
  // report.
  for (const QSize size : {QSize(64, 64), QSize(200, 20)}) {
    QImage logo(size, QImage::Format_RGB32);
    logo.fill(Qt::red);
    ASSERT_TRUE(logo.save(folder.file("logo.bmp")));
    Report r(d);
    r.setRows(demoStudentRows(3));
    const ReportPages pages = r.layout();
    const auto pictures = pages.find(0, "Picture1");
    ASSERT_EQ(pictures.size(), 1);
    const QRect placed = pictures.first()->rect;
    // Placed rectangles have whole-number sides, so the proportion can be slightly off; the
    // tolerance allows for that rounding.
    EXPECT_NEAR(double(placed.width()) / placed.height(), double(size.width()) / size.height(), 0.05);
    // Fitting inside the box is not enough: a picture scaled too small would pass the two checks
    // below, but it touches neither the full width nor the full height.
    EXPECT_TRUE(placed.width() == box.width() || placed.height() == box.height()) << "as large as it can be";
    EXPECT_LE(placed.width(), box.width());
    EXPECT_LE(placed.height(), box.height());
  }
}

TEST(ReportEngine, DetailHandlerWritesTheBlankCountFromTheHeaderText) {
  // The blank count is questions minus correct minus wrong, not below zero: 20 - 12 - 5 = 3, while
  // 20 - 15 - 7 = -2 prints 0. An empty text or a word counts as no questions and gives 0, and a
  // leading space does not spoil the number.
  struct Case {
    QString questions;
    double correct, wrong;
    QString blank;
  } cases[] = {
      {"20", 12, 5, "3"}, {"20", 15, 7, "0"}, {"", 3, 1, "0"}, {" 20", 0, 0, "20"}, {"yirmi", 2, 2, "0"},
  };
  for (const Case& c : cases) {
    Report r(demoStudentList(nullptr));
    RowSet rows({"E_DERNO", "E_Adi", "E_TD", "E_TY"});
    rows.add({"1", "Çağla Şahin", c.correct, c.wrong});
    r.setRows(rows);
    // The question count reaches the detail handler through this header text, so it must be set
    // before layout().
    r.setText(QStringLiteral("SoruSayisi"), c.questions);
    const ReportPages pages = r.layout();
    EXPECT_EQ(pages.texts(0, "Bos"), QStringList{c.blank}) << c.questions.toStdString();
    // The header prints the text as it was entered, even where the handler cannot read a number
    // from it.
    EXPECT_EQ(pages.texts(0, "SoruSayisi"), QStringList{c.questions});
    EXPECT_TRUE(pages.find(0, "BosSayi").isEmpty()) << "the hidden formula prints nothing";
  }
}

TEST(ReportEngine, HandlersHideMoveRecolourAndResizeSections) {
  auto d = plainList(300);
  d->detail.add(textObject(QStringLiteral("Yildiz"), QStringLiteral("*"), {4000, 0, 200, 240}));
  // Runs for each row before it is placed, and what it changes holds for that row alone. Moving
  // and heightening Can's section must leave the other rows at their designed height.
  d->detail.onFormat = [](SectionFormat& f) {
    if (f.eval().number("E_TURPUAN") < 50) f.hide(QStringLiteral("Yildiz"));
    if (f.eval().text("E_Adi") == QStringLiteral("Can")) {
      // The move is relative to the designed place: 500 to the right and 40 down.
      f.move(QStringLiteral("E_Adi"), 500, 40);
      f.object(QStringLiteral("E_Adi"))->colour = Qt::red;
      f.setHeight(1000);
    }
    if (f.eval().text("E_Adi") == QStringLiteral("Gizli")) f.hideSection();
  };
  Report r(d);
  r.setRows(namesAndGroups({{"Ali", "1"}, {"Can", "1"}, {"Gizli", "1"}, {"Ece", "1"}}, {80.0, 90.0, 99.0, 10.0}));
  const ReportPages pages = r.layout();
  EXPECT_EQ(pages.texts(0, "E_Adi"), QStringList({"Ali", "Can", "Ece"}));
  // Ali with 80 and Can with 90 keep the star. Ece's 10 hides it, and Gizli's goes with the whole
  // section despite a score of 99.
  EXPECT_EQ(pages.find(0, "Yildiz").size(), 2);
  const auto names = pages.find(0, "E_Adi");
  EXPECT_EQ(names[1]->rect.left(), names[0]->rect.left() + 500);
  EXPECT_EQ(names[1]->rect.top(), names[0]->rect.top() + 300 + 40);
  EXPECT_EQ(names[1]->colour, QColor(Qt::red));
  // Ali's 300 and Can's 1000 lie above Ece. The hidden row between them adds nothing, so a hidden
  // section must take no height.
  EXPECT_EQ(names[2]->rect.top(), names[0]->rect.top() + 300 + 1000);
}

// Topic rows of each student, their names looked up in a second table by code.
std::shared_ptr<ReportDefinition> topicCard(int detailHeight) {
  auto sub = std::make_shared<ReportDefinition>();
  sub->name = QStringLiteral("Madde");
  // For each topic row, its Sec_Kod is looked up in E_GrNo of the table Konular. Fields written
  // with the prefix Konular. then come from the row found there.
  sub->links << TableLink{QStringLiteral("Konular"), QStringLiteral("E_GrNo"), QStringLiteral("Sec_Kod")};
  ReportGroup lesson;
  // The group is not set to ascending, so the lessons keep the order in which the topic rows bring
  // them up: Türkçe before Matematik, where sorting would turn them round.
  lesson.field = QStringLiteral("Konular.E_Ders");
  lesson.header.name = QStringLiteral("SubGH");
  lesson.header.height = 230;
  lesson.header.add(fieldObject(QStringLiteral("Konular.E_Ders"), {0, 0, 2000, 220}, {}, kSmall));
  // Gives the object just added a short name, under which the tests then search for it.
  lesson.header.objects.last().name = QStringLiteral("Ders");
  sub->groups << lesson;
  sub->detail.name = QStringLiteral("SubDetail");
  sub->detail.height = 247;
  sub->detail.add(fieldObject(QStringLiteral("Konular.E_GrAd"), {60, 0, 2350, 240}, {}, kSmall));
  sub->detail.objects.last().name = QStringLiteral("Konu");
  sub->detail.add(formulaObject(QStringLiteral("Yuzdesi"), {3360, 0, 250, 240}, {0, false}, kSmall));
  sub->formulas << valueFormula(QStringLiteral("Yuzdesi"), [](const ReportEval& e) -> QVariant {
    // The check for zero questions avoids a division by zero and makes such a topic print 0.
    // Otherwise 2 right of 3 gives 66.67, which prints as 67 without decimals.
    const double questions = e.number("Sor");
    return questions > 0 ? e.number("Dog") / questions * 100 : 0.0;
  });

  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("Karne");
  d->detail.name = QStringLiteral("Detail");
  d->detail.height = detailHeight;
  // Every card starts a page, but the first must not leave an empty page in front of it: three
  // students are expected on exactly three pages.
  d->detail.newPageBefore = true;
  d->detail.add(fieldObject(QStringLiteral("E_Adi"), {0, 0, 3000, 240}));
  // The subreport takes the topic rows whose E_Derno equals the student's E_DERNO. Its designed
  // height of 100 is less than one topic line, so the area has to grow with its contents.
  d->detail.add(subreportObject(QStringLiteral("Madde"), {0, 400, 11000, 100},
                                {sub, QStringLiteral("E_Derno"), QStringLiteral("E_DERNO")}));
  return d;
}

TEST(ReportEngine, SubreportShowsOnlyTheMainRowsTopicsWithLookedUpNames) {
  Report r(topicCard(2000));
  RowSet students({"E_DERNO", "E_Adi"});
  students.add({"11", "Ali"});
  students.add({"12", "Ayşe"});
  students.add({"13", "Can"});
  r.setRows(students);
  RowSet topics({"E_Derno", "Sec_Kod", "Sor", "Dog", "Yan"});
  topics.add({"11", "T01", 3.0, 2.0, 1.0});
  // A row of student 13 stands between those of student 11, so the topics must be picked out by
  // number and not taken as one unbroken run.
  topics.add({"13", "M01", 3.0, 1.0, 0.0});
  topics.add({"11", "T02", 2.0, 2.0, 0.0});
  topics.add({"11", "M01", 4.0, 0.0, 0.0});
  topics.add({"13", "X99", 0.0, 0.0, 0.0});  // no such topic in the catalogue
  r.setSubreportRows(QStringLiteral("Madde"), topics);
  RowSet catalogue({"E_GrNo", "E_GrAd", "E_Ders"});
  catalogue.add({"T01", "Sözcükte Anlam", "Türkçe"});
  catalogue.add({"T02", "Cümlede Anlam", "Türkçe"});
  catalogue.add({"M01", "Kümeler", "Matematik"});
  r.setSubreportTable(QStringLiteral("Madde"), QStringLiteral("Konular"), catalogue);

  const ReportPages pages = r.layout();
  ASSERT_EQ(pages.count(), 3);
  EXPECT_EQ(pages.texts(0, "Konu"), QStringList({"Sözcükte Anlam", "Cümlede Anlam", "Kümeler"}));
  EXPECT_EQ(pages.texts(0, "Ders"), QStringList({"Türkçe", "Matematik"}));
  // In row order these are 2 of 3, 2 of 2 and 0 of 4.
  EXPECT_EQ(pages.texts(0, "Yuzdesi"), QStringList({"67", "100", "0"}));
  EXPECT_TRUE(pages.texts(1, "Konu").isEmpty()) << "a student without topics gets an empty topic area";
  // The code X99 has no name to look up, but its line still prints, with an empty name. Dropping
  // the row would hide a result of the student.
  EXPECT_EQ(pages.texts(2, "Konu"), QStringList({"Kümeler", ""}));
  EXPECT_EQ(pages.texts(2, "Yuzdesi"), QStringList({"33", "0"}));
  // The topic lines start where the subreport stands in the card.
  EXPECT_EQ(pages.find(0, "Ders").first()->rect.top(), pages.find(0, "E_Adi").first()->rect.top() + 400);
}

TEST(ReportEngine, KeptTogetherCardWhoseTopicListContinuesOnTheNextPage) {
  Report r(topicCard(1000));
  RowSet students({"E_DERNO", "E_Adi"});
  students.add({"11", "Ali"});
  students.add({"12", "Ayşe"});
  r.setRows(students);
  RowSet topics({"E_Derno", "Sec_Kod", "Sor", "Dog", "Yan"});
  // At 247 each, 80 lines come to 19760, too much for what is left of one page but not for two.
  // The card thus runs over exactly one page break.
  for (int i = 0; i < 80; ++i) topics.add({"11", "T01", 1.0, 1.0, 0.0});
  topics.add({"12", "T01", 1.0, 0.0, 1.0});
  r.setSubreportRows(QStringLiteral("Madde"), topics);
  RowSet catalogue({"E_GrNo", "E_GrAd", "E_Ders"});
  catalogue.add({"T01", "Sözcükte Anlam", "Türkçe"});
  r.setSubreportTable(QStringLiteral("Madde"), QStringLiteral("Konular"), catalogue);

  const ReportPages pages = r.layout();
  // Ali's card takes two pages and Ayşe's begins the third, because the detail asks for a new page
  // even where Ali's second page has room left.
  ASSERT_EQ(pages.count(), 3);
  const int onFirst = pages.texts(0, "Konu").size();
  EXPECT_GT(onFirst, 0);
  // How many lines fit on the first page is left open; what counts is that none is lost or printed
  // twice at the break.
  EXPECT_EQ(onFirst + pages.texts(1, "Konu").size(), 80);
  EXPECT_TRUE(pages.texts(1, "E_Adi").isEmpty()) << "the card itself is not repeated";
  EXPECT_EQ(pages.texts(2, "E_Adi"), QStringList{"Ayşe"});
  // Ayşe gets her own single topic, so nothing of Ali's long list carries over into the next card.
  EXPECT_EQ(pages.texts(2, "Konu").size(), 1);
  for (const PlacedItem* it : pages.find(0, "Konu")) EXPECT_LE(it->rect.bottom(), pages.pageSize.height() - 567);
}

TEST(ReportEngine, NumbersPrintWithTurkishSeparators) {
  // The format gives the number of decimals and whether thousands are separated; -1 decimals
  // prints as many as the value has. A value that rounds to zero loses its minus sign, an empty
  // value prints nothing, and text passes through unchanged, trailing space included, so a number
  // stored as text keeps its leading zeros.
  struct Case {
    QVariant value;
    NumberFormat format;
    QString text;
  } cases[] = {
      {1234.5, {2, true}, "1.234,50"},
      {1234.5, {2, false}, "1234,50"},
      {1234567.0, {0, true}, "1.234.567"},
      {12.34567, {4, false}, "12,3457"},
      {7.0, {0, false}, "7"},
      {-0.001, {2, false}, "0,00"},
      {-12.5, {1, true}, "-12,5"},
      {2.25, {-1, false}, "2,25"},
      {QVariant(), {2, true}, ""},
      {QStringLiteral("00012 "), {2, true}, "00012 "},
      {QDate(2010, 5, 12), {}, "12.05.2010"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatValue(c.value, c.format), c.text) << c.value.toString().toStdString();
}

TEST(ReportEngine, DetailInSeveralColumns) {
  struct Case {
    const char* what;
    ColumnOrder order;
    int rows;
    int detailHeight;
    // Covers just as many rows as are needed to show the pattern; the list may be shorter than the
    // number of rows.
    QList<int> columnOfRow;  // for the first rows
    int pages;
  } cases[] = {
      {"across then down", ColumnOrder::AcrossThenDown, 7, 300, {0, 1, 2, 0, 1, 2, 0}, 1},
      // 15 rows fill a column of the page; the 16th starts the second column at the top.
      {"down then across", ColumnOrder::DownThenAcross, 40, 1000, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 2},
  };
  for (const Case& c : cases) {
    auto d = plainList(c.detailHeight);
    // Three columns across put seven rows on three lines. Two columns down hold 15 rows each, so
    // 30 rows fill a page and 40 rows need two.
    d->detailColumns = c.order == ColumnOrder::AcrossThenDown ? 3 : 2;
    d->columnWidth = 3000;
    d->columnGap = 600;
    d->columnOrder = c.order;
    d->reportFooter.height = 300;
    d->reportFooter.add(textObject(QStringLiteral("Son"), QStringLiteral("Son"), {0, 0, 1000, 240}));
    Report r(d);
    RowSet rows({"E_Adi"});
    for (int i = 0; i < c.rows; ++i) rows.add({QStringLiteral("Öğrenci %1").arg(i + 1)});
    r.setRows(rows);
    const ReportPages pages = r.layout();
    EXPECT_EQ(pages.count(), c.pages) << c.what;
    const QList<Found> found = findAll(pages, "E_Adi");
    ASSERT_EQ(found.size(), c.rows) << c.what;
    // The columns are measured from the first row's left edge, which keeps the page margin out of
    // the sums. Each column lies 3600 further right: the width of 3000 plus the gap of 600.
    const int left = found[0].item->rect.left();
    for (int i = 0; i < c.columnOfRow.size(); ++i)
      EXPECT_EQ(found[i].item->rect.left(), left + c.columnOfRow[i] * 3600) << c.what << " row " << i;
    if (c.order == ColumnOrder::AcrossThenDown) {
      EXPECT_EQ(found[1].item->rect.top(), found[0].item->rect.top());
      // Row 3 is the first of the second line, so it stands one detail height lower and not three.
      EXPECT_EQ(found[3].item->rect.top(), found[0].item->rect.top() + c.detailHeight);
    } else {
      // Row 15 opens the second column level with row 0, and row 30 is the first that finds both
      // columns full and goes to the next page.
      EXPECT_EQ(found[15].item->rect.top(), found[0].item->rect.top());
      EXPECT_EQ(found[30].page, 1);
    }
    // The footer stands below the lowest row of the last page.
    const auto last = pages.find(pages.count() - 1, "Son");
    ASSERT_EQ(last.size(), 1);
    // Every row of the last page is checked, not just the last one printed, since with several
    // columns the last row need not be the lowest.
    for (const Found& f : found)
      if (f.page == pages.count() - 1) {
        EXPECT_GE(last.first()->rect.top(), f.item->rect.bottom()) << c.what;
      }
  }
}

TEST(ReportEngine, ChartsOfAGroupAverageAndOfFixedValues) {
  auto d = plainList();
  ReportGroup g;
  g.field = QStringLiteral("E_Grno");
  g.ascending = true;
  d->groups << g;
  d->formulas << summaryFormula(QStringLiteral("GrupOrt"), ReportFormula::Kind::Average, QStringLiteral("E_TURPUAN"), 0)
              << summaryFormula(QStringLiteral("GenelOrt"), ReportFormula::Kind::Average, QStringLiteral("E_TURPUAN"));
  ChartDesign perGroup;
  perGroup.title = QStringLiteral("Grup Ortalamaları");
  // Level 0 asks for one bar per group of the first level, with the group's value as its label and
  // the formula below as its height.
  perGroup.perGroupLevel = 0;
  perGroup.groupValueFormula = QStringLiteral("GrupOrt");
  d->reportFooter.height = 3000;
  d->reportFooter.add(chartObject(QStringLiteral("Graph1"), {0, 0, 6000, 2800}, perGroup));
  ChartDesign student;
  // These bars are worked out where the chart is printed. In a group footer the current row is the
  // last of the group, so Puan shows that row's score beside the group's and the overall average.
  student.bars = {{QStringLiteral("Puan"), [](const ReportEval& e) { return e.value("E_TURPUAN"); }},
                  {QStringLiteral("Grup"), [](const ReportEval& e) { return e.formula("GrupOrt"); }},
                  {QStringLiteral("Genel"), [](const ReportEval& e) { return e.formula("GenelOrt"); }}};
  // The list holds a copy of g, so the footer is changed through d->groups[0]; changing g at this
  // point would have no effect on the report.
  d->groups[0].footer.height = 3000;
  d->groups[0].footer.add(chartObject(QStringLiteral("Graph2"), {0, 0, 6000, 2800}, student));
  Report r(d);
  r.setRows(namesAndGroups({{"A", "2"}, {"B", "1"}, {"C", "2"}}, {30.0, 10.0, 50.0}));
  const ReportPages pages = r.layout();
  const QList<Found> groupCharts = findAll(pages, "Graph1");
  ASSERT_EQ(groupCharts.size(), 1);
  EXPECT_EQ(groupCharts[0].item->chart->labels, QStringList({"1", "2"}));
  // The labels follow the ascending groups, not the row order: group 1 has 10 alone, group 2 has
  // (30 + 50) / 2 = 40.
  EXPECT_EQ(groupCharts[0].item->chart->values, QVector<double>({10, 40}));
  const QList<Found> studentCharts = findAll(pages, "Graph2");
  ASSERT_EQ(studentCharts.size(), 2);
  // The second footer belongs to group 2: its last row C has 50, the group averages 40, and all
  // three rows average 90 / 3 = 30.
  EXPECT_EQ(studentCharts[1].item->chart->values, QVector<double>({50, 40, 30}));
}

TEST(ReportEngine, ParametersMoveObjectsSetHeightAndShowTheUnderlay) {
  QImage templ(20, 20, QImage::Format_RGB32);
  templ.fill(Qt::green);
  auto d = plainList(500);
  d->parameters << ReportParameter{QStringLiteral("UstDeger"), QStringLiteral("Üst boşluk?"), QStringLiteral("500")}
                << ReportParameter{QStringLiteral("Sablon"), QStringLiteral("Şablon görüntülensin mi? (E/H)"),
                                   QStringLiteral("H")};
  // The answer arrives as text and is turned into a number here. The handler runs for both rows,
  // and each time it starts from the designed top and height, not from what it left behind before.
  d->detail.onFormat = [](SectionFormat& f) {
    ObjectState* name = f.object(QStringLiteral("E_Adi"));
    name->rect.moveTop(name->rect.top() + f.eval().parameter(QStringLiteral("UstDeger")).toInt());
    f.setHeight(2000);
  };
  // The template belongs to the page and not to the detail, so it is placed once for the page,
  // whatever rows it holds.
  d->pageUnderlay.add(pictureObject(QStringLiteral("Sablon"), {0, 0, 10000, 14000}, templ));
  d->pageUnderlay.onFormat = [](SectionFormat& f) {
    if (f.eval().parameter(QStringLiteral("Sablon")).toUpper() != QStringLiteral("E")) f.hide(QStringLiteral("Sablon"));
  };

  // The answer 500 is the same as the default, so the 120 of the last case is what shows that an
  // answer replaces it. The first case has no answers at all and stands for cancelling.
  struct Case {
    QStringList answers;
    bool shown;
    int offset;
    bool underlay;
  } cases[] = {{{}, false, 0, false}, {{"500", "H"}, true, 500, false}, {{"120", "E"}, true, 120, true}};
  for (const Case& c : cases) {
    Report r(d);
    r.setRows(namesAndGroups({{"A", "1"}, {"B", "1"}}));
    QStringList prompts;
    QStringList answers = c.answers;
    const bool shown = r.askParameters([&](const ReportParameter& p, QString* answer) {
      prompts << p.prompt;
      // Returning false cancels: askParameters() then gives false as well, and the loop goes on
      // without laying the report out.
      if (answers.isEmpty()) return false;
      *answer = answers.takeFirst();
      return true;
    });
    EXPECT_EQ(shown, c.shown);
    if (!shown) continue;
    EXPECT_EQ(prompts, QStringList({"Üst boşluk?", "Şablon görüntülensin mi? (E/H)"}));
    const ReportPages pages = r.layout();
    const auto names = pages.find(0, "E_Adi");
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names[0]->rect.top(), d->marginTop + c.offset);
    // The second row lies one changed height of 2000 lower and has the offset once. An offset that
    // built up from row to row would show here, and one left in the shared definition would show
    // in the next case.
    EXPECT_EQ(names[1]->rect.top(), d->marginTop + 2000 + c.offset);
    EXPECT_EQ(!pages.find(0, "Sablon").isEmpty(), c.underlay);
    if (c.underlay) {
      EXPECT_EQ(pages.pages[0].items.first().name, QStringLiteral("Sablon")) << "drawn under the rest";
    }
  }
}

TEST(ReportEngine, RecordSelectionIsAStructuredFilter) {
  using Op = RowFilter::Op;
  // Text is compared by Turkish case rules: "irem" matches İrem, and a start with "I" finds ılgaz
  // but not İrem. The scores are 10, 60, 40 and 90, so "at least 50" keeps ılgaz and Ümit, and
  // group 1 with a score below 50 leaves Ali alone.
  struct Case {
    const char* what;
    RowFilter filter;
    QStringList names;
  } cases[] = {
      {"all", RowFilter(), {"Ali", "ılgaz", "İrem", "Ümit"}},
      {"equal text, Turkish case", RowFilter::where("E_Adi", Op::Equal, "irem"), {"İrem"}},
      {"number at least", RowFilter::where("E_TURPUAN", Op::GreaterOrEqual, 50), {"ılgaz", "Ümit"}},
      {"and", RowFilter::where("E_Grno", Op::Equal, "1") && RowFilter::where("E_TURPUAN", Op::Less, 50), {"Ali"}},
      {"or", RowFilter::where("E_Adi", Op::StartsWith, "I") || RowFilter::where("E_Adi", Op::Contains, "mi"),
       {"ılgaz", "Ümit"}},
  };
  for (const Case& c : cases) {
    auto d = plainList();
    // A count without a group level runs over the whole report, so it tells whether rows dropped
    // by the filter still enter the summaries.
    d->formulas << summaryFormula(QStringLiteral("Sayi"), ReportFormula::Kind::Count, QStringLiteral("E_Adi"));
    d->reportFooter.height = 300;
    d->reportFooter.add(formulaObject(QStringLiteral("Sayi"), {0, 0, 1000, 240}));
    Report r(d);
    r.setRows(namesAndGroups({{"Ali", "1"}, {"ılgaz", "1"}, {"İrem", "2"}, {"Ümit", "2"}}, {10.0, 60.0, 40.0, 90.0}));
    r.setSelection(c.filter);
    const ReportPages pages = r.layout();
    EXPECT_EQ(pages.texts(0, "E_Adi"), c.names) << c.what;
    EXPECT_EQ(pages.texts(0, "Sayi"), QStringList{QString::number(c.names.size())}) << "summaries cover the selection";
  }
}

TEST(ReportEngine, EmptyReportStillHasItsPage) {
  // No rows are handed over at all, which must still give one page with its header and report
  // footer.
  Report r(demoStudentList(nullptr));
  r.setText(QStringLiteral("Baslik"), QStringLiteral("Boş Liste"));
  const ReportPages pages = r.layout();
  ASSERT_EQ(pages.count(), 1);
  EXPECT_EQ(pages.texts(0, "Baslik"), QStringList{"Boş Liste"});
  EXPECT_TRUE(pages.find(0, "RecordNumber").isEmpty());
  // With nothing to average the footer prints one empty text, neither a 0 nor a result of dividing
  // by no rows.
  EXPECT_EQ(pages.texts(0, "PuanOrt"), QStringList{""});
}

}  // namespace
}  // namespace vemor
