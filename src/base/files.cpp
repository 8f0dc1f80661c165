/*
 * Reads and writes whole files through memory. The copy and the line writer both end in
 * writeFileAtomically(), so they share its rules for replacing a file and wording an error.
 */
#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/codepages.h"
#include "base/failure_reason.h"
#include "base/lines.h"

namespace vemor {

// An empty file gives an empty array; nullopt means that the file could not be opened.
std::optional<QByteArray> readWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
  {
    // A file whose bytes would not change is left alone: it may stand in a folder the user
    // cannot write to, and its date tells when it last changed.
    QFile old(path);
    // The sizes are compared first, so the old content is read only when it could be equal.
    if (old.exists() && old.size() == data.size() && old.open(QIODevice::ReadOnly) &&
        old.readAll() == data)
      return true;
  }
  QSaveFile f(path);
  // The target is replaced only in commit(), which is reached only after the full length was
  // written.
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
    if (error)
      *error = QStringLiteral("%1 dosyası yazılamadı: %2")
                   .arg(QFileInfo(path).fileName(), fileFailureReason(f));
    f.cancelWriting();
    return false;
  }
  return true;
}

// The source is read whole before the target is opened for writing, so copying a file onto itself
// finds equal bytes and changes nothing.
bool copyFileReplacing(const QString& source, const QString& target, QString* error) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("%1 dosyası okunamadı: %2")
                   .arg(QFileInfo(source).fileName(), fileFailureReason(in));
    return false;
  }
  return writeFileAtomically(target, in.readAll(), error);
}

std::optional<QStringList> readWindows1254Lines(const QString& path) {
  const auto data = readWholeFile(path);
  if (!data) return std::nullopt;
  QStringList lines;
  for (const QByteArray& line : splitLines(*data)) lines.append(decodeWindows1254(line));
  return lines;
}

// The last line gets its CR LF too: "a" and "b" become six bytes, which splitLines() reads back as
// two lines. An empty list writes an empty file.
bool writeWindows1254Lines(const QString& path, const QStringList& lines, QString* error) {
  QByteArray out;
  for (const QString& line : lines) {
    out += encodeWindows1254(line);
    out += "\r\n";
  }
  return writeFileAtomically(path, out, error);
}

}  // namespace vemor
