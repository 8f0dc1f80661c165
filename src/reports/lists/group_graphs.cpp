/*
 * Builds three reports that compare groups by their average scores, mostly as charts. Each builder
 * registers averages at group level 0, adds one group on the group number to give that level its
 * meaning, and hides the detail rows. Charts find their values by formula name, so the name in a
 * chart must match a registered formula. ToplamGrafik also prints the averages as a table, one
 * line per group; the other two hide the group header. groupGraphDefinition picks the builder by
 * report name.
 */
#include "base/app_state.h"
#include "report_engine/report_engine.h"
#include "reports/header_logo.h"
#include "reports/lists/other_lists.h"
#include "reports/report_style.h"

namespace vemor {

namespace {

using namespace style;

// One group per group number in ascending order; its rows print nothing.
ReportGroup groupsOf(const QString& field) {
  // The header stays visible here, since ToplamGrafik prints its table lines in it; the builders
  // that need charts alone switch it off themselves.
  ReportGroup g;
  g.field = field;
  g.ascending = true;
  g.header.name = QStringLiteral("GroupHeader1");
  g.footer.name = QStringLiteral("GroupFooter1");
  g.footer.visible = false;
  return g;
}

// Only the printing of the rows is switched off; they are still what the averages are taken over.
void quietDetail(ReportDefinition& d) {
  d.detail.name = QStringLiteral("Detail");
  d.detail.visible = false;
}

// A chart of one value per group under its title; returns the top of the next one.
int addChart(ReportSection& s, const QString& name, const QString& title, const QString& formula, int top,
             int width, int height, bool highestFirst = false) {
  // The title takes the left half of the line only; grafikT puts figures in the right half of its
  // first one.
  s.add(textObject(name + QStringLiteral("Baslik"), title, cell(0, top, width / 2), arial(10, true)));
  ChartDesign c;  // the title stands in its text above the chart
  c.perGroupLevel = 0;
  c.groupValueFormula = formula;
  c.highestFirst = highestFirst;
  s.add(chartObject(name, {0, top + kLine + 20, width, height}, c));
  // Title line, 20 of space, the chart and 120 below it: a chart 1700 high moves the next one down
  // by 1840 plus kLine.
  return top + kLine + 20 + height + 120;
}

// Pairs the name a formula is registered under with the field it averages.
struct Average {
  const char* formula;
  const char* field;
};

// Charts come first, in the report header, then the table: its captions stand in the page header
// and its lines in the group header.
std::shared_ptr<ReportDefinition> toplamGrafik() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("ToplamGrafik");
  d->heading = QStringLiteral("Text5");
  const int width = pageWidth(PaperOrientation::Portrait);
  // The order is that of the table columns and must match captions from its second entry on,
  // because both are placed by index.
  const Average averages[] = {{"sozort", "SOZ1PUAN"}, {"sayort", "SAY1PUAN"}, {"eaort", "EA1PUAN"},
                              {"soz2ort", "SOZ2PUAN"}, {"say2ort", "SAY2PUAN"}, {"ea2ort", "EA2PUAN"}};
  for (const Average& a : averages)
    d->formulas << summaryFormula(QString::fromLatin1(a.formula), ReportFormula::Kind::Average,
                                  QString::fromLatin1(a.field), 0);

  ReportSection& ph = d->pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.add(textObject(QStringLiteral("Text5"), {}, {0, 0, width, 320}, arial(12, true), TextAlign::Center));
  ph.add(textObject(QStringLiteral("Text6"), {}, cell(0, 360, width), arial(9), TextAlign::Center));
  const char* captions[] = {"Grup No", "Sözel 1", "Sayısal 1", "E. A. 1", "Sözel 2", "Sayısal 2", "E. A. 2"};
  // The group number and six averages share the width equally; each cell is 60 narrower than its
  // column to keep neighbours apart.
  const int column = width / 7;
  for (int i = 0; i < 7; ++i)
    ph.add(textObject(QStringLiteral("Baslik%1").arg(i), QString::fromUtf8(captions[i]), cell(i * column, 700, column - 60),
                      arial(9, true), i ? TextAlign::Right : TextAlign::Left));
  ph.height = 700 + kLine + 40;

  // Six charts on the first page, before the table of averages.
  const struct {
    // The charts have an order of their own, so each title carries its formula name rather than
    // relying on the index in averages.
    const char* title;
    const char* formula;
  } charts[] = {{"  Eşit Ağırlıklı Puan 1'e Göre Grup Grafiği", "eaort"},
                {"  Sözel Puan 1'e Göre Grup Grafiği", "sozort"},
                {"  Sayısal Puan 1'e Göre Grup Grafiği", "sayort"},
                {"  Eşit Ağırlıklı Puan 2'ye Göre Grup Grafiği", "ea2ort"},
                {"  Sözel Puan 2'ye Göre Grup Grafiği", "soz2ort"},
                {"  Sayısal Puan 2'ye Göre Grup Grafiği", "say2ort"}};
  ReportSection& rh = d->reportHeader;
  rh.name = QStringLiteral("ReportHeader");
  int y = 60;
  for (int i = 0; i < 6; ++i)
    y = addChart(rh, QStringLiteral("Grafik%1").arg(i + 1), QString::fromUtf8(charts[i].title),
                 QString::fromLatin1(charts[i].formula), y, width, 1700);
  // Known only after the last chart is placed: 60 plus six steps of 1840 plus kLine, or 11100 plus
  // six times kLine.
  rh.height = y;
  rh.newPageAfter = true;

  ReportGroup g = groupsOf(QStringLiteral("Grno"));
  g.header.height = kLine + 20;
  g.header.add(fieldObject(QStringLiteral("Grno"), cell(0, 10, column - 60), {}, arial(9)));
  // Column 0 holds the group number, so average i goes into column i + 1.
  for (int i = 0; i < 6; ++i)
    g.header.add(formulaObject(QString::fromLatin1(averages[i].formula), cell((i + 1) * column, 10, column - 60), kPlainTwo,
                               arial(9), TextAlign::Right));
  // Appending copies the group, so its header has to be filled before this.
  d->groups << g;
  quietDetail(*d);
  return d;
}

// One landscape chart in the report footer, with the groups ranked by average instead of by
// number.
std::shared_ptr<ReportDefinition> toplamGrafikD(const AppState* state) {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("ToplamGrafikD");
  d->heading = QStringLiteral("Text19");
  d->orientation = PaperOrientation::Landscape;
  const int width = pageWidth(PaperOrientation::Landscape);
  d->formulas << summaryFormula(QStringLiteral("puanort"), ReportFormula::Kind::Average, QStringLiteral("e_sospuan"), 0);

  ReportSection& ph = d->pageHeader;
  ph.name = QStringLiteral("PageHeader");
  ph.add(textObject(QStringLiteral("Text19"), {}, {0, 0, width - 1200, 320}, arial(12, true)));
  ph.add(textObject(QStringLiteral("Text23"), {}, cell(0, 600, width - 1200), arial(9)));
  ph.add(pictureObject(QStringLiteral("Picture1"), {width - 990, 0, 990, 990}));
  ph.height = 1100;
  // The state is held by pointer and has to live as long as the definition; without one the
  // picture stays as designed.
  if (state) ph.onFormat = [state](SectionFormat& f) { ApplyHeaderLogo(f, *state); };

  ReportGroup g = groupsOf(QStringLiteral("e_grno"));
  g.header.visible = false;
  d->groups << g;
  quietDetail(*d);

  ReportSection& rf = d->reportFooter;
  rf.name = QStringLiteral("ReportFooter");
  // What the page leaves after both margins, the page header's 1100 and a reserve of 600. The
  // footer below adds 120 to this height, so 480 of the reserve remains free. A change to the page
  // header's height must be repeated here.
  const int height = paperSizeTwips(PaperSize::A4, PaperOrientation::Landscape).height() - 2 * kMargin - 1100 - 600;
  ChartDesign c;
  c.perGroupLevel = 0;
  c.groupValueFormula = QStringLiteral("puanort");
  c.highestFirst = true;
  rf.add(chartObject(QStringLiteral("Grafik1"), {0, 60, width, height}, c));
  rf.height = height + 120;
  return d;
}

// Six charts in two sets of three, the first in the report header and the second in the report
// footer. No heading is set, and the page header has no objects.
std::shared_ptr<ReportDefinition> grafikT() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("GrafikT");
  const int width = pageWidth(PaperOrientation::Portrait);
  const Average averages[] = {{"turort", "E_TurPuan"}, {"matort", "E_MatPuan"}, {"fenort", "E_FenPuan"},
                              {"inkort", "E_SosPuan"}, {"dinort", "E_5PUAN"}, {"yabort", "E_6PUAN"}};
  for (const Average& a : averages)
    d->formulas << summaryFormula(QString::fromLatin1(a.formula), ReportFormula::Kind::Average,
                                  QString::fromLatin1(a.field), 0);
  d->pageHeader.name = QStringLiteral("PageHeader");

  constexpr int kChart = 4000;
  ReportSection& rh = d->reportHeader;
  rh.name = QStringLiteral("ReportHeader");
  int y = addChart(rh, QStringLiteral("Grafik1"), QStringLiteral("Türkçe"), QStringLiteral("turort"), 0, width, kChart);
  // The first group's six averages on the first title line.
  int x = width / 2;
  // Six boxes of a twelfth of the width fill the half beside the title. Their order differs from
  // that of averages, which is harmless as they are looked up by name.
  for (const char* f : {"yabort", "inkort", "dinort", "fenort", "matort", "turort"}) {
    rh.add(formulaObject(QString::fromLatin1(f), cell(x, 0, width / 12 - 40), kPlainTwo, arial(7), TextAlign::Right));
    x += width / 12;
  }
  y = addChart(rh, QStringLiteral("Grafik2"), QStringLiteral("Matematik"), QStringLiteral("matort"), y, width, kChart);
  y = addChart(rh, QStringLiteral("Grafik3"), QStringLiteral("Din Kültürü ve Ahlak Bilgisi"), QStringLiteral("dinort"), y,
               width, kChart);
  rh.height = y;

  ReportSection& rf = d->reportFooter;
  rf.name = QStringLiteral("ReportFooter");
  // Starts the second set of charts on a fresh page.
  rf.newPageBefore = true;
  // Positions count from the top of the section, so the running y starts again at 0.
  y = addChart(rf, QStringLiteral("Grafik4"), QStringLiteral("Fen ve Teknoloji"), QStringLiteral("fenort"), 0, width, kChart);
  y = addChart(rf, QStringLiteral("Grafik5"), QStringLiteral("TC İnkılap Tarihi ve Atatürkçülük"), QStringLiteral("inkort"),
               y, width, kChart);
  y = addChart(rf, QStringLiteral("Grafik6"), QStringLiteral("Yabancı Dil"), QStringLiteral("yabort"), y, width, kChart);
  // Three charts of 4000 need 12420 plus three times kLine, the same as in the report header.
  rf.height = y;

  ReportGroup g = groupsOf(QStringLiteral("E_Grno"));
  g.header.visible = false;
  d->groups << g;
  quietDetail(*d);
  return d;
}

}  // namespace

// Names are compared exactly, including case, and an unknown one gives a null pointer the caller
// has to check for. The state matters to ToplamGrafikD alone and may be null.
std::shared_ptr<const ReportDefinition> groupGraphDefinition(const QString& name, const AppState* state) {
  if (name == QLatin1String("ToplamGrafik")) return toplamGrafik();
  if (name == QLatin1String("ToplamGrafikD")) return toplamGrafikD(state);
  if (name == QLatin1String("GrafikT")) return grafikT();
  return nullptr;
}

}  // namespace vemor
