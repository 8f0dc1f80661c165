#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace vemor {

// One cell of a worksheet: a number, a text or nothing. Dates and formulas give their stored
// values.
struct WorkbookCell {
  enum class Kind { Empty, Number, Text };
  Kind kind = Kind::Empty;
  double number = 0;
  QString text;

  bool isEmpty() const { return kind == Kind::Empty || (kind == Kind::Text && text.trimmed().isEmpty()); }
  // The cell as text: a whole number without decimals.
  QString asText() const;
};

// The first worksheet of a workbook, read whole: .xls (BIFF) or .xlsx, told by the file's
// first bytes, not by its name.
class WorkbookSheet {
 public:
  // The most a worksheet holds: rows, columns and the characters of one cell. A file that
  // names a cell beyond or holds a longer text is damaged.
  static constexpr int kMaxRows = 1048576;
  static constexpr int kMaxColumns = 16384;
  static constexpr int kMaxCellText = 32767;
  // The most the program keeps of a workbook, some 500 MB at worst: cells that hold a value,
  // and the characters of its texts (shared strings counted once). A file that holds more is
  // refused, whatever its size on disk.
  static constexpr int kMaxCells = 2000000;
  static constexpr qsizetype kMaxTextCharacters = 50000000;

  // nullopt with a Turkish reason in *error when the file is no readable workbook.
  static std::optional<WorkbookSheet> read(const QString& path, QString* error = nullptr);

  int rowCount() const { return rowCount_; }
  // 0-based row and column; outside the sheet an empty cell.
  const WorkbookCell& cell(int row, int column) const;

 private:
  friend class WorkbookSheetBuilder;
  int rowCount_ = 0;
  // Only the cells the file holds, by row * kMaxColumns + column: a far cell costs one entry.
  QHash<qint64, WorkbookCell> cells_;
};

}  // namespace vemor
