// A generated six-lesson TANI exam evaluated end to end, beside a baseline that only writes
// the same number of rows (results with the results table's layout and indexes, topic rows,
// sheet rows) with one prepared statement per table in one transaction.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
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

using namespace vemor;

namespace {

constexpr int kQuestions = 30;
constexpr int kTopicsPerLesson = 5;
const char* const kMapStems[] = {"Tur", "Mat", "Din", "Fen", "Sos", "Ing"};  // lessons 1 to 6
const char* const kKeyStems[] = {"TurCev", "MatCev", "Cev5", "FenCev", "SosCev", "Cev6"};

int sheetCount() {
  const int n = qEnvironmentVariableIntValue("TANI_BENCH_SHEETS");
  return n > 0 ? n : 100000;
}

QByteArray field(const QByteArray& v, int width) { return v.leftJustified(width, ' ', true); }

// The exam, its data file and a folder for the baseline, made once.
struct Exam {
  QTemporaryDir dir;
  QString folder, baseFolder, dataFile;
  QList<QByteArray> lines;
  QStringList codes;  // the topic codes, lesson by lesson

  Exam() {
    folder = dir.filePath("eval");
    baseFolder = dir.filePath("base");
    QDir().mkpath(folder);
    QDir().mkpath(baseFolder);
    createShippedDatabases(folder);
    createShippedDatabases(baseFolder);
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
    lines.reserve(n);
    for (int i = 0; i < n; ++i) {
      QByteArray line = field("OGRENCI " + QByteArray::number(i), 20) + field("KURUM", 8) +
                        field(QByteArray::number(100000 + i), 6) + "   " +
                        field(QByteArray::number(1 + i % 20), 3) + (i % 2 ? "K" : "E") +
                        QByteArray(1, char('A' + rnd.bounded(4)));
      for (int b = 0; b < 6 * kQuestions; ++b) line += " ABCDE"[rnd.bounded(6)];
      line += field("5550000000", 10) + field(QByteArray::number(10000000000LL + i), 11);
      content += line + "\r\n";
      lines << line;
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
  for (auto _ : bs) {
    files.next = QStringList{e.dataFile};
    messages.clear();
    if (evaluateTaniExam(state) != TaniRunResult::Completed) {
      bs.SkipWithError(messages.last().toStdString().c_str());
      return;
    }
  }
  bs.counters["results"] = Table(*db, "vem1").count();
  bs.counters["topics"] = Table(*db, "MaddeT1").count();
}

struct Stmt {
  sqlite3_stmt* s = nullptr;
  Stmt(sqlite3* db, const QString& sql) {
    const QByteArray t = sql.toUtf8();
    sqlite3_prepare_v2(db, t.constData(), int(t.size()), &s, nullptr);
  }
  ~Stmt() { sqlite3_finalize(s); }
  void text(int i, const char* p, int n) { sqlite3_bind_text(s, i, p, n, SQLITE_STATIC); }
  void number(int i, double v) { sqlite3_bind_double(s, i, v); }
  bool run() {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  }
};

QString insertSql(const TableLayout& t, int fields) {
  QStringList cols, marks;
  for (int i = 0; i < fields; ++i) {
    cols << quoteIdent(t.fields[i].name);
    marks << "?";
  }
  return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
      .arg(quoteIdent(t.name), cols.join(','), marks.join(','));
}

void BM_Baseline(benchmark::State& bs) {
  Exam& e = exam();
  auto db = Database::open(QDir(e.baseFolder).filePath("vemor.mdb"));
  const TableLayout vem = taniResultsLayout("vem1");
  const TableLayout madde = topicResultsLayout("MaddeT1");
  const auto sheets = db->layout("TGecici");
  QList<QByteArray> codes;
  for (const QString& c : e.codes) codes << c.toUtf8();
  const QByteArray key(kQuestions, 'A');
  const QByteArray groupName("Grup");
  // The fields the evaluation leaves empty.
  const QSet<QString> empty = {"E_TelNo",  "gder_top", "E_TURPUANT", "E_SOSPUANT", "E_Top_Der",
                               "E_Top_Gr_Der", "E_Gr2", "E_Cins", "b1", "b2", "b3", "b4", "b5",
                               "b6"};
  for (auto _ : bs) {
    Transaction tx(*db);
    db->dropTable("vem1");
    db->createTable(vem);
    db->createTable(madde);
    db->exec("DELETE FROM MaddeT1");
    db->exec("DELETE FROM TGecici");
    sqlite3* h = db->handle();
    Stmt sheet(h, insertSql(*sheets, sheets->fields.size()));
    Stmt result(h, insertSql(vem, vem.fields.size()));
    Stmt topic(h, insertSql(madde, 5));
    int i = 0;
    for (const QByteArray& line : e.lines) {
      const char* p = line.constData();
      // TGecici: name, institution, number, groups, gender, booklet, six blocks, phone, id.
      const int spans[][2] = {{0, 20},  {20, 8},  {28, 6},  {34, 3},  {37, 3},
                              {40, 1},  {41, 1},  {42, 30}, {72, 30}, {102, 30},
                              {132, 30}, {162, 30}, {192, 30}, {222, 10}, {232, 11}};
      for (int f = 0; f < 15; ++f) sheet.text(f + 1, p + spans[f][0], spans[f][1]);
      sheet.run();
      for (int f = 0; f < vem.fields.size(); ++f) {
        if (empty.contains(vem.fields[f].name))
          sqlite3_bind_null(result.s, f + 1);
        else if (vem.fields[f].type == FieldType::Text)
          result.text(f + 1, f == 55 ? groupName.constData() : key.constData(),
                      f == 55 ? int(groupName.size()) : std::min(vem.fields[f].size, kQuestions));
        else
          result.number(f + 1, (i + f) % 100);
      }
      result.run();
      for (const QByteArray& c : codes) {
        topic.text(1, p + 28, 6);
        topic.text(2, c.constData(), int(c.size()));
        topic.number(3, 6);
        topic.number(4, i % 4);
        topic.number(5, i % 3);
        topic.run();
      }
      ++i;
    }
    tx.commit();
  }
  bs.counters["results"] = Table(*db, "vem1").count();
  bs.counters["topics"] = Table(*db, "MaddeT1").count();
}

BENCHMARK(BM_TaniEvaluation)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Baseline)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
