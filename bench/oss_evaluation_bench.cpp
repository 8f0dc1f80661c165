// An ÖSS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), five booklets, standard scores
// of both parts, evaluated end to end (data file, OSGECICI, scoring, twelve ranks, commit),
// paired with a bare baseline that writes the OSGECICI and result rows the run stored into
// tables of the same fields without indexes, one prepared INSERT per table, in one transaction;
// and once more beside the same rows written into tables with the stored tables' indexes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/oss_evaluation.h"
#include "evaluation/oss_results_table.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

int sheetCount() { return bench::envInt("VEMOR_BENCH_SHEETS", 100000); }
const QString kExam = QStringLiteral("1");

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  QString dataFile;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;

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
    const int sheets = sheetCount();
    content.reserve(qsizetype(sheets) * 281);
    const char booklets[] = "ABCDEABCDEb F";
    for (int i = 0; i < sheets; ++i) {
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

// Against the bare baseline, or (`indexed`) against the same rows written with the indexes.
void BM_OssEvaluation(benchmark::State& bs, bool indexed) {
  Exam& e = exam();
  bench::runAgainstStored(bs, "ÖSS evaluation", {{}, [&] { return e.evaluate(); }}, *e.db,
                          {"OSGECICI", "oss" + kExam}, indexed);
  bs.counters["sheets"] = sheetCount();
}

BENCHMARK_CAPTURE(BM_OssEvaluation, bare, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_OssEvaluation, indexed, true)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
