#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace vemor {

// The lines of a text file. A line ends at CR LF, at a lone CR or at a lone LF; a last line
// without an end counts, an end at the very end of the file opens no further line.
QList<QByteArray> splitLines(const QByteArray& content);
// The same lines as views into `content`, which must outlive them: no line is copied.
QList<QByteArrayView> lineViews(QByteArrayView content);

// Calls `each(line)` with a view of every line of `content`, in order, as lineViews() cuts
// them, without gathering them.
template <typename F>
void forEachLine(QByteArrayView content, F each) {
  const char* p = content.data();
  const qsizetype n = content.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = p[i];
    if (c != '\r' && c != '\n') continue;
    each(QByteArrayView(p + start, i - start));
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) each(QByteArrayView(p + start, n - start));
}

// A line holding nothing, or only blanks and tabs.
bool isBlankLine(QByteArrayView line);

// A data-file text as decodeDataFileText() reads it (Windows-1254, then the Turkish letters
// of code page 857), in one pass over a view.
QString decodeDataFileLine(QByteArrayView bytes);
// The same into `out`, whose room is kept from line to line.
void decodeDataFileLine(QByteArrayView bytes, QString& out);

}  // namespace vemor
