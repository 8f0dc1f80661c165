// Importing a student list of VEMOR_BENCH_STUDENTS lines (VEMOR_BENCH_SHEETS where that is not
// set, 100,000 by default) into Ogrenci of dbs.mdb ("Yeni Bilgiler İlave Edilsin", then "Eski
// Bilgiler Silinsin", and from an .xlsx workbook), each against the floor of the register the
// import left and beside the bare write of its rows (see bare_rows.h); the text import that
// adds is the one held to the floor's limit.
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  std::optional<StudentList> students;  // the list as read, to fill the register beforehand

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
    students = readTextStudents(text, kColumns, false, nullptr);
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

const QString kRegister = QStringLiteral("Ogrenci");

void emptyRegister(Database& db) { db.exec("DELETE FROM \"Ogrenci\""); }

// The floor of an import: what SQLite alone does to leave the register as the import left it,
// from the state the import starts from. The rows it stored go again into Ogrenci itself (emptied
// first where the import empties it), its indexes dropped and built again after the rows by
// their own stored statements, in one transaction under the bulk-write settings.
bench::Side registerFloor(Database& db, const bench::Side& import, bool emptying,
                          std::shared_ptr<const std::vector<bench::StoredRows>> stored) {
  using bench::floor_detail::exec;
  auto indexes = std::make_shared<QList<std::pair<QString, QString>>>();
  std::optional<QSqlQuery> q = db.exec(
      QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
                     "AND tbl_name = ? ORDER BY rowid"),
      {kRegister});
  while (q && q->next()) indexes->append({q->value(0).toString(), q->value(1).toString()});
  return {import.prepare, [&db, stored, indexes, emptying] {
            if (stored->empty() || stored->front().isEmpty() || indexes->isEmpty()) return false;
            const BulkWriteSettings settings(db);
            Transaction tx(db);
            if (emptying && !exec(db, QStringLiteral("DELETE FROM %1").arg(quoteIdent(kRegister))))
              return false;
            for (const auto& ix : *indexes)
              if (!exec(db, QStringLiteral("DROP INDEX %1").arg(quoteIdent(ix.first)))) return false;
            if (!stored->front().insertInto(db, kRegister)) return false;
            for (const auto& ix : *indexes)
              if (!exec(db, ix.second)) return false;
            return tx.commit();
          }};
}

// The import run once untimed, then against its floor; `run` names its RATIO line, "" for none;
// `limit` is the ratio it is held to, 0 for none.
void pairedImport(benchmark::State& state, const std::string& name, const std::string& run,
                  const bench::Side& import, bool emptying, double limit) {
  if (import.prepare) import.prepare();
  if (!import.run()) {
    state.SkipWithError("import failed");
    return;
  }
  Database& db = *data().db;
  bench::Side floor{}, bare{};
  if (!bench::onlyProgram()) {
    auto stored = std::make_shared<std::vector<bench::StoredRows>>();
    stored->push_back(bench::StoredRows::capture(db, kRegister));
    floor = registerFloor(db, import, emptying, stored);
    bare = bench::bareWriteOf(db, {kRegister}, stored);
  }
  bench::roundState() = [&db] { return bench::fileState(db); };
  bench::runAgainstFloor(state, name, run, import, floor, bare, limit);
  bench::roundState() = {};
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
               {[] { emptyRegister(*data().db); }, [] { return importText(false); }}, false,
               bench::kFloorLimit);
}

void TextImportEmptyingFirst(benchmark::State& state) {
  Data& d = data();
  storeStudents(*d.db, *d.students, options(true));  // as many rows to delete every time
  pairedImport(state, "text import, emptying " + bench::grouped(studentCount()) + " rows first",
               "students_text_emptying", {{}, [] { return importText(true); }}, true, 0);
}

void XlsxImportAdding(benchmark::State& state) {
  Data& d = data();
  pairedImport(state, "xlsx import, adding", "students_xlsx",
               {[&d] { emptyRegister(*d.db); },
                [&d] {
                  const auto rows = readSheetStudents(d.book, {1, 2, 3, 4}, false, nullptr);
                  const ImportResult r = storeStudents(*d.db, *rows, options(false));
                  return r.ok && r.added == studentCount();
                }},
               false, 0);
}

BENCHMARK(TextImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextImportEmptyingFirst)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(XlsxImportAdding)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
