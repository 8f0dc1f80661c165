// An LYS1 exam of 100,000 sheets and five booklets, linked to a YGS, an LYS2 and an LYS3 exam
// of 100,000 stored rows each (made before timing), evaluated end to end (data file, the
// linked tables, L1Gecici, scoring, fourteen ranks, commit), beside a baseline that only
// writes the same L1Gecici and lys1 rows, with the results table's 29 indexes, by one prepared
// statement per table in one transaction (and the same without indexes, for comparison).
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

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/lys_evaluation.h"
#include "evaluation/lys_results_tables.h"
#include "evaluation/ygs_results_table.h"

using namespace vemor;

namespace {

constexpr int kSheets = 100000;
const QString kExam = QStringLiteral("1");

// A table's rows as stored, every column, for the baseline to write again.
struct StoredRows {
  QStringList columns;
  QVector<QVector<QVariant>> rows;
};

StoredRows capture(sqlite3* h, const QString& table) {
  StoredRows out;
  sqlite3_stmt* st = nullptr;
  const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(quoteIdent(table)).toUtf8();
  sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr);
  const int n = sqlite3_column_count(st);
  for (int i = 0; i < n; ++i) out.columns << QString::fromUtf8(sqlite3_column_name(st, i));
  while (sqlite3_step(st) == SQLITE_ROW) {
    QVector<QVariant> r(n);
    for (int i = 0; i < n; ++i) {
      if (sqlite3_column_type(st, i) == SQLITE_TEXT)
        r[i] = QString::fromUtf16(static_cast<const char16_t*>(sqlite3_column_text16(st, i)),
                                  sqlite3_column_bytes16(st, i) / 2);
      else if (sqlite3_column_type(st, i) != SQLITE_NULL)
        r[i] = sqlite3_column_double(st, i);
    }
    out.rows.append(r);
  }
  sqlite3_finalize(st);
  return out;
}

void insertAll(sqlite3* h, const QString& table, const StoredRows& data) {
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
      if (!v.isValid()) sqlite3_bind_null(st, i + 1);
      else if (v.typeId() == QMetaType::QString) {
        const QString& s = *static_cast<const QString*>(v.constData());
        sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
      } else
        sqlite3_bind_double(st, i + 1, v.toDouble());
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

double gEvaluationMs = 0, gBaselineMs = 0, gBareMs = 0;

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  QString dataFile;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  LysEvaluationHooks hooks;
  StoredRows sheets, results;

  Exam() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("vemor.mdb"));
    dataFile = QDir(dir.path()).filePath("lys1.dat");
    std::mt19937 rnd(20240601);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    auto number = [](int i) { return QString::number(i % 100000).rightJustified(5, u'0'); };

    Transaction tx(*db);
    Table sabit(*db, "sabit3");
    Row c = sabit.newRow();
    c.set("S_NO", kExam);
    c.set("DY", 4);
    c.set("MatSS", 50);
    c.set("GeoSS", 28);
    sabit.add(c);
    Table keys(*db, "cevap3");
    Row k = keys.newRow();
    k.set("S_NO", kExam);
    for (const auto& [stem, width] : {std::pair{"MAT", 50}, std::pair{"GEO", 30}})
      for (QChar b : QStringLiteral("ABCDE")) {
        QString key;
        for (int q = 0; q < width; ++q) {
          const int r = pick(100);
          key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : r < 5 ? QChar(u'F' + pick(10))
                                                                     : QChar(u'A' + pick(5));
        }
        k.set(QString::fromLatin1(stem) + b, key);
      }
    keys.add(k);

    // The linked exams' stored rows, in the order their evaluations would have left them.
    createYgsResultsTable(*db, "ygs5");
    CreateLys2ResultsTable(*db, "lys27");
    CreateLys3ResultsTable(*db, "lys33");
    const struct {
      const char* table;
      QStringList nets;
    } linked[] = {{"ygs5", {"TUR1N", "MAT1N", "GEO1N", "FIZ1N", "KIM1N", "BIY1N", "TAR1N", "COG1N", "FEL1N"}},
                  {"lys27", {"FizN", "KimN", "BiyN"}},
                  {"lys33", {"TDEN", "CogN"}}};
    for (const auto& l : linked) {
      QStringList names = {quoteIdent("DERNO")}, marks = {"?"};
      for (const QString& f : l.nets) {
        names << quoteIdent(f);
        marks << "?";
      }
      const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(quoteIdent(l.table), names.join(','), marks.join(','))
                                 .toUtf8();
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr);
      for (int i = 0; i < kSheets; ++i) {
        const QString no = number(i);
        sqlite3_bind_text16(st, 1, no.utf16(), int(no.size() * 2), SQLITE_TRANSIENT);
        for (int f = 0; f < l.nets.size(); ++f) sqlite3_bind_double(st, f + 2, pick(300) / 10.0);
        sqlite3_step(st);
        sqlite3_reset(st);
      }
      sqlite3_finalize(st);
    }
    tx.commit();

    QByteArray content;
    content.reserve(qsizetype(kSheets) * 135);
    const char booklets[] = "ABCDEABCDEb F";
    for (int i = 0; i < kSheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ").leftJustified(10, u' ') +
                                    QString::number(i).leftJustified(11, u' '));
      line += QByteArray::number(pick(30)).rightJustified(4, '0');
      line += number(i).toLatin1();
      line += booklets[pick(13)];
      line += "S12345678901";
      for (int q = 0; q < 80; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      line += "5551234567";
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
    state.examType = ExamType::Lys1;
    state.setExamNo(ExamType::Lys1, kExam);
    hooks.pickRelatedExams = [](AppState& s) {
      s.linkedYgsExamNo = "5";
      s.linkedLys2ExamNo = "7";
      s.linkedLys3ExamNo = "3";
      return 0;
    };
  }

  bool evaluate() {
    files.next = {dataFile};
    messages.clear();
    EvaluateLys1Exam(state, hooks);
    // The re-evaluation question and the booklet notice; every student is in every link.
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

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_Lys1Evaluation(benchmark::State& bs) {
  Exam& e = exam();
  double total = 0;
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    if (!e.evaluate()) bs.SkipWithError("evaluation failed");
    total += millisecondsSince(start);
  }
  gEvaluationMs = total / double(bs.iterations());
  bs.counters["sheets"] = kSheets;
}

// The same rows with one prepared statement per table in one transaction: into tables with
// their indexes (the results table's 29), or bare.
double writeSameRows(benchmark::State& bs, bool indexed) {
  Exam& e = exam();
  if (e.results.rows.isEmpty()) {
    e.sheets = capture(e.db->handle(), "L1Gecici");
    e.results = capture(e.db->handle(), "lys1" + kExam);
  }
  Database& db = *e.db;
  TableLayout sheetLayout;
  for (const TableLayout& t : sheetShippedTables(QString::fromUtf16(kVemorDb)))
    if (t.name == u"L1Gecici") sheetLayout = t;
  sheetLayout.name = "sheetbase";
  TableLayout resultsLayout = lysResultsLayout(1, "lysbase");
  if (!indexed) resultsLayout.indexes.clear();
  double total = 0;
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    Transaction tx(db);
    db.dropTable("sheetbase");
    db.dropTable("lysbase");
    db.createTable(sheetLayout);
    db.createTable(resultsLayout);
    insertAll(db.handle(), "sheetbase", e.sheets);
    insertAll(db.handle(), "lysbase", e.results);
    if (!tx.commit()) bs.SkipWithError("commit failed");
    total += millisecondsSince(start);
  }
  bs.counters["sheets"] = double(e.results.rows.size());
  return total / double(bs.iterations());
}

void BM_WriteSameRowsBaseline(benchmark::State& bs) { gBaselineMs = writeSameRows(bs, true); }
void BM_WriteSameRowsBareBaseline(benchmark::State& bs) { gBareMs = writeSameRows(bs, false); }

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameRowsBareBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Lys1Evaluation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gBaselineMs > 0 && gEvaluationMs > 0)
    std::printf("LYS1 evaluation / baseline = %.2f (%.0f ms / %.0f ms)\n",
                gEvaluationMs / gBaselineMs, gEvaluationMs, gBaselineMs);
  if (gBareMs > 0 && gEvaluationMs > 0)
    std::printf("LYS1 evaluation / bare baseline = %.2f (%.0f ms / %.0f ms)\n",
                gEvaluationMs / gBareMs, gEvaluationMs, gBareMs);
  return 0;
}
