#pragma once

#include <QByteArray>
#include <QList>
#include <optional>
#include <utility>

class QProcessEnvironment;

namespace vemor {

// Qt takes its system locale (the file dialog's dates and sizes, the languages of its own
// texts) from the process's environment as the application is made, and applies it to the C
// library then (on Windows it asks the system, and the environment changes nothing). `machine`
// with that locale Turkish; the machine's own stays for the rest.
QProcessEnvironment turkishLocaleEnvironment(QProcessEnvironment machine);

// Made before the QApplication: the process's environment is turkishLocaleEnvironment's until
// applicationMade(), which settles the locale and gives the programs this one starts the
// machine's environment back.
class TurkishLocaleStart {
 public:
  TurkishLocaleStart();
  void applicationMade();

 private:
  QList<std::pair<QByteArray, std::optional<QByteArray>>> machine_;
};

// Once the QApplication is made: the program's locale is Turkish, so are the few texts of Qt's
// own that its Turkish catalogue lacks, and the C library writes numbers with a point whatever
// the environment says (number text written into files never takes a decimal comma).
void settleTurkishLocale();

}  // namespace vemor
