// Importing a 100,000-line student list into Ogrenci of dbs.mdb ("Yeni Bilgiler İlave
// Edilsin", then "Eski Bilgiler Silinsin", and from an .xlsx workbook), paired with a bare
// baseline that only writes the same rows with one prepared statement in one transaction into
// a table of the same fields without indexes.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <QList>

#include "base/codepages.h"
#include "data/database.h"
#include "data/layout.h"
#include "data/schema.h"
#include "masterdata/student_import.h"
#include "paired.h"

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

// The rows the import stores, written into "Bare" (no indexes; or into "Indexed", a table of
// Ogrenci's layout and indexes) with one prepared statement in one transaction, from UTF-8
// made beforehand.
bench::Side baseline(bool indexed = false) {
  Data& d = data();
  struct Rows {
    QList<QByteArray> names, codes, numbers;
  };
  auto rows = std::make_shared<Rows>();
  for (const ImportedStudent& s : d.students) {
    rows->names << s.name.toUtf8();
    rows->codes << groupCodeFromClassName(s.className, kDefaultSectionOrder).toUtf8();
    rows->numbers << fittedStudentNumber(s.number, 5).toUtf8();
  }
  sqlite3* h = d.db->handle();
  const QByteArray table = indexed ? "\"Indexed\"" : "\"Bare\"";
  if (indexed) {
    TableLayout t = *d.db->layout("Ogrenci");
    t.name = "Indexed";
    d.db->createTable(t);
  }
  return {[h, table] { sqlite3_exec(h, ("DELETE FROM " + table).constData(), nullptr, nullptr, nullptr); },
          [h, rows, table, &d] {
            const BulkWriteSettings settings(*d.db);
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(h, ("INSERT INTO " + table + " (\"E_Adi\",\"E_Grno\",\"E_DERNO\") VALUES (?,?,?)").constData(),
                               -1, &st, nullptr);
            for (int i = 0; i < rows->names.size(); ++i) {
              int c = 0;
              for (const QByteArray* v : {&rows->names[i], &rows->codes[i], &rows->numbers[i]})
                sqlite3_bind_text(st, ++c, v->constData(), int(v->size()), SQLITE_STATIC);
              sqlite3_step(st);
              sqlite3_reset(st);
            }
            sqlite3_finalize(st);
            return sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
          }};
}

void TextImportAdding(benchmark::State& state) {
  Data& d = data();
  bench::runPaired(state, "text import, adding",
                   {[&] { emptyRegister(*d.db); },
                    [&] {
                      const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
                      const ImportResult r = storeStudents(*d.db, *rows, options(false));
                      return r.ok && r.added == kStudents;
                    }},
                   baseline());
}

void TextImportEmptyingFirst(benchmark::State& state) {
  Data& d = data();
  storeStudents(*d.db, d.students, options(true));  // 100,000 rows to delete every time
  bench::runPaired(state, "text import, emptying 100,000 rows first",
                   {{},
                    [&] {
                      const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
                      const ImportResult r = storeStudents(*d.db, *rows, options(true));
                      return r.ok && r.added == kStudents;
                    }},
                   baseline());
}

// The same text import beside the same rows written into a table that has the register's
// three indexes: what the import costs beyond keeping them.
void TextImportAddingBesideIndexedTable(benchmark::State& state) {
  Data& d = data();
  bench::runPaired(state, "text import, adding, against an indexed baseline",
                   {[&] { emptyRegister(*d.db); },
                    [&] {
                      const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
                      const ImportResult r = storeStudents(*d.db, *rows, options(false));
                      return r.ok && r.added == kStudents;
                    }},
                   baseline(true));
}

void XlsxImportAdding(benchmark::State& state) {
  Data& d = data();
  bench::runPaired(state, "xlsx import, adding",
                   {[&] { emptyRegister(*d.db); },
                    [&] {
                      const auto rows = readSheetStudents(d.book, {1, 2, 3, 4}, false, nullptr, nullptr);
                      const ImportResult r = storeStudents(*d.db, *rows, options(false));
                      return r.ok && r.added == kStudents;
                    }},
                   baseline());
}

}  // namespace

BENCHMARK(TextImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextImportEmptyingFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(XlsxImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextImportAddingBesideIndexedTable)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
