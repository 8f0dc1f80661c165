/*
 * Makes the Qt application, builds the main window over its message and file-chooser helpers, and
 * enters the event loop; a failed load ends the process with exit code 1.
 */
#include <QApplication>

#include "app/Ana.h"
#include "base/process_locale.h"
#include "ui/QtMessages.h"
#include "ui/QtStartup.h"

int main(int argc, char** argv) {
  // Qt reads the locale from the environment as the application is made.
  vemor::TurkishLocaleStart turkish;
  QApplication app(argc, argv);
  turkish.applicationMade();
  QApplication::setApplicationName(QStringLiteral("Vemor Sınav"));
  QApplication::setOrganizationName(QStringLiteral("Vemor"));
  vemor::prepareQtApplication(QCoreApplication::applicationDirPath());

  // Declared before the window, so they are destroyed after it.
  vemor::QtMessages messages;
  vemor::QtFileChooser files;
  vemor::Ana ana(QCoreApplication::applicationDirPath(), messages, files);
  messages.setMainWindow(&ana);
  files.setMainWindow(&ana);
  if (!ana.load()) return 1;
  ana.show();
  ana.activateWindow();
  return app.exec();
}
