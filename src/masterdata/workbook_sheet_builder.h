#pragma once

// What the two workbook readers (the .xlsx parts read here, the .xls reader's answer) share:
// how a sheet is filled and the reasons a sheet past the program's bounds is refused with.

#include <QString>
#include <algorithm>

#include "masterdata/workbook_reader.h"

namespace vemor {

class WorkbookSheetBuilder {
 public:
  // Row and column within the sheet's bounds. False once the sheet keeps more cells than the
  // program holds.
  static bool set(WorkbookSheet& s, int row, int column, WorkbookCell cell) {
    if (row < 0 || column < 0 || cell.kind == WorkbookCell::Kind::Empty) return true;
    s.cells_.insert(qint64(row) * WorkbookSheet::kMaxColumns + column, std::move(cell));
    ensureRows(s, row + 1);
    return s.cells_.size() <= WorkbookSheet::kMaxCells;
  }
  static void ensureRows(WorkbookSheet& s, int rows) { s.rowCount_ = std::max(s.rowCount_, rows); }
};

inline WorkbookCell numberCell(double v) {
  WorkbookCell c;
  c.kind = WorkbookCell::Kind::Number;
  c.number = v;
  return c;
}

inline WorkbookCell textCell(const QString& t) {
  WorkbookCell c;
  c.kind = WorkbookCell::Kind::Text;
  c.text = t;
  return c;
}

inline const QString kBeyondSheet = QStringLiteral(
    "Çalışma kitabının ilk sayfası, bir sayfanın alabileceği 1.048.576 satırı veya 16.384 sütunu aşıyor.");
inline const QString kCellTooLong = QStringLiteral(
    "Çalışma kitabında bir hücrenin alabileceği 32.767 karakterden uzun bir metin var.");
inline const QString kTooManyCells = QStringLiteral(
    "Çalışma kitabının ilk sayfası, programın okuyabileceği en çok 2.000.000 dolu hücreyi aşıyor.");
inline const QString kTooMuchText = QStringLiteral(
    "Çalışma kitabındaki metinler, programın okuyabileceği toplam 50.000.000 karakteri aşıyor.");

}  // namespace vemor
