// The TANI report card KarneT (one page per student, the report of "PreKarneT") and the TANI
// list ListeT ("PreListeT") laid out and written to PDF by the engine, each paired with a bare
// QPainter that draws the same texts, lines and boxes onto a PDF of the same pages.
//   VEMOR_BENCH_CARDS  cards (1,000)    VEMOR_BENCH_ROWS  list rows (10,000)
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "evaluation/tani_results_table.h"
#include "paired.h"
#include "report_engine/report_engine.h"
#include "report_engine/report_painter.h"
#include "report_engine/text_fit.h"
#include "reports/cards/tani_cards.h"
#include "reports/tani/tani_list_definitions.h"

namespace vemor {
namespace {

const QStringList kFirst = {"Çağla", "Şükrü", "Ömer", "İrem", "Gülşen", "Ilgaz", "Özge", "Ümit"};
const QStringList kLast = {"Şahin", "Yılmaz", "Öztürk", "Çelik", "Doğan", "Kılıç", "Aydın", "Güneş"};

// TANI results rows with every field of vem+n filled as an evaluation fills it.
RowSet taniRows(int count) {
  const TableLayout vem = taniResultsLayout(QStringLiteral("vem1"));
  QStringList names;
  for (const Field& f : vem.fields) names << f.name;
  RowSet rows(names);
  for (int i = 0; i < count; ++i) {
    QVector<QVariant> v;
    for (const Field& f : vem.fields) {
      const QString n = f.name;
      if (n == u"E_Adi") v << QString(kFirst[i % 8] + u' ' + kLast[(i / 8) % 8]);
      else if (n == u"E_DERNO") v << QString::number(1000 + i);
      else if (n == u"E_Grno" || n == u"E_Gr2") v << QStringLiteral("%1").arg(i % 12 + 1, 3, 10, QChar(u'0'));
      else if (n == u"GrupAdi") v << QStringLiteral("%1. Sınıf").arg(i % 12 + 1);
      else if (n == u"E_TC") v << QString::number(10000000000LL + i * 7919LL);
      else if (n == u"s_no") v << QStringLiteral("1");
      else if (f.type == FieldType::Text && f.size == 50) v << QStringLiteral("ABCDEABCDEabcdeABCDEABCDEABCDE");
      else if (f.type == FieldType::Text) v << QStringLiteral("A");
      else v << double((i * 7 + n.size() * 13) % 40) + 0.25;
    }
    rows.add(v);
  }
  return rows;
}

struct Case {
  std::shared_ptr<const ReportDefinition> def;
  RowSet rows;
  ReportPages laid;  // laid out once, for the baseline
};

ReportPages layOut(const Case& c) {
  Report r(c.def);
  r.setRows(c.rows);
  return r.layout();
}

// Every text, line and box of the pages drawn with a bare painter, as little else as can be.
bool bareDraw(const ReportPages& pages, const QString& path) {
  QPdfWriter writer(path);
  writer.setResolution(1440);
  writer.setPageLayout(QPageLayout(QPageSize(pages.paper == PaperSize::A4 ? QPageSize::A4 : QPageSize::A5),
                                   pages.orientation == PaperOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
  QPainter p(&writer);
  for (int i = 0; i < pages.count(); ++i) {
    if (i > 0) writer.newPage();
    for (const PlacedItem& it : pages.pages[i].items) {
      if (it.kind == PlacedItem::Kind::Text) {
        if (it.text.isEmpty()) continue;
        p.setFont(it.font);
        p.setPen(it.colour);
        p.drawText(QRectF(it.rect), placedTextFlags(it) | Qt::TextDontClip, it.text);
      } else if (it.kind == PlacedItem::Kind::Line) {
        p.setPen(QPen(it.colour, it.penWidth));
        p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
      } else if (it.kind == PlacedItem::Kind::Box) {
        p.setPen(QPen(it.colour, it.penWidth));
        p.drawRect(it.rect);
      }
    }
  }
  return p.end();
}

void paired(benchmark::State& state, const char* name, Case& c) {
  QTemporaryDir dir;
  const QString program = QDir(dir.path()).filePath(QStringLiteral("program.pdf"));
  const QString bare = QDir(dir.path()).filePath(QStringLiteral("bare.pdf"));
  c.laid = layOut(c);
  bench::runPaired(state, name, {{}, [&] { return writeReportPdf(layOut(c), program); }},
                   {{}, [&] { return bareDraw(c.laid, bare); }});
  state.counters["pages"] = c.laid.count();
}

void BM_KarneT(benchmark::State& state) {
  Case c{KarneT(), taniRows(bench::envInt("VEMOR_BENCH_CARDS", 1000)), {}};
  paired(state, "KarneT cards to PDF", c);
}

void BM_ListeT(benchmark::State& state) {
  Case c{taniSeveralLessonsList(TaniLessonSet::FourLessons, TaniListGrouping::None).make(QStringLiteral("ListeT"), nullptr),
         taniRows(bench::envInt("VEMOR_BENCH_ROWS", 10000)), {}};
  paired(state, "ListeT list to PDF", c);
}

BENCHMARK(BM_KarneT)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ListeT)->Unit(benchmark::kMillisecond)->Iterations(1);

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
