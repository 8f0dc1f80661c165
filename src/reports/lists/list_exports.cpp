/*
 * Writes exam results out as files: a text list in code page 1254 and four workbooks. Three of the
 * exports find their own result table by exam number through resultRows and end with the
 * not-evaluated message when it gives nothing; the text list and the numbers-only workbook take
 * rows the caller has loaded. Workbooks are filled cell by cell, with rows and columns counted
 * from 0, and saved as the last step. Success, path and message travel back in an ExportOutcome,
 * whose ok stays false until the last return.
 */
#include "reports/lists/list_exports.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>

#include "base/app_state.h"
#include "base/codepages.h"
#include "base/failure_reason.h"
#include "constants/dbs_constants.h"
#include "data/database.h"
#include "data/exam_tables.h"
#include "reports/lists/list_shapes.h"
#include "reports/preview_descriptor.h"
#include "reports/spreadsheet/workbook_writer.h"

namespace vemor {

namespace {

// nullopt and an empty list mean different things: nullopt says that the table or the demanded
// index is not there, and the exports report the exam as not evaluated; a table without rows still
// gives a list, and they go on to write their file.
std::optional<QList<Row>> resultRows(Database& db, const QString& prefix, const QString& examNo, const QString& index,
                                     bool storedOrderWithoutIndex) {
  const auto name = perExamTable(prefix, examNo);
  if (!name || !db.tableExists(*name)) return std::nullopt;
  const Table table(db, *name);
  if (!table.isOpen()) return std::nullopt;
  // An empty index name skips the lookup and goes on to stored order; a name the table lacks gets
  // there too, but only with storedOrderWithoutIndex.
  const bool known = !index.isEmpty() && table.layout().index(index);
  if (!index.isEmpty() && !known && !storedOrderWithoutIndex) return std::nullopt;
  return table.rows(known ? index : QString());
}

ExportOutcome notEvaluated() { return {false, {}, kNotEvaluatedMessage}; }

// value() gives a default-built field for a position outside the list instead of reading past its
// end.
FieldType fieldType(const Row& row, const QString& field) {
  return row.layout().fields.value(row.layout().fieldIndex(field)).type;
}

// A field as the table holds it: texts as text cells, numbers as numbers, nothing as nothing.
void writeValue(WorkbookWriter& book, int row, int column, const QVariant& v, FieldType type,
                const CellStyle& style = {}) {
  if (!v.isValid() || v.isNull()) return;
  switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
    case QMetaType::Short: case QMetaType::UInt: case QMetaType::ULongLong:
      writeFieldNumber(book, row, column, type, v.toDouble(), style);
      return;
    default:
      book.text(row, column, v.toString(), style);
  }
}

// "=SUM(E8:E37)/30" with its value; no student divides by 0 as the formula says.
void averageFormula(WorkbookWriter& book, int row, int column, int firstRow, int lastRow, double sum, int n,
                    const CellStyle& style) {
  // Rows and columns come in counted from 0 and the sheet counts rows from 1: column 4 with rows 7
  // to 36 becomes E8:E37.
  const QString letters = sheetColumnLetters(column + 1);
  const QString f = QStringLiteral("=SUM(%1%2:%1%3)/%4").arg(letters).arg(firstRow + 1).arg(lastRow + 1).arg(n);
  // With no rows lastRow is firstRow - 1, so the formula reads like =SUM(E8:E7)/0. The value
  // stored beside it must then be the error, since sum / n would be 0 / 0.
  if (n > 0)
    book.formula(row, column, f, sum / n, style);
  else
    book.formulaError(row, column, f, QStringLiteral("#DIV/0!"), style);
}

}  // namespace

std::optional<QList<Row>> dbsResultRows(const AppState& state, Database& dbs, const QString& index,
                                        bool storedOrderWithoutIndex) {
  return resultRows(dbs, QStringLiteral("oss"), state.examNo(ExamType::Dbs), index, storedOrderWithoutIndex);
}

// std::round settles the halves before the text is made, so 87.5 becomes 88 and then "088"; 1000
// keeps its four digits. A number shorter than width is not padded, so "=" has no fixed column.
QString numberScoreLine(const QString& studentNo, double score, int width) {
  QString points = QString::number(std::round(score), 'f', 0);
  while (points.size() < 3) points.prepend(u'0');
  return studentNo.left(width) + QStringLiteral("=") + points;
}

ExportOutcome writeNumberScoreList(const QList<Row>& rows, int studentNoWidth, const QString& path) {
  QByteArray bytes;
  for (const Row& r : rows)
    bytes += encodeWindows1254(numberScoreLine(r.text(QStringLiteral("E_DERNO")), r.number(QStringLiteral("E_SOSPUAN")),
                                               studentNoWidth)) +
             "\r\n";
  QSaveFile out(path);
  const QString failed = QStringLiteral("Dosya yazılamadı: %1").arg(QDir::toNativeSeparators(path));
  if (!out.open(QIODevice::WriteOnly)) return {false, {}, failed + QStringLiteral("\n") + fileFailureReason(out)};
  // commit() puts the temporary file in the place of the old one. After a short write it is
  // skipped, and the file that stood at path stays as it was.
  if (out.write(bytes) != bytes.size() || !out.commit())
    return {false, {}, failed + QStringLiteral("\n") + fileFailureReason(out)};
  return {true, path, {}};
}

QString memMark(const QString& marks, int question) {
  // Questions count from 1; the range is settled before at(), which must not be given a position
  // outside the text.
  if (question < 1 || question > marks.size()) return {};
  const QChar c = marks.at(question - 1);
  if (c == u' ') return {};
  const QByteArray code = encodeWindows1254(QString(c));
  const int byte = code.isEmpty() ? 0 : static_cast<unsigned char>(code.at(0));
  // "A" is 65 and gives "D"; "a" is 97 and "Ç" is 199, so both give "Y".
  return byte >= 64 && byte <= 90 && code != "?" ? QStringLiteral("D") : QStringLiteral("Y");
}

ExportOutcome writeMemWorkbook(const AppState& state, Database& dbs) {
  // Called without the stored-order fallback: a table that lacks the GrupSos index ends as not
  // evaluated, not as a sheet in another order.
  const auto rows = dbsResultRows(state, dbs, QStringLiteral("GrupSos"));
  if (!rows) return notEvaluated();
  WorkbookWriter book(QStringLiteral("MEM"));
  const CellStyle bold{true, {}};
  book.text(0, 0, QStringLiteral("Grup"), bold);
  book.text(0, 1, QStringLiteral("Adı Soyadı"), bold);
  for (int q = 1; q <= 25; ++q) book.text(0, 1 + q, QString::number(q), bold);
  int r = 1;
  for (const Row& row : *rows) {
    book.text(r, 0, row.text(QStringLiteral("E_Grno")));
    book.text(r, 1, row.text(QStringLiteral("E_Adi")));
    const QString marks = row.text(QStringLiteral("E_CEVSOS"));
    // Question q stands in column 1 + q as in the heading row: question 1 in C, question 25 in AA.
    for (int q = 1; q <= 25; ++q) book.text(r, 1 + q, memMark(marks, q));
    ++r;
  }
  const QString path = QDir(state.programFolder).filePath(QStringLiteral("MEM.xlsx"));
  ExportOutcome out;
  if (!book.save(path, &out.message)) return out;
  return {true, path, QStringLiteral("MEM.xlsx isimli Excel dosyasi oluşturuldu")};
}

ExportOutcome writeDbsExcelList(const AppState& state, Database& dbs, const QDateTime& now) {
  const auto rows = dbsResultRows(state, dbs, state.reportSortIndex, true);
  if (!rows) return notEvaluated();
  ExportOutcome out;
  const QString examNo = state.examNo(ExamType::Dbs);
  // The path is settled before the book is built; an empty one means failure, with out.message
  // handed over for the reason.
  const QString path = newWorkbookPath(state.programFolder, QStringLiteral("DBS_") + examNo, now, &out.message);
  if (path.isEmpty()) return out;

  WorkbookWriter book(QStringLiteral("Tarvok"));
  book.margins(35, 25, 40, 35);
  const QString logo = QDir(state.programFolder).filePath(QStringLiteral("logo.bmp"));
  if (state.settings.showLogo && QFileInfo::exists(logo)) book.picture(0, 0, logo, 400, 13, 75, 75);
  book.text(1, 0,
            state.examDate.value(ExamType::Dbs) + QStringLiteral(" tarihinde yapılan ") +
                state.value(QStringLiteral("DbsExamDescription")),
            {true, {}});

  // The exam's own question count (its constants row); without one "Boş" stays empty.
  std::optional<double> count;
  // A missing row and an empty SosSS both leave count unset, so a blank constant is not taken for
  // 0 questions.
  if (const auto constants = findDbsConstants(dbs, examNo); constants && !constants->isEmpty(QStringLiteral("SosSS")))
    count = constants->number(QStringLiteral("SosSS"));

  struct Column {
    const char* heading;
    double width;
  };
  // The order is tied to the cells written below: the first four are filled one by one, the last
  // seven follow the fields array. The second "Grup" and "Genel" are the ranks gder_sos and
  // der_sos.
  static const Column columns[] = {{"Sıra", 5.71}, {"Grup", 4.57}, {"No", 16.57}, {"Adı Soyadı", 22.29},
                                   {"Doğru", 5.29}, {"Yanlış", 5.29}, {"Boş", 5.29}, {"Net", 5.29},
                                   {"Puan", 8.43}, {"Grup", 5.57}, {"Genel", 5.57}};
  for (int c = 0; c < 11; ++c) {
    book.text(6, c, QString::fromUtf8(columns[c].heading));
    book.columnWidth(c, c, columns[c].width);
  }
  constexpr int kFirst = 7;  // row 8
  double sums[11] = {};
  int r = kFirst;
  for (const Row& row : *rows) {
    book.number(r, 0, r - kFirst + 1);
    book.text(r, 1, row.text(QStringLiteral("E_Grno")));
    book.text(r, 2, row.text(QStringLiteral("E_DERNO")));
    book.text(r, 3, row.text(QStringLiteral("E_Adi")));
    // The null entry keeps the place of "Boş", which is worked out: 20 questions with 12 correct
    // and 5 wrong leave 3.
    const char* fields[] = {"E_SD", "E_SY", nullptr, "E_SN", "E_SOSPUAN", "gder_sos", "der_sos"};
    for (int k = 0; k < 7; ++k) {
      const int c = 4 + k;
      QVariant v;
      // The blanks are made of the Single counts and carry no more digits than they do.
      FieldType type = fieldType(row, QStringLiteral("E_SD"));
      if (fields[k]) {
        v = row.value(QString::fromLatin1(fields[k]));
        type = fieldType(row, QString::fromLatin1(fields[k]));
      } else if (count) {
        v = *count - row.number(QStringLiteral("E_SD")) - row.number(QStringLiteral("E_SY"));
      }
      // An empty value gets no cell and adds nothing to the sum, but its row still counts in n, so
      // it weighs as 0 in the average, in the formula as in the stored value.
      if (v.isValid() && !v.isNull()) {
        writeFieldNumber(book, r, c, type, v.toDouble());
        sums[c] += v.toDouble();
      }
    }
    ++r;
  }
  const int n = rows->size();
  book.text(r, 3, QStringLiteral("ORTALAMALAR"));
  // Columns E to I, "Doğru" to "Puan"; the ranks in J and K get no average. r is the row after the
  // last student, so the range ends at r - 1 and leaves out the averages row itself.
  for (int c = 4; c <= 8; ++c) averageFormula(book, r, c, kFirst, r - 1, sums[c], n, {false, QStringLiteral("#0.00")});
  if (!book.save(path, &out.message)) return out;
  return {true, path, {}};
}

// Takes columns, headings and averages from dbsListShape, as the printed list does, so a change
// there shows in both. Rows are written as given: the caller has to load them in the order that
// state.reportSortCaption names.
ExportOutcome writeNumberListWorkbook(const AppState& state, const QList<Row>& rows, const QString& path) {
  const ListShape shape = dbsListShape(false, false);
  WorkbookWriter book(QStringLiteral("Liste"));
  const CellStyle bold{true, {}};
  book.text(0, 0, state.examTitle.value(ExamType::Dbs), bold);
  book.text(1, 0, dbsExamLine(state, false));
  book.text(2, 0, shape.sortLabel, bold);
  book.text(2, 2, state.reportSortCaption);
  book.text(3, 0, dbsLessonNamesOf(state, state.examNo(ExamType::Dbs)), bold);
  constexpr int kHeadings = 5, kFirst = 6;
  for (int c = 0; c < shape.columns.size(); ++c) {
    book.text(kHeadings, c, QString(shape.columns[c].heading).replace(u'\n', u' '), bold);
    // From the page's twips to sheet widths: 2400 gives 20, 650 about 5.4.
    book.columnWidth(c, c, shape.columns[c].width / 120.0);
  }
  QVector<double> sums(shape.columns.size());
  int r = kFirst;
  for (const Row& row : rows) {
    for (int c = 0; c < shape.columns.size(); ++c) {
      const ListColumn& col = shape.columns[c];
      if (col.field.isEmpty()) {
        book.number(r, c, r - kFirst + 1);
        continue;
      }
      const QVariant v = row.value(col.field);
      if (col.isText) {
        book.text(r, c, v.toString());
      } else if (v.isValid() && !v.isNull()) {
        writeFieldNumber(book, r, c, fieldType(row, col.field), v.toDouble(),
                         {false, col.format.decimals > 0 ? QStringLiteral("0.") + QString(col.format.decimals, u'0') : QString()});
        sums[c] += v.toDouble();
      }
    }
    ++r;
  }
  book.text(r, 0, QStringLiteral("Ortalamalar"), bold);
  for (int c = 0; c < shape.columns.size(); ++c) {
    const ListColumn& col = shape.columns[c];
    if (col.average.isEmpty()) continue;
    // No decimals gives "0" here and not an empty format as in the rows above: an average can have
    // a fraction, and 12.4 then shows as 12 while the cell keeps its value.
    const int d = col.averageFormat.decimals;
    averageFormula(book, r, c, kFirst, r - 1, sums[c], rows.size(),
                   {true, d > 0 ? QStringLiteral("0.") + QString(d, u'0') : QStringLiteral("0")});
  }
  ExportOutcome out;
  if (!book.save(path, &out.message)) return out;
  return {true, path, {}};
}

ExportOutcome writeFenResultsWorkbook(const AppState& state, Database& mainDb) {
  const auto rows =
      resultRows(mainDb, QStringLiteral("fen"), state.examNo(ExamType::Fen), state.reportSortIndex, true);
  if (!rows) return notEvaluated();
  // Matched to the table by position alone: heading c belongs to field c + 1. The entries, both
  // loops to 31 and the table's field order must change together.
  static const char* headings[] = {
      "Adı Soyadı", "Grup", "No", "Telefon", "TC Kimlik No", "Kitapçık", "Fen D", "Fen Y", "Fen N", "Mat D", "Mat Y",
      "Mat N", "Tür D", "Tür Y", "Tür N", "Sos D", "Sos Y", "Sos N", "Fen Puan", "Mat Puan", "Tür Puan", "Sos Puan",
      "Toplam Puan", "Fen Sıra", "Mat Sıra", "Tür Sıra", "Sos Sıra", "Toplam Sıra", "Grup Fen Sıra", "Grup Mat Sıra",
      "Grup Tür Sıra"};
  WorkbookWriter book(QStringLiteral("sonuc"));
  for (int c = 0; c < 31; ++c) book.text(0, c, QString::fromUtf8(headings[c]), {true, {}});
  int r = 1;
  // By position: the 31 fields after the exam number.
  for (const Row& row : *rows) {
    // c + 1 steps over field 0, so column A takes field 1 and column AE field 31.
    for (int c = 0; c < 31; ++c) writeValue(book, r, c, row.value(c + 1), row.layout().fields.value(c + 1).type);
    ++r;
  }
  const QString path = QDir(state.programFolder).filePath(QStringLiteral("sonuc.xlsx"));
  ExportOutcome out;
  if (!book.save(path, &out.message)) return out;
  return {true, path, QStringLiteral("Sonuc.xlsx isimli Excel dosyasi oluşturuldu")};
}

}  // namespace vemor
