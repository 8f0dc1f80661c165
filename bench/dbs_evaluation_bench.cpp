// A DBS exam of VEMOR_BENCH_SHEETS sheets (100,000 by default), 120 questions, six booklets
// and five topics per booklet, re-evaluated end to end by the function the window calls, its
// sheets read by importSheetFile as the layout dialog reads them; against the floor of the rows
// the run stored (OSGECICI, oss1, Madde1) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>

#include <QVector>
#include <random>

#include "base/codepages.h"
#include "data/table.h"
#include "evaluation/dbs_evaluation.h"
#include "sheets/sheet_import.h"
#include "sheets/sheet_layout.h"
#include "exam_folder.h"

using namespace vemor;

namespace {

constexpr int kQuestions = 120;
constexpr int kNumberWidth = 6;
using bench::sheetCount;

struct Exam : bench::ExamFolder {
  SheetLayout layout;
  DbsEvaluationHooks hooks;

  Exam() : ExamFolder(ExamType::Dbs, &AppState::dbsDb, "sinav.dat") {
    for (const SheetLayoutRow& r : sheetLayoutRows(SheetLayoutKind::Dbs, kNumberWidth))
      layout.boxes << QString::number(r.presetStart) << QString::number(r.presetStart + r.width - 1);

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
    for (const char* field : {"sozel_a", "sozel_b", "sozel_c", "sozel_d", "sozel_e", "sozel_a1"})
      k.set(field, bench::randomKey(rnd, kQuestions));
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

    // The data file: name, group, number, booklet, 120 answers; names in code page 857.
    QByteArray content;
    const int n = sheetCount();
    for (int i = 0; i < n; ++i) {
      QByteArray line = encodeCp857(QStringLiteral("ÖĞRENCİ %1").arg(i)).leftJustified(20, ' ', true) +
                        QByteArray::number(pick(30)).rightJustified(3, '0') +
                        QByteArray::number(100000 + i).rightJustified(kNumberWidth, ' ') +
                        "ABCDEF b"[pick(8)];
      for (int q = 0; q < kQuestions; ++q) line += pick(6) == 0 ? ' ' : char('A' + pick(5));
      content += line + "\r\n";
    }
    bench::writeFile(dataFile, content);
    hooks.importSheets = [this](AppState& s) { return import(s); };
  }

  // The layout dialog's share: OSGECICI refilled on its own connection by importSheetFile.
  bool import(AppState& s) {
    auto own = Database::open(db->filePath());
    const SheetImportResult r =
        importSheetFile(*own, SheetLayoutKind::Dbs, s.dataFilePath, layout, kNumberWidth);
    return r.ok && r.sheets == sheetCount();
  }

  bool evaluate() { return evaluateWith([&] { EvaluateDbsExam(state, hooks); }); }
};

void BM_DbsEvaluation(benchmark::State& bs) {
  Exam& e = bench::runEvaluationAgainstFloor<Exam>(bs, "DBS re-evaluation", "dbs", {"OSGECICI", "oss1", "Madde1"});
  bs.counters["topic_rows"] = Table(*e.db, "Madde1").count();
}

BENCHMARK(BM_DbsEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
