#pragma once

#include <QChar>
#include <QString>
#include <functional>

namespace vemor {

// The root folder of a drive letter ("E:\" on Windows); null where the platform has no
// drive letters, and the maintenance commands ask for a folder instead.
using DriveRootFunction = std::function<QString(QChar letter)>;
DriveRootFunction platformDriveRoot();

}  // namespace vemor
