/*
 * Renders report windows and result mails to text and also writes out the settings of each preview
 * window. Report pages come from one of two data sets, worst-case rows or the card fixture: each
 * window gets its own state, windowPages loads the form, and its pages are dumped under a heading.
 * Program folder paths are masked in the report pages at the end.
 */
#include "report_pages.h"

#include <gtest/gtest.h>

#include "mail/result_page.h"
#include "reportcards/card_fixture.h"
#include "reports/ReportPreviewForm.h"
#include "snapshot_text.h"
#include "support/worst_case_reports.h"

namespace vemor::snapshot {

namespace {

// Returns early with a short line when there is no report or loading fails, so the window still
// has its heading in the dump. The messages are written before that check, as they tell why a load
// failed.
QStringList windowPages(const QString& heading, AppState& state, const PreviewDescriptor& d, ScriptedMessages& messages,
                        const RowFilter& selection = {}) {
  QStringList out = {QStringLiteral("######## ") + heading};
  if (!d.makeDefinition) return out << QStringLiteral("no report");
  messages.clear();
  ReportPreviewForm form(state, d);
  // The selection has to be set before load(), which reads the rows; an empty filter is the
  // default.
  form.setSelection(selection);
  const bool loaded = form.load();
  if (!messages.shown.isEmpty()) out << QStringLiteral("messages: ") + messages.shown.join(QStringLiteral(" // "));
  if (!messages.prompts.isEmpty()) out << QStringLiteral("prompts: ") + messages.prompts.join(QStringLiteral(" // "));
  if (!loaded || !form.pages()) return out << QStringLiteral("did not load");
  out << QStringLiteral("rows %1").arg(form.report()->data().rows.count());
  return out + dumpPages(*form.pages());
}

// Lets the fixture be used as a plain object outside a test: the empty TestBody makes the class
// concrete and the using lines make the members public. The caller must call SetUp and TearDown
// itself.
struct Cards : test::CardFixture {
  void TestBody() override {}
  using CardFixture::makeDbsResults;
  using CardFixture::makeOssResults;
  using CardFixture::SetUp;
  using CardFixture::TearDown;
  using CardFixture::folder;
  using CardFixture::messages;
  using CardFixture::state;
};

}  // namespace

QStringList worstCaseReportPages() {
  test::WorstCaseReports reports;
  reports.setUp();
  // A failed ASSERT in setUp only returns from setUp, so the failure has to be asked for here
  // before the reports are used.
  if (::testing::Test::HasFatalFailure()) return {};
  Masks masks;
  masks.addFolder(reports.folder.path(), QStringLiteral("<KLASÖR>"));
  QStringList out;
  for (const PreviewDescriptor& d : previewWindows())
    for (const test::ReportOpening& opening : test::reportOpeningsOf(d, reports.base)) {
      // Each opening gets a new state, so what one window sets does not carry over to the next.
      AppState state = reports.stateFor(d, opening);
      const QString heading = opening.what.isEmpty() ? d.window : d.window + QStringLiteral(" / ") + opening.what;
      out += windowPages(QStringLiteral("en uzun satırlar: ") + heading, state, d, reports.messages);
    }
  for (QString& l : out) l = masks.apply(l);
  return out;
}

QStringList cardFixtureReportPages() {
  Cards f;
  f.SetUp();
  f.makeDbsResults();
  f.makeOssResults();
  {
    // The inner block closes this database handle before the reports are loaded.
    auto db = f.folder.open("dbs.mdb");
    for (const auto& [group, no, name] : {std::tuple{"101", "04512", "AYŞE"}, {"2", "1X", "ALİ VELİ"}, {"3", " 7", "ayşe QW"}}) {
      Table t(*db, "Ogrenci");
      Row r = t.newRow();
      r.set("E_Grno", group);
      r.set("E_DERNO", no);
      r.set("E_Adi", name);
      EXPECT_TRUE(t.add(r));
    }
  }
  Masks masks;
  masks.addFolder(f.folder.path(), QStringLiteral("<KLASÖR>"));
  QStringList out;
  for (const PreviewDescriptor& d : previewWindows()) {
    // A copy for each window, so changes to its own fields stay out of the next one.
    AppState state = f.state;
    out += windowPages(QStringLiteral("karne örneği: ") + d.window, state, d, f.messages);
  }
  f.TearDown();
  for (QString& l : out) l = masks.apply(l);
  return out;
}

QStringList worstCaseMailPages() {
  test::WorstCaseReports reports;
  reports.setUp();
  if (::testing::Test::HasFatalFailure()) return {};
  QStringList out;
  // The date here is the same text that buildResultChart gets below, so change both together.
  ResultPageExam exam{QStringLiteral("DENEME SINAVI"), QStringLiteral("05.12.2026"), 57, {20, 20, 20, 20, 10}};
  const ChartPictures pictures{QStringLiteral("bos.gif"), QStringLiteral("kirmizi.gif"), QStringLiteral("mavi.gif"),
                               QStringLiteral("sari.gif"), QStringLiteral("yesil.gif")};
  int n = 0;
  for (const Row& row : Table(*reports.vemor, QStringLiteral("fen1234")).rows()) {
    const QString chart = buildResultChart(row, {{QStringLiteral("1234"), QStringLiteral("ÖNCEKİ")}}, reports.vemor.get(),
                                           QStringLiteral("05.12.2026"), pictures);
    out << QStringLiteral("######## e-posta sonuç sayfası %1").arg(++n);
    // A tag a line, so that a difference shows where it is.
    QString page = buildResultMailPage(row, exam, chart);
    // Adjoining tags are parted first, then the page is split at both kinds of line break:
    // <tr><td> becomes two lines.
    page.replace(QStringLiteral("><"), QStringLiteral(">\n<"));
    for (const QString& l : page.split(QStringLiteral("\r\n"))) out += l.split(u'\n');
  }
  return out;
}

QStringList previewWindowDescriptions() {
  // Callbacks are reported only as present or not, so a change inside one does not show here, only
  // in the pages it affects.
  auto yes = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
  QStringList out;
  for (const PreviewDescriptor& d : previewWindows()) {
    out << QStringLiteral("######## pencere %1").arg(d.window);
    // Enums are written as numbers, so reordering an enum changes these lines even if the windows
    // behave as before.
    out << QStringLiteral("definition %1 type %2 database %3 results %4 selection %5 toolbar %6 orientation %7")
               .arg(d.definition)
               .arg(int(d.examType))
               .arg(int(d.database))
               .arg(d.resultsPrefix, yes(d.selection), yes(d.toolbar))
               .arg(int(d.orientation));
    out << QStringLiteral("folder failure closes %1 caption \"%2\" fixed table %3 index %4 failure \"%5\"")
               .arg(yes(d.folderFailureCloses), d.caption, d.fixedTable, d.fixedIndex, d.failureMessage);
    out << QStringLiteral("database by type %1 own rows %2 export %3 results number %4 results index %5 report %6 texts %7")
               .arg(yes(bool(d.databaseFor)), yes(bool(d.readRows)), yes(d.offerExport), yes(bool(d.resultsNo)),
                    d.resultsIndex, yes(bool(d.makeDefinition)), yes(bool(d.fillTexts)));
    // A table without a database of its own setting is written as "own"; otherwise the enum's
    // number is shown.
    for (const PreviewTable& t : d.tables)
      out << QStringLiteral("table %1 per exam %2 index %3 binding %4 link %5 subreport %6 database %7 number %8 "
                            "sort order %9")
                 .arg(t.name, yes(t.perExam), t.index)
                 .arg(int(t.binding))
                 .arg(t.link, t.subreport, t.database ? QString::number(int(*t.database)) : QStringLiteral("own"),
                      yes(bool(t.examNo)), yes(t.sortIndex))
             << QStringLiteral("table %1 required %2").arg(t.name, yes(t.required));
  }
  return out;
}

}  // namespace vemor::snapshot
