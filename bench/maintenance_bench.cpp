// The previous copy of "Dosya Düzenleme" (backup API into a temporary file, quick_check,
// rename) and the compaction of a generated vemor.mdb of about 200 MB (100,000 students in ten
// ÖSS exams of 10,000), beside a plain copy of the same closed file in the same run.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "ratio_reporter.h"

#include "data/database.h"
#include "data/schema.h"
#include "evaluation/oss_results_table.h"
#include "maintenance/database_copy.h"

namespace vemor {
namespace {

constexpr int kExams = 10;
constexpr int kStudentsPerExam = 10000;

struct Fixture {
  QTemporaryDir dir;
  QString vemor, copy, previous;

  Fixture() {
    vemor = QDir(dir.path()).filePath(QStringLiteral("vemor.mdb"));
    copy = QDir(dir.path()).filePath(QStringLiteral("kopya.mdb"));
    previous = QDir(dir.path()).filePath(QStringLiteral("ossyedek.mdb"));
    QString error;
    if (!createShippedDatabases(dir.path(), &error)) std::fprintf(stderr, "%s\n", qPrintable(error));
    auto db = Database::open(vemor);
    db->begin();
    for (int exam = 1; exam <= kExams; ++exam) {
      const QString table = QStringLiteral("oss%1").arg(exam);
      createOssResultsTable(*db, table);
      const TableLayout l = ossResultsLayout(table);
      QStringList marks;
      for (int i = 0; i < l.fields.size(); ++i) marks << QStringLiteral("?");
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db->handle(),
                         QStringLiteral("INSERT INTO %1 VALUES (%2)")
                             .arg(quoteIdent(table), marks.join(','))
                             .toUtf8()
                             .constData(),
                         -1, &st, nullptr);
      for (int s = 0; s < kStudentsPerExam; ++s) {
        for (int i = 0; i < l.fields.size(); ++i) {
          const Field& f = l.fields[i];
          if (f.type == FieldType::Text) {
            QByteArray text = QStringLiteral("ÖĞR%1-%2").arg(s).arg(i).toUtf8();
            const int width = f.size >= 60 ? 60 : f.size;
            while (text.size() < width) text += char('A' + (s + i + text.size()) % 5);
            text.truncate(width);
            sqlite3_bind_text(st, i + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
          } else {
            sqlite3_bind_double(st, i + 1, (s * 31 + i * 7) % 1000 / 10.0);
          }
        }
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    db->commit();
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    std::printf("vemor.mdb: %.1f MB, %d students in %d exams\n",
                QFileInfo(vemor).size() / 1048576.0, kExams * kStudentsPerExam, kExams);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The baseline: the closed file copied as bytes, as a file manager would.
void BM_PlainCopyOfTheClosedFile(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    QFile::remove(f.copy);
    QFile in(f.vemor), out(f.copy);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (qint64 n; (n = in.read(buffer.data(), buffer.size())) > 0;) out.write(buffer.constData(), n);
    out.close();
  }
}

void BM_PreviousCopyThroughTheBackupApi(benchmark::State& state) {
  Fixture& f = fixture();
  auto db = Database::open(f.vemor);
  for (auto _ : state) {
    QString error;
    if (!copyDatabaseTo(*db, f.previous, {}, &error)) state.SkipWithError(qPrintable(error));
  }
}

void BM_CompactionInPlace(benchmark::State& state) {
  Fixture& f = fixture();
  auto db = Database::open(f.vemor);
  for (auto _ : state) {
    QString error;
    if (!compactDatabase(*db, &error)) state.SkipWithError(qPrintable(error));
  }
}

}  // namespace
}  // namespace vemor

BENCHMARK(vemor::BM_PlainCopyOfTheClosedFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(vemor::BM_PreviousCopyThroughTheBackupApi)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(vemor::BM_CompactionInPlace)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  vemor::fixture();
  benchmark::Initialize(&argc, argv);
  vemor::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("Previous copy (backup API, quick_check, rename) against a plain copy",
                      "vemor::BM_PreviousCopyThroughTheBackupApi", "vemor::BM_PlainCopyOfTheClosedFile",
                      3);
  std::printf("Compaction in place (VACUUM, WAL checkpoint): %.1f ms, %.2fx the plain copy\n",
              reporter.time("vemor::BM_CompactionInPlace"),
              reporter.time("vemor::BM_CompactionInPlace") /
                  reporter.time("vemor::BM_PlainCopyOfTheClosedFile"));
  return 0;
}
