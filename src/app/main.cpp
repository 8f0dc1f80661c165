#include <QApplication>
#include <QLocale>

#include "app/Ana.h"
#include "base/turkish.h"
#include "ui/QtMessages.h"
#include "ui/QtStartup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vemor Sınav"));
  QApplication::setOrganizationName(QStringLiteral("Vemor"));
  QLocale::setDefault(vemor::turkishLocale());
  vemor::prepareQtApplication(QCoreApplication::applicationDirPath());

  vemor::QtMessages messages;
  vemor::QtFileChooser files;
  vemor::Ana ana(QCoreApplication::applicationDirPath(), messages, files);
  messages.setOwner(&ana);
  files.setOwner(&ana);
  if (!ana.load()) return 1;
  ana.show();
  ana.activateWindow();
  return app.exec();
}
