#pragma once

// The .xls reader's answer (xls_answer_format.h) read in the program.

#include <QByteArray>
#include <QString>
#include <optional>

#include "masterdata/workbook_reader.h"
#include "masterdata/xls_answer_format.h"

namespace vemor {

// The reader's answer as it arrives, read as far as it is whole and held to what a sheet and
// the program hold: no count or length is trusted before it is checked.
class XlsAnswer {
 public:
  // False once the answer is refused; the reason in error().
  bool take(QByteArrayView bytes);
  // The sheet when the answer ended whole with nothing after it.
  std::optional<WorkbookSheet> finish(QString* error);
  const QString& error() const { return error_; }
  // Rows read of the sheet's rows, for the progress display.
  qint64 rowsRead() const { return rowsRead_; }
  qint64 rows() const { return rows_; }

 private:
  enum class Stage { Mark, Head, Cells, Ended };
  bool refuse(const QString& why);
  bool step();  // one record from held_; false when it is not whole yet or refused

  Stage stage_ = Stage::Mark;
  QByteArray held_;
  qsizetype at_ = 0;
  QString error_;
  bool refused_ = false;
  WorkbookSheet sheet_;
  qint64 rows_ = 0, columns_ = 0, rowsRead_ = 0, cells_ = 0, textCharacters_ = 0;
  qint64 lastPlace_ = -1;
};

}  // namespace vemor
