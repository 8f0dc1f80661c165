/*
 * Builds the host through which the maintenance commands ask whether the main window stands alone,
 * passing the caller's release and reattach through unchanged.
 */
#include "maintenance/MaintenanceCommands.h"

#include <QApplication>

namespace vemor {

bool otherProgramWindowOpen(QWidget* mainWindow) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == mainWindow || !w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    // Visible menus, tooltips and a splash screen are top-level widgets too, but do not count as
    // windows.
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen) continue;
    return true;
  }
  // With no main window or no Frame18 in it, the other top-level windows alone decide.
  const QWidget* panel = mainWindow ? mainWindow->findChild<QWidget*>(QStringLiteral("Frame18"))
                                    : nullptr;
  return panel && !panel->isEnabled();
}

MaintenanceHost mainWindowMaintenanceHost(QWidget* mainWindow, std::function<void()> release,
                                          std::function<bool()> reattach) {
  MaintenanceHost host;
  host.otherWindowOpen = [mainWindow] { return otherProgramWindowOpen(mainWindow); };
  host.release = std::move(release);
  host.reattach = std::move(reattach);
  return host;
}

}  // namespace vemor
