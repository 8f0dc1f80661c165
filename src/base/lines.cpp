#include "base/lines.h"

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
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *d++ = b < 0x80 ? char16_t(b) : high[b - 0x80];
  }
}

QString decodeDataFileLine(QByteArrayView bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  decodeDataFileLine(bytes, out);
  return out;
}

}  // namespace vemor
