/*
 * Chooses at compile time between a letter-to-root lambda and an empty function.
 */
#include "maintenance/drive_root.h"

namespace vemor {

DriveRootFunction platformDriveRoot() {
#ifdef Q_OS_WIN
  return [](QChar letter) { return QString(letter) + QStringLiteral(":\\"); };
#else
  return {};
#endif
}

}  // namespace vemor
