// Importing a student list of VEMOR_BENCH_STUDENTS lines (100,000 by default) into Ogrenci of
// dbs.mdb ("Yeni Bilgiler İlave Edilsin", then "Eski Bilgiler Silinsin", and from an .xlsx
// workbook), paired with a bare baseline that writes the rows the import stored into a table of
// the same fields without indexes with one prepared INSERT in one transaction; and the text
// import once more beside the same rows written into a table with the register's indexes.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "base/codepages.h"
#include "data/database.h"
#include "data/schema.h"
#include "masterdata/student_import.h"
#include "bare_rows.h"

using namespace vemor;

namespace {

int studentCount() { return bench::envInt("VEMOR_BENCH_STUDENTS", 100000); }
const QList<std::pair<int, int>> kColumns{{1, 4}, {5, 9}, {10, 29}, {0, 0}};

struct Data {
  QTemporaryDir dir;
  QString text, book;
  std::unique_ptr<Database> db;
  QList<ImportedStudent> students;  // the list as read, to fill the register beforehand

  Data() {
    db = Database::create(QDir(dir.path()).filePath(QString::fromUtf16(kDbsDb)));
    createShippedTables(*db, QString::fromUtf16(kDbsDb));
    const int count = studentCount();
    QByteArray content;
    content.reserve(count * 31);
    book = QDir(dir.path()).filePath("Okul.xlsx");
    lxw_workbook* wb = workbook_new(book.toUtf8().constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    worksheet_write_string(ws, 0, 0, "No", nullptr);
    for (int i = 0; i < count; ++i) {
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

// The import run once untimed, then paired with the rows it stored in Ogrenci written again:
// bare, or (`indexed`) into a table with the register's indexes.
void pairedImport(benchmark::State& state, const std::string& name, const bench::Side& import,
                  bool indexed = false) {
  if (import.prepare) import.prepare();
  if (!import.run()) {
    state.SkipWithError("import failed");
    return;
  }
  bench::runAgainstStored(state, name, import, *data().db, {"Ogrenci"}, indexed);
  state.counters["students"] = studentCount();
}

bool importText(bool emptyFirst) {
  Data& d = data();
  const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
  const ImportResult r = storeStudents(*d.db, *rows, options(emptyFirst));
  return r.ok && r.added == studentCount();
}

void TextImportAdding(benchmark::State& state) {
  pairedImport(state, "text import, adding", {[] { emptyRegister(*data().db); }, [] { return importText(false); }});
}

void TextImportEmptyingFirst(benchmark::State& state) {
  Data& d = data();
  storeStudents(*d.db, d.students, options(true));  // as many rows to delete every time
  pairedImport(state, "text import, emptying " + bench::grouped(studentCount()) + " rows first",
               {{}, [] { return importText(true); }});
}

// The same text import beside the same rows written into a table that has the register's
// three indexes: what the import costs beyond keeping them.
void TextImportAddingBesideIndexedTable(benchmark::State& state) {
  pairedImport(state, "text import, adding",
               {[] { emptyRegister(*data().db); }, [] { return importText(false); }}, true);
}

void XlsxImportAdding(benchmark::State& state) {
  Data& d = data();
  pairedImport(state, "xlsx import, adding",
               {[&d] { emptyRegister(*d.db); },
                [&d] {
                  const auto rows = readSheetStudents(d.book, {1, 2, 3, 4}, false, nullptr, nullptr);
                  const ImportResult r = storeStudents(*d.db, *rows, options(false));
                  return r.ok && r.added == studentCount();
                }});
}

BENCHMARK(TextImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextImportEmptyingFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(XlsxImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextImportAddingBesideIndexedTable)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
