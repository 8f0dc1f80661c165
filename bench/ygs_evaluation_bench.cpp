// A YGS exam of 100,000 sheets, five booklets and a topic map of five topics per block and
// booklet, evaluated end to end (the data file through the layout dialog's import into
// YGGecici, scoring, about 20 topic rows per student, twelve ranks, commit), beside a baseline
// that only writes the same YGGecici, ygs and MaddeY rows.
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
#include "evaluation/ygs_evaluation.h"
#include "evaluation/ygs_results_table.h"
#include "sheets/sheet_import.h"

using namespace vemor;

namespace {

constexpr int kSheets = 100000;
const QString kExam = QStringLiteral("1");

QString text(sqlite3_stmt* st, int i) {
  const void* p = sqlite3_column_text16(st, i);
  return p ? QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(st, i) / 2)
           : QString();
}

void bindVariant(sqlite3_stmt* st, int i, const QVariant& v) {
  if (!v.isValid()) {
    sqlite3_bind_null(st, i);
  } else if (v.typeId() == QMetaType::QString) {
    const QString& s = *static_cast<const QString*>(v.constData());
    sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
  } else {
    sqlite3_bind_double(st, i, v.toDouble());
  }
}

// The rows of a table, every column, as stored.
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
      switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL: break;
        case SQLITE_TEXT: r[i] = text(st, i); break;
        default: r[i] = sqlite3_column_double(st, i);
      }
    }
    out.rows.append(r);
  }
  sqlite3_finalize(st);
  return out;
}

double gEvaluationMs = 0, gBaselineMs = 0, gBareMs = 0;

// The layout dialog's preset plan ("&Tarvok Kağıdı") as its boxes hold it.
SheetLayout presetLayout() {
  SheetLayout l;
  for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Ygs)) {
    l.boxes << QString::number(r.presetStart)
            << QString::number(r.presetStart > 0 ? r.presetStart + r.width - 1 : 0);
  }
  return l;
}

QString randomKey(std::mt19937& rnd) {
  auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
  QString key;
  for (int q = 0; q < 50; ++q) {
    const int r = pick(100);
    key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : r < 5 ? QChar(u'F' + pick(10)) : QChar(u'A' + pick(5));
  }
  return key;
}

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  QString dataFile;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  YgsEvaluationHooks hooks;
  StoredRows sheets, results, topics;

  Exam() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("vemor.mdb"));
    dataFile = QDir(dir.path()).filePath("ygs.dat");
    std::mt19937 rnd(20241101);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };

    Transaction tx(*db);
    Table sabit(*db, "sabit2");
    Row c = sabit.newRow();
    c.set("S_No", kExam);
    c.set("dy", 4);
    c.set("formulmu", 0);
    const QList<std::pair<const char*, int>> counts = {
        {"MatSS", 30}, {"geoss", 10}, {"fizikss", 14}, {"kimyass", 13}, {"biyoss", 13},
        {"TurSS", 40}, {"tarss", 15}, {"Cogss", 15},   {"felss", 10}};
    for (const auto& [f, n] : counts) c.set(f, n);
    sabit.add(c);

    Table keys(*db, "cevap2");
    Row k = keys.newRow();
    k.set("S_No", kExam);
    for (const char* stem : {"Tur1", "Sos1", "Mat1", "Fen1"})
      for (QChar b : QStringLiteral("ABCDE")) k.set(QString(stem) + b, randomKey(rnd));
    keys.add(k);

    // Five topics per block and booklet over questions 1 to 40.
    TableLayout mapLayout{"KonuY" + kExam, {textField("s_No", 4), textField("SoruNo", 2)},
                          {indexOn("s_no", {"s_No", "SoruNo"})}};
    for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
      for (QChar b : QStringLiteral("ABCDE")) mapLayout.fields << textField(QString(stem) + b, 3);
    db->createTable(mapLayout);
    Table map(*db, mapLayout.name);
    for (int q = 1; q <= 40; ++q) {
      Row m = map.newRow();
      m.set("s_No", kExam);
      m.set("SoruNo", QString::number(q));
      for (const char* stem : {"Tur", "Mat", "Fen", "Sos"})
        for (QChar b : QStringLiteral("ABCDE"))
          m.set(QString(stem) + b, QString(QChar(stem[0])) + b + QString::number((q * 3 + b.unicode()) % 5));
      map.add(m);
    }
    tx.commit();

    QByteArray content;
    content.reserve(qsizetype(kSheets) * 261);
    const char booklets[] = "ABCDEABCDEb F";
    for (int i = 0; i < kSheets; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i).leftJustified(18, u' ', true));
      line += QByteArray::number(pick(30)).rightJustified(3, '0');
      line += QByteArray::number(i % 100000).rightJustified(5, '0');
      line += booklets[pick(13)];
      line += "S12345678901";
      for (int q = 0; q < 200; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      line += "0312345678" "0532123456";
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
    state.examType = ExamType::Ygs;
    state.setExamNo(ExamType::Ygs, kExam);
    // transferY's "&Devam": the file laid out into YGGecici on a connection of its own.
    hooks.importSheets = [this](AppState& s) {
      auto own = Database::open(db->filePath());
      return importSheetFile(*own, SheetLayoutKind::Ygs, s.dataFilePath, presetLayout(), 5,
                             &messages).ok;
    };
  }

  bool evaluate() {
    files.next = {dataFile};
    messages.clear();
    EvaluateYgsExam(state, hooks);
    // The re-evaluation question and the booklet notice.
    for (const QString& m : messages.shown)
      if (!m.startsWith("Bu sınav daha önceden") && !m.startsWith("Kitapçık türü")) return false;
    return true;
  }
};

Exam& exam() {
  static Exam* e = [] {
    auto* x = new Exam;
    if (!x->evaluate()) std::fprintf(stderr, "first evaluation failed\n");  // every timed run is a re-evaluation
    return x;
  }();
  return *e;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_YgsEvaluation(benchmark::State& bs) {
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
    for (int i = 0; i < r.size(); ++i) bindVariant(st, i + 1, r[i]);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}

// The same rows, ranks included, with one prepared statement per table into tables of their
// layouts, in one transaction: with the layouts' indexes (ygs its 26), or bare.
double writeSameRows(benchmark::State& bs, bool indexed) {
  Exam& e = exam();
  if (e.results.rows.isEmpty()) {
    e.sheets = capture(e.db->handle(), "YGGecici");
    e.results = capture(e.db->handle(), "ygs" + kExam);
    e.topics = capture(e.db->handle(), "MaddeY" + kExam);
  }
  Database& db = *e.db;
  TableLayout sheetLayout;
  for (const TableLayout& t : shippedVemorTables())
    if (t.name == u"YGGecici") sheetLayout = t;
  sheetLayout.name = "sheetbase";
  TableLayout resultsLayout = ygsResultsLayout("ygsbase");
  TableLayout topicLayout = topicResultsLayout("Maddebase");
  if (!indexed) {
    sheetLayout.indexes.clear();
    resultsLayout.indexes.clear();
    topicLayout.indexes.clear();
  }
  double total = 0;
  for (auto _ : bs) {
    const auto start = std::chrono::steady_clock::now();
    Transaction tx(db);
    for (const TableLayout* t : {&sheetLayout, &resultsLayout, &topicLayout}) {
      db.dropTable(t->name);
      db.createTable(*t);
    }
    insertAll(db.handle(), sheetLayout.name, e.sheets);
    insertAll(db.handle(), resultsLayout.name, e.results);
    insertAll(db.handle(), topicLayout.name, e.topics);
    if (!tx.commit()) bs.SkipWithError("commit failed");
    total += millisecondsSince(start);
  }
  bs.counters["sheets"] = double(e.results.rows.size());
  bs.counters["topic_rows"] = double(e.topics.rows.size());
  return total / double(bs.iterations());
}

void BM_WriteSameRowsBaseline(benchmark::State& bs) { gBaselineMs = writeSameRows(bs, true); }
void BM_WriteSameRowsBareBaseline(benchmark::State& bs) { gBareMs = writeSameRows(bs, false); }

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteSameRowsBareBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_YgsEvaluation)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (gBaselineMs > 0 && gEvaluationMs > 0)
    std::printf("YGS evaluation / indexed baseline = %.2f (%.0f ms / %.0f ms)\n",
                gEvaluationMs / gBaselineMs, gEvaluationMs, gBaselineMs);
  if (gBareMs > 0 && gEvaluationMs > 0)
    std::printf("YGS evaluation / bare baseline = %.2f (%.0f ms / %.0f ms)\n", gEvaluationMs / gBareMs,
                gEvaluationMs, gBareMs);
  return 0;
}
