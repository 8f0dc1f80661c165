#include "base/files.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "base/codepages.h"
#include "base/lines.h"

namespace vemor {

std::optional<QByteArray> readWholeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  return f.readAll();
}

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
    if (error)
      *error = QStringLiteral("%1 dosyası yazılamadı: %2")
                   .arg(QFileInfo(path).fileName(), f.errorString());
    f.cancelWriting();
    return false;
  }
  return true;
}

bool copyFileReplacing(const QString& source, const QString& target, QString* error) {
  const auto data = readWholeFile(source);
  if (!data) {
    if (error) *error = QStringLiteral("%1 dosyası okunamadı.").arg(QFileInfo(source).fileName());
    return false;
  }
  return writeFileAtomically(target, *data, error);
}

std::optional<QStringList> readWindows1254Lines(const QString& path) {
  const auto data = readWholeFile(path);
  if (!data) return std::nullopt;
  QStringList lines;
  for (const QByteArray& line : splitLines(*data)) lines.append(decodeWindows1254(line));
  return lines;
}

bool writeWindows1254Lines(const QString& path, const QStringList& lines, QString* error) {
  QByteArray out;
  for (const QString& line : lines) {
    out += encodeWindows1254(line);
    out += "\r\n";
  }
  return writeFileAtomically(path, out, error);
}

}  // namespace vemor
