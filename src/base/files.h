#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace vemor {

std::optional<QByteArray> readWholeFile(const QString& path);

// Writes through a temporary file renamed over the old one: a failed write leaves the old
// file whole. A file that already holds exactly `data` is not touched. Returns false with a
// Turkish message in *error.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Copies a file over another the same way; the target is replaced only once the copy exists.
bool copyFileReplacing(const QString& source, const QString& target, QString* error = nullptr);

// Lines of a Windows-1254 text file; nullopt when the file cannot be read.
std::optional<QStringList> readWindows1254Lines(const QString& path);
// Writes lines in Windows-1254, each ended by CR LF.
bool writeWindows1254Lines(const QString& path, const QStringList& lines, QString* error = nullptr);

}  // namespace vemor
