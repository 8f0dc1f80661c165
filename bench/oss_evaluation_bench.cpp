// An ÖSS exam of 100,000 sheets, five booklets, standard scores of both parts, evaluated end
// to end (data file, OSGECICI, scoring, twelve ranks, commit), beside a baseline that only
// writes the same OSGECICI and result rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>

#include "bench_support.h"
#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/oss_evaluation.h"
#include "evaluation/oss_results_table.h"

using namespace vemor;
using namespace vemor::bench;

namespace {

constexpr int kSheets = 100000;
const QString kExam = QStringLiteral("1");

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  QString dataFile;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  StoredRows sheets, results;

  Exam() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("vemor.mdb"));
    dataFile = QDir(dir.path()).filePath("oss.dat");
    std::mt19937 rnd(20240517);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };

    Transaction tx(*db);
    Table sabit(*db, "sabit");
    Row c = sabit.newRow();
    c.set("S_No", kExam);
    c.set("dy", 4);
    c.set("formulmu", 0);
    c.set("OobpSec", 1);
    c.set("OObp", 2.5);
    const QList<std::pair<const char*, int>> counts = {
        {"MatSS", 15}, {"geoss", 15}, {"fizikss", 10}, {"kimyass", 10}, {"biyoss", 10},
        {"TurSS", 30}, {"tarss", 10}, {"Cogss", 10},   {"felss", 10},   {"Mat2", 15},
        {"Geo2", 15},  {"fiz2", 10},  {"kim2", 10},    {"biy2", 10},    {"Tur2", 10},
        {"Cog2", 10},  {"Psi2", 10},  {"Tar2", 8},     {"Ucog2", 8},    {"Sos2", 7},
        {"Man2", 7}};
    for (const auto& [f, n] : counts) c.set(f, n);
    for (const char* p : {"", "2"}) {
      for (const char* t : {"TUR", "SOS", "MAT", "FEN"}) {
        c.set(QString(t) + p + "_ORT", 12.5);
        c.set(QString(t) + p + "_SAP", 6.25);
      }
      for (const char* s : {"Soz", "Say", "Ea"}) {
        c.set(QString(s) + p + "say", 70);
        c.set(QString(s) + p + "soz", 170);
      }
    }
    sabit.add(c);

    Table keys(*db, "Cevap");
    Row k = keys.newRow();
    k.set("S_No", kExam);
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1", "Tur2", "Sos2", "Mat2", "Fen2"})
      for (QChar b : QStringLiteral("ABCDE")) {
        QString key;
        for (int q = 0; q < 30; ++q) {
          const int r = pick(100);
          key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : r < 5 ? QChar(u'F' + pick(10))
                                                                     : QChar(u'A' + pick(5));
        }
        k.set(QString(stem) + b, key);
      }
    keys.add(k);
    tx.commit();

    QByteArray content;
    content.reserve(qsizetype(kSheets) * 281);
    const char booklets[] = "ABCDEABCDEb F";
    for (int i = 0; i < kSheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i).leftJustified(18, u' ', true));
      line += QByteArray::number(pick(30)).rightJustified(3, '0');
      line += QByteArray::number(i % 100000).rightJustified(5, '0');
      line += booklets[pick(13)];
      line += "S12345678901";
      for (int q = 0; q < 240; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      content += line + "\r\n";
    }
    QFile f(dataFile);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();

    state.messages = &messages;
    state.files = &files;
    state.mainDb = db.get();
    state.programFolder = dir.path();
    state.examType = ExamType::Oss;
    state.setExamNo(ExamType::Oss, kExam);
  }

  bool evaluate() {
    files.next = {dataFile};
    messages.clear();
    EvaluateOssExam(state);
    // The re-evaluation question and the booklet notice.
    for (const QString& m : messages.shown)
      if (!m.startsWith("Bu sınav daha önceden") && !m.startsWith("Kitapçık türü")) return false;
    return true;
  }
};

Exam& exam() {
  static Exam* e = [] {
    auto* x = new Exam;
    x->evaluate();  // every timed run is a re-evaluation
    return x;
  }();
  return *e;
}

void BM_OssEvaluation(benchmark::State& bs) {
  Exam& e = exam();
  figures.evaluationMs = timeEvaluations(bs, [&] { return e.evaluate(); }, kSheets);
}

// The same rows, ranks included, with one prepared statement per table into tables of their
// layouts, in one transaction: with the layouts' indexes, or bare.
double writeSameRows(benchmark::State& bs, bool indexed) {
  Exam& e = exam();
  if (e.results.rows.isEmpty()) {
    e.sheets = captureRows(e.db->handle(), "OSGECICI");
    e.results = captureRows(e.db->handle(), "oss" + kExam);
  }
  Database& db = *e.db;
  double total = 0;
  TableLayout sheetLayout;
  for (const TableLayout& t : shippedVemorTables())
    if (t.name == u"OSGECICI") sheetLayout = t;
  sheetLayout.name = "sheetbase";
  TableLayout resultsLayout = ossResultsLayout("ossbase");
  if (!indexed) {
    sheetLayout.indexes.clear();
    resultsLayout.indexes.clear();
  }
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    Transaction tx(db);
    db.dropTable("sheetbase");
    db.dropTable("ossbase");
    db.createTable(sheetLayout);
    db.createTable(resultsLayout);
    insertRows(db.handle(), "sheetbase", e.sheets);
    insertRows(db.handle(), "ossbase", e.results);
    if (!tx.commit()) bs.SkipWithError("commit failed");
    total += millisecondsSince(start);
  }
  bs.counters["sheets"] = double(e.results.rows.size());
  return total / double(bs.iterations());
}

void BM_WriteSameRowsBaseline(benchmark::State& bs) { figures.baselineMs = writeSameRows(bs, true); }
void BM_WriteSameRowsBareBaseline(benchmark::State& bs) { figures.bareMs = writeSameRows(bs, false); }

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameRowsBareBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OssEvaluation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return bench::runAndPrintRatios(argc, argv, "ÖSS evaluation", "indexed baseline");
}
