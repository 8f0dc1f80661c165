/*
 * Judges whether a file's lines look like sheets before an import stores them. shapeOf counts the
 * sheet lines and collects the numbers of the odd ones, those cut short or holding odd bytes;
 * acceptDataFileShape turns that result into a yes, a refusal or a question to the user.
 * acceptSheetLines runs both steps on raw content, with firstAnswerColumn supplying the shortest
 * length a line may have.
 */
#include "sheets/data_file_check.h"

#include <QStringList>
#include <array>

#include "base/lines.h"
#include "base/messages.h"

namespace vemor {
namespace {

// The question names at most this many lines, though its count covers them all.
constexpr int kNamedLines = 10;

// Turkish letters as UTF-8 writes them (lead byte C3, C4 or C5 and a continuation byte):
// in code page 857 those pairs are box-drawing characters, which no reader puts on a sheet.
// A control byte other than a tab, or a Turkish letter written as UTF-8; one pass, a byte
// that can begin either looked at closer.
bool holdsOddBytes(QByteArrayView line) {
  // Marks the bytes that need a closer look, so that the loop below passes over any other byte
  // with one lookup.
  static const auto suspect = [] {
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[size_t(c)] = c != '\t';
    for (int c = 0xC3; c <= 0xC5; ++c) t[size_t(c)] = true;
    return t;
  }();
  const auto* p = reinterpret_cast<const unsigned char*>(line.data());
  const qsizetype n = line.size();
  constexpr quint64 kSpaces = 0x2020202020202020ULL;
  qsizetype i = 0;
  while (i < n) {
    // Eight printable ASCII bytes (none high, none below a blank) hold nothing odd.
    for (; i + 8 <= n; i += 8) {
      const quint64 w = eightBytes(p + i);
      // Subtracting 0x20 from a byte below it sets the high bit: a tab, 09, gives E9. A tab or a
      // borrow from a neighbouring byte can also stop the loop here, so a hit proves nothing and
      // the eight bytes are then checked singly.
      if ((w & kHighBits) || ((w - kSpaces) & ~w & kHighBits)) break;
    }
    for (const qsizetype stop = qMin(n, i + 8); i < stop; ++i) {
      if (!suspect[p[i]]) continue;
      if (p[i] < 0x20) return true;
      // The lead byte counts only with its continuation byte: C5 9F (ş) is odd, C5 before a plain
      // letter is not. The bound is n and not stop, since the pair may straddle two groups of
      // eight.
      if (i + 1 < n && p[i + 1] >= 0x80 && p[i + 1] <= 0xBF) return true;
    }
  }
  // EF is not in the table, so a UTF-8 byte order mark is looked for separately.
  return line.startsWith("\xEF\xBB\xBF");
}

}  // namespace

QString DataFileShape::question() const {
  QStringList numbers;
  for (int i = 0; i < oddLines.size() && i < kNamedLines; ++i) numbers << QString::number(oddLines[i]);
  // acceptDataFileShape cuts this text at " Yine de" to get the statement alone, so the two must
  // change together.
  return QStringLiteral("Veri dosyasında %1 satır beklenen biçimde değil (satır %2). Yine de devam "
                        "edilsin mi?")
      .arg(oddLines.size())
      .arg(numbers.join(QStringLiteral(", ")));
}

namespace {

template <typename Lines, typename Skip>
DataFileShape shapeOf(const Lines& lines, int firstAnswerColumn, Skip passedOver) {
  DataFileShape shape;
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArrayView line = lines[i];
    if (isBlankLine(line) || passedOver(line)) continue;
    ++shape.sheetLines;
    // With answers from column 21, a line of 20 bytes is cut and one of 21 is not.
    const bool cut = firstAnswerColumn > 0 && line.size() < firstAnswerColumn;
    if (cut || holdsOddBytes(line)) shape.oddLines << i + 1;
  }
  return shape;
}

constexpr auto kNoneSkipped = [](QByteArrayView) { return false; };

}  // namespace

DataFileShape checkDataFileShape(const QList<QByteArray>& lines, int firstAnswerColumn) {
  return shapeOf(lines, firstAnswerColumn, kNoneSkipped);
}

DataFileShape checkDataFileShape(const QList<QByteArrayView>& lines, int firstAnswerColumn) {
  return shapeOf(lines, firstAnswerColumn, kNoneSkipped);
}

int firstAnswerColumn(SheetLayoutKind kind, const SheetLayout& layout) {
  int first = 0;
  for (int r : sheetLayoutAnswerRows(kind)) {
    if (r >= layout.rowCount()) continue;
    const int s = layout.start(r);
    // A start below 1 marks no column: starts of 30, 0 and 24 give 24.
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

DataFileShape sheetLinesShape(QByteArrayView content, int firstAnswerColumn,
                              const std::function<bool(QByteArrayView)>& passedOver) {
  const QList<QByteArrayView> lines = lineViews(content);
  // An empty std::function throws when called, so it is replaced by the predicate that skips
  // nothing.
  return passedOver ? shapeOf(lines, firstAnswerColumn, passedOver)
                    : shapeOf(lines, firstAnswerColumn, kNoneSkipped);
}

bool acceptSheetLines(QByteArrayView content, int firstAnswerColumn, MessageSink* messages,
                      QString* message, const std::function<bool(QByteArrayView)>& passedOver) {
  return acceptDataFileShape(sheetLinesShape(content, firstAnswerColumn, passedOver), messages,
                             message);
}

}  // namespace vemor
