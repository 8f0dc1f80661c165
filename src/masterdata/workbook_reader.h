#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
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

// What a read does beside reading the file.
struct WorkbookReading {
  // Called often on the reading thread, also while an .xls reader is still at work, with the
  // part of the file read so far out of `total`: the caller shows it and lets the window's
  // events through.
  std::function<void(qint64 done, qint64 total)> progress;
  // The .xls reader, a program of its own (FreeXL faults on damaged files must not reach this
  // process), and the arguments before the file's path; empty: the one beside the program.
  QString xlsReader;
  QStringList xlsReaderArguments;
  // How long the .xls reader may take; past it the file is refused.
  int xlsReaderSeconds = 60;
  // Asked as often as `progress` is told, while an .xls is read: true ends the read at once,
  // the reader with it (the window or the program is being left).
  std::function<bool()> stopped;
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
  static std::optional<WorkbookSheet> read(const QString& path, QString* error = nullptr,
                                           const WorkbookReading& how = {});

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
