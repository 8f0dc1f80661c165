/*
 * Turns a failed file operation into one Turkish sentence. The system's error text is searched for
 * known phrases to find a cause, the disk is then asked whether the folder exists, and the error
 * code is used only if the cause is still unknown. A failure that stays unknown is reported in the
 * system's own words.
 */
#include "base/failure_reason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vemor {

QString failureCauseText(FailureCause cause) {
  switch (cause) {
    case FailureCause::DiskFull: return QStringLiteral("Diskte yer kalmadı.");
    case FailureCause::NoPermission: return QStringLiteral("Bu dosyaya ya da klasöre erişim izniniz yok.");
    case FailureCause::ReadOnly: return QStringLiteral("Dosya ya da disk salt okunur; üzerine yazılamıyor.");
    case FailureCause::MissingFolder: return QStringLiteral("Klasör bulunamadı.");
    case FailureCause::MissingFile: return QStringLiteral("Dosya bulunamadı.");
    case FailureCause::Locked:
      return QStringLiteral("Dosya başka bir program tarafından kullanılıyor (kilitli).");
    case FailureCause::Unknown: break;
  }
  return {};
}

// The first group that matches wins, so the order of the tests matters: a text holding both "is
// not writable" and "permission denied" counts as ReadOnly, not NoPermission.
FailureCause failureCauseOf(const QString& systemText) {
  const QString t = systemText.toLower();
  // Only the system text is lowered, so the phrases passed in must be lower case already.
  auto has = [&t](const char* s) { return t.contains(QLatin1String(s)); };
  // Qt words a few system errors itself, in Turkish once its translation is loaded.
  auto qtSays = [&t](const char* s) {
    // translate() returns the English source text when no translation is loaded, so this matches
    // in both cases. The result is lowered to compare with t.
    return t.contains(QCoreApplication::translate("QIODevice", s).toLower());
  };
  if (qtSays("No space left on device") || has("no space left") || has("not enough space") ||
      has("disk is full") || has("disk full") || has("quota exceeded"))
    return FailureCause::DiskFull;
  if (has("read-only") || has("readonly") || has("is not writable") || has("write-protected") ||
      has("write protected"))
    return FailureCause::ReadOnly;
  if (has("being used by another process") || has("sharing violation") || has("locked") ||
      has("resource busy") || has("text file busy") || has("database is busy"))
    return FailureCause::Locked;
  if (qtSays("Permission denied") || has("permission denied") || has("access is denied") ||
      has("operation not permitted") || has("access permission"))
    return FailureCause::NoPermission;
  if (has("cannot find the path") || has("path not found"))
    return FailureCause::MissingFolder;
  if (qtSays("No such file or directory") || has("no such file") || has("cannot find the file") ||
      has("does not exist"))
    return FailureCause::MissingFile;
  return FailureCause::Unknown;
}

QString fileFailureReason(QFileDevice::FileError error, const QString& systemText,
                          const QString& path) {
  FailureCause cause = failureCauseOf(systemText);
  // The disk is consulted only when the text spoke of something missing or of nothing known; a
  // cause such as DiskFull or Locked stands as found.
  if (!path.isEmpty() && (cause == FailureCause::MissingFile || cause == FailureCause::Unknown ||
                          cause == FailureCause::MissingFolder)) {
    // The system says "no such file" for a missing folder too.
    const QFileInfo info(path);
    // The parent folder decides: if it is gone, the cause is MissingFolder whatever the text said.
    // If it exists, a MissingFolder becomes MissingFile, while Unknown stays Unknown.
    if (!info.absoluteDir().exists()) cause = FailureCause::MissingFolder;
    else if (cause == FailureCause::MissingFolder) cause = FailureCause::MissingFile;
  }
  // The error code comes last because it is coarser than the text: it must not replace ReadOnly or
  // Locked with a plain lack of permission.
  if (cause == FailureCause::Unknown && error == QFileDevice::PermissionsError)
    cause = FailureCause::NoPermission;
  const QString text = failureCauseText(cause);
  if (!text.isEmpty()) return text;
  return systemText.isEmpty() ? QStringLiteral("Bilinmeyen bir hata oluştu.") : systemText;
}

// Must be called while `file` still holds its error. For a QSaveFile, fileName() is the target and
// not the temporary file, so the folder check looks at the right place.
QString fileFailureReason(const QFileDevice& file) {
  return fileFailureReason(file.error(), file.errorString(), file.fileName());
}

}  // namespace vemor
