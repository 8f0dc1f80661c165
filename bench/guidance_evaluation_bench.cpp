// VEMOR_BENCH_SHEETS ABKÖ sheets (100,000 by default; with a filled Norm) and as many ÇDDÖ
// sheets (with a filled Kategori and Yorum) evaluated end to end, each against the floor of
// the buffer and results rows the run stored and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <random>

#include "base/app_state.h"
#include "base/event_gate.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "guidance/guidance_evaluation.h"
#include "maintenance/delivered_databases.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

using bench::sheetCount;

struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  ScriptedMessages messages;
  AppState state;
  GuidanceRunHost host;
  QString abkoFile, cddoFile;

  Fixture() {
    createDeliveredDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("rehber.mdb"));
    std::mt19937 rnd(4711);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    {
      Transaction tx(*db);
      Table norm(*db, "Norm");
      for (int p = 0; p <= 48; ++p) {
        Row r = norm.newRow();
        r.set("Puan", p);
        for (const GuidanceScale& s : abkoInventory().scales) r.set(s.normColumn, p * 1.5 + pick(10));
        norm.add(r);
      }
      Table kategori(*db, "Kategori");
      for (int i = 1; i <= 63; ++i) {
        Row r = kategori.newRow();
        r.set("SoruNo", i);
        r.set("Kategori", QString(QChar(u'A' + pick(7))));
        r.set("Cevap", QString(QChar(u'A' + pick(2))));
        kategori.add(r);
      }
      Table yorum(*db, "Yorum");
      for (QChar c : QStringLiteral("ABCDEFG"))
        for (int l = 1; l <= 3; ++l) {
          Row r = yorum.newRow();
          r.set("Sec_Kod", QString(c) + QString::number(l));
          r.set("Yorumu", QStringLiteral("Kategori %1, düzey %2 için yorum metni.").arg(c).arg(l));
          yorum.add(r);
        }
      tx.commit();
    }
    QByteArray abko, cddo;
    for (int i = 0, sheets = sheetCount(); i < sheets; ++i) {
      const QByteArray name = QByteArray("OGRENCI ") + QByteArray::number(i);
      // Five digits for every sheet, a number of its own for each of the first 100,000.
      const QByteArray head = name.leftJustified(19, ' ') + QByteArray::number(100 + pick(20)) +
                              QByteArray::number(i % 100000).rightJustified(5, '0') + "5551234567";
      QByteArray a = head + "12345678901" + (pick(2) ? "E" : "K");
      for (int q = 0; q < 230; ++q) a += "ABCD@ "[pick(6)];
      abko += a + "\r\n";
      QByteArray c = head;
      for (int q = 0; q < 73; ++q) c += "AB "[pick(3)];
      cddo += c + "\r\n";
    }
    abkoFile = write("abko.dat", abko);
    cddoFile = write("cddo.dat", cddo);

    state.programFolder = dir.path();
    state.messages = &messages;
    state.guidanceExamNo[int(GuidanceTest::Abko)] = "1";
    state.guidanceExamNo[int(GuidanceTest::Cddo)] = "1";
    host.state = &state;
    host.db = db.get();
    // As the window lets its events through.
    host.yield = EventGate();
  }

  QString write(const QString& name, const QByteArray& content) {
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    return path;
  }

  bool evaluate(GuidanceTest t) {
    const QString file = t == GuidanceTest::Abko ? abkoFile : cddoFile;
    host.chooseFile = [file] { return file; };
    messages.clear();
    messages.answers = {MsgAnswer::Ok};
    return EvaluateGuidanceTest(t, host) == GuidanceRunOutcome::Done;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The test evaluated once untimed (every timed run is a re-evaluation), then against the floor
// of the buffer and results rows it stored.
void pairedEvaluation(benchmark::State& bs, const char* name, const char* run, GuidanceTest test,
                      const QStringList& tables) {
  Fixture& f = fixture();
  if (!f.evaluate(test)) {
    bs.SkipWithError("evaluation failed");
    return;
  }
  bench::runAgainstStored(bs, name, run, {{}, [&f, test] { return f.evaluate(test); }}, *f.db, tables);
  bs.counters["sheets"] = sheetCount();
}

void BM_AbkoEvaluation(benchmark::State& bs) {
  pairedEvaluation(bs, "ABKÖ evaluation", "abko", GuidanceTest::Abko, {"FNGECICI", "abko1"});
}
void BM_CddoEvaluation(benchmark::State& bs) {
  pairedEvaluation(bs, "ÇDDÖ evaluation", "cddo", GuidanceTest::Cddo, {"Gecici", "reh1"});
}

BENCHMARK(BM_AbkoEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CddoEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
