// Laying out and writing to PDF a long student list and a run of one-page report cards.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "reports/demo_report.h"
#include "reports/engine/report_engine.h"
#include "reports/engine/report_painter.h"

namespace vemor {
namespace {

// A card of one page per student: identity, six lesson rows, key and answer lines in a
// fixed-pitch font under a ruler, framed.
std::shared_ptr<const ReportDefinition> cardDefinition() {
  auto d = std::make_shared<ReportDefinition>();
  d->name = QStringLiteral("BenchKarne");
  d->detail.name = QStringLiteral("Detail");
  d->detail.height = 15000;
  d->detail.newPageBefore = true;
  const ReportFont label{QStringLiteral("Arial"), 10, true};
  const ReportFont mono{QStringLiteral("Courier New"), 10};
  ReportSection& s = d->detail;
  s.add(textObject(QStringLiteral("Baslik"), QStringLiteral("Deneme Sınavı Sonuç Belgesi"), {120, 120, 9600, 320}, {QStringLiteral("Arial"), 14, true}));
  s.add(boxObject(QStringLiteral("Cerceve"), {0, 0, 10700, 14800}, 15));
  s.add(textObject(QStringLiteral("Text1"), QStringLiteral("Öğrenci No"), {120, 600, 1400, 260}, label));
  s.add(fieldObject(QStringLiteral("E_DERNO"), {1600, 600, 1600, 260}));
  s.add(textObject(QStringLiteral("Text2"), QStringLiteral("Adı Soyadı"), {3400, 600, 1400, 260}, label));
  s.add(fieldObject(QStringLiteral("E_Adi"), {4900, 600, 4000, 260}));
  s.add(textObject(QStringLiteral("Cetvel1"), QStringLiteral("         1         2"), {4000, 1000, 3600, 240}, mono));
  s.add(textObject(QStringLiteral("Cetvel2"), QStringLiteral("12345678901234567890"), {4000, 1240, 3600, 240}, mono));
  for (int row = 0; row < 6; ++row) {
    const int top = 1600 + row * 900;
    s.add(textObject(QStringLiteral("Ders%1").arg(row), QStringLiteral("Ders %1").arg(row + 1), {120, top, 1800, 260}, label));
    s.add(fieldObject(QStringLiteral("E_TD"), {2000, top, 500, 260}, {0, false}));
    s.add(fieldObject(QStringLiteral("E_TY"), {2600, top, 500, 260}, {0, false}));
    s.add(fieldObject(QStringLiteral("E_TURPUAN"), {3100, top, 900, 260}, {4, false}));
    s.add(textObject(QStringLiteral("Anahtar%1").arg(row), QStringLiteral("ABCDEABCDEABCDEABCDE"), {4000, top, 3600, 240}, mono));
    s.add(textObject(QStringLiteral("Cevap%1").arg(row), QStringLiteral("ABCDeaBCDEabCDEAbcDE"), {4000, top + 240, 3600, 240}, mono));
    s.add(lineObject(QStringLiteral("Cizgi%1").arg(row), {0, top + 600, 10700, 0}));
  }
  return d;
}

void layoutAndWrite(benchmark::State& state, std::shared_ptr<const ReportDefinition> def, int rows) {
  QTemporaryDir dir;
  const RowSet data = demoStudentRows(rows);
  int pageCount = 0;
  for (auto _ : state) {
    Report r(def);
    r.setRows(data);
    r.setText(QStringLiteral("Baslik"), QStringLiteral("Öğrenci Listesi — Çağla Şahin"));
    const ReportPages pages = r.layout();
    pageCount = pages.count();
    if (!writeReportPdf(pages, QDir(dir.path()).filePath(QStringLiteral("b.pdf")))) state.SkipWithError("PDF");
  }
  state.counters["pages"] = pageCount;
}

void layoutOnly(benchmark::State& state, std::shared_ptr<const ReportDefinition> def, int rows) {
  const RowSet data = demoStudentRows(rows);
  int pageCount = 0;
  for (auto _ : state) {
    Report r(def);
    r.setRows(data);
    const ReportPages pages = r.layout();
    pageCount = pages.count();
    benchmark::DoNotOptimize(pageCount);
  }
  state.counters["pages"] = pageCount;
}

void BM_StudentList10000_Layout(benchmark::State& s) { layoutOnly(s, demoStudentList(nullptr, true), 10000); }
void BM_StudentList10000_LayoutAndPdf(benchmark::State& s) { layoutAndWrite(s, demoStudentList(nullptr, true), 10000); }
void BM_ReportCards1000_Layout(benchmark::State& s) { layoutOnly(s, cardDefinition(), 1000); }
void BM_ReportCards1000_LayoutAndPdf(benchmark::State& s) { layoutAndWrite(s, cardDefinition(), 1000); }

BENCHMARK(BM_StudentList10000_Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StudentList10000_LayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReportCards1000_Layout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportCards1000_LayoutAndPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace vemor

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
