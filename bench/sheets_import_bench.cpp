// Reading VEMOR_BENCH_SHEETS DBS sheets (100,000 by default, 120 answers each) into OSGECICI
// of dbs.mdb with importSheetFile, against the floor of the rows it stored and beside their
// bare write (see bare_rows.h).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "data/database.h"
#include "data/schema.h"
#include "sheets/sheet_import.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

using bench::sheetCount;

struct Data {
  // Declared first so that it is destroyed last: the database is gone before its folder is
  // removed.
  QTemporaryDir dir;
  QString file;
  std::unique_ptr<Database> db;
  SheetLayout layout;

  Data() {
    db = Database::create(QDir(dir.path()).filePath(QString::fromUtf16(kDbsDb)));
    createShippedTables(*db, QString::fromUtf16(kDbsDb));
    // Each field takes two boxes, its first and its last column, both inclusive, hence the - 1: a
    // width of 5 from column 10 ends at 14.
    for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Dbs, 5))
      layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);
    QByteArray content;
    const int kSheets = sheetCount();
    // A line is 20 + 3 + 5 + 1 + 120 bytes and two for the line end, 151 in all.
    content.reserve(kSheets * 151);
    const char marks[] = "ABCDE ";
    for (int i = 0; i < kSheets; ++i) {
      // The literals are split after \x9E and \x80 because a hex escape would take the E or A that
      // follows as another digit.
      QByteArray name = (i % 3 ? QByteArray("\x9E" "EN\x98L \x80" "A\xA6RI ") : QByteArray("ALI VELI "))
                        + QByteArray::number(i % 1000);
      QByteArray line = name.leftJustified(20, ' ', true) +
                        QByteArray::number(i % 40).leftJustified(3, ' ') +
                        QByteArray::number(i % 100000).rightJustified(5, ' ') + "ABCD"[i % 4];
      // 7 and 13 both leave 1 when divided by 6, so this picks mark (i + q) % 6: sheet 0 starts at
      // A, sheet 1 at B.
      for (int q = 0; q < 120; ++q) line += marks[(i * 7 + q * 13) % 6];
      content += line + "\r\n";
    }
    file = QDir(dir.path()).filePath("veri.dat");
    bench::writeFile(file, content);
  }
};

Data& data() {
  static Data d;
  return d;
}

void DbsImport(benchmark::State& state) {
  Data& d = data();
  auto import = [&] {
    const SheetImportResult r = importSheetFile(*d.db, SheetLayoutKind::Dbs, d.file, d.layout, 5);
    return r.ok && r.sheets == sheetCount();
  };
  // Runs once before the comparison, which needs the imported rows already in OSGECICI.
  if (!import()) {
    state.SkipWithError("import failed");
    return;
  }
  bench::runAgainstStored(state, "DBS import (importSheetFile, 120 answers)", "", {{}, import}, *d.db,
                          {"OSGECICI"}, 0);
  state.counters["sheets"] = sheetCount();
}

BENCHMARK(DbsImport)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
