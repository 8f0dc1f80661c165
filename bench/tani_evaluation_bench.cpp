// A generated six-lesson TANI exam (VEMOR_BENCH_SHEETS sheets, 100,000 by default)
// re-evaluated end to end by the function the window calls, against the floor of the rows the
// evaluation stored (vem1, MaddeT1, TGecici) and beside their bare write (see bare_rows.h).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "base/app_state.h"
#include "base/file_chooser.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/schema.h"
#include "data/table.h"
#include "evaluation/tani_evaluation.h"
#include "evaluation/tani_results_table.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

constexpr int kQuestions = 30;
constexpr int kTopicsPerLesson = 5;
const char* const kMapStems[] = {"Tur", "Mat", "Din", "Fen", "Sos", "Ing"};  // lessons 1 to 6
const char* const kKeyStems[] = {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"};

int sheetCount() { return bench::envInt("VEMOR_BENCH_SHEETS", 100000); }

QByteArray field(const QByteArray& v, int width) { return v.leftJustified(width, ' ', true); }

// The exam and its data file, made once.
struct Exam {
  QTemporaryDir dir;
  QString folder, dataFile;
  QStringList codes;  // the topic codes, lesson by lesson

  Exam() {
    folder = dir.filePath("eval");
    QDir().mkpath(folder);
    createShippedDatabases(folder);
    auto db = Database::open(QDir(folder).filePath("vemor.mdb"));
    QRandomGenerator rnd(7);

    Table constants(*db, "sabit7");
    Row c = constants.newRow();
    c.set("S_NO", "1");
    c.set("DY", 4);
    for (const char* f : {"TurSS", "MatSS", "Ce5SS", "FenSS", "SosSS", "Ce6SS"}) c.set(f, kQuestions);
    for (int i = 1; i <= 6; ++i) c.set(QStringLiteral("KAT%1").arg(i), 100.0 / kQuestions);
    constants.add(c);

    Table keys(*db, "cevap7");
    Row k = keys.newRow();
    k.set("S_NO", "1");
    for (const char* stem : kKeyStems)
      for (QChar b : QStringLiteral("ABCD")) {
        QString key;
        for (int q = 0; q < kQuestions; ++q) key += QChar(u'A' + rnd.bounded(4));
        k.set(QString::fromLatin1(stem) + b, key);
      }
    keys.add(k);

    TableLayout map{"KonuT1", {textField("s_No", 4), textField("SoruNo", 2)}, {}};
    for (const char* stem : {"Tur", "Mat", "Fen", "Sos", "Ing", "Din"})
      for (QChar b : QStringLiteral("ABCD")) map.fields << textField(QString::fromLatin1(stem) + b, 3);
    map.indexes << indexOn("s_no", {"s_No", "SoruNo"});
    db->createTable(map);
    Table m(*db, "KonuT1");
    for (int l = 0; l < 6; ++l)
      for (int t = 1; t <= kTopicsPerLesson; ++t) codes << QStringLiteral("%1%2").arg(QChar("TMDFSI"[l])).arg(t);
    for (int q = 1; q <= kQuestions; ++q) {
      Row r = m.newRow();
      r.set("s_No", "1");
      r.set("SoruNo", QString::number(q));
      for (int l = 0; l < 6; ++l)
        for (QChar b : QStringLiteral("ABCD"))
          r.set(QString::fromLatin1(kMapStems[l]) + b,
                codes[l * kTopicsPerLesson + (q - 1) * kTopicsPerLesson / kQuestions]);
      m.add(r);
    }

    QByteArray content;
    const int n = sheetCount();
    for (int i = 0; i < n; ++i) {
      QByteArray line = field("OGRENCI " + QByteArray::number(i), 20) + field("KURUM", 8) +
                        field(QByteArray::number(100000 + i), 6) + "   " +
                        field(QByteArray::number(1 + i % 20), 3) + (i % 2 ? "K" : "E") +
                        QByteArray(1, char('A' + rnd.bounded(4)));
      for (int b = 0; b < 6 * kQuestions; ++b) line += " ABCDE"[rnd.bounded(6)];
      line += field("5550000000", 10) + field(QByteArray::number(10000000000LL + i), 11);
      content += line + "\r\n";
    }
    dataFile = QDir(folder).filePath("tani.dat");
    QFile f(dataFile);
    f.open(QIODevice::WriteOnly);
    f.write(content);
  }
};

Exam& exam() {
  static Exam e;
  return e;
}

void BM_TaniEvaluation(benchmark::State& bs) {
  Exam& e = exam();
  auto db = Database::open(QDir(e.folder).filePath("vemor.mdb"));
  auto dbs = Database::open(QDir(e.folder).filePath("dbs.mdb"));
  ScriptedMessages messages;
  ScriptedFileChooser files;
  AppState state;
  state.messages = &messages;
  state.files = &files;
  state.programFolder = e.folder;
  state.mainDb = db.get();
  state.dbsDb = dbs.get();
  state.settings.taniLessonCount = 6;
  state.setExamNo(ExamType::Tani, "1");
  auto evaluate = [&] {
    files.next = QStringList{e.dataFile};
    messages.clear();
    return EvaluateTaniExam(state) == TaniRunResult::Completed;
  };
  // The first run makes vem1; every timed run is a re-evaluation, as the window's.
  if (!evaluate()) {
    bs.SkipWithError(messages.last().toStdString().c_str());
    return;
  }
  bench::runAgainstStored(bs, "TANI six-lesson re-evaluation", "tani6", {{}, evaluate}, *db,
                          {"vem1", "MaddeT1", "TGecici"});
  bs.counters["sheets"] = sheetCount();
  bs.counters["results"] = Table(*db, "vem1").count();
  bs.counters["topics"] = Table(*db, "MaddeT1").count();
}

BENCHMARK(BM_TaniEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
