#pragma once

#include <QByteArray>
#include <QList>

namespace vemor {

// The lines of a text file. A line ends at CR LF, at a lone CR or at a lone LF; a last line
// without an end counts, an end at the very end of the file opens no further line.
QList<QByteArray> splitLines(const QByteArray& content);

// A line holding nothing, or only blanks and tabs.
bool isBlankLine(const QByteArray& line);

}  // namespace vemor
