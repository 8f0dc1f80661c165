// 10,000 ABKÖ sheets (with a filled Norm) and 10,000 ÇDDÖ sheets (with a filled Kategori and
// Yorum) evaluated end to end, each beside a baseline that only writes the same buffer and
// results rows with one prepared statement per table, no indexes, in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <cstdio>
#include <map>
#include <memory>
#include <random>

#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "guidance/guidance_evaluation.h"
#include "ratio_reporter.h"

using namespace vemor;

namespace {

constexpr int kSheets = 10000;

struct Fixture {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  ScriptedMessages messages;
  AppState state;
  GuidanceRunHost host;
  QString abkoFile, cddoFile;
  // The rows an evaluation writes, per table, as text or number.
  std::map<QString, QVector<QVariantList>> rows;
  std::map<QString, QStringList> columns;

  Fixture() {
    createShippedDatabases(dir.path());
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
    for (int i = 0; i < kSheets; ++i) {
      const QByteArray name = QByteArray("OGRENCI ") + QByteArray::number(i);
      const QByteArray head = name.leftJustified(19, ' ') + QByteArray::number(100 + pick(20)) +
                              QByteArray::number(10000 + i) + "5551234567";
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
    host.yield = [] { QCoreApplication::processEvents(); };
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

  void capture(const QString& table) {
    const TableLayout l = *db->layout(table);
    QStringList cols;
    for (const Field& f : l.fields) cols << f.name;
    columns[table] = cols;
    QVector<QVariantList>& out = rows[table];
    for (const Row& r : Table(*db, table).rows()) {
      QVariantList v;
      for (int i = 0; i < cols.size(); ++i) v << r.value(i);
      out << v;
    }
  }

  // The baseline: bare copies of the tables, the captured rows, one statement per table.
  bool baseline(const QStringList& tables) {
    sqlite3* h = db->handle();
    Transaction tx(*db);
    for (const QString& t : tables) {
      TableLayout bare = *db->layout(t);
      bare.name = t + "_base";
      bare.indexes.clear();
      db->dropTable(bare.name);
      db->createTable(bare);
      const QStringList& cols = columns[t];
      QString sql = "INSERT INTO " + quoteIdent(bare.name) + " VALUES (" +
                    QStringList(cols.size(), "?").join(",") + ")";
      sqlite3_stmt* st = nullptr;
      const QByteArray text = sql.toUtf8();
      sqlite3_prepare_v2(h, text.constData(), -1, &st, nullptr);
      for (const QVariantList& r : rows[t]) {
        for (int i = 0; i < r.size(); ++i) {
          const QVariant& v = r[i];
          if (v.isNull())
            sqlite3_bind_null(st, i + 1);
          else if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
          } else
            sqlite3_bind_double(st, i + 1, v.toDouble());
        }
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    return tx.commit();
  }
};

Fixture& fixture() {
  static Fixture* f = [] {
    auto* x = new Fixture;
    x->evaluate(GuidanceTest::Abko);
    x->capture("FNGECICI");
    x->capture("abko1");
    x->evaluate(GuidanceTest::Cddo);
    x->capture("Gecici");
    x->capture("reh1");
    return x;
  }();
  return *f;
}

void BM_AbkoEvaluation(benchmark::State& bs) {
  Fixture& f = fixture();
  for (auto _ : bs)
    if (!f.evaluate(GuidanceTest::Abko)) bs.SkipWithError("evaluation failed");
  bs.counters["sheets"] = kSheets;
}

void BM_AbkoBaseline(benchmark::State& bs) {
  Fixture& f = fixture();
  for (auto _ : bs)
    if (!f.baseline({"FNGECICI", "abko1"})) bs.SkipWithError("baseline failed");
  bs.counters["sheets"] = kSheets;
}

void BM_CddoEvaluation(benchmark::State& bs) {
  Fixture& f = fixture();
  for (auto _ : bs)
    if (!f.evaluate(GuidanceTest::Cddo)) bs.SkipWithError("evaluation failed");
  bs.counters["sheets"] = kSheets;
}

void BM_CddoBaseline(benchmark::State& bs) {
  Fixture& f = fixture();
  for (auto _ : bs)
    if (!f.baseline({"Gecici", "reh1"})) bs.SkipWithError("baseline failed");
  bs.counters["sheets"] = kSheets;
}

BENCHMARK(BM_AbkoBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AbkoEvaluation)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CddoBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CddoEvaluation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  vemor::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* test : {"Abko", "Cddo"}) {
    const std::string prefix = std::string("BM_") + test;
    reporter.printRatio(test, prefix + "Evaluation", prefix + "Baseline", 3);
  }
  benchmark::Shutdown();
  return 0;
}
