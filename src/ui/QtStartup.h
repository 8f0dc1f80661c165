#pragma once

#include <QString>

namespace vemor {

// Qt's own Turkish texts: the program folder's translations folder first (an installation
// carries the file there), else Qt's own. Empty when neither has it.
QString qtTranslationFile(const QString& programFolder);

// What every run of the program's windows starts with, the program's and the tests' alike:
// the designed fonts' stand-ins and Qt's own dialogs in Turkish. Call once the QApplication
// exists.
void prepareQtApplication(const QString& programFolder);

}  // namespace vemor
