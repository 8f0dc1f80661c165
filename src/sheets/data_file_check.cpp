#include "sheets/data_file_check.h"

#include <QStringList>

#include "base/lines.h"
#include "base/messages.h"

namespace vemor {
namespace {

constexpr int kNamedLines = 10;

// Turkish letters as UTF-8 writes them (lead byte C3, C4 or C5 and a continuation byte):
// in code page 857 those pairs are box-drawing characters, which no reader puts on a sheet.
bool holdsUtf8Letters(QByteArrayView line) {
  for (qsizetype i = 0; i + 1 < line.size(); ++i) {
    const auto lead = static_cast<unsigned char>(line[i]);
    const auto next = static_cast<unsigned char>(line[i + 1]);
    if (lead >= 0xC3 && lead <= 0xC5 && next >= 0x80 && next <= 0xBF) return true;
  }
  return line.startsWith("\xEF\xBB\xBF");
}

bool holdsControlBytes(QByteArrayView line) {
  for (char c : line)
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') return true;
  return false;
}

}  // namespace

QString DataFileShape::question() const {
  QStringList numbers;
  for (int i = 0; i < oddLines.size() && i < kNamedLines; ++i) numbers << QString::number(oddLines[i]);
  return QStringLiteral("Veri dosyasında %1 satır beklenen biçimde değil (satır %2). Yine de devam "
                        "edilsin mi?")
      .arg(oddLines.size())
      .arg(numbers.join(QStringLiteral(", ")));
}

namespace {

template <typename Lines>
DataFileShape shapeOf(const Lines& lines, int firstAnswerColumn) {
  DataFileShape shape;
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArrayView line = lines[i];
    if (isBlankLine(line)) continue;
    ++shape.sheetLines;
    const bool cut = firstAnswerColumn > 0 && line.size() < firstAnswerColumn;
    if (cut || holdsControlBytes(line) || holdsUtf8Letters(line)) shape.oddLines << i + 1;
  }
  return shape;
}

}  // namespace

DataFileShape checkDataFileShape(const QList<QByteArray>& lines, int firstAnswerColumn) {
  return shapeOf(lines, firstAnswerColumn);
}

DataFileShape checkDataFileShape(const QList<QByteArrayView>& lines, int firstAnswerColumn) {
  return shapeOf(lines, firstAnswerColumn);
}

int firstAnswerColumn(SheetLayoutKind kind, const SheetLayout& layout) {
  // The answer rows of each dialog (see sheetLayoutRows).
  QList<int> rows;
  switch (kind) {
    case SheetLayoutKind::Sbs: rows = {7, 8, 9, 10, 11}; break;
    case SheetLayoutKind::Ygs: rows = {7, 8, 9, 10}; break;
    case SheetLayoutKind::Dbs: rows = {5}; break;
  }
  int first = 0;
  for (int r : rows) {
    if (r >= layout.rowCount()) continue;
    const int s = layout.start(r);
    if (s >= 1 && (first == 0 || s < first)) first = s;
  }
  return first;
}

bool acceptDataFileShape(const DataFileShape& shape, MessageSink* messages, QString* message) {
  if (shape.oddLines.isEmpty()) return true;
  if (shape.allOdd()) {
    if (messages) messages->show(kNotADataFileMessage, MsgButtons::Ok, MsgIcon::Warning);
    else if (message) *message = kNotADataFileMessage;
    return false;
  }
  if (messages)
    return messages->show(shape.question(), MsgButtons::OkCancel, MsgIcon::Question) == MsgAnswer::Ok;
  if (message) *message = shape.question().section(QStringLiteral(" Yine de"), 0, 0);
  return false;
}

}  // namespace vemor
