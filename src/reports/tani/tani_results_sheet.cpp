/*
 * Writes the results of the current TANI exam into a new workbook, one row per student in E_DERNO
 * order, with a line of averages below. One column table drives the headings, the cells and the
 * running sums, so its order has to match the column constants. Each early return leaves before
 * `ok` is set, with the reason in `message`. Rows and columns count from 0 here, while formulas
 * use the sheet's own numbering from 1.
 */
#include "reports/tani/tani_results_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <array>

#include "base/app_state.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "data/table.h"
#include "exams/tani_lessons.h"
#include "reports/preview_descriptor.h"
#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {

namespace {

constexpr int kHeadingRow = 7;  // row 8
constexpr int kFirstDataRow = 8;
constexpr int kFirstLessonColumn = 3;  // D
// Three identity columns, four for each of six lessons and the total make 28, so the last index is
// 27. `sums` is sized by this, and a longer column table would write past its end.
constexpr int kLastColumn = 27;        // AB

}  // namespace

TaniSheetOutcome writeTaniResultsSheet(const AppState& state, Database& db, const QDateTime& now) {
  TaniSheetOutcome out;
  const QString examNo = state.examNo(ExamType::Tani);
  const auto tableName = perExamTable(QStringLiteral("vem"), examNo);
  if (!tableName || !db.tableExists(*tableName)) {
    out.message = kNotEvaluatedMessage;
    return out;
  }
  const Table results(db, *tableName);
  const QList<Row> rows = results.rows(QStringLiteral("E_DERNO"));

  const QString path = newWorkbookPath(state.programFolder, QStringLiteral("TANI_") + examNo, now, &out.message);
  if (path.isEmpty()) return out;

  WorkbookWriter book(kSheetName);
  const WorkbookWriter::Style bold{true, {}};
  const WorkbookWriter::Style money{false, QStringLiteral("#,##0.00")};
  book.margins(35, 25, 40, 35);
  const QString logo = QDir(state.programFolder).filePath(QStringLiteral("logo.bmp"));
  if (QFileInfo::exists(logo)) book.picture(0, 0, logo, 13, 13, 75, 75);

  book.columnWidth(1, 1, 10.29);
  book.columnWidth(2, 2, 20.29);
  book.columnWidth(kFirstLessonColumn, kLastColumn, 5.86);

  book.text(3, 2, examSentence(state.examDate.value(ExamType::Tani), examNo));
  // Each name stands over the first of its lesson's four columns: D, H, L and so on.
  for (int k = 0; k < kTaniLessons; ++k)
    book.text(6, kFirstLessonColumn + 4 * k, state.value(QStringLiteral("TaniLessonName%1").arg(k + 1)));

  // Columns A to AB: institution, number, name, then correct, wrong, net, score of each lesson, total.
  struct Column {
    QString field;
    QString heading;
    bool number;
    bool money;
  };
  QList<Column> columns = {{QStringLiteral("E_Kurum"), QStringLiteral("Kurum"), false, false},
                           {QStringLiteral("E_DERNO"), QStringLiteral("No"), false, false},
                           {QStringLiteral("E_Adi"), QStringLiteral("Ad Soyad"), false, false}};
  for (const TaniLesson& l : taniLessons()) {
    columns << Column{l.correct, QStringLiteral("D"), true, false} << Column{l.wrong, QStringLiteral("Y"), true, false}
            << Column{l.net, QStringLiteral("N"), true, false} << Column{l.score, QStringLiteral("P"), true, true};
  }
  columns << Column{QStringLiteral("E_TOPPUAN"), QStringLiteral("OSP"), true, true};

  for (int c = 0; c < columns.size(); ++c) book.text(kHeadingRow, c, columns[c].heading, bold);

  std::array<double, kLastColumn + 1> sums{};
  int r = kFirstDataRow;
  for (const Row& row : rows) {
    for (int c = 0; c < columns.size(); ++c) {
      const QVariant v = row.value(columns[c].field);
      // An empty field leaves its cell unwritten and adds nothing to the sum, but its row still
      // counts in the average.
      if (!v.isValid() || v.isNull()) continue;
      if (columns[c].number) {
        writeFieldNumber(book, r, c, results.layout().fields.value(results.layout().fieldIndex(columns[c].field)).type,
                         v.toDouble(), columns[c].money ? money : WorkbookWriter::Style{});
        sums[c] += v.toDouble();
      } else {
        book.text(r, c, v.toString());
      }
    }
    ++r;
  }

  // The averages: the sum of the rows written divided by their number, empty cells included.
  const int n = rows.size();
  book.text(r, 2, QStringLiteral("Ortalamalar"));
  for (int c = kFirstLessonColumn; c <= kLastColumn; ++c) {
    // sheetColumnLetters counts from 1, hence c + 1. After the loop `r` is the 0-based averages
    // row, which equals the 1-based number of the last data row: three students end with r = 11
    // and give =SUM(D9:D11)/3.
    const QString letters = sheetColumnLetters(c + 1);
    const QString formula = QStringLiteral("=SUM(%1%2:%1%3)/%4").arg(letters).arg(kFirstDataRow + 1).arg(r).arg(n);
    // The result goes in beside the formula, computed from `sums`. With no rows the division by 0
    // is avoided here and the cell gets the error the formula itself would yield.
    if (n > 0)
      book.formula(r, c, formula, sums[c] / n, money);
    else
      book.formulaError(r, c, formula, QStringLiteral("#DIV/0!"), money);
  }

  if (!book.save(path, &out.message)) return out;
  out.ok = true;
  out.path = path;
  return out;
}

}  // namespace vemor
