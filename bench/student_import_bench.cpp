// Importing a 100,000-line student list into Ogrenci of dbs.mdb ("Yeni Bilgiler İlave
// Edilsin", then "Eski Bilgiler Silinsin", and from an .xlsx workbook), beside a baseline that
// only writes the same rows with one prepared statement in one transaction into a table of the
// same fields without indexes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "base/codepages.h"
#include "data/database.h"
#include "data/schema.h"
#include "masterdata/student_import.h"

using namespace vemor;

namespace {

constexpr int kStudents = 100000;
const QList<std::pair<int, int>> kColumns{{1, 4}, {5, 9}, {10, 29}, {0, 0}};

struct Data {
  QTemporaryDir dir;
  QString text, book;
  std::unique_ptr<Database> db;
  QList<ImportedStudent> students;  // what the import stores, for the baseline

  Data() {
    db = Database::create(QDir(dir.path()).filePath(QString::fromUtf16(kDbsDb)));
    createShippedTables(*db, QString::fromUtf16(kDbsDb));
    db->exec("CREATE TABLE \"Bare\" (\"s_no\" TEXT, \"E_Adi\" TEXT, \"E_Grno\" TEXT, "
             "\"E_DERNO\" TEXT, \"E_OgrNo\" TEXT)");
    QByteArray content;
    content.reserve(kStudents * 31);
    book = QDir(dir.path()).filePath("Okul.xlsx");
    lxw_workbook* wb = workbook_new(book.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "No", nullptr);
    for (int i = 0; i < kStudents; ++i) {
      const QString cls = QString::number(5 + i % 4) + QChar(u'A' + i % 6);
      const QString name = (i % 3 ? QStringLiteral("Şule Öztürk ") : QStringLiteral("Ali Veli "))
                           + QString::number(i % 1000);
      content += encodeCp857(cls.leftJustified(4) + QString::number(i % 100000).rightJustified(5) +
                             name.leftJustified(20)) + "\r\n";
      worksheet_write_number(ws, lxw_row_t(i + 2), 0, i % 100000, nullptr);
      worksheet_write_string(ws, lxw_row_t(i + 2), 1, cls.toUtf8().constData(), nullptr);
      worksheet_write_string(ws, lxw_row_t(i + 2), 2, name.toUtf8().constData(), nullptr);
    }
    workbook_close(wb);
    text = QDir(dir.path()).filePath("liste.txt");
    QFile f(text);
    f.open(QIODevice::WriteOnly);
    f.write(content);
    f.close();
    students = *readTextStudents(text, kColumns, false, nullptr);
  }
};

Data& data() {
  // The SQL driver is a plugin: it needs an application object.
  static int argc = 1;
  static char name[] = "student_import_bench";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static Data d;
  return d;
}

ImportOptions options(bool emptyFirst) {
  ImportOptions o;
  o.numberWidth = 5;
  o.emptyFirst = emptyFirst;
  return o;
}

void emptyRegister(Database& db) { db.exec("DELETE FROM \"Ogrenci\""); }

void TextImportAdding(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    emptyRegister(*d.db);
    state.ResumeTiming();
    const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
    const ImportResult r = storeStudents(*d.db, *rows, options(false));
    if (!r.ok || r.added != kStudents) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * kStudents);
}

void TextImportEmptyingFirst(benchmark::State& state) {
  Data& d = data();
  storeStudents(*d.db, d.students, options(true));  // 100,000 rows to delete every time
  for (auto _ : state) {
    const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
    const ImportResult r = storeStudents(*d.db, *rows, options(true));
    if (!r.ok || r.added != kStudents) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * kStudents);
}

void XlsxImportAdding(benchmark::State& state) {
  Data& d = data();
  for (auto _ : state) {
    state.PauseTiming();
    emptyRegister(*d.db);
    state.ResumeTiming();
    const auto rows = readSheetStudents(d.book, {1, 2, 3, 4}, false, nullptr, nullptr);
    const ImportResult r = storeStudents(*d.db, *rows, options(false));
    if (!r.ok || r.added != kStudents) state.SkipWithError("import failed");
  }
  state.SetItemsProcessed(state.iterations() * kStudents);
}

void BaselineInsert(benchmark::State& state) {
  Data& d = data();
  sqlite3* h = d.db->handle();
  QStringList numbers, codes;
  for (const ImportedStudent& s : d.students) {
    numbers << fittedStudentNumber(s.number, 5);
    codes << groupCodeFromClassName(s.className, kDefaultSectionOrder);
  }
  for (auto _ : state) {
    state.PauseTiming();
    sqlite3_exec(h, "DELETE FROM \"Bare\"", nullptr, nullptr, nullptr);
    state.ResumeTiming();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO \"Bare\" (\"E_Adi\",\"E_Grno\",\"E_DERNO\") VALUES (?,?,?)",
                       -1, &st, nullptr);
    for (int i = 0; i < d.students.size(); ++i) {
      const QString& n = d.students[i].name;
      sqlite3_bind_text16(st, 1, n.utf16(), int(n.size() * 2), SQLITE_STATIC);
      sqlite3_bind_text16(st, 2, codes[i].utf16(), int(codes[i].size() * 2), SQLITE_STATIC);
      sqlite3_bind_text16(st, 3, numbers[i].utf16(), int(numbers[i].size() * 2), SQLITE_STATIC);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kStudents);
}

}  // namespace

BENCHMARK(BaselineInsert)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(TextImportAdding)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(TextImportEmptyingFirst)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(XlsxImportAdding)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
