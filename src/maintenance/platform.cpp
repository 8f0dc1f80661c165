/*
 * Gives the drive root and the flush to disk their Windows or POSIX form, chosen at compile time.
 */
#include "maintenance/platform.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace vemor {

DriveRootFunction platformDriveRoot() {
#ifdef Q_OS_WIN
  return [](QChar letter) { return QString(letter) + QStringLiteral(":\\"); };
#else
  return {};
#endif
}

bool syncFileToDisk(const QString& path) {
#ifdef Q_OS_WIN
  // FlushFileBuffers needs a handle opened for writing; OPEN_EXISTING makes a missing path fail
  // instead of leaving a new empty file.
  HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = FlushFileBuffers(h);
  CloseHandle(h);
  return ok;
#else
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

}  // namespace vemor
