#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <cstring>

namespace vemor {

// The lines of a text file. A line ends at CR LF, at a lone CR or at a lone LF; a last line
// without an end counts, an end at the very end of the file opens no further line.
QList<QByteArray> splitLines(const QByteArray& content);
// The same lines as views into `content`, which must outlive them: no line is copied.
QList<QByteArrayView> lineViews(QByteArrayView content);

// The eight bytes from `p` as one word, for the loops that pass over plain ASCII eight
// bytes at a time.
inline quint64 eightBytes(const void* p) {
  quint64 w;
  std::memcpy(&w, p, sizeof w);
  return w;
}
constexpr quint64 kHighBits = 0x8080808080808080ULL;

// Where the next CR or LF stands in [p, end), or `end`.
inline const char* nextLineEnd(const char* p, const char* end) {
  // Eight bytes at a time, a word with neither byte passed over whole.
  constexpr quint64 kOnes = 0x0101010101010101ULL;
  const auto holdsZero = [](quint64 v) { return (v - kOnes) & ~v & kHighBits; };
  for (; end - p >= 8; p += 8) {
    const quint64 w = eightBytes(p);
    if (holdsZero(w ^ (kOnes * '\n')) | holdsZero(w ^ (kOnes * '\r'))) break;
  }
  while (p < end && *p != '\n' && *p != '\r') ++p;
  return p;
}

// Calls `each(line)` with a view of every line of `content`, in order, as lineViews() cuts
// them, without gathering them.
template <typename F>
void forEachLine(QByteArrayView content, F each) {
  const char* start = content.data();
  const char* const end = start + content.size();
  while (start < end) {
    const char* stop = nextLineEnd(start, end);
    each(QByteArrayView(start, stop - start));
    if (stop == end) return;
    if (*stop == '\r' && stop + 1 < end && stop[1] == '\n') ++stop;
    start = stop + 1;
  }
}

// A line holding nothing, or only blanks and tabs.
bool isBlankLine(QByteArrayView line);

// `first`, a blank and `second` into `out`, cut or blank-filled to `width`: a name as the
// sheets and the register store it.
void joinFitted(QStringView first, QStringView second, qsizetype width, QString& out);

// A data-file text as decodeDataFileText() reads it (Windows-1254, then the Turkish letters
// of code page 857), in one pass over a view.
QString decodeDataFileLine(QByteArrayView bytes);
// The same into `out`, whose room is kept from line to line.
void decodeDataFileLine(QByteArrayView bytes, QString& out);

}  // namespace vemor
