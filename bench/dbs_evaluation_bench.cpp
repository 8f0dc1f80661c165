// A DBS exam of 100,000 sheets, 120 questions, six booklets and five topics per booklet,
// evaluated end to end, beside a baseline that only writes the same rows.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <memory>
#include <random>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/dbs_evaluation.h"
#include "evaluation/dbs_results_table.h"

using namespace vemor;

namespace {

constexpr int kSheets = 100000;
constexpr int kQuestions = 120;
const QString kExam = QStringLiteral("1");

bool run(sqlite3* h, const char* sql) { return sqlite3_exec(h, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void bind(sqlite3_stmt* st, int i, const QString& s) {
  if (s.isNull()) sqlite3_bind_null(st, i);
  else sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
}

QString text(sqlite3_stmt* st, int i) {
  const void* p = sqlite3_column_text16(st, i);
  return p ? QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(st, i) / 2)
           : QString();
}

struct Exam {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  QString dataFile;
  struct SheetRow {
    QString name, group, number, booklet, answers;
  };
  QVector<SheetRow> sheets;
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  DbsEvaluationHooks hooks;

  // The rows one evaluation writes, for the baseline.
  static constexpr int kOssColumns = 14;
  QVector<std::array<QVariant, kOssColumns>> ossRows;
  QVector<std::array<QVariant, 5>> topicRows;

  Exam() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("dbs.mdb"));
    dataFile = QDir(dir.path()).filePath("sinav.dat");
    QFile f(dataFile);
    f.open(QIODevice::WriteOnly);
    f.write("x\r\n");
    f.close();

    std::mt19937 rnd(12345);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    Transaction tx(*db);
    Table sabit(*db, "sabit");
    Row c = sabit.newRow();
    c.set("S_No", kExam);
    c.set("dy", 4);
    c.set("SosSS", kQuestions);
    c.set("SOZ_SAP", 0.8333);
    c.set("B", 0);
    c.set("Ders1", "Matematik");
    sabit.add(c);

    Table keys(*db, "Cevap");
    Row k = keys.newRow();
    k.set("S_No", kExam);
    for (const char* field : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"}) {
      QString key;
      for (int q = 0; q < kQuestions; ++q) {
        const int r = pick(100);
        key += r == 0 ? QChar(u'X') : r == 1 ? QChar(u' ') : r < 5 ? QChar(u'F' + pick(10))
                                                                   : QChar(u'A' + pick(5));
      }
      k.set(field, key);
    }
    keys.add(k);

    db->createTable({"KonuD" + kExam,
                     {textField("s_No", 4), textField("SoruNo", 3), textField("TurA", 3),
                      textField("TurB", 3), textField("TurC", 3), textField("TurD", 3),
                      textField("TurE", 3), textField("MatA", 3)},
                     {indexOn("s_no", {"s_No", "SoruNo"})}});
    Table map(*db, "KonuD" + kExam);
    const char* fields[] = {"TurA", "TurB", "TurC", "TurD", "TurE", "MatA"};
    for (int q = 1; q <= kQuestions; ++q) {
      Row m = map.newRow();
      m.set("s_No", kExam);
      m.set("SoruNo", QString::number(q));
      for (int b = 0; b < 6; ++b) m.set(fields[b], QString::number((b + 1) * 10 + (q * 7 + b) % 5));
      map.add(m);
    }
    tx.commit();

    for (int i = 0; i < kSheets; ++i) {
      QString answers;
      for (int q = 0; q < kQuestions; ++q)
        answers += pick(6) == 0 ? QChar(u' ') : QChar(u'A' + pick(5));
      sheets.append({QStringLiteral("ÖĞRENCİ %1").arg(i), QStringLiteral("%1").arg(pick(30), 3, 10, QChar(u'0')),
                     QString::number(100000 + i), QString(QChar(u"ABCDEF b"[pick(8)])), answers});
    }

    state.messages = &messages;
    state.files = &files;
    state.dbsDb = db.get();
    state.programFolder = dir.path();
    state.examType = ExamType::Dbs;
    state.setExamNo(ExamType::Dbs, kExam);
    hooks.importSheets = [this](AppState&) { return import(); };
  }

  // The layout dialog's share: OSGECICI refilled on its own connection.
  bool import() {
    auto own = Database::open(db->filePath());
    sqlite3* h = own->handle();
    run(h, "BEGIN");
    run(h, "DELETE FROM OSGECICI");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO OSGECICI (E_ADI, E_GRNO, E_DERNO, E_KT, E_CEVSOS) "
                          "VALUES (?,?,?,?,?)", -1, &st, nullptr);
    for (const SheetRow& s : sheets) {
      bind(st, 1, s.name);
      bind(st, 2, s.group);
      bind(st, 3, s.number);
      bind(st, 4, s.booklet);
      bind(st, 5, s.answers);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return run(h, "COMMIT");
  }

  bool evaluate() {
    files.next = {dataFile};
    messages.clear();
    EvaluateDbsExam(state, hooks);
    return messages.shown.size() <= 1;  // the re-evaluation question only
  }

  void captureRows() {
    sqlite3* h = db->handle();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_SD, E_SY, E_CEVSOS, "
                          "E_CEVFEN, tt, E_SN, E_SOSPUAN, der_sos, gder_sos FROM oss1",
                       -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::array<QVariant, kOssColumns> r;
      for (int i = 0; i < kOssColumns; ++i)
        r[i] = sqlite3_column_type(st, i) == SQLITE_TEXT ? QVariant(text(st, i))
                                                        : QVariant(sqlite3_column_double(st, i));
      ossRows.append(r);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "SELECT E_DERNO, Sec_Kod, Sor, Dog, Yan FROM Madde1", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
      topicRows.append({QVariant(text(st, 0)), QVariant(text(st, 1)),
                        QVariant(sqlite3_column_double(st, 2)),
                        QVariant(sqlite3_column_double(st, 3)),
                        QVariant(sqlite3_column_double(st, 4))});
    sqlite3_finalize(st);
  }
};

Exam& exam() {
  static Exam* e = [] {
    auto* x = new Exam;
    x->evaluate();  // every timed run is a re-evaluation
    x->captureRows();
    return x;
  }();
  return *e;
}

void bindVariant(sqlite3_stmt* st, int i, const QVariant& v) {
  if (v.typeId() == QMetaType::QString) {
    const QString& s = *static_cast<const QString*>(v.constData());
    sqlite3_bind_text16(st, i, s.utf16(), int(s.size() * 2), SQLITE_STATIC);
  } else {
    sqlite3_bind_double(st, i, v.toDouble());
  }
}

void BM_DbsEvaluation(benchmark::State& bs) {
  Exam& e = exam();
  for (auto _ : bs)
    if (!e.evaluate()) bs.SkipWithError("evaluation failed");
  bs.counters["sheets"] = kSheets;
  bs.counters["topic_rows"] = e.topicRows.size();
}

// The same rows written with one prepared statement per table in one transaction.
void BM_WriteSameRowsBaseline(benchmark::State& bs) {
  Exam& e = exam();
  Database& db = *e.db;
  sqlite3* h = db.handle();
  for (auto _ : bs) {
    Transaction tx(db);
    db.dropTable("ossbase");
    db.dropTable("Maddebase");
    db.createTable(dbsResultsLayout("ossbase"));
    db.createTable(topicResultsLayout("Maddebase"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO ossbase (s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_SD, E_SY, "
                          "E_CEVSOS, E_CEVFEN, tt, E_SN, E_SOSPUAN, der_sos, gder_sos) "
                          "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (const auto& r : e.ossRows) {
      for (int i = 0; i < Exam::kOssColumns; ++i) bindVariant(st, i + 1, r[i]);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(h, "INSERT INTO Maddebase (E_DERNO, Sec_Kod, Sor, Dog, Yan) "
                          "VALUES (?,?,?,?,?)", -1, &st, nullptr);
    for (const auto& r : e.topicRows) {
      for (int i = 0; i < 5; ++i) bindVariant(st, i + 1, r[i]);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    if (!tx.commit()) bs.SkipWithError("commit failed");
  }
  bs.counters["sheets"] = kSheets;
  bs.counters["topic_rows"] = e.topicRows.size();
}

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DbsEvaluation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
