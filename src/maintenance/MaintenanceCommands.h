#pragma once

#include <QWidget>
#include <functional>

#include "maintenance/maintenance_commands.h"

namespace vemor {

// The maintenance host over the main window: its release and reattach, and the check that no
// other window of the program and no panel of the main window is open.
MaintenanceHost mainWindowMaintenanceHost(QWidget* mainWindow, std::function<void()> release,
                                          std::function<bool()> reattach);

// True while a window of the program other than the main window is shown, or the main panel
// is switched off because a panel of the main window is open.
bool otherProgramWindowOpen(QWidget* mainWindow);

}  // namespace vemor
