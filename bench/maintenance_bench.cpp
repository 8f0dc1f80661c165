// The previous copy of "Dosya Düzenleme" (backup API into a temporary file, quick_check,
// rename) and the compaction of a generated vemor.mdb of about 200 MB (VEMOR_BENCH_STUDENTS
// students, 100,000 by default, in ten ÖSS exams), each paired with a plain copy of the same
// closed file.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "paired.h"

#include "data/database.h"
#include "evaluation/oss_results_table.h"
#include "maintenance/database_copy.h"
#include "maintenance/delivered_databases.h"

namespace vemor {
namespace {

constexpr int kExams = 10;
// Integer division, so 105 students become 10 per exam and 100 in all. Fewer than ten would give
// 0, which is raised to 1.
int studentsPerExam() { return std::max(1, bench::envInt("VEMOR_BENCH_STUDENTS", 100000) / kExams); }

// The folder and the paths that both benchmarks share. The connection that fills vemor.mdb is
// local to the constructor, so the file is closed again before a benchmark opens or copies it.
struct Fixture {
  QTemporaryDir dir;
  QString vemor, copy, previous;

  Fixture() {
    vemor = QDir(dir.path()).filePath(QStringLiteral("vemor.mdb"));
    copy = QDir(dir.path()).filePath(QStringLiteral("kopya.mdb"));
    previous = QDir(dir.path()).filePath(QStringLiteral("ossyedek.mdb"));
    QString error;
    if (!createDeliveredDatabases(dir.path(), &error)) std::fprintf(stderr, "%s\n", qPrintable(error));
    auto db = Database::open(vemor);
    const int students = studentsPerExam();
    // One transaction around all ten tables; otherwise SQLite would commit after each inserted
    // row.
    db->begin();
    for (int exam = 1; exam <= kExams; ++exam) {
      const QString table = QStringLiteral("oss%1").arg(exam);
      CreateOssResultsTable(*db, table);
      const TableLayout l = ossResultsLayout(table);
      QStringList marks;
      // The INSERT names no columns, so it needs one mark for each field, bound below in layout
      // order.
      for (int i = 0; i < l.fields.size(); ++i) marks << QStringLiteral("?");
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db->handle(),
                         QStringLiteral("INSERT INTO %1 VALUES (%2)")
                             .arg(quoteIdent(table), marks.join(','))
                             .toUtf8()
                             .constData(),
                         -1, &st, nullptr);
      for (int s = 0; s < students; ++s) {
        for (int i = 0; i < l.fields.size(); ++i) {
          const Field& f = l.fields[i];
          if (f.type == FieldType::Text) {
            QByteArray text = QStringLiteral("ÖĞR%1-%2").arg(s).arg(i).toUtf8();
            // Widths count UTF-8 bytes and stop at 60: a field of size 20 gets 20 bytes, one of
            // 255 gets 60. The filler letter follows the current length, so for student 0 and
            // field 0 the 8 bytes of the prefix are followed by D, E, A, B and so on.
            const int width = f.size >= 60 ? 60 : f.size;
            while (text.size() < width) text += char('A' + (s + i + text.size()) % 5);
            text.truncate(width);
            sqlite3_bind_text(st, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
          } else {
            // Values from 0.0 to 99.9 that vary by student and field: student 40, field 3 gives
            // 1261 % 1000 / 10 = 26.1.
            sqlite3_bind_double(st, i + 1, (s * 31 + i * 7) % 1000 / 10.0);
          }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    db->commit();
    // Moves what is still in the write-ahead log into vemor.mdb and empties the log. The baseline
    // copies that one file, so rows left in the log would be missing from its copy and from the
    // size printed below.
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("vemor.mdb: %.1f MB, %d students in %d exams\n",
                QFileInfo(vemor).size() / 1048576.0, kExams * students, kExams);
  }
};

// Built on the first call, which main makes before the benchmarks run, so filling the tables is
// never timed.
Fixture& fixture() {
  static Fixture f;
  return f;
}

// The baseline: the closed file copied as bytes, as a file manager would.
bool plainCopy() {
  Fixture& f = fixture();
  // Each round then writes a new file instead of overwriting the blocks of the last one.
  QFile::remove(f.copy);
  QFile in(f.vemor), out(f.copy);
  if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return false;
  // A buffer of 1 MiB, left uninitialized because each read fills the part that is then written.
  QByteArray buffer(1 << 20, Qt::Uninitialized);
  for (qint64 n; (n = in.read(buffer.data(), buffer.size())) > 0;)
    if (out.write(buffer.constData(), n) != n) return false;
  return true;
}

// `work` on the program's connection, opened before it untimed and closed before every plain
// copy, so that the baseline copies a closed file.
void pairedWithPlainCopy(benchmark::State& state, const char* name,
                         const std::function<bool(Database&, QString*)>& work, double limit = 0) {
  Fixture& f = fixture();
  std::unique_ptr<Database> db;
  // Rounds alternate their order, so the program runs last in round 1 and first in round 2. The
  // connection is then still open and is used again; the baseline's prepare step is what closes
  // it.
  const bench::Side program{[&] {
                              if (!db) db = Database::open(f.vemor);
                            },
                            [&] {
                              QString error;
                              if (db && work(*db, &error)) return true;
                              std::fprintf(stderr, "%s\n", qPrintable(error));
                              return false;
                            }};
  bench::runPaired(state, name, program, {[&] { db.reset(); }, plainCopy}, limit);
}

// The limit of 3 is printed and kept as a counter beside the ratio; exceeding it does not fail the
// run.
void BM_PreviousCopyThroughTheBackupApi(benchmark::State& state) {
  const QString target = fixture().previous;
  pairedWithPlainCopy(
      state, "Previous copy (backup API, quick_check, rename) against a plain copy",
      [&](Database& db, QString* error) { return copyDatabaseTo(db, target, {}, error); }, 3);
}

// Each round compacts the same file, so from the second round on it starts from one already
// compacted. It is registered after the backup benchmark, which in a full run therefore copies the
// file as the fixture left it.
void BM_CompactionInPlace(benchmark::State& state) {
  pairedWithPlainCopy(state, "Compaction in place (VACUUM, WAL checkpoint) against a plain copy", compactDatabase);
}

}  // namespace
}  // namespace vemor

// One iteration is enough, as timeRounds runs its own rounds inside it; more would repeat the
// whole set.
BENCHMARK(vemor::BM_PreviousCopyThroughTheBackupApi)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(vemor::BM_CompactionInPlace)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vemor::fixture();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
