/*
 * Cuts file content into lines and converts names and text fields between bytes and fixed-width or
 * decoded text. The two splitters share forEachLine(), so they cut alike and differ only in
 * copying. The joining and decoding write straight into a caller's string so that its memory can
 * be reused.
 */
#include "base/lines.h"

#include <algorithm>
#include <array>

#include "base/codepages.h"

namespace vemor {

QList<QByteArray> splitLines(const QByteArray& content) {
  QList<QByteArray> lines;
  forEachLine(content, [&](QByteArrayView line) { lines.append(line.toByteArray()); });
  return lines;
}

QList<QByteArrayView> lineViews(QByteArrayView content) {
  QList<QByteArrayView> lines;
  forEachLine(content, [&](QByteArrayView line) { lines.append(line); });
  return lines;
}

bool isBlankLine(QByteArrayView line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// With "Ali" and "Kaya", width 10 gives "Ali Kaya" and two blanks, width 5 gives "Ali K". Neither
// input may be a view into `out`, which is overwritten.
void joinFitted(QStringView first, QStringView second, qsizetype width, QString& out) {
  // Written in place: imports call this once a line.
  out.resize(width);
  QChar* d = out.data();
  qsizetype at = 0;
  for (QStringView part : {first, QStringView(u" "), second}) {
    const qsizetype take = qMin(part.size(), width - at);
    std::copy_n(part.data(), take, d + at);
    at += take;
  }
  std::fill(d + at, d + width, QChar(u' '));
}

void decodeDataFileLine(QByteArrayView bytes, QString& out) {
  // Both readings go character by character: one table of what each byte becomes.
  static const std::array<char16_t, 128> high = [] {
    std::array<char16_t, 128> t{};
    for (int b = 0; b < 128; ++b)
      t[b] = decodeDataFileText(QByteArray(1, char(0x80 + b))).at(0).unicode();
    return t;
  }();
  out.resize(bytes.size());
  char16_t* d = reinterpret_cast<char16_t*>(out.data());
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const qsizetype n = bytes.size();
  qsizetype i = 0;
  // Sheet lines are mostly ASCII: eight such bytes are widened without the table.
  for (; i + 8 <= n; i += 8) {
    // One byte of 0x80 or more sends its whole block of eight through the table test. A line of 19
    // bytes takes two blocks, and the last loop does the other three.
    if (eightBytes(p + i) & kHighBits) {
      for (int k = 0; k < 8; ++k) d[i + k] = p[i + k] < 0x80 ? char16_t(p[i + k]) : high[p[i + k] - 0x80];
    } else {
      for (int k = 0; k < 8; ++k) d[i + k] = char16_t(p[i + k]);
    }
  }
  for (; i < n; ++i) d[i] = p[i] < 0x80 ? char16_t(p[i]) : high[p[i] - 0x80];
}

QString decodeDataFileLine(QByteArrayView bytes) {
  // May stay uninitialized because the call below writes every character.
  QString out(bytes.size(), Qt::Uninitialized);
  decodeDataFileLine(bytes, out);
  return out;
}

}  // namespace vemor
