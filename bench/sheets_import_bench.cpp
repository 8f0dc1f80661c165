// Reading 100,000 DBS sheets (120 answers each) into OSGECICI of dbs.mdb, beside a baseline
// that only writes the same rows with one prepared statement in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "data/database.h"
#include "data/schema.h"
#include "sheets/sheet_import.h"

using namespace vemor;

namespace {

constexpr int kSheets = 100000;

struct Data {
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<Database> db;
  SheetLayout layout;
  SheetRows rows;  // what the import stores, for the baseline

  Data() {
    db = Database::create(QDir(dir.path()).filePath(QString::fromUtf16(kDbsDb)));
    createShippedTables(*db, QString::fromUtf16(kDbsDb));
    for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Dbs, 5))
      layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
    QByteArray content;
    content.reserve(kSheets * 151);
    const char marks[] = "ABCDE ";
    for (int i = 0; i < kSheets; ++i) {
      QByteArray name = (i % 3 ? QByteArray("\x9E" "EN\x98L \x80" "A\xA6RI ") : QByteArray("ALI VELI "))
                        + QByteArray::number(i % 1000);
      QByteArray line = name.leftJustified(20, ' ', true) +
                        QByteArray::number(i % 40).leftJustified(3, ' ') +
                        QByteArray::number(i % 100000).rightJustified(5, ' ') + "ABCD"[i % 4];
      for (int q = 0; q < 120; ++q) line += marks[(i * 7 + q * 13) % 6];
      content += line + "\r\n";
    }
    file = QDir(dir.path()).filePath("veri.dat");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    rows = parseDbsSheets(content, layout, 5).rows;
  }
};

Data& data() {
  // The SQL driver is a plugin: it needs an application object.
  static int argc = 1;
  static char name[] = "sheets_import_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static Data d;
  return d;
}

void DbsImport(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    const SheetImportResult r = importSheetFile(*d.db, SheetLayoutKind::Dbs, d.file, d.layout, 5);
    if (!r.ok || r.sheets != kSheets) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * kSheets);
}

void BaselineInsert(benchmark::State& state) {
  Data& d = data();
  sqlite3* h = d.db->handle();
  for (auto _ : state) {
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "DELETE FROM \"OSGECICI\"", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO \"OSGECICI\" (\"E_ADI\",\"E_GRNO\",\"E_DERNO\",\"E_KT\","
                       "\"E_CEVSOS\") VALUES (?,?,?,?,?)",
                       -1, &st, nullptr);
    const QString* v = d.rows.values.constData();
    for (int r = 0; r < d.rows.count(); ++r) {
      for (int c = 1; c <= 5; ++c, ++v)
        sqlite3_bind_text16(st, c, v->utf16(), int(v->size() * 2), SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kSheets);
}

}  // namespace

BENCHMARK(BaselineInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(DbsImport)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
