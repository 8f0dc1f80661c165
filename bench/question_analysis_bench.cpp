// The question analyses over VEMOR_BENCH_STUDENTS evaluated students each (100,000 by default),
// end to end, each paired with a baseline that only reads the same fields of the same rows in
// the same order.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "analysis/question_analyses.h"
#include "base/app_state.h"
#include "base/messages.h"
#include "data/database.h"
#include "data/table.h"
#include "evaluation/dbs_results_table.h"
#include "evaluation/fen_results_table.h"
#include "evaluation/oss_results_table.h"
#include "evaluation/tani_results_table.h"
#include "evaluation/ygs_results_table.h"
#include "maintenance/delivered_databases.h"
#include "paired.h"

using namespace vemor;

namespace {

// The number of rows in each results table. A missing, zero or negative setting falls back to
// 100,000.
int studentCount() { return bench::envInt("VEMOR_BENCH_STUDENTS", 100000); }
// Must agree with the 120 that fillDbs writes as SosSS.
constexpr int kDbsQuestions = 120;
constexpr int kGroups = 40;
// Must agree with the lesson sizes of 30 in fillTani's sabit7 row and with the length of its key.
constexpr int kTaniQuestions = 30;
// Marks spread evenly: A to E, blank and invalid, so that no count passes 32767.
const QString kMarks = QStringLiteral("ABCDE *");


// Each student starts three marks further on: student 0 begins ABCDE, student 1 begins DE, blank,
// *, A. Since 3 and 7 share no factor, seven students in a row give seven different marks to the
// same question, about 14,286 of each mark per question at 100,000 students.
QString answers(int student, int questions) {
  QString s(questions, u' ');
  for (int q = 0; q < questions; ++q) s[q] = kMarks[(student * 3 + q) % kMarks.size()];
  return s;
}

// Owns all that the analyses work on. The state holds plain pointers to the messages and the two
// databases, so it is declared after them and destroyed first; the folder is declared first, so
// the databases close before it is removed.
struct Exams {
  QTemporaryDir dir;
  std::unique_ptr<Database> dbs, main;
  ScriptedMessages messages;
  AppState state;

  Exams() {
    QString error;
    dbs = Database::create(QDir(dir.path()).filePath("dbs.mdb"), &error);
    main = Database::create(QDir(dir.path()).filePath("vemor.mdb"), &error);
    createDeliveredTables(*dbs, "dbs.mdb", &error);
    createDeliveredTables(*main, "vemor.mdb", &error);
    state.messages = &messages;
    state.dbsDb = dbs.get();
    state.mainDb = main.get();
    state.programFolder = dir.path();
    // The exam number must match the tables filled below, which end in 1 (oss1, fen1, ygs1, vem1),
    // and the S_No of '1' in the constants and key rows.
    state.setExamNo(ExamType::Dbs, "1");
    state.setExamNo(ExamType::Tani, "1");
    for (ExamType t : {ExamType::Oss, ExamType::Fen, ExamType::Ygs}) state.setExamNo(t, "1");
    fillDbs();
    fillTani();
    fillOss();
    fillFen();
    fillYgs();
    fillFourLessons();
  }

  // One prepared INSERT per row, in one transaction.
  static void insertRows(Database& db, const char* sql, const std::function<QStringList(int)>& row) {
    // Relies on the transaction its callers hold open. The strings from row(i) must follow the
    // order of the marks in the SQL. All are bound as text, and SQLite converts them where a
    // column's type asks for numbers.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr);
    for (int i = 0, n = studentCount(); i < n; ++i) {
      const QStringList v = row(i);
      // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite take its
      // own copy, as the list ends with the iteration.
      for (int c = 0; c < v.size(); ++c) sqlite3_bind_text16(st, c + 1, v[c].utf16(), int(v[c].size() * 2), SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
  }
  // Groups 101 to 140, so students 0 and 40 are both in 101, with 2,500 students in each at
  // 100,000. The booklet counts used here (2, 4 and 5) divide 40, so all students of a group have
  // the same booklet.
  static QString group(int i) { return QString::number(101 + i % kGroups); }
  // With five booklets student 7 gets C (7 % 5 = 2), with two B.
  static QString booklet(int i, int booklets) { return QString(QChar(u'A' + i % booklets)); }

  void fillOss() {
    Transaction tx(*main);
    CreateOssResultsTable(*main, "oss1");
    const QString key = QStringLiteral("ABCDE").repeated(12);
    insertRows(*main,
               "INSERT INTO oss1 (Grno, KT, C_Soz1, D_Soz1, C_Say1, D_Say1, C_Soz2, D_Soz2, C_Say2, D_Say2) "
               "VALUES (?,?,?,?,?,?,?,?,?,?)",
               [&](int i) {
                 QStringList v = {group(i), booklet(i, 5)};
                 // The C_ fields take the answers and the D_ fields the key, in turn as the INSERT
                 // lists them. Adding p shifts the marks, so the four parts of a student differ.
                 for (int p = 0; p < 4; ++p) v << answers(i + p, 60) << key;
                 return v;
               });
    tx.commit();
  }

  void fillFen() {
    Transaction tx(*main);
    main->exec("INSERT INTO sabit1 (S_No, FenSS, MatSS, TurSS, SosSS, ingss, dy) VALUES ('1', 30, 30, 30, 30, 30, 3)");
    // Four choices here, not five: eight repeats give 32 letters, cut to the 30 questions of a
    // lesson. The keys are stored once in Cevap1 and not in each result row, which is why the FEN
    // SELECTs in kPairs read no key fields.
    const QString key = QStringLiteral("ABCD").repeated(8).left(30);
    main->exec("INSERT INTO Cevap1 (S_No, TurCevA, TurCevB, MatCevA, MatCevB, FenCevA, FenCevB, SosCevA, SosCevB, "
               "IngCevA, IngCevB) VALUES ('1', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {key, key, key, key, key, key, key, key, key, key});
    CreateFenResultsTable(*main, "fen1");
    insertRows(*main,
               "INSERT INTO fen1 (E_Grno, E_KT, E_TOPPUAN, E_CEVFEN, E_CEVMAT, E_CEVTUR, E_CEVSOS, E_CEVING) "
               "VALUES (?,?,?,?,?,?,?,?)",
               [](int i) {
                 // Points from 100 to 699 in scattered order: students 0, 1 and 2 get 100, 219 and
                 // 338. Rows are therefore not stored in the E_TOPPUAN order that the FEN analysis
                 // without groups is paired with.
                 QStringList v = {group(i), booklet(i, 2), QString::number(100 + (i * 7919) % 600)};
                 for (int l = 0; l < 5; ++l) v << answers(i + l, 30);
                 return v;
               });
    tx.commit();
  }

  // The YGS results and the four-lesson TANI table share the fields of two 100-character texts.
  void fillFourLessonTable(const char* sql) {
    // Twenty repeats fill the 100 characters of both texts. The callers' INSERTs must list group,
    // booklet, then answers and key twice, since values are bound by position.
    const QString key = QStringLiteral("ABCDE").repeated(20);
    insertRows(*main, sql, [&](int i) {
      return QStringList{group(i), booklet(i, 5), answers(i, 100), key, answers(i + 1, 100), key};
    });
  }
  void fillYgs() {
    Transaction tx(*main);
    CreateYgsResultsTable(*main, "ygs1");
    fillFourLessonTable("INSERT INTO ygs1 (Grno, KT, C_Say1, D_Say1, C_Soz1, D_Soz1) VALUES (?,?,?,?,?,?)");
    tx.commit();
  }
  void fillFourLessons() {
    Transaction tx(*main);
    // The column order here puts D_ before C_, unlike the INSERT below; that does no harm because
    // the INSERT names its columns.
    main->createTable({"vemor1",
                       {textField("Grno", 3), textField("Kt", 1), textField("D_Say1", 100), textField("C_Say1", 100),
                        textField("D_Soz1", 100), textField("C_Soz1", 100)},
                       {}});
    fillFourLessonTable("INSERT INTO vemor1 (Grno, Kt, C_Say1, D_Say1, C_Soz1, D_Soz1) VALUES (?,?,?,?,?,?)");
    tx.commit();
  }

  void fillDbs() {
    Database& db = *dbs;
    Transaction tx(db);
    db.exec("INSERT INTO sabit (S_No, SosSS, Ders1, dy) VALUES ('1', 120, 'Matematik', 4)");
    QString key(kDbsQuestions, u'A');
    // The key repeats A to E, so index 7 is C; all five booklets are given the same one.
    for (int q = 0; q < kDbsQuestions; ++q) key[q] = QChar(u'A' + q % 5);
    db.exec("INSERT INTO Cevap (S_No, sozel_a, sozel_b, sozel_c, sozel_d, sozel_e) VALUES ('1', ?, ?, ?, ?, ?)",
            {key, key, key, key, key});
    // A full points table: every booklet a shuffled order of the questions.
    std::mt19937 rng(7);
    // Four orders for booklets B to E, each a permutation of 1 to 120, so no number occurs twice
    // in a booklet. The fixed seed repeats them from run to run.
    std::vector<std::vector<int>> order(4, std::vector<int>(kDbsQuestions));
    for (auto& o : order) {
      for (int q = 0; q < kDbsQuestions; ++q) o[q] = q + 1;
      std::shuffle(o.begin(), o.end(), rng);
    }
    // Booklet A keeps the plain order: the first row has 1 under A and the first number of each
    // shuffled order under B to E.
    for (int q = 0; q < kDbsQuestions; ++q)
      db.exec("INSERT INTO PuanTablo (s_no, A, B, C, D, E, Puan) VALUES ('1', ?, ?, ?, ?, ?, '1')",
              {QString::number(q + 1), QString::number(order[0][q]), QString::number(order[1][q]),
               QString::number(order[2][q]), QString::number(order[3][q])});
    // This oss1 is in dbs.mdb and is separate from the oss1 that fillOss makes in vemor.mdb.
    CreateDbsResultsTable(db, "oss1");
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(), "INSERT INTO oss1 (s_no, E_Adi, E_Grno, E_DERNO, E_KT, E_CEVSOS) VALUES "
                                    "('1', ?, ?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0, n = studentCount(); i < n; ++i) {
      const QString name = QStringLiteral("ÖĞRENCİ %1").arg(i);
      const QString group = QStringLiteral("%1").arg(101 + i % kGroups);
      // Starting at 100000 keeps the numbers six digits long, so sorting them as text by E_DERNO
      // also sorts them by value.
      const QString number = QString::number(100000 + i);
      const QString booklet(QChar(u'A' + i % 5));
      const QString a = answers(i, kDbsQuestions);
      // The map's keys are the parameter numbers, and the inner n hides the student count for this
      // loop. The pointers refer to the strings declared just above, which outlive the loop.
      for (const auto& [n, s] : std::map<int, const QString*>{{1, &name}, {2, &group}, {3, &number}, {4, &booklet}, {5, &a}})
        sqlite3_bind_text16(st, n, s->utf16(), int(s->size() * 2), SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    tx.commit();
  }

  void fillTani() {
    Database& db = *main;
    Transaction tx(db);
    db.exec("INSERT INTO sabit7 (S_NO, MatSS, FenSS, TurSS, SosSS, Ce5SS, Ce6SS, DY) VALUES "
            "('1', 30, 30, 30, 30, 30, 30, 3)");
    db.createTable(taniResultsLayout("vem1"));
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db.handle(),
                       "INSERT INTO vem1 (E_Adi, E_Grno, E_DERNO, E_KT, E_CEVMAT, E_CEVFEN, E_CEVTUR, E_CEVSOS, "
                       "E_CEV5, E_CEV6, DMAT, DFEN, DTUR, DSOS, DCE5, DCE6) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &st, nullptr);
    // Six repeats make the 30 letters of one lesson; the same key is stored in each student's row
    // for all six lessons.
    const QString key = QStringLiteral("ABCDE").repeated(6);
    for (int i = 0, n = studentCount(); i < n; ++i) {
      QStringList v = {QStringLiteral("ÖĞRENCİ %1").arg(i), QString::number(101 + i % kGroups),
                       QString::number(100000 + i), QString(QChar(u'A' + i % 4))};
      // All six answer texts come first and then the six keys, the order of the columns in the
      // INSERT, unlike the alternating pairs of fillOss. With the four leading values that makes
      // 16.
      for (int l = 0; l < 6; ++l) v << answers(i + l, kTaniQuestions);
      for (int l = 0; l < 6; ++l) v << key;
      for (int c = 0; c < v.size(); ++c) sqlite3_bind_text16(st, c + 1, v[c].utf16(), int(v[c].size() * 2), SQLITE_TRANSIENT);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    tx.commit();
  }
};

Exams& exams() {
  static Exams e;
  return e;
}

// One prepared SELECT of the same fields in the same order, every character touched.
long long readAll(Database& db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db.handle(), sql, -1, &st, nullptr);
  long long sum = 0;
  const int cols = sqlite3_column_count(st);
  while (sqlite3_step(st) == SQLITE_ROW)
    for (int c = 0; c < cols; ++c) {
      const void* p = sqlite3_column_text16(st, c);
      // A NULL field counts as an empty string. The byte length is asked for after the text, since
      // it belongs to the UTF-16 form, and is halved to give characters. Building the QString
      // copies each field, so that cost is part of the baseline.
      const QString s = p ? QString::fromUtf16(static_cast<const char16_t*>(p), sqlite3_column_bytes16(st, c) / 2)
                          : QString();
      for (QChar ch : s) sum += ch.unicode();
    }
  sqlite3_finalize(st);
  return sum;
}

// Each analysis beside the SELECT of its fields, in the order it reads them.
struct Pair {
  const char* key;   // the benchmark's name after "BM_"
  const char* name;  // as printed
  bool (*analyze)(AppState&);
  bool onDbs;  // the rows are in dbs.mdb, else in vemor.mdb
  // Must name the fields and the order that the analysis itself uses; if an analysis changes what
  // it reads, this has to change with it or the ratio compares unlike work.
  const char* baseline;
};
// Has static storage, so the pointers to its elements that main registers stay valid while the
// benchmarks run.
const Pair kPairs[] = {
    {"dbs", "DBS question analysis", AnalyzeDbsQuestions, true,
     "SELECT E_KT, E_CEVSOS FROM oss1 ORDER BY rowid"},
    {"dbs_group", "DBS question analysis by group", AnalyzeDbsQuestionsByGroup, true,
     "SELECT E_KT, E_Grno, E_CEVSOS FROM oss1 ORDER BY E_Grno, E_DERNO"},
    {"tani", "TANI question analysis", AnalyzeTaniQuestions, false,
     "SELECT E_KT, E_CEVMAT, DMAT, E_CEVFEN, DFEN, E_CEVTUR, DTUR, E_CEVSOS, DSOS, "
     "E_CEV5, DCE5, E_CEV6, DCE6 FROM vem1 ORDER BY rowid"},
    {"oss", "ÖSS question analysis", AnalyzeOssQuestions, false,
     "SELECT KT, C_Soz1, D_Soz1, C_Say1, D_Say1, C_Soz2, D_Soz2, C_Say2, D_Say2 FROM oss1 ORDER BY rowid"},
    {"oss_group", "ÖSS question analysis by group", AnalyzeOssQuestionsByGroup, false,
     "SELECT KT, Grno, C_Soz1, D_Soz1, C_Say1, D_Say1, C_Soz2, D_Soz2, C_Say2, D_Say2 FROM oss1 ORDER BY rowid"},
    {"fen", "FEN/SBS question analysis", AnalyzeFenQuestions, false,
     "SELECT E_KT, E_CEVFEN, E_CEVMAT, E_CEVTUR, E_CEVSOS, E_CEVING FROM fen1 ORDER BY E_TOPPUAN"},
    {"fen_group", "FEN/SBS question analysis by group", AnalyzeFenQuestionsByGroup, false,
     "SELECT E_KT, E_Grno, E_CEVFEN, E_CEVMAT, E_CEVTUR, E_CEVSOS, E_CEVING FROM fen1 ORDER BY rowid"},
    {"ygs", "YGS question analysis", AnalyzeYgsQuestions, false,
     "SELECT KT, C_Say1, D_Say1, C_Soz1, D_Soz1 FROM ygs1 ORDER BY rowid"},
    {"ygs_group", "YGS question analysis by group", AnalyzeYgsQuestionsByGroup, false,
     "SELECT KT, Grno, C_Say1, D_Say1, C_Soz1, D_Soz1 FROM ygs1 ORDER BY rowid"},
    {"four_lessons", "four-lesson TANI question analysis", AnalyzeFourLessonTaniQuestions, false,
     "SELECT Kt, C_Say1, D_Say1, C_Soz1, D_Soz1 FROM vemor1 ORDER BY rowid"},
};

// Timed in pairs; an analysis is to take at most three times its SELECT.
void BM_Analysis(benchmark::State& bs, const Pair* p) {
  // The fixture already exists here, as main builds it before the run. The flag picks the database
  // for the baseline alone; the analysis gets the whole state.
  Exams& e = exams();
  Database& db = p->onDbs ? *e.dbs : *e.main;
  // Neither side has a prepare step. An analysis that returns false ends the benchmark with an
  // error, and no ratio is printed.
  bench::runPaired(bs, p->name, {{}, [&] { return p->analyze(e.state); }},
                   {{},
                    [&] {
                      benchmark::DoNotOptimize(readAll(db, p->baseline));
                      return true;
                    }},
                   3);
  bs.counters["students"] = studentCount();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Registers one benchmark for each row at run time, so a new analysis needs just a new row in
  // kPairs. The row with key dbs becomes BM_dbs, the name a filter sees.
  for (const Pair& p : kPairs)
    benchmark::RegisterBenchmark((std::string("BM_") + p.key).c_str(), BM_Analysis, &p)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  // Creates and fills both databases now, after the application object and before any timing;
  // otherwise the first benchmark would do it inside its own call.
  exams();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
