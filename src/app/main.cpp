#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

#include "app/Ana.h"
#include "base/turkish.h"
#include "ui/QtMessages.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vemor Sınav"));
  QApplication::setOrganizationName(QStringLiteral("Vemor"));
  QLocale::setDefault(vemor::turkishLocale());
  // Metric-compatible fonts where the designed ones are missing.
  QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
  QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));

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
