// The DBS all-exams merge of 50 exams of 2,000 students each, beside a baseline that writes
// the same 100,000 rows into a table of the DBS results layout with its indexes through one
// prepared statement in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <QVector>
#include <array>
#include <memory>
#include <random>

#include "ratio_reporter.h"
#include "base/app_state.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/statement.h"
#include "evaluation/dbs_results_table.h"
#include "reports/summaries/all_exams.h"

using namespace vemor;

namespace {

constexpr int kExams = 50;
constexpr int kStudents = 2000;
constexpr int kColumns = 12;  // s_no and the eleven results fields of the merge
const char* kFields = "s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_SD, E_SY, E_CEVSOS, E_CEVFEN, tt, E_SN, E_SOSPUAN";

struct Exams {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  AppState state;
  QVector<std::array<QVariant, kColumns>> merged;  // what a merge wrote, for the baseline

  Exams() {
    createShippedDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("dbs.mdb"));
    std::mt19937 rnd(2026);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    Transaction tx(*db);
    for (int e = 1; e <= kExams; ++e) {
      const QString no = QString::number(e);
      db->exec("INSERT INTO sabit (S_No, tarih) VALUES (?, ?)", {no, QDate(2010, 1, 1).addDays(kExams - e).toString(Qt::ISODate)});
      createDbsResultsTable(*db, "oss" + no);
      Statement st(db->handle(), QStringLiteral("INSERT INTO \"oss%1\" (%2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                     .arg(no, QString::fromLatin1(kFields)));
      for (int s = 0; s < kStudents; ++s) {
        QString marks, key;
        for (int q = 0; q < 120; ++q) {
          marks += QChar(u"ABCDEabcde "[pick(11)]);
          key += QChar(u'A' + pick(5));
        }
        const double correct = pick(120), wrong = pick(int(120 - correct) + 1);
        st.text(1, no);
        st.text(2, QStringLiteral("ÖĞRENCİ %1").arg(s));
        st.text(3, QStringLiteral("%1").arg(pick(40), 3, 10, QChar(u'0')));
        st.text(4, QString::number(100000 + s));
        st.text(5, QString(QChar(u'A' + pick(6))));
        st.single(6, correct);
        st.single(7, wrong);
        st.text(8, marks);
        st.text(9, key);
        st.single(10, 120 - correct - wrong);
        st.single(11, correct - wrong / 4);
        st.single(12, 100 + correct * 3);
        st.run();
      }
    }
    tx.commit();
    state.dbsDb = db.get();
    state.examType = ExamType::Dbs;
  }

  void capture() {
    Statement st(db->handle(), QStringLiteral("SELECT %1 FROM ossgenel ORDER BY rowid").arg(QString::fromLatin1(kFields)));
    while (st.next()) {
      std::array<QVariant, kColumns> r;
      for (int i = 0; i < kColumns; ++i)
        r[i] = sqlite3_column_type(st.get(), i) == SQLITE_TEXT ? QVariant(st.textAt(i)) : QVariant(*st.number(i));
      merged.append(r);
    }
  }
};

Exams& exams() {
  static Exams* e = [] {
    auto* x = new Exams;
    mergeAllExams(x->state, ExamType::Dbs);
    x->capture();
    return x;
  }();
  return *e;
}

void BM_AllExamsMerge(benchmark::State& bs) {
  Exams& e = exams();
  for (auto _ : bs) {
    const AllExamsOutcome out = mergeAllExams(e.state, ExamType::Dbs);
    if (!out.ok || out.rows != kExams * kStudents) bs.SkipWithError("merge failed");
  }
  bs.counters["rows"] = kExams * kStudents;
}

void BM_WriteSameRowsBaseline(benchmark::State& bs) {
  Exams& e = exams();
  Database& db = *e.db;
  for (auto _ : bs) {
    Transaction tx(db);
    db.dropTable("ossbase");
    db.createTable(dbsResultsLayout("ossbase"));
    Statement st(db.handle(), QStringLiteral("INSERT INTO ossbase (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                  .arg(QString::fromLatin1(kFields)));
    for (const auto& r : e.merged) {
      for (int i = 0; i < kColumns; ++i) {
        if (r[i].typeId() == QMetaType::QString) st.text(i + 1, r[i].toString());
        else st.single(i + 1, r[i].toDouble());
      }
      st.run();
    }
    if (!tx.commit()) bs.SkipWithError("commit failed");
  }
  bs.counters["rows"] = e.merged.size();
}

BENCHMARK(BM_WriteSameRowsBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AllExamsMerge)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatio("DBS all-exams merge, 50 exams of 2,000", "BM_AllExamsMerge", "BM_WriteSameRowsBaseline", 2);
  benchmark::Shutdown();
  return 0;
}
