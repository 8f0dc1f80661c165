#include "base/lines.h"

namespace vemor {

QList<QByteArray> splitLines(const QByteArray& content) {
  QList<QByteArray> lines;
  const char* p = content.constData();
  const qsizetype n = content.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char c = p[i];
    if (c != '\r' && c != '\n') continue;
    lines.append(QByteArray(p + start, i - start));
    if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(QByteArray(p + start, n - start));
  return lines;
}

bool isBlankLine(const QByteArray& line) {
  for (char c : line)
    if (c != ' ' && c != '\t') return false;
  return true;
}

}  // namespace vemor
