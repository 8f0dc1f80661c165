// Importing a student list of VEMOR_BENCH_STUDENTS lines (VEMOR_BENCH_SHEETS where that is not
// set, 100,000 by default) into Ogrenci of dbs.mdb ("Yeni Bilgiler İlave Edilsin", then "Eski
// Bilgiler Silinsin", and from an .xlsx workbook), each against the floor of the rows the import
// stored in Ogrenci and beside their bare write (see bare_rows.h); the text import that adds
// is the one held to the floor's limit.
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

int studentCount() { return bench::envInt("VEMOR_BENCH_STUDENTS", bench::sheetCount()); }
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

// The import run once untimed, then against the floor of the rows it stored in Ogrenci; `run`
// names its RATIO line, "" for none (and no limit).
void pairedImport(benchmark::State& state, const std::string& name, const std::string& run,
                  const bench::Side& import) {
  if (import.prepare) import.prepare();
  if (!import.run()) {
    state.SkipWithError("import failed");
    return;
  }
  bench::runAgainstStored(state, name, run, import, *data().db, {"Ogrenci"}, run.empty() ? 0 : bench::kFloorLimit);
  state.counters["students"] = studentCount();
}

bool importText(bool emptyFirst) {
  Data& d = data();
  const auto rows = readTextStudents(d.text, kColumns, false, nullptr);
  const ImportResult r = storeStudents(*d.db, *rows, options(emptyFirst));
  return r.ok && r.added == studentCount();
}

void TextImportAdding(benchmark::State& state) {
  pairedImport(state, "text import, adding", "students_text",
               {[] { emptyRegister(*data().db); }, [] { return importText(false); }});
}

void TextImportEmptyingFirst(benchmark::State& state) {
  Data& d = data();
  storeStudents(*d.db, d.students, options(true));  // as many rows to delete every time
  pairedImport(state, "text import, emptying " + bench::grouped(studentCount()) + " rows first", "",
               {{}, [] { return importText(true); }});
}

void XlsxImportAdding(benchmark::State& state) {
  Data& d = data();
  pairedImport(state, "xlsx import, adding", "",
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

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
