// The DBS all-exams merge of 50 exams of VEMOR_BENCH_STUDENTS students each (where that is not
// set, VEMOR_BENCH_SHEETS rows in all: 2,000 students an exam by default), against the floor of
// the rows the merge stored in ossgenel and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "base/app_state.h"
#include "data/database.h"
#include "data/statement.h"
#include "evaluation/dbs_results_table.h"
#include "maintenance/delivered_databases.h"
#include "reports/summaries/all_exams.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

constexpr int kExams = 50;
// Integer division: 100,000 sheets give 2,000 students an exam, while fewer than 50 sheets would
// give 0, which std::max raises to 1.
int studentCount() { return bench::envInt("VEMOR_BENCH_STUDENTS", std::max(1, bench::sheetCount() / kExams)); }
// The order is that of the bind numbers 1 to 12 in Exams(); a field added or moved here needs its
// placeholder and its bind changed too.
const char* kFields = "s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_SD, E_SY, E_CEVSOS, E_CEVFEN, tt, E_SN, E_SOSPUAN";

// Members are destroyed in reverse order, so the database is closed before dir removes the folder
// holding it. state only borrows the pointer to db.
struct Exams {
  QTemporaryDir dir;
  std::unique_ptr<Database> db;
  AppState state;

  Exams() {
    createDeliveredDatabases(dir.path());
    db = Database::open(QDir(dir.path()).filePath("dbs.mdb"));
    // A fixed seed, so that runs with the same student count draw the same data.
    std::mt19937 rnd(2026);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    const int students = studentCount();
    Transaction tx(*db);
    for (int e = 1; e <= kExams; ++e) {
      const QString no = QString::number(e);
      // Dates run against the numbers: exam 1 gets 2010-02-19, exam 50 gets 2010-01-01.
      db->exec("INSERT INTO sabit (S_No, tarih) VALUES (?, ?)", {no, QDate(2010, 1, 1).addDays(kExams - e).toString(Qt::ISODate)});
      CreateDbsResultsTable(*db, "oss" + no);
      Statement st(db->handle(), QStringLiteral("INSERT INTO \"oss%1\" (%2) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)")
                                     .arg(no, QString::fromLatin1(kFields)));
      for (int s = 0; s < students; ++s) {
        QString marks, key;
        for (int q = 0; q < 120; ++q) {
          marks += QChar(u"ABCDEabcde "[pick(11)]);
          key += QChar(u'A' + pick(5));
        }
        // wrong is drawn from what correct leaves, so the blanks bound below can't be negative: 90
        // correct and 20 wrong leave 10 blank, a net of 85 and a score of 370. These counts are
        // drawn apart from marks and key and don't agree with them.
        const double correct = pick(120), wrong = pick(int(120 - correct) + 1);
        st.text(1, no);
        st.text(2, QStringLiteral("ÖĞRENCİ %1").arg(s));
        st.text(3, QStringLiteral("%1").arg(pick(40), 3, 10, QChar(u'0')));
        // The same number and name for student s in every exam, unique only within one.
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

};

// Built on the first call and shared by later ones; the deletion is left to the atEnd list.
Exams& exams() {
  static Exams* e = [] {
    auto* x = new Exams;
    bench::atEnd().push_back([x] { delete x; });
    mergeAllExams(x->state, ExamType::Dbs);  // every timed run merges again over a full ossgenel
    return x;
  }();
  return *e;
}

void BM_AllExamsMerge(benchmark::State& bs) {
  Exams& e = exams();
  const int rows = kExams * studentCount();
  const std::string name =
      "DBS all-exams merge, " + std::to_string(kExams) + " exams of " + bench::grouped(studentCount());
  bench::runAgainstStored(bs, name, "all_exams",
                          {{},
                           [&] {
                             // The run counts as good only if the merge reports one row per
                             // student and exam, 100,000 for 50 exams of 2,000.
                             const AllExamsOutcome out = mergeAllExams(e.state, ExamType::Dbs);
                             return out.ok && out.rows == rows;
                           }},
                          *e.db, {"ossgenel"});
  bs.counters["rows"] = rows;
}

BENCHMARK(BM_AllExamsMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
