#pragma once

#include <QDateTime>
#include <QByteArray>
#include <QString>
#include <memory>

#include "data/layout.h"

namespace vemor {

// The letters of a spreadsheet column, 1 = "A", 27 = "AA", 53 = "BA".
QString sheetColumnLetters(int column);

// How a cell looks.
struct CellStyle {
  bool bold = false;
  QString numberFormat;  // empty: General
};

// The program's one workbook writer: an .xlsx workbook of one sheet, built in memory and
// written as a whole. Rows and columns count from 0 (A1 is 0, 0). A sheet wider than the
// printable width of a portrait A4 page prints on landscape pages; every sheet prints scaled
// to one page wide where it is wider than the page.
class WorkbookWriter {
 public:
  using Style = CellStyle;

  explicit WorkbookWriter(const QString& sheetName);
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // Texts are always text cells (a name such as "=SUM(A1)" stays a text, "007" keeps its
  // zeros). Trailing blanks, the padding of the register's fixed-width fields, are left out;
  // an empty or all-blank text leaves the cell empty.
  void text(int row, int column, const QString& value, const Style& style = {});
  void number(int row, int column, double value, const Style& style = {});
  // A number the database holds in single precision: written as the shortest decimal that
  // reads back as that Single (70.71429, not 70.71428680419922).
  void single(int row, int column, double value, const Style& style = {});
  // A formula with the value it computes, or with the spreadsheet's error text when it has
  // none ("#DIV/0!").
  void formula(int row, int column, const QString& formula, double value, const Style& style = {});
  void formulaError(int row, int column, const QString& formula, const QString& error, const Style& style = {});
  void columnWidth(int firstColumn, int lastColumn, double width);
  // Margins in points.
  void margins(double left, double right, double top, double bottom);
  // A picture (any format Qt reads) at a point offset from a cell, scaled to a size in
  // points; false when the file is no picture.
  bool picture(int row, int column, const QString& file, double left, double top, double width, double height);

  // Writes the workbook to `path`: into a temporary file first, which replaces an earlier
  // file only once it is complete. On a failure the earlier file stays and *error names the
  // file and why.
  bool save(const QString& path, QString* error);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

// The shortest decimal text that reads back as `value` rounded to single precision.
QByteArray shortestSingleText(double value);

// A number read from a field of `type`: a Single through single(), any other through number().
void writeFieldNumber(WorkbookWriter& book, int row, int column, FieldType type, double value,
                      const CellStyle& style = {});

// The Turkish reason for a workbook the writer could not finish: the cause of a failed file
// operation (`systemError` is errno right after it), else the writer's own text in a Turkish
// sentence.
QString workbookCloseReason(int closeError, int systemError);

// "Excel dosyası yazılamadı: <file>" with the reason, when there is one.
QString workbookFailure(const QString& path, const QString& reason = {});

// A new file in the folder "Excel" of the program folder, named by its kind, the exam number
// and the time (`stem` is kind and number); never the name of an earlier file. Empty, with
// *error set, when the folder cannot be made.
QString newWorkbookPath(const QString& programFolder, const QString& stem, const QDateTime& now,
                        QString* error);

}  // namespace vemor
