#pragma once

#include <QFileDevice>
#include <QString>

namespace vemor {

// The common causes of a failed read or write, as the user is told them.
enum class FailureCause { DiskFull, NoPermission, ReadOnly, MissingFolder, MissingFile, Locked, Unknown };

// The Turkish sentence of a cause; empty for Unknown.
QString failureCauseText(FailureCause cause);

// The cause the system's own error text names (Qt's, the C library's, Windows' or SQLite's).
FailureCause failureCauseOf(const QString& systemText);

// The Turkish reason why `file` could not be opened, read or written, for the end of a
// message such as "X dosyası yazılamadı: " + reason. A failure it does not know keeps the
// system's own text.
QString fileFailureReason(const QFileDevice& file);
// The same from the parts: `path` (may be empty) tells a missing folder from a missing file.
QString fileFailureReason(QFileDevice::FileError error, const QString& systemText,
                          const QString& path = {});

}  // namespace vemor
