// What the evaluation benchmarks share: timing the evaluation, the baselines that write the
// same rows again (one prepared INSERT per table, one transaction), and the ratios printed
// at the end.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <chrono>
#include <cstdio>
#include <functional>

#include "data/database.h"
#include "data/layout.h"
#include "data/schema.h"

namespace vemor::bench {

// The means of a run, for the ratios main prints.
struct Figures {
  double evaluationMs = 0, baselineMs = 0, bareMs = 0;
};
inline Figures figures;

inline double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The evaluation timed once per iteration; returns the mean in milliseconds.
inline double timeEvaluations(benchmark::State& bs, const std::function<bool()>& evaluate, int sheets) {
  double total = 0;
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    if (!evaluate()) bs.SkipWithError("evaluation failed");
    total += millisecondsSince(start);
  }
  bs.counters["sheets"] = sheets;
  return total / double(bs.iterations());
}

// A baseline timed once per iteration: in one transaction, the tables of `layouts` dropped
// and made again, then `write` puts the rows in. Returns the mean in milliseconds.
inline double timeBaselineWrites(benchmark::State& bs, Database& db, const QList<TableLayout>& layouts,
                                 const std::function<bool()>& write) {
  double total = 0;
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    Transaction tx(db);
    bool ok = true;
    for (const TableLayout& l : layouts) {
      db.dropTable(l.name);
      ok = db.createTable(l) && ok;
    }
    ok = write() && ok;
    if (!ok || !tx.commit()) bs.SkipWithError("baseline failed");
    total += millisecondsSince(start);
  }
  return total / double(bs.iterations());
}

// A table's rows as stored, every column, for a baseline to write again.
struct StoredRows {
  QStringList columns;
  QVector<QVector<QVariant>> rows;
};

inline StoredRows captureRows(sqlite3* h, const QString& table) {
  StoredRows out;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(quoteIdent(table)).toUtf8();
  sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
  while (sqlite3_step(st) == SQLITE_ROW) {
    QVector<QVariant> r(n);
    for (int i = 0; i < n; ++i) {
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: break;
        case SQLITE_TEXT:
          r[i] = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, i)),
                                    sqlite3_column_bytes16(st, i) / 2);
          break;
        default: r[i] = sqlite3_column_double(st, i);
      }
    }
    out.rows.append(r);
  }
  sqlite3_finalize(st);
  return out;
}

// The captured rows through one prepared INSERT.
inline void insertRows(sqlite3* h, const QString& table, const StoredRows& data) {
  QStringList names, marks;
  for (const QString& c : data.columns) {
    names << quoteIdent(c);
    marks << QStringLiteral("?");
  }
  const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                             .arg(quoteIdent(table), names.join(','), marks.join(','))
                             .toUtf8();
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
  for (const auto& r : data.rows) {
    for (int i = 0; i < r.size(); ++i) {
      const QVariant& v = r[i];
      if (!v.isValid()) {
        sqlite3_bind_null(st, i + 1);
      } else if (v.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
      } else {
        sqlite3_bind_double(st, i + 1, v.toDouble());
      }
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

// main of a benchmark program: runs the benchmarks, then prints the evaluation's time over
// each baseline's ("YGS evaluation / indexed baseline = ...").
inline int runAndPrintRatios(int argc, char** argv, const char* evaluation, const char* baseline) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const Figures& f = figures;
  if (f.baselineMs > 0 && f.evaluationMs > 0)
    std::printf("%s / %s = %.2f (%.0f ms / %.0f ms)\n", evaluation, baseline,
                f.evaluationMs / f.baselineMs, f.evaluationMs, f.baselineMs);
  if (f.bareMs > 0 && f.evaluationMs > 0)
    std::printf("%s / bare baseline = %.2f (%.0f ms / %.0f ms)\n", evaluation,
                f.evaluationMs / f.bareMs, f.evaluationMs, f.bareMs);
  return 0;
}

}  // namespace vemor::bench
