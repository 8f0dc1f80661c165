/*
 * Turns the .xls reader's byte stream into a WorkbookSheet, piece by piece. take appends each
 * piece to held_ and runs step until a record is incomplete, the end is reached or the answer is
 * refused. step moves stage_ from Mark through Head and Cells to Ended, with at_ marking how much
 * of held_ is used up. A refusal is final, and finish reports it, or an answer cut short, as
 * nullopt. finish comes once, after the last take, because it moves the sheet out.
 */
#include "masterdata/xls_answer.h"

#include <QtEndian>
#include <cstring>

#include "masterdata/workbook_sheet_builder.h"

namespace vemor {
namespace {

const QString kXlsAnswerDamaged =
    QStringLiteral("Excel dosyası okunamadı: okuyucu programdan gelen cevap bozuk.");

}  // namespace

// Returns false so that take and step can refuse and leave in one statement. It empties held_,
// which step's p points into, so nothing may be read through p afterwards.
bool XlsAnswer::refuse(const QString& why) {
  if (!refused_) error_ = why;
  refused_ = true;
  held_.clear();
  return false;
}

bool XlsAnswer::take(QByteArrayView bytes) {
  if (refused_) return false;
  if (stage_ == Stage::Ended) return refuse(kXlsAnswerDamaged);
  held_.append(bytes);
  while (stage_ != Stage::Ended && step()) {
  }
  // step also returns false for a record that is merely incomplete; refused_ tells the two apart.
  if (refused_) return false;
  // What was read goes; a record not yet whole stays.
  held_.remove(0, at_);
  at_ = 0;
  if (stage_ == Stage::Ended && !held_.isEmpty()) return refuse(kXlsAnswerDamaged);
  return true;
}

// at_ moves only once a record is whole, so one cut off between pieces is parsed again from its
// tag.
bool XlsAnswer::step() {
  const qsizetype left = held_.size() - at_;
  const char* p = held_.constData() + at_;
  // Widened to qint64, so that row * columns_ cannot overflow even before row is checked.
  auto u32 = [&](qsizetype k) { return qint64(qFromLittleEndian<quint32>(p + k)); };
  switch (stage_) {
    case Stage::Mark:
      if (left < qsizetype(sizeof xls_answer::kMark)) return false;
      if (std::memcmp(p, xls_answer::kMark, sizeof xls_answer::kMark) != 0) return refuse(kXlsAnswerDamaged);
      at_ += sizeof xls_answer::kMark;
      stage_ = Stage::Head;
      return true;
    case Stage::Head:
      if (left < 1) return false;
      if (p[0] == xls_answer::kFailure) {
        if (left < 2) return false;
        at_ += 2;
        stage_ = Stage::Ended;
        if (quint8(p[1]) == xls_answer::kNotOpened) return refuse(QStringLiteral("Excel dosyası okunamadı."));
        if (quint8(p[1]) == xls_answer::kNoSheet)
          return refuse(QStringLiteral("Çalışma kitabının ilk sayfası okunamadı."));
        return refuse(kXlsAnswerDamaged);
      }
      if (p[0] != xls_answer::kSheet) return refuse(kXlsAnswerDamaged);
      if (left < 9) return false;
      rows_ = u32(1);
      columns_ = u32(5);
      if (rows_ > WorkbookSheet::kMaxRows || columns_ > WorkbookSheet::kMaxColumns) return refuse(kBeyondSheet);
      WorkbookSheetBuilder::ensureRows(sheet_, int(rows_));
      at_ += 9;
      stage_ = Stage::Cells;
      return true;
    case Stage::Cells: {
      if (left < 1) return false;
      const char tag = p[0];
      if (tag == xls_answer::kEnd) {
        if (left < 5) return false;
        if (u32(1) != cells_) return refuse(kXlsAnswerDamaged);
        at_ += 5;
        // Trailing empty rows send no cells, so progress is brought to the full count here.
        rowsRead_ = rows_;
        stage_ = Stage::Ended;
        return true;
      }
      if (tag != xls_answer::kNumber && tag != xls_answer::kText) return refuse(kXlsAnswerDamaged);
      if (left < 9) return false;
      const qint64 row = u32(1), column = u32(5);
      // Each cell within the sheet's dimensions and after the one before: no place twice.
      const qint64 place = row * columns_ + column;
      // With 10 columns, row 2 column 13 would give place 33, the same as row 3 column 3; hence
      // the separate column check.
      if (row >= rows_ || column >= columns_ || place <= lastPlace_) return refuse(kXlsAnswerDamaged);
      WorkbookCell cell;
      qsizetype length = 9;
      if (tag == xls_answer::kNumber) {
        if (left < 17) return false;
        cell = numberCell(qFromLittleEndian<double>(p + 9));
        length = 17;
      } else {
        if (left < 13) return false;
        const qint64 n = u32(9);
        // A character takes at most three bytes of UTF-8 (four for two): more cannot fit a cell.
        if (n > 3 * qint64(WorkbookSheet::kMaxCellText)) return refuse(kCellTooLong);
        if (left < 13 + n) return false;
        cell = textCell(QString::fromUtf8(p + 13, qsizetype(n)));
        // 40000 ASCII bytes pass the byte limit of 98301 but are refused here, by decoded length.
        if (cell.text.size() > WorkbookSheet::kMaxCellText) return refuse(kCellTooLong);
        textCharacters_ += cell.text.size();
        if (textCharacters_ > WorkbookSheet::kMaxTextCharacters) return refuse(kTooMuchText);
        length = 13 + qsizetype(n);
      }
      lastPlace_ = place;
      rowsRead_ = row;
      ++cells_;
      at_ += length;
      if (!WorkbookSheetBuilder::set(sheet_, int(row), int(column), std::move(cell))) return refuse(kTooManyCells);
      return true;
    }
    case Stage::Ended: return false;
  }
  return false;
}

std::optional<WorkbookSheet> XlsAnswer::finish(QString* error) {
  if (!refused_ && (stage_ != Stage::Ended || !held_.isEmpty())) refuse(kXlsAnswerDamaged);
  if (refused_) {
    if (error) *error = error_;
    return std::nullopt;
  }
  return std::move(sheet_);
}

}  // namespace vemor
