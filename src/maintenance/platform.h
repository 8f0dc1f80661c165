#pragma once

#include <QChar>
#include <QString>
#include <functional>

// What the maintenance commands need of the platform, in one place.
namespace vemor {

// The root folder of a drive letter ("E:\" on Windows); null where the platform has no
// drive letters, and the maintenance commands ask for a folder instead.
using DriveRootFunction = std::function<QString(QChar letter)>;
DriveRootFunction platformDriveRoot();

// Writes a closed file's data through to the disk before it replaces an older copy.
bool syncFileToDisk(const QString& path);

}  // namespace vemor
